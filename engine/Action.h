// Actions: small objects that change a node over time. step(dt) consumes time and hands
// back what is left over once the action is done, so composites are plain lists.
// Depends on Ref; targets are Nodes (not retained by the action: the ActionManager keeps
// the target alive while stepping).
#pragma once

#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    // Binds the action to `target` and resets its progress (a repeat restarts it this way).
    virtual void startWithTarget(Node* target);
    // Unbinds the action; a composite stops its running child. Safe to call twice.
    virtual void stop();
    // Advances by dt seconds. Returns the time left over: 0 while not done; once done, the
    // part of dt not needed to finish (always >= 0).
    virtual float step(float dt) = 0;
    bool isDone() const { return done_; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    void setDone(bool d) { done_ = d; }

    Node* target_ = nullptr;

private:
    int tag_ = -1;
    bool done_ = false;
};

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
};

// A timed action driven by progress t in [0, 1]:
//   elapsed += dt (32-bit float); t = elapsed >= duration ? 1 : elapsed / duration;
//   update(t); done when elapsed >= duration; left-over = elapsed - duration.
// A duration of 0 completes on its first step (t = 1, left-over = dt).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    // Sets the state for progress t (0 = start, 1 = end).
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    float elapsed_ = 0;
};

// An action that happens at once on its first step; it consumes no time (left-over = dt).
class ActionInstant : public FiniteTimeAction {
public:
    float step(float dt) override;
    // The effect itself, run once per start.
    virtual void execute() = 0;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

}  // namespace eng
