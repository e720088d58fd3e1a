#include "engine/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/TextureContainer.h"

namespace eng {
namespace {

constexpr uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Larger pictures are refused (a bad header must not make us allocate gigabytes).
constexpr uint32_t kMaxSide = 8192;
// More RGBA bytes per input byte than deflate (about 1032:1) times the widest pixel
// expansion (1-bit grey to RGBA, 32x) can give means a lying header.
constexpr size_t kMaxPngExpansion = 1032 * 32;

// The reason given for a picture over the pixel cap (its sides are each within kMaxSide).
std::string tooManyPixels(const char* kind, uint64_t w, uint64_t h) {
    return std::string(kind) + " of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " +
           std::to_string(kMaxImagePixels) + " a picture may have";
}

bool decodePng(const uint8_t* data, size_t size, Image& out, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) {
        if (error) *error = "corrupt PNG";
        return false;
    }
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide ||
        size_t(img.width) * img.height * 4 > size * kMaxPngExpansion + 4096) {
        png_image_free(&img);
        if (error) *error = "PNG size out of range";
        return false;
    }
    if (uint64_t(img.width) * img.height > kMaxImagePixels) {
        png_image_free(&img);
        if (error) *error = tooManyPixels("PNG", img.width, img.height);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
        png_image_free(&img);
        if (error) *error = "corrupt PNG";
        return false;
    }
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba = std::move(px);
    return true;
}

// Each 8 x 8 block of a JPEG costs at least one bit of entropy-coded data, so a picture of
// more than 512 pixels per byte of file (plus the headers' slack) cannot be complete: its
// header lies, and decoding it would allocate for a picture that is not there.
constexpr uint64_t kMaxJpegPixelsPerByte = 512;
constexpr uint64_t kJpegPixelSlack = 64 * 64;
// Working memory of the decoder beyond the pixels (a progressive picture keeps its
// coefficients); more than this is refused rather than allocated.
constexpr long kJpegWorkingMemory = 96L << 20;

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// A warning (data ran out, a damaged segment) means the picture would be partly made up:
// it is refused like an error.
void jpegMessage(j_common_ptr cinfo, int level) {
    if (level < 0) jpegErrorExit(cinfo);
}

void jpegSilence(j_common_ptr) {}

// Only plain C objects live across the setjmp; the pixel buffer is owned by the caller.
bool decodeJpegInto(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, std::vector<uint8_t>& row,
                    int& width, int& height, const char*& why, uint64_t& claimedW, uint64_t& claimedH) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegMessage;
    err.mgr.output_message = jpegSilence;
    why = "corrupt JPEG";
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegWorkingMemory;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxSide ||
        cinfo.image_height > kMaxSide ||
        uint64_t(cinfo.image_width) * cinfo.image_height > uint64_t(size) * kMaxJpegPixelsPerByte + kJpegPixelSlack) {
        why = "JPEG size out of range";
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (uint64_t(cinfo.image_width) * cinfo.image_height > kMaxImagePixels) {
        why = nullptr;  // over the pixel cap: the caller words it
        claimedW = cinfo.image_width;
        claimedH = cinfo.image_height;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != cinfo.image_width || cinfo.output_height != cinfo.image_height ||
        cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    width = int(cinfo.output_width);
    height = int(cinfo.output_height);
    rgba.assign(size_t(width) * size_t(height) * 4, 255);
    row.assign(size_t(width) * 3, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = row.data();
        size_t y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, &line, 1) != 1) {
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        uint8_t* dst = &rgba[y * size_t(width) * 4];
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = row[size_t(x) * 3 + 0];
            dst[x * 4 + 1] = row[size_t(x) * 3 + 1];
            dst[x * 4 + 2] = row[size_t(x) * 3 + 2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

ImageFormat sniffImageFormat(const uint8_t* data, size_t size) {
    if (!data) return ImageFormat::Unknown;
    if (size >= 8 && std::memcmp(data, kPngMagic, 8) == 0) return ImageFormat::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
    if (size >= 4 && std::memcmp(data, kContainerMagic, 4) == 0) return ImageFormat::Container;
    return ImageFormat::Unknown;
}

bool decodeImage(const uint8_t* data, size_t size, const std::array<uint32_t, 4>& key, Image& out,
                 std::string* error) {
    out = Image();
    switch (sniffImageFormat(data, size)) {
        case ImageFormat::Png: return decodePng(data, size, out, error);
        case ImageFormat::Jpeg: {
            std::vector<uint8_t> px, row;
            int w = 0, h = 0;
            const char* why = "";
            uint64_t claimedW = 0, claimedH = 0;
            if (!decodeJpegInto(data, size, px, row, w, h, why, claimedW, claimedH)) {
                if (error) *error = why ? std::string(why) : tooManyPixels("JPEG", claimedW, claimedH);
                return false;
            }
            out.width = w;
            out.height = h;
            out.rgba = std::move(px);
            return true;
        }
        case ImageFormat::Container:
            return decodeTextureContainer(data, size, key, out.width, out.height, out.rgba, error);
        case ImageFormat::Unknown: break;
    }
    if (error) *error = "not an image";
    return false;
}

namespace {

// Verdicts of probeImage by the exact input bytes and key.
struct Verdict {
    std::array<uint32_t, 4> key;
    std::string bytes;
    bool ok = false;
    int width = 0, height = 0;
    std::string error;
};

struct Verdicts {
    static constexpr size_t kMaxRememberedBytes = 64u << 20;
    std::mutex mutex;
    std::unordered_multimap<size_t, Verdict> byHash;
    size_t rememberedBytes = 0;
};

Verdicts& verdicts() {
    static Verdicts* v = new Verdicts();  // never destroyed: the loader thread may still probe at exit
    return *v;
}

// Where to look for a verdict: the length and a few spans of the bytes (the start, the end and
// evenly spread samples), not all of them: the bytes are compared in full once found, so two
// inputs sharing a bucket cost a comparison, never a wrong verdict.
size_t bucketOf(std::string_view bytes) {
    constexpr size_t kSpan = 64, kSamples = 16;
    if (bytes.size() <= kSpan * (kSamples + 2)) return std::hash<std::string_view>{}(bytes);
    size_t h = std::hash<size_t>{}(bytes.size());
    auto mix = [&h](std::string_view part) { h = h * 1099511628211u ^ std::hash<std::string_view>{}(part); };
    mix(bytes.substr(0, kSpan));
    mix(bytes.substr(bytes.size() - kSpan));
    const size_t step = (bytes.size() - kSpan) / kSamples;
    for (size_t k = 1; k < kSamples; ++k) mix(bytes.substr(k * step, kSpan));
    return h;
}

}  // namespace

bool probeImage(const uint8_t* data, size_t size, const std::array<uint32_t, 4>& key, int& width, int& height,
                std::string* error) {
    width = height = 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    const size_t hash = bucketOf(bytes);
    Verdicts& all = verdicts();
    auto answer = [&](const Verdict& v) {
        width = v.width;
        height = v.height;
        if (!v.ok && error) *error = v.error;
        return v.ok;
    };
    {
        std::lock_guard<std::mutex> lock(all.mutex);
        auto [from, to] = all.byHash.equal_range(hash);
        for (auto it = from; it != to; ++it)
            if (it->second.key == key && it->second.bytes == bytes) return answer(it->second);
    }
    Verdict v;
    v.key = key;
    Image image;
    v.ok = decodeImage(data, size, key, image, &v.error);
    v.width = image.width;
    v.height = image.height;
    const bool ok = answer(v);
    std::lock_guard<std::mutex> lock(all.mutex);
    if (all.rememberedBytes + bytes.size() <= Verdicts::kMaxRememberedBytes) {
        all.rememberedBytes += bytes.size();
        v.bytes.assign(bytes);
        all.byHash.emplace(hash, std::move(v));
    }
    return ok;
}

bool encodePng(const Image& image, std::vector<uint8_t>& out) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(image.width);
    img.height = png_uint_32(image.height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&img, nullptr, &bytes, 0, image.rgba.data(), 0, nullptr)) return false;
    out.resize(bytes);
    if (!png_image_write_to_memory(&img, out.data(), &bytes, 0, image.rgba.data(), 0, nullptr)) return false;
    out.resize(bytes);
    return true;
}

}  // namespace eng
