// A texture: RGBA8 pixels kept in memory (the desktop backend uploads them and may then free
// those it can read again from the texture's file; for the headless backend, which draws
// nothing, a picture keeps only its size), its size, and a backend id (0 = not uploaded yet).
// Depends on Ref, Geometry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Texture : public Ref {
public:
    // Takes width * height * 4 bytes of RGBA, rows top to bottom. Autoreleased.
    static Texture* create(int width, int height, std::vector<uint8_t> rgba, const std::string& key = "");
    // A picture of this size whose pixels were not kept. Autoreleased.
    static Texture* createWithoutPixels(int width, int height, const std::string& key = "");
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Empty once released (releasePixels) while the size stays.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // False for a picture loaded by its size only, or whose pixels were released (then
    // pixels() is empty).
    bool hasPixels() const { return pixels_.size() == size_t(width_) * size_t(height_) * 4; }
    // The RGBA of one texel (x from the left, y from the top); transparent outside, and
    // everywhere on a texture without pixels.
    Color4B pixelAt(int x, int y) const;
    // Whether the pixels can be read again from the texture's file (the cache loaded it from
    // one, and a context rebuild reloads it): only then may a backend that holds them drop ours.
    void setPixelsReloadable(bool on) { reloadable_ = on; }
    // Frees the pixels of a reloadable texture (a backend has uploaded them); the size stays.
    // Nothing for a texture made in code.
    void releasePixels();
    // Changes whenever the texture's content does (made, pixels replaced), and no two textures
    // share one: a renderer that compares frames tells a new texture at an old address apart.
    uint64_t contentSerial() const { return serial_; }
    // The cache key (the name it was requested by), "" for textures made in code.
    const std::string& getKey() const { return key_; }
    bool isPlaceholder() const { return placeholder_; }

    // Backend-specific id (for the desktop: a GL texture name). 0 = not uploaded.
    uint32_t getBackendId() const { return backendId_; }
    void setBackendId(uint32_t id) { backendId_ = id; }
    // Replaces the pixels (context rebuild, reload); the backend id is reset to 0.
    void replacePixels(int width, int height, std::vector<uint8_t> rgba);
    // The same for a picture reloaded by its size only.
    void replaceWithSize(int width, int height);

private:
    friend Texture* placeholderTexture();
    Texture();
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string key_;
    bool placeholder_ = false;
    bool reloadable_ = false;
    uint32_t backendId_ = 0;
    uint64_t serial_;
};

}  // namespace eng
