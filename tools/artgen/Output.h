// Writing the generated assets: PNG (cairo), JPEG (libjpeg), sprite-sheet plists with their
// textures, the encrypted texture container and the contact sheet for reviewers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Assets.h"

namespace art {

struct TextureKey {
    bool set = false;
    uint32_t part[4] = {0, 0, 0, 0};
};

bool writeFileBytes(const std::string& path, const void* data, size_t size);
bool writePng(const Pic& pic, const std::string& path);
// Flattens the picture on `background` and writes a baseline JPEG of the given quality.
bool writeJpeg(const Pic& pic, const std::string& path, int quality, Rgb background);
// Non-premultiplied RGBA bytes, row by row, top row first.
std::vector<uint8_t> rgbaBytes(const Pic& pic);

// Packs one sheet and writes "<dir>/<name>.plist" and its texture. Sheets listed as encrypted
// get a ".pvr.ccz" texture (which needs the key); the others a ".png". Returns false on error.
bool writeSheet(const std::string& dir, const std::string& name, std::vector<Frame>& frames,
                const TextureKey& key);
bool isEncryptedSheet(const std::string& name);
// Packs the loose pictures of the HUD, the pop-ups and the dialogs (they stay loose too) into
// "picture_atlas_<n>.png" and writes the index "<dir>/picture_atlas.plist": loose name ->
// dict {texture, x, y, w, h} (texels, origin top-left). Adds the written names to `manifest`.
bool writePictureAtlases(const std::string& dir, const std::vector<std::pair<std::string, PicPtr>>& files,
                         std::string& manifest);

// Reads the texture key of the asset set (see docs/assets.md). Returns false with a message
// on stderr when the file is missing or malformed.
bool readTextureKey(const std::string& path, TextureKey& key);

// A grid of the named frames over a checkerboard, with each name below its picture.
bool writeContactSheet(const AssetSet& set, const std::string& path, const std::string& filter);
// A mock board composed from the frames as the game layers them, for reviewers.
bool writeBoardPreview(const AssetSet& set, const std::string& path);
// The loading screen, the title menu and its two dialogs composed from the layouts in
// `layoutDir` as the scenes show them, side by side. False when a layout or picture is missing.
bool writeScreenPreview(const AssetSet& set, const std::string& layoutDir, const std::string& path);

}  // namespace art
