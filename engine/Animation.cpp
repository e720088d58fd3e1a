/*
 * Builds frame lists, keeps them by name and plays them on a sprite. An Animation retains its
 * frames, AnimationCache retains its animations, and Animate retains the animation it plays, so
 * replacing a cached animation does not disturb one that is running. Animate maps its progress to
 * a loop and then, by the frames' delay units, to one frame. It remembers the sprite's frame at
 * the start so that stop can put it back if the animation asks for that.
 */
#include "engine/Animation.h"

#include <cmath>

#include "engine/Placeholder.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace eng {

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation::~Animation() {
    for (Frame& f : frames_) f.frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) return;
    frame->retain();
    // A negative delay counts as 0, which keeps the running sums in Animate::update from going
    // backwards.
    frames_.push_back({frame, delayUnits < 0 ? 0 : delayUnits});
}

void Animation::addSpriteFrameWithName(const std::string& name, float delayUnits) {
    SpriteFrame* f = SpriteFrameCache::S().getSpriteFrameByName(name);
    if (!f) {
        // An unknown name still adds a frame, showing the whole placeholder texture, so the frame
        // count and timing stay as the caller laid them out.
        notePlaceholder("sprite frame", name);
        Texture* t = placeholderTexture();
        f = SpriteFrame::create(t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())));
    }
    addSpriteFrame(f, delayUnits);
}

void Animation::addSpriteFrameWithFileName(const std::string& filename, float delayUnits) {
    Texture* t = TextureCache::S().addImage(filename);
    addSpriteFrame(SpriteFrame::create(t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh()))),
                   delayUnits);
}

float Animation::getTotalDelayUnits() const {
    float u = 0;
    for (const Frame& f : frames_) u += f.units;
    return u;
}

AnimationCache& AnimationCache::S() {
    static AnimationCache* instance = new AnimationCache();
    return *instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained before the old one is released, so storing the same animation again under its name
    // cannot destroy it.
    animation->retain();
    auto it = animations_.find(name);
    if (it != animations_.end()) {
        it->second->release();
        it->second = animation;
    } else {
        animations_[name] = animation;
    }
}

// The result is not retained for the caller; it can go away when its name is replaced or the cache
// is emptied.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAll() {
    std::map<std::string, Animation*> all;
    // Emptied before the releases, so code that they set off sees a cache without these
    // animations.
    all.swap(animations_);
    for (auto& [n, a] : all) a->release();
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->getDuration() * float(animation->getLoops() ? animation->getLoops() : 1)
                               : 0),
      animation_(animation) {
    if (animation_) animation_->retain();
}

Animate* Animate::create(Animation* animation) { return autoreleased(new Animate(animation)); }

Animate::~Animate() {
    if (original_) original_->release();
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops a frame still held from an earlier start that was not followed by stop.
    if (original_) original_->release();
    original_ = nullptr;
    lastFrame_ = -1;
    castTarget_ = nullptr;  // a new target (perhaps at a freed one's address): asked again
    if (Sprite* sprite = targetSprite()) {
        original_ = sprite->getSpriteFrame();
        if (original_) original_->retain();
    }
}

void Animate::stop() {
    // Needs target_ and original_, so it comes before the frame is released and the base class
    // stops.
    if (animation_ && animation_->getRestoreOriginalFrame() && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_);
    if (original_) original_->release();
    original_ = nullptr;
    ActionInterval::stop();
}

// Remembers the cast, including a null result for a node that is not a Sprite, to spare a
// dynamic_cast per frame.
Sprite* Animate::targetSprite() {
    if (target_ != castTarget_) {
        castTarget_ = target_;
        castSprite_ = dynamic_cast<Sprite*>(target_);
    }
    return castSprite_;
}

void Animate::update(float t) {
    Sprite* sprite = targetSprite();
    if (!sprite || !animation_ || animation_->frameCount() == 0) return;
    unsigned loops = animation_->getLoops() ? animation_->getLoops() : 1;
    float inLoop = 1;
    if (t < 1) {
        // With 2 loops, t = 0.75 gives 1.5, which is halfway through the second loop. At t = 1 the
        // fraction would fall back to 0 and show the first frame, so inLoop stays 1 there.
        float scaled = t * float(loops);
        inLoop = scaled - std::floor(scaled);
    }
    float total = animation_->getTotalDelayUnits();
    size_t n = animation_->frameCount();
    // The last frame is the fallback, used at the end and when all delays are 0.
    size_t index = n - 1;
    if (total > 0 && inLoop < 1) {
        float start = 0;
        for (size_t i = 0; i < n; ++i) {
            float next = start + animation_->delayUnitsAt(i);
            // With units 1, 1, 2 the frames end at 0.25, 0.5 and 1, so inLoop = 0.5 picks the
            // third: a boundary belongs to the later frame. A frame of 0 units is passed over.
            if (inLoop < next / total) {
                index = i;
                break;
            }
            start = next;
        }
    }
    // Also sets the frame again if something else has changed it since the last update.
    if (int(index) != lastFrame_ || !sprite->isFrameDisplayed(animation_->frameAt(index))) {
        sprite->setSpriteFrame(animation_->frameAt(index));
        lastFrame_ = int(index);
    }
}

}  // namespace eng
