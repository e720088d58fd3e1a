// The scheduler: steps the action manager, then per-frame updates (by priority, then order
// of scheduling), then timers (in order of scheduling). What is scheduled during a step runs
// from the next step on. Targets are retained while they are called, not otherwise (a node
// unschedules itself when destroyed). Depends on ActionManager, Node.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ActionManager.h"

namespace eng {

class Node;
class Ref;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    ActionManager& actionManager() { return actions_; }

    // Calls target->update(dt) every step. Scheduling again changes the priority (the
    // update keeps its place among equal priorities only if the priority is unchanged).
    void scheduleUpdate(Node* target, int priority, bool paused);
    bool isUpdateScheduled(const Node* target) const;

    // A keyed timer (see Node::schedule). Scheduling an existing key of the target replaces
    // its settings and restarts its clock, keeping its place in the order.
    void schedule(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    // Update and timers of the target.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);

    // Frame step 2: actions by dt, then updates, then timers.
    void update(float dt);
    // Multiplies dt of every step (1 by default).
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        uint64_t order;
        bool paused;
        bool removed;
    };
    struct Timer {
        Ref* target;
        std::string key;
        std::function<void(float)> fn;
        float interval, delay, elapsed;
        unsigned repeat;   // further calls after the first; kRepeatForever = no end
        unsigned fired;
        bool useDelay;
        bool paused;
        bool removed;
    };
    void sweep();
    void insertUpdate(const UpdateEntry& e);
    Timer* findTimer(const Ref* target, const std::string& key) const;

    ActionManager actions_;
    std::vector<UpdateEntry> updates_;  // sorted by (priority, order)
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer*> timers_;        // in order of scheduling
    std::vector<Timer*> pendingTimers_;
    uint64_t nextOrder_ = 0;
    bool stepping_ = false;
    float timeScale_ = 1;
};

}  // namespace eng
