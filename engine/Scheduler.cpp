/*
 * Runs all that is due in one step and keeps its lists stable while call-backs run. Code called
 * from update() may schedule and unschedule at will: removals only set a flag and additions go to
 * the pending lists, both governed by the shared stepping flag. sweep() then settles the lists,
 * dropping what is flagged and merging what is pending. Outside a step, unscheduling settles them
 * at once. The scheduler owns its Timer objects but holds no lasting reference to a target.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace eng {

Scheduler::~Scheduler() { unscheduleAll(); }

// Places the entry behind those of equal priority and lower order: with priorities 0, 0, 5
// present, a new 0 lands at index 2.
void Scheduler::insertUpdate(const UpdateEntry& e) {
    auto it = std::upper_bound(updates_.begin(), updates_.end(), e, [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority < b.priority || (a.priority == b.priority && a.order < b.order);
    });
    updates_.insert(it, e);
}

// A change of priority is a removal plus a new entry with a fresh order number, so the update goes
// behind those already at its new priority.
void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target && !e.removed) {
                if (e.priority == priority) return;
                e.removed = true;
            }
    UpdateEntry e{target, priority, ++nextOrder_, paused, false};
    if (stepping_) {
        pendingUpdates_.push_back(e);
    } else {
        sweep();
        insertUpdate(e);
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (const UpdateEntry& e : *list)
            if (e.target == target && !e.removed) return true;
    return false;
}

// Flagged timers are passed over, so a key replaced during a step resolves to its pending
// successor, and a removed one to null.
Scheduler::Timer* Scheduler::findTimer(const Ref* target, const std::string& key) const {
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer* t : *list)
            if (t->target == target && !t->removed && t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !fn) return;
    if (interval < 0) interval = 0;
    if (delay < 0) delay = 0;
    Timer* existing = findTimer(target, key);
    if (existing && !stepping_) {
        existing->fn = std::move(fn);
        existing->interval = interval;
        existing->delay = delay;
        existing->useDelay = delay > 0;
        existing->elapsed = 0;
        existing->repeat = repeat;
        existing->fired = 0;
        return;
    }
    // Within a step the old timer is only flagged and a new one takes over, which sweep() puts
    // behind the timers already in the list.
    if (existing) existing->removed = true;  // its function may be running right now
    Timer* t = new Timer{target, key, std::move(fn), interval, delay, 0, repeat, 0, delay > 0, paused, false};
    (stepping_ ? pendingTimers_ : timers_).push_back(t);
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer* t : *list)
            if (t->target == target && t->key == key) t->removed = true;
    if (!stepping_) sweep();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const { return findTimer(target, key) != nullptr; }

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    // Stays false when nothing belongs to the target, which saves the sweep over all lists.
    bool any = false;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) any = e.removed = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer* t : *list)
            if (t->target == target) any = t->removed = true;
    if (any && !stepping_) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list) e.removed = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer* t : *list) t->removed = true;
    if (!stepping_) sweep();
}

// Pending entries are included, so what is scheduled and then paused within one step is still
// paused when the next begins.
void Scheduler::pauseTarget(const Ref* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.paused = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer* t : *list)
            if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.paused = false;
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer* t : *list)
            if (t->target == target) t->paused = false;
}

void Scheduler::update(float dt) {
    // A call-back that calls update() again gets no nested step.
    if (stepping_) return;
    dt *= timeScale_;
    stepping_ = true;  // updates and timers added by action call-backs wait for the next step
    actions_.update(dt);
    // Nothing is inserted into updates_/timers_ while stepping (new ones wait in the pending
    // lists), so indices stay valid; removal only sets a flag.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].removed || updates_[i].paused) continue;
        Node* target = updates_[i].target;
        // The call may drop the last other reference. The target is then destroyed by release()
        // below, not in the middle of its own update().
        target->retain();
        target->update(dt);
        target->release();
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->removed || t->paused) continue;
        t->elapsed += dt;
        float threshold = t->useDelay ? t->delay : t->interval;
        if (t->elapsed < threshold) continue;
        float elapsed = t->elapsed;
        // The clock restarts from zero and the overshoot is not carried over: an interval of 0.5
        // with steps of 0.2 fires on the third step and passes about 0.6. A timer thus fires at
        // most once per step, however long the step is.
        t->elapsed = 0;
        t->useDelay = false;
        ++t->fired;
        // With repeat 2 the third call brings fired to 3 and is the last. The flag is set before
        // the call, so the function may schedule the same key again and gets a new timer.
        if (t->repeat != kRepeatForever && t->fired > t->repeat) t->removed = true;
        Ref* target = t->target;
        target->retain();
        t->fn(elapsed);
        target->release();
    }
    stepping_ = false;
    sweep();
}

void Scheduler::sweep() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    std::vector<UpdateEntry> pending;
    pending.swap(pendingUpdates_);
    for (const UpdateEntry& e : pending)
        if (!e.removed) insertUpdate(e);
    std::vector<Timer*> kept;
    // Timers already listed stay ahead of pending ones, which keeps the order of scheduling.
    // Flagged timers are freed here only, so a Timer pointer stays good throughout a step.
    kept.reserve(timers_.size() + pendingTimers_.size());
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer* t : *list) {
            if (t->removed) {
                delete t;
            } else {
                kept.push_back(t);
            }
        }
    timers_.swap(kept);
    pendingTimers_.clear();
}

}  // namespace eng
