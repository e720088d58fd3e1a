/*
 * Steps timed and instant actions; starting clears the done flag and progress, and stopping only
 * drops the target.
 */
#include "engine/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

float ActionInterval::step(float dt) {
    if (isDone()) return dt;
    if (dt < 0) dt = 0;
    elapsed_ += dt;
    bool finished = elapsed_ >= duration_;
    // A duration of 0 always counts as finished, so the division never sees it.
    float t = finished ? 1.0f : elapsed_ / duration_;
    if (!finished && t > 1.0f) t = 1.0f;
    update(t);
    if (!finished) return 0;
    setDone(true);
    return elapsed_ - duration_;
}

float ActionInstant::step(float dt) {
    if (isDone()) return dt;
    setDone(true);
    execute();
    return dt < 0 ? 0 : dt;
}

}  // namespace eng
