/*
 * Gives the one-shot actions their effect: each execute makes one change to target_ or calls one
 * function. The create functions return autoreleased objects, so a caller that wants to hold on to
 * one must retain it. Call-back actions can also hold a reference to the object they call into,
 * taken while the action is set up and given back in its destructor.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace eng {

Show* Show::create() { return autoreleased(new Show()); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) { return autoreleased(new Place(position)); }
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return make(std::move(fn), nullptr); }
CallFunc* CallFunc::make(std::function<void()> fn, Ref* keep) {
    CallFunc* a = autoreleased(new CallFunc());
    a->fn_ = std::move(fn);
    return CallFunc::keep(a, keep);
}
// Expects a newly built action, because keep_ is overwritten without releasing an earlier value.
CallFunc* CallFunc::keep(CallFunc* action, Ref* keep) {
    action->keep_ = keep;
    if (keep) keep->retain();
    return action;
}
CallFunc::~CallFunc() {
    if (keep_) keep_->release();
}
void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return make(std::move(fn), nullptr); }
CallFuncN* CallFuncN::make(std::function<void(Node*)> fn, Ref* keep) {
    CallFuncN* a = autoreleased(new CallFuncN());
    a->fn_ = std::move(fn);
    a->keep_ = keep;
    if (keep) keep->retain();
    return a;
}
CallFuncN::~CallFuncN() {
    if (keep_) keep_->release();
}
void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
void RemoveSelf::execute() {
    // May drop the last outside reference to the target; ActionManager::update holds its own until
    // the step is over.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace eng
