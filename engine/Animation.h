// Frame animations: an Animation is a list of sprite frames with a delay per unit; the
// AnimationCache keeps them by name; Animate runs one on a Sprite. Depends on SpriteFrame,
// Sprite, Action.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Sprite;

class Animation : public Ref {
public:
    static Animation* create();
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // From the frame cache; an unknown name adds a placeholder frame (logged, counted).
    void addSpriteFrameWithName(const std::string& name, float delayUnits = 1);
    // From an image file (the whole picture is the frame).
    void addSpriteFrameWithFileName(const std::string& filename, float delayUnits = 1);

    void setDelayPerUnit(float d) { delayPerUnit_ = d; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Shows the sprite's original frame again when the animation stops.
    void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    float getTotalDelayUnits() const;
    // One loop: total delay units * delay per unit.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }
    size_t frameCount() const { return frames_.size(); }
    SpriteFrame* frameAt(size_t i) const { return frames_[i].frame; }
    float delayUnitsAt(size_t i) const { return frames_[i].units; }

private:
    Animation() = default;
    struct Frame {
        SpriteFrame* frame;
        float units;
    };
    PoolVector<Frame> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class AnimationCache {
public:
    static AnimationCache& S();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAll();

private:
    AnimationCache() = default;
    std::map<std::string, Animation*> animations_;
};

// Duration = animation duration * loops. Frame i shows from the moment its start (sum of
// the delay units before it) is reached within the loop; at t = 1 the last frame shows.
// A target that is not a Sprite is left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit Animate(Animation* animation);
    // The target as a Sprite (null when it is none), asked of the type once per target.
    Sprite* targetSprite();
    Animation* animation_;
    SpriteFrame* original_ = nullptr;
    int lastFrame_ = -1;
    const Node* castTarget_ = nullptr;
    Sprite* castSprite_ = nullptr;
};

}  // namespace eng
