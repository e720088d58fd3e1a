// Sprite frames (a rectangle of a texture, possibly rotated and trimmed) and the frame
// cache that reads sprite-sheet plists. Depends on Texture, TextureCache, Plist.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    // `rect`: origin in texels of the texture (top-left) and the size of the picture as shown;
    // `rotated` = stored turned 90° clockwise, covering rect.height x rect.width texels. `offset` = centre of the trimmed rect relative to the centre
    // of the untrimmed picture (y up); `originalSize` = the untrimmed size.
    // A rect of a loose picture that a picture atlas also holds (TextureCache::findAtlasPicture)
    // makes a frame of the atlas texture at the same texels.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    Texture* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& S();

    // Reads a sprite-sheet plist; its metadata names the texture (relative to the plist's
    // folder). Frames already present under a name are replaced. A missing plist logs one line.
    void addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture given by name.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Removes the frames that the plist defines.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    // Null when unknown (no log; sprites built from a name log and count the placeholder).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t frameCount() const { return frames_.size(); }
    bool isPlistLoaded(const std::string& plist) const { return loadedPlists_.count(plist) != 0; }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::vector<std::string>> loadedPlists_;
};

}  // namespace eng
