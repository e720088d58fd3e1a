// Sprites: a textured quad from an image file, a texture rectangle or a sprite frame,
// flippable, with additive or normal blending; and the sprite batch node (a parent whose
// sprites share one texture). A missing image or frame yields a placeholder picture.
// Depends on Node, Texture, SpriteFrame.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    // From an image file through the texture cache.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the frame cache; an unknown name gives a placeholder, one log line and one count.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    // Texture rectangle in texels (origin top-left); sets the content size to it.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);

    // Shows a frame: texture, rectangle, trim offset and untrimmed content size.
    void setSpriteFrame(SpriteFrame* frame);
    // By name from the frame cache; an unknown name shows the placeholder (logged, counted).
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }

    void setBlendMode(BlendMode m) { blend_ = m; }
    bool isPlaceholder() const { return texture_ && texture_->isPlaceholder(); }

    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    Sprite();
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    void usePlaceholder(const char* kind, const std::string& name);

    Texture* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;  // where the trimmed rect sits inside the content (bottom-left, y up)
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

// A parent for sprites of one texture (drawn in one call by the backend when consecutive).
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture* texture, unsigned capacity = 29);
    ~SpriteBatchNode() override;
    Texture* getTexture() const { return texture_; }

protected:
    SpriteBatchNode() = default;
    Texture* texture_ = nullptr;
};

}  // namespace eng
