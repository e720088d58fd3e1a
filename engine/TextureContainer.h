// Our encrypted texture container, used for ".pvr.ccz" names: a 24-byte header followed by
// a zlib stream of the RGBA pixels, encrypted with XXTEA under a 4 x 32-bit key. The
// layout is in docs/engine.md. Depends on zlib only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

using TextureKey = std::array<uint32_t, 4>;

constexpr uint8_t kContainerMagic[4] = {'T', 'D', 'K', 'C'};

// Packs RGBA pixels (width * height * 4 bytes) into a container.
std::vector<uint8_t> encodeTextureContainer(const uint8_t* rgba, int width, int height, const TextureKey& key);

// Unpacks a container. False (with `error` set) on a bad header, a wrong key or corruption.
bool decodeTextureContainer(const uint8_t* data, size_t size, const TextureKey& key, int& width, int& height,
                            std::vector<uint8_t>& rgba, std::string* error = nullptr);

}  // namespace eng
