// Composite actions: sequence, spawn, repeat n times, repeat forever. They hand left-over
// time from one child (or iteration) to the next within the same step. Depends on Action.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace eng {

// Children one after another. A finished child's left-over time goes to the next child in
// the same step, so instant children after a finished one fire in the same frame.
// Null entries are skipped.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;

protected:
    Sequence(FiniteTimeAction* const* actions, size_t count);
    PoolVector<FiniteTimeAction*> actions_;
    size_t current_ = 0;
    bool childStarted_ = false;
};

// Children together; done when the longest is done. Its left-over is the smallest left-over
// among the children that finish in the final step.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;

protected:
    Spawn(FiniteTimeAction* const* actions, size_t count);
    PoolVector<FiniteTimeAction*> actions_;
};

// Runs the inner action `times` times (0 = done at once). Each new iteration restarts the
// inner action from the target's current state with the previous iteration's left-over.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned count_ = 0;
};

// Restarts the inner action whenever it finishes, never done. An iteration that consumes
// no time (an inner action of zero duration) ends the step, so it runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;

protected:
    explicit RepeatForever(FiniteTimeAction* action);
    FiniteTimeAction* inner_;
    unsigned count_ = 0;
};

}  // namespace eng
