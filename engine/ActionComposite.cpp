/*
 * Builds larger actions from child actions that run one after another, side by side or repeatedly.
 * Children are retained at construction and released in the destructor, so they live as long as
 * the composite. A step hands time down to a child, and what the child does not use comes back for
 * the next child or round. A child may stop the whole composite while being stepped, so target_ is
 * tested after each child step.
 */
#include "engine/ActionComposite.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {
namespace {
float sumDurations(const PoolVector<FiniteTimeAction*>& v) {
    float s = 0;
    for (auto* a : v) s += a->getDuration();
    return s;
}
float maxDuration(const PoolVector<FiniteTimeAction*>& v) {
    float m = 0;
    for (auto* a : v) m = std::max(m, a->getDuration());
    return m;
}
// The non-null actions of the list, retained.
PoolVector<FiniteTimeAction*> retained(FiniteTimeAction* const* in, size_t count) {
    PoolVector<FiniteTimeAction*> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (FiniteTimeAction* a = in[i]) {
            a->retain();
            out.push_back(a);
        }
    return out;
}
}  // namespace

// --- Sequence ---

Sequence::Sequence(FiniteTimeAction* const* actions, size_t count)
    : FiniteTimeAction(0), actions_(retained(actions, count)) {
    // Set here because the base is constructed before actions_ exists; null entries are already
    // dropped and add nothing.
    duration_ = sumDurations(actions_);
}
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased(new Sequence(actions.begin(), actions.size()));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions.data(), actions.size()));
}
Sequence::~Sequence() {
    for (auto* a : actions_) a->release();
}
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    childStarted_ = false;
}
void Sequence::stop() {
    // Only the current child can be running: step() has stopped the earlier ones, and the later
    // ones are not started yet.
    if (childStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    childStarted_ = false;
    Action::stop();
}
float Sequence::step(float dt) {
    if (isDone()) return dt;
    float remaining = dt < 0 ? 0 : dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!childStarted_) {
            a->startWithTarget(target_);
            childStarted_ = true;
        }
        // Unused time flows on within the same step. With children of 0.2 s and 0.3 s, a step of
        // 0.35 finishes the first and gives 0.15 to the second.
        remaining = a->step(remaining);
        if (!target_) return 0;  // stopped from inside (a call-back stopped it or removed the node)
        if (!a->isDone()) return 0;
        a->stop();
        childStarted_ = false;
        ++current_;
    }
    setDone(true);
    return remaining;
}

// --- Spawn ---

Spawn::Spawn(FiniteTimeAction* const* actions, size_t count)
    : FiniteTimeAction(0), actions_(retained(actions, count)) {
    duration_ = maxDuration(actions_);
}
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased(new Spawn(actions.begin(), actions.size()));
}
Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}
void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (auto* a : actions_) a->startWithTarget(target);
}
void Spawn::stop() {
    for (auto* a : actions_) a->stop();
    Action::stop();
}
float Spawn::step(float dt) {
    if (isDone()) return dt;
    if (dt < 0) dt = 0;
    // Starts true, so a Spawn without children finishes on its first step and returns all of dt.
    bool allDone = true;
    bool finishedNow = false;
    float left = dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        FiniteTimeAction* a = actions_[i];
        if (a->isDone()) continue;
        float l = a->step(dt);
        // The composite was stopped from inside this child, so the remaining children are stopped
        // too and must not be stepped.
        if (!target_) return 0;
        if (a->isDone()) {
            // The group ends with its slowest child, so the smallest left-over counts. Children of
            // 0.1 s and 0.3 s stepped by 0.4 leave 0.3 and 0.1, and the result is 0.1.
            left = finishedNow ? std::min(left, l) : l;
            finishedNow = true;
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    for (auto* a : actions_) a->stop();
    setDone(true);
    return left;
}

// --- Repeat ---

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action ? action->getDuration() * float(times) : 0), inner_(action), times_(action ? times : 0) {
    if (inner_) inner_->retain();
}
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return autoreleased(new Repeat(action, times)); }
Repeat::~Repeat() {
    if (inner_) inner_->release();
}
void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    // times_ is 0 when the action is null, so this test also guards the pointer.
    if (times_ > 0) inner_->startWithTarget(target);
}
void Repeat::stop() {
    // After the last round step() has already stopped the child, so it is not stopped again.
    if (inner_ && times_ > 0 && count_ < times_) inner_->stop();
    Action::stop();
}
float Repeat::step(float dt) {
    if (isDone()) return dt;
    float remaining = dt < 0 ? 0 : dt;
    if (times_ == 0) {
        setDone(true);
        return remaining;
    }
    for (;;) {
        remaining = inner_->step(remaining);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        // Counts the finished round before comparing: with times_ at 3, the third finish ends the
        // action and the child is not restarted.
        if (++count_ >= times_) {
            setDone(true);
            return remaining;
        }
        inner_->startWithTarget(target_);
    }
}

// --- RepeatForever ---

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {
    if (inner_) inner_->retain();
}
RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return autoreleased(new RepeatForever(action)); }
RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    if (inner_) inner_->startWithTarget(target);
}
void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}
// Never marks itself done, so it goes on until stop() is called. With a child of 0.5 s, a step of
// 1.2 completes two rounds and puts 0.2 into the third.
float RepeatForever::step(float dt) {
    if (!inner_) return 0;
    float remaining = dt < 0 ? 0 : dt;
    for (;;) {
        float before = remaining;
        remaining = inner_->step(remaining);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        ++count_;
        inner_->startWithTarget(target_);
        // A child of zero duration returns all its time, and without this test the loop would
        // never end. The child is restarted first, so the next step finds it ready.
        if (remaining >= before) return 0;  // consumed no time: the next round waits for the next step
    }
}

}  // namespace eng
