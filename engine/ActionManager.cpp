/*
 * Keeps one live entry per target, reachable in two ways: entries_ gives the stepping order and
 * index_ the lookup by node. An entry's actions and their addedInStep stamps are parallel lists
 * that must change together. While stepping_ is set, removal only nulls slots or marks entries
 * dead, and sweep does the erasing once update has left its loops. Outside a step the same calls
 * erase at once. Stopping and releasing come after the lists are consistent, since both can lead
 * back into the manager.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

// Dead entries have already left index_, so only live ones are found.
ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        log("runAction: the action is already running, not started again");
        return;
    }
    Entry* e = find(target);
    if (!e) {
        e = new Entry();
        e->target = target;
        // paused counts only when the entry is new; a target that already has one keeps its
        // present state.
        e->paused = paused;
        entries_.push_back(e);
        index_[target] = e;
    }
    action->retain();
    e->actions.push_back(action);
    // Stamp 0 never matches a running update, whose number is at least 1, so an action added
    // between updates runs in the next one. An action added during update 7 is stamped 7 and
    // passed over until update 8.
    e->addedInStep.push_back(stepping_ ? updateNumber_ : 0);
    // Comes last, so that a start which calls back into the manager finds the action already
    // listed and owned.
    action->startWithTarget(target);
}

// Stops and releases the actions after the bookkeeping is consistent: releasing may destroy
// nodes (a call-back's retained target), which calls back into the manager.
static void stopAndRelease(PoolVector<Action*>& actions) {
    for (Action* a : actions) a->stop();
    for (Action* a : actions) a->release();
}

void ActionManager::removeAt(Entry* e, size_t i) {
    Action* gone = e->actions[i];
    e->actions[i] = nullptr;
    if (stepping_) {
        markHole(e);
    } else {
        e->actions.erase(e->actions.begin() + long(i));
        e->addedInStep.erase(e->addedInStep.begin() + long(i));
        // This may delete e, so neither the code below nor a caller may use the entry afterwards.
        if (e->actions.empty()) dropEntry(e);
    }
    gone->stop();
    gone->release();
}

void ActionManager::dropEntry(Entry* e) {
    // Leaving index_ at once lets addAction build a fresh entry for the same target within the
    // same step, while update may still be reading the old one.
    index_.erase(e->target);
    if (stepping_) {
        e->dead = true;
        sweepNeeded_ = true;
        return;
    }
    entries_.erase(std::find(entries_.begin(), entries_.end(), e));
    delete e;
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    PoolVector<Action*> gone;
    for (Action*& a : e->actions)
        if (a) {
            gone.push_back(a);
            a = nullptr;
        }
    dropEntry(e);
    stopAndRelease(gone);
}

void ActionManager::removeAllActions() {
    // Works from a copy because each removal changes entries_. The pointers serve only as lookup
    // keys and are not dereferenced, so a target whose entry has gone in the meantime is simply
    // not found.
    PoolVector<const Node*> targets;
    for (Entry* e : entries_)
        if (!e->dead) targets.push_back(e->target);
    for (const Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeAt(e, i);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    PoolVector<Action*> gone;
    for (Action*& a : e->actions)
        if (a && a->getTag() == tag) {
            gone.push_back(a);
            a = nullptr;
        }
    if (stepping_) {
        if (!gone.empty()) markHole(e);
    } else {
        // Rebuilds both lists side by side, so that each remaining action keeps its own stamp.
        PoolVector<Action*> kept;
        PoolVector<uint64_t> stamps;
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i]) {
                kept.push_back(e->actions[i]);
                stamps.push_back(e->addedInStep[i]);
            }
        e->actions.swap(kept);
        e->addedInStep.swap(stamps);
        if (e->actions.empty()) dropEntry(e);
    }
    stopAndRelease(gone);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (Action* a : e->actions)
        if (a) ++n;
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    // The dt of a nested call is dropped, not saved for later.
    if (stepping_) return;  // no nested stepping
    ++updateNumber_;
    stepping_ = true;
    // Entries and actions only grow while stepping (removal leaves null slots), so indices
    // stay valid; entries added during the step are visited but their actions are skipped.
    for (size_t ei = 0; ei < entries_.size(); ++ei) {
        Entry* e = entries_[ei];
        if (e->dead || e->paused) continue;
        Node* target = e->target;
        // Keeps the node alive for the rest of its actions, even if one of them gives up the last
        // outside reference.
        target->retain();
        for (size_t ai = 0; ai < e->actions.size(); ++ai) {
            // Tested before each action, because the step of an earlier one may have removed or
            // paused this target.
            if (e->dead || e->paused) break;
            Action* a = e->actions[ai];
            if (!a || e->addedInStep[ai] == updateNumber_) continue;
            a->retain();
            a->step(dt);
            // The step may have removed the action itself. Only if its slot still holds it does
            // the manager have a reference left to give up; without this test it would be stopped
            // and released twice.
            if (a->isDone() && !e->dead && ai < e->actions.size() && e->actions[ai] == a) {
                e->actions[ai] = nullptr;
                markHole(e);
                a->stop();
                a->release();  // the manager's reference
            }
            a->release();
        }
        target->release();  // may destroy the target, which marks its entry dead
    }
    stepping_ = false;
    if (sweepNeeded_) sweep();
}

void ActionManager::sweep() {
    // Compacts in place, and only the entries that lost something.
    sweepNeeded_ = false;
    size_t kept = 0;
    // kept never passes k, so each write lands on a slot that has already been read.
    for (size_t k = 0; k < entries_.size(); ++k) {
        Entry* e = entries_[k];
        // index_ is not touched here: the same target may by now have a newer entry under that
        // key.
        if (e->dead) {
            delete e;
            continue;
        }
        if (!e->holes) {
            entries_[kept++] = e;
            continue;
        }
        e->holes = false;
        // Closes the gaps in order: [A, null, C] becomes [A, C], with C and its stamp moving from
        // slot 2 to slot 1 and both lists cut to 2.
        size_t w = 0;
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i]) {
                e->actions[w] = e->actions[i];
                e->addedInStep[w] = e->addedInStep[i];
                ++w;
            }
        e->actions.resize(w);
        e->addedInStep.resize(w);
        if (w == 0) {
            index_.erase(e->target);
            delete e;
            continue;
        }
        entries_[kept++] = e;
    }
    entries_.resize(kept);
}

}  // namespace eng
