// Image decoding into RGBA8 by sniffing magic bytes: PNG (libpng), JPEG (libjpeg) and our
// encrypted texture container (see TextureContainer.h). No engine state beyond the key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class ImageFormat { Unknown, Png, Jpeg, Container };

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

// Encodes RGBA as PNG (tests, tools, screenshots).
bool encodePng(const Image& image, std::vector<uint8_t>& out);

}  // namespace eng
