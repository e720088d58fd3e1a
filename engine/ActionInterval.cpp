/*
 * Turns the progress t into property values on the target node. startWithTarget captures the
 * present value, so an action in a Sequence carries on from where the one before it left the node,
 * and update computes each value from that start rather than from the last frame, so rounding does
 * not build up. From t = 1 on, the end value is used and overshoot has no effect. The target
 * passed to startWithTarget must not be null where a value is read from it;
 * ActionManager::addAction turns null away.
 */
#include "engine/ActionInterval.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {
namespace {
// Rounds halves away from zero: 0 to 255 at t = 0.5 gives 127.5, so 128. The clamp matters for t
// below 0, where 10 to 200 at t = -0.1 gives -9 and would wrap in a byte.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    if (t >= 1) return b;
    long v = std::lround(float(a) + (float(b) - float(a)) * t);
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}
}  // namespace

MoveTo* MoveTo::create(float duration, const Vec2& position) { return autoreleased(new MoveTo(duration, position)); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    // Uses end_ itself at the end, as start_ + (end_ - start_) can miss it by a rounding error.
    if (target_) target_->setPosition(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return autoreleased(new MoveBy(duration, delta)); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * (t >= 1 ? 1.0f : t));
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return autoreleased(new ScaleTo(duration, sx, sy)); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod leaves a value strictly between -360 and 360, so one correction is enough. From 350 to
    // 10 the difference is -340, which becomes 20, and the node ends at 370 rather than 10. An
    // exact half turn goes the negative way: 180 becomes -180.
    diff_ = std::fmod(end_ - start_, 360.0f);
    if (diff_ >= 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * (t >= 1 ? 1.0f : t));
}

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    // by_ is not reduced to one turn, so 720 spins the node round twice.
    if (target_) target_->setRotation(start_ + by_ * (t >= 1 ? 1.0f : t));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(duration, Color3B(r, g, b)));
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            Color3B(lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)));
}

// Leaves the target alone and only takes up time, which holds back the children after it in a
// Sequence.
DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

}  // namespace eng
