// Writers for pictures, JPEGs and sprite sheets.
#include "Output.h"

#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Pack.h"
#include "engine/TextureContainer.h"

namespace art {

namespace fs = std::filesystem;

namespace {
// A bare file name has an empty parent, so nothing is created and the result is true. A directory
// that already exists leaves `ec` clear as well. The file writers below call this first because
// neither the stream nor cairo creates missing directories.
bool ensureParent(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) std::fprintf(stderr, "artgen: cannot create %s: %s\n", parent.c_str(), ec.message().c_str());
    return !ec;
}

// Adding a / 2 before the division rounds to nearest: c = 64, a = 128 gives (16320 + 64) / 128 =
// 128. Zero alpha returns 0 instead of dividing by zero. The result fits a byte only while c <= a,
// which holds for premultiplied pixels.
uint8_t unpremultiply(uint32_t c, uint32_t a) { return a == 0 ? 0 : uint8_t((c * 255 + a / 2) / a); }
}  // namespace

bool writeFileBytes(const std::string& path, const void* data, size_t size) {
    if (!ensureParent(path)) return false;
    // Written beside the target and renamed over it, so a stopped build leaves no torn file.
    std::string tmp = path + ".tmp";
    {
        // The stream lives only in this block, so its destructor closes the file before the rename
        // below moves it.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(static_cast<const char*>(data), std::streamsize(size));
        if (!f) {
            std::fprintf(stderr, "artgen: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    // The temporary name is in the target's own directory, so this is a move within one file
    // system and replaces an existing target.
    fs::rename(tmp, path, ec);
    if (ec) std::fprintf(stderr, "artgen: cannot rename %s: %s\n", tmp.c_str(), ec.message().c_str());
    return !ec;
}

bool writePng(const Pic& pic, const std::string& path) {
    if (!ensureParent(path)) return false;
    std::string tmp = path + ".tmp";
    // Cairo converts to straight alpha itself when it writes a PNG, so the picture goes in as
    // drawn, without a pass through rgbaBytes.
    if (cairo_surface_write_to_png(pic.surface(), tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

std::vector<uint8_t> rgbaBytes(const Pic& pic) {
    // Pending drawing must reach the pixel memory before the rows are read directly.
    cairo_surface_flush(pic.surface());
    std::vector<uint8_t> out(size_t(pic.w()) * pic.h() * 4);
    for (int y = 0; y < pic.h(); ++y) {
        const uint32_t* row = pic.row(y);
        for (int x = 0; x < pic.w(); ++x) {
            // The pixel is read as one 32-bit word with alpha in the top byte, then red, green and
            // blue. Shifting the word gives the same channels on any byte order.
            uint32_t p = row[x], a = p >> 24;
            uint8_t* o = &out[(size_t(y) * pic.w() + x) * 4];
            o[0] = unpremultiply((p >> 16) & 255, a);
            o[1] = unpremultiply((p >> 8) & 255, a);
            o[2] = unpremultiply(p & 255, a);
            o[3] = uint8_t(a);
        }
    }
    return out;
}

bool writeJpeg(const Pic& pic, const std::string& path, int quality, Rgb background) {
    cairo_surface_flush(pic.surface());
    std::vector<uint8_t> rgb(size_t(pic.w()) * pic.h() * 3);
    // Components are taken as 0 to 1 and truncated, so 0.5 becomes 127.
    const int bg[3] = {int(background.r * 255), int(background.g * 255), int(background.b * 255)};
    for (int y = 0; y < pic.h(); ++y) {
        const uint32_t* row = pic.row(y);
        for (int x = 0; x < pic.w(); ++x) {
            uint32_t p = row[x], a = p >> 24;
            const int c[3] = {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
            // With c = 64, a = 128 and a white background the sum is 64 + 255 * 127 / 255 = 191.
            // Since c never exceeds a in a premultiplied pixel, the sum stays within 255.
            for (int k = 0; k < 3; ++k)  // premultiplied colour over the background
                rgb[(size_t(y) * pic.w() + x) * 3 + k] = uint8_t(c[k] + bg[k] * (255 - int(a)) / 255);
        }
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error manager must be in place before jpeg_create_compress, which can already report
    // through it. The standard one ends the process on a fatal error, so the libjpeg calls below
    // have no failure path here.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // libjpeg allocates this buffer and grows it as needed. `mem` and `memSize` are final only
    // after jpeg_finish_compress, and the buffer is released with free() once the file is written.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(pic.w());
    cinfo.image_height = JDIMENSION(pic.h());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. Quality comes afterwards
    // because the defaults would replace its quantisation tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * pic.w() * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool ok = writeFileBytes(path, mem, memSize);
    free(mem);
    return ok;
}

bool isEncryptedSheet(const std::string& name) {
    // The board's block batches and the beam batch are created from these textures by name.
    return name == kSheetBlocks || name == kSheetSpecialBomb;
}

bool writeSheet(const std::string& dir, const std::string& name, std::vector<Frame>& frames, const TextureKey& key) {
    std::vector<PackRect> rects;
    // `rects` keeps the order of `frames`. shelfPack sorts a separate index list and fills in x
    // and y in place, so rects[i] belongs to frames[i] in both loops below.
    for (auto& f : frames) rects.push_back({f.pic->w(), f.pic->h(), 0, 0});
    PackResult packed = shelfPack(rects);
    if (!packed.ok) {
        std::fprintf(stderr, "artgen: sheet %s does not fit into 2048 x 2048\n", name.c_str());
        return false;
    }
    Pic atlas(packed.width, packed.height);
    cairo_t* cr = atlas.cr();
    // SOURCE copies colour and alpha as they are instead of blending them, and the rectangle
    // limits the copy to the frame's own area.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_set_source_surface(cr, frames[i].pic->surface(), rects[i].x, rects[i].y);
        cairo_rectangle(cr, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
        cairo_fill(cr);
    }
    cairo_surface_flush(atlas.surface());
    bool encrypted = isEncryptedSheet(name);
    std::string texture = name + (encrypted ? ".pvr.ccz" : ".png");
    bool ok;
    if (encrypted) {
        // The key is checked only on this branch, so PNG sheets can be built without one.
        // Returning here leaves both the texture and the plist unwritten.
        if (!key.set) {
            std::fprintf(stderr, "artgen: sheet %s needs the texture key (--key-file)\n", name.c_str());
            return false;
        }
        // The container gets straight-alpha RGBA bytes, not cairo's premultiplied words.
        std::vector<uint8_t> rgba = rgbaBytes(atlas);
        eng::TextureKey k{key.part[0], key.part[1], key.part[2], key.part[3]};
        std::vector<uint8_t> bytes = eng::encodeTextureContainer(rgba.data(), atlas.w(), atlas.h(), k);
        ok = writeFileBytes(dir + "/" + texture, bytes.data(), bytes.size());
    } else {
        ok = writePng(atlas, dir + "/" + texture);
    }
    std::ostringstream p;
    p << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const PackRect& r = rects[i];
        // Frames are packed whole and upright, so the offset is zero, `rotated` is false and the
        // source size equals the packed size.
        p << "    <key>" << frames[i].name << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << r.x << "," << r.y << "},{" << r.w << "," << r.h << "}}</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceColorRect</key><string>{{0,0},{" << r.w << "," << r.h << "}}</string>\n"
          << "      <key>sourceSize</key><string>{" << r.w << "," << r.h << "}</string>\n    </dict>\n";
    }
    p << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>size</key><string>{" << atlas.w() << "," << atlas.h() << "}</string>\n"
      << "    <key>textureFileName</key><string>" << texture << "</string>\n"
      << "    <key>realTextureFileName</key><string>" << texture << "</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    std::string plist = p.str();
    // The plist is written after the texture and only if that succeeded, so a failed texture write
    // does not bring in a new plist that refers to it.
    return ok && writeFileBytes(dir + "/" + name + ".plist", plist.data(), plist.size());
}

}  // namespace art
