// Image decoding into RGBA8 by sniffing magic bytes: PNG (libpng), JPEG (libjpeg) and our
// encrypted texture container (see TextureContainer.h). No engine state beyond the key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class ImageFormat { Unknown, Png, Jpeg, Container };

// Every decoder refuses a picture of more pixels than this (4096 x 4096, 64 MiB of RGBA): a
// small file with a lying header must not make us allocate a quarter of a gigabyte.
constexpr uint64_t kMaxImagePixels = 4096ull * 4096ull;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
};

ImageFormat sniffImageFormat(const uint8_t* data, size_t size);

// Decodes `data`; `key` decrypts a container. On failure returns false and sets `error`
// to a short reason ("not an image", "corrupt PNG", "wrong key or corrupt container").
bool decodeImage(const uint8_t* data, size_t size, const std::array<uint32_t, 4>& key, Image& out,
                 std::string* error = nullptr);

// The size of the picture in `data`, checked exactly as decodeImage checks it (the same
// refusals with the same reasons) but without handing out its pixels: what a backend that
// draws nothing needs. The verdict on byte-identical input under the same key is remembered
// for the life of the process (up to 64 MiB of remembered input), so the same picture read
// again, by the next game of a worker, costs a comparison instead of a decode.
bool probeImage(const uint8_t* data, size_t size, const std::array<uint32_t, 4>& key, int& width, int& height,
                std::string* error = nullptr);

// Encodes RGBA as PNG (tests, tools, screenshots).
bool encodePng(const Image& image, std::vector<uint8_t>& out);

}  // namespace eng
