/*
 * Builds sprites from image files, texture rectangles or sprite frames and turns each one into a
 * textured quad for the draw list. Apart from the empty one, the factories go through
 * initWithTexture, setSpriteFrame or usePlaceholder, which set the texture, rectangle, content
 * size and trim offset that draw later reads. File names are looked up among the packed atlas
 * pictures before the loose file is loaded. Nodes hold a reference on their texture, and sprites
 * on their frame too.
 */
#include "engine/Sprite.h"

#include "engine/Placeholder.h"
#include "engine/Render.h"
#include "engine/TextureCache.h"

namespace eng {
namespace {
Rect fullRect(const Texture* t) { return t ? Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())) : Rect(); }
}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

Sprite* Sprite::create() { return createWith(new Sprite()); }

Sprite* Sprite::create(const std::string& filename) {
    Sprite* s = createWith(new Sprite());
    Texture* atlas = nullptr;
    Rect inAtlas;
    if (TextureCache::S().findAtlasPicture(filename, atlas, inAtlas)) {
        s->initWithTexture(atlas, inAtlas, false);
        return s;
    }
    Texture* t = TextureCache::S().addImage(filename);
    s->initWithTexture(t, fullRect(t), false);
    return s;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Sprite* s = createWith(new Sprite());
    Texture* atlas = nullptr;
    Rect inAtlas;
    if (TextureCache::S().findAtlasPicture(filename, atlas, inAtlas)) {
        // `rect` is in the loose picture's texels: the same texels, moved into the atlas.
        s->initWithTexture(atlas, Rect(inAtlas.origin.x + rect.origin.x, inAtlas.origin.y + rect.origin.y,
                                       rect.size.width, rect.size.height), false);
        return s;
    }
    Texture* t = TextureCache::S().addImage(filename);
    // A placeholder is shown whole, because the rectangle was measured in the real picture and
    // need not fit it.
    s->initWithTexture(t, t->isPlaceholder() ? fullRect(t) : rect, false);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = createWith(new Sprite());
    if (!texture) {
        s->usePlaceholder("texture", "(null)");
    } else {
        s->initWithTexture(texture, fullRect(texture), false);
    }
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = createWith(new Sprite());
    if (!frame) {
        s->usePlaceholder("sprite frame", "(null)");
    } else {
        s->setSpriteFrame(frame);
    }
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* s = createWith(new Sprite());
    s->setSpriteFrame(name);
    return s;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

void Sprite::usePlaceholder(const char* kind, const std::string& name) {
    notePlaceholder(kind, name);
    // Dropping the frame keeps getSpriteFrame and isFrameDisplayed from reporting a picture that
    // is no longer shown.
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    Texture* t = placeholderTexture();
    setTexture(t);
    setTextureRect(fullRect(t));
}

void Sprite::setTexture(Texture* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    frameOffset_ = Vec2((untrimmedSize.width - rect.size.width) * 0.5f, (untrimmedSize.height - rect.size.height) * 0.5f);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retained before the old frame is released, so setting the frame already shown cannot destroy
    // it in between.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    setTexture(frame->getTexture());
    const Rect& r = frame->getRect();
    Size orig = frame->getOriginalSize();
    setTextureRect(r, frame->isRotated(), orig);
    // Must follow setTextureRect, which resets the offset to the centred value. The frame's offset
    // runs between centres and becomes a bottom-left corner here: a 60x40 rectangle in a 100x80
    // original with offset (5, -3) starts at (20 + 5, 20 - 3) = (25, 17).
    frameOffset_ = Vec2((orig.width - r.size.width) * 0.5f + frame->getOffset().x,
                        (orig.height - r.size.height) * 0.5f + frame->getOffset().y);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::S().getSpriteFrameByName(name);
    if (f) {
        setSpriteFrame(f);
    } else {
        usePlaceholder("sprite frame", name);
    }
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    // A different frame object also counts as displayed when its texture and rectangle match;
    // rotation, offset and original size are not compared.
    return frame == frame_ || (frame->getTexture() == texture_ && frame->getRect() == rect_);
}

void Sprite::draw(DrawList& list, const AffineTransform& toWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    // A rotated picture covers its height by its width in the texture, so the sides swap for the
    // lookup while the quad stays upright. A rotated 60x40 picture in a 200x100 texture gets a uv
    // size of 40/200 by 60/100.
    float rw = rectRotated_ ? rect_.size.height : rect_.size.width;
    float rh = rectRotated_ ? rect_.size.width : rect_.size.height;
    Rect uv(rect_.origin.x / tw, rect_.origin.y / th, rw / tw, rh / th);
    const Size& cs = getContentSize();
    // Flipping mirrors the trim margins as well as the texels, so the picture turns about the
    // centre of its untrimmed size: in content 100 wide, a 60 wide rectangle at 25 moves to 100 -
    // 25 - 60 = 15.
    float x = flipX_ ? cs.width - frameOffset_.x - rect_.size.width : frameOffset_.x;
    float y = flipY_ ? cs.height - frameOffset_.y - rect_.size.height : frameOffset_.y;
    list.addQuad(texture_, toWorld, Rect(x, y, rect_.size.width, rect_.size.height), uv, rectRotated_, flipX_, flipY_,
                 Color4B(drawColor(), drawOpacity()), blend_);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
    Texture* atlas = nullptr;
    Rect inAtlas;
    // Sprites made from this file name get the atlas texture too, so the batch has to hold the
    // same one.
    if (TextureCache::S().findAtlasPicture(imageFile, atlas, inAtlas)) return createWithTexture(atlas, capacity);
    return createWithTexture(TextureCache::S().addImage(imageFile), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, unsigned) {
    SpriteBatchNode* b = createWith(new SpriteBatchNode());
    b->texture_ = texture;
    if (texture) texture->retain();
    return b;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

}  // namespace eng
