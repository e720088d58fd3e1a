// Runs actions on their targets. Targets are stepped in the order in which they first got
// an action, each target's actions in the order they were started. The manager retains a
// target and the action while stepping it; removal from inside a step (a call-back that
// stops actions, removes or releases nodes) is safe. Depends on Action, Node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/Pool.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (retains the action). An action started while the manager
    // is stepping is first stepped in the next update. `paused` = the target does not run.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    // Removes the oldest action of the target with this tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    // Actions started on the target and not yet done or removed (paused ones count).
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every action of every unpaused target by dt. A finished action is stopped and
    // removed right after its step.
    void update(float dt);

    size_t targetCount() const { return index_.size(); }

private:
    // Entries and their lists live in the engine's block pool: the actions started and ended
    // in a frame reuse the memory of earlier ones.
    struct Entry {
        static void* operator new(std::size_t bytes) { return pool::allocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept { pool::deallocate(p, bytes); }
        Node* target = nullptr;
        PoolVector<Action*> actions;       // null = removed, swept after the update
        PoolVector<uint64_t> addedInStep;  // update number during which each was added
        bool paused = false;
        bool dead = false;   // no longer in index_; swept after the update
        bool holes = false;  // an action was removed while stepping; swept after the update
    };
    // Marks a removal during a step, for the sweep after it.
    void markHole(Entry* e) {
        e->holes = true;
        sweepNeeded_ = true;
    }
    Entry* find(const Node* target) const;
    void removeAt(Entry* e, size_t i);
    void dropEntry(Entry* e);
    void sweep();

    PoolVector<Entry*> entries_;
    std::unordered_map<const Node*, Entry*, std::hash<const Node*>, std::equal_to<const Node*>,
                       PoolAllocator<std::pair<const Node* const, Entry*>>>
        index_;
    uint64_t updateNumber_ = 0;
    bool stepping_ = false;
    bool sweepNeeded_ = false;  // some entry is dead or has holes
};

}  // namespace eng
