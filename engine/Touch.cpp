/*
 * Queues touches and key presses and delivers them to registered receivers when dispatchQueued is
 * called. The start of a touch is offered to handlers by priority and draw order; those that
 * accept it are kept in `claims_` under the touch's id, and only they hear of its moves and its
 * end. Receivers that are Ref objects are retained while registered. Callbacks may add or remove
 * handlers, so both dispatchers loop over copies, skip handlers marked as removed and park those
 * in `retired_` until the outermost delivery is over.
 */
#include "engine/Touch.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"

namespace eng {
namespace {
// Draw positions, counted over every node of the running scene (larger = drawn later, i.e. on
// top), of the nodes in `wanted` (sorted): `at[k]` for `wanted[k]`, -1 for a node not met.
// The walk ends once every wanted node has its position. False: it ended early.
bool indexDrawOrder(const Node* n, int& next, const std::vector<const Node*>& wanted, std::vector<int>& at,
                    size_t& left) {
    // Relies on the children being sorted by z order: those ahead of the first non-negative one
    // are drawn beneath their parent. With children at -1 and 0, the first child gets position 0,
    // the parent 1 and the second child 2.
    const auto& ch = n->getChildren();
    size_t i = 0;
    for (; i < ch.size() && ch[i]->getZOrder() < 0; ++i)
        if (!indexDrawOrder(ch[i], next, wanted, at, left)) return false;
    // `wanted` is searched by address. It must hold no duplicates, or `left`, which starts at its
    // length, would not reach 0 and the walk could not stop early.
    const auto it = std::lower_bound(wanted.begin(), wanted.end(), n);
    if (it != wanted.end() && *it == n) {
        at[size_t(it - wanted.begin())] = next;
        if (--left == 0) return false;
    }
    ++next;
    for (; i < ch.size(); ++i)
        if (!indexDrawOrder(ch[i], next, wanted, at, left)) return false;
    return true;
}

// Holds a reference for the duration of a call-back.
struct Hold {
    // Null is allowed, because a receiver that is not a Ref has no owner to hold.
    explicit Hold(Ref* r) : ref(r) {
        if (ref) ref->retain();
    }
    ~Hold() {
        if (ref) ref->release();
    }
    Ref* ref;
};
}  // namespace

// --- TouchDispatcher ---

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
    for (auto& [id, t] : touches_) t->release();
    touches_.clear();
    for (Handler* h : retired_) delete h;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* receiver, int priority, bool swallows) {
    if (!receiver) return;
    for (Handler* h : handlers_)
        if (h->receiver == receiver) {
            // Registering a receiver again changes its priority and swallowing but keeps its place
            // in the registration order.
            h->priority = priority;
            h->swallows = swallows;
            return;
        }
    // A receiver need not be a Ref or a Node; the casts give null if it is not. Without an owner
    // nothing here keeps the receiver alive, so it must be removed before it is destroyed.
    Ref* owner = dynamic_cast<Ref*>(receiver);
    if (owner) owner->retain();
    handlers_.push_back(new Handler{receiver, owner, dynamic_cast<const Node*>(receiver), priority, swallows,
                                    nextOrder_++, false});
}

void TouchDispatcher::removeDelegate(TouchDelegate* receiver) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](Handler* h) { return h->receiver == receiver; });
    if (it == handlers_.end()) return;
    Handler* h = *it;
    handlers_.erase(it);
    releaseHandler(h);
}

void TouchDispatcher::releaseHandler(Handler* h) {
    h->removed = true;
    // Taking the handler out of the claims ends its part in touches it had already accepted.
    for (auto& [id, list] : claims_) list.erase(std::remove(list.begin(), list.end(), h), list.end());
    Ref* owner = h->owner;
    // A delivery loop may still hold this pointer and test its `removed` flag, so during a
    // delivery the handler is only parked. The owner was copied above because the handler may be
    // gone by the time it is released.
    if (dispatching_ > 0) {
        retired_.push_back(h);
    } else {
        delete h;
    }
    if (owner) owner->release();  // last: may destroy the receiver, which may call back here
}

void TouchDispatcher::removeAllDelegates() {
    std::vector<Handler*> all;
    // The list is emptied before the first release, so a receiver that calls removeDelegate while
    // being destroyed finds nothing left to remove.
    all.swap(handlers_);
    for (Handler* h : all) releaseHandler(h);
}

void TouchDispatcher::reset() {
    removeAllDelegates();
    queue_.clear();
    claims_.clear();
    for (auto& [id, t] : touches_) t->release();
    touches_.clear();
    enabled_ = true;
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* receiver) const {
    for (Handler* h : handlers_)
        if (h->receiver == receiver) return true;
    return false;
}

void TouchDispatcher::setDispatchEvents(bool on) {
    enabled_ = on;
    if (on) return;
    // Touches in progress are forgotten without a cancelled callback, and later events for their
    // ids are ignored until a new touch begins.
    queue_.clear();
    claims_.clear();
    for (auto& [id, t] : touches_) t->release();
    touches_.clear();
}

void TouchDispatcher::touchBegan(int id, float px, float py) { queue_.push_back({Phase::Began, id, Vec2(px, py)}); }
void TouchDispatcher::touchMoved(int id, float px, float py) { queue_.push_back({Phase::Moved, id, Vec2(px, py)}); }
void TouchDispatcher::touchEnded(int id, float px, float py) { queue_.push_back({Phase::Ended, id, Vec2(px, py)}); }
void TouchDispatcher::touchCancelled(int id, float px, float py) {
    queue_.push_back({Phase::Cancelled, id, Vec2(px, py)});
}

bool TouchDispatcher::isClaimed(int id) const {
    auto it = claims_.find(id);
    // A claim list can become empty when its handlers are removed; such a touch counts as
    // unclaimed.
    return it != claims_.end() && !it->second.empty();
}

void TouchDispatcher::dispatchQueued() {
    std::vector<Event> events;
    // Events queued by callbacks land in the emptied queue and wait for the next call. If a
    // callback switches dispatching off, the rest of this batch is discarded.
    events.swap(queue_);
    for (const Event& e : events) {
        if (!enabled_) break;
        deliver(e);
    }
}

std::vector<TouchDispatcher::Handler*> TouchDispatcher::sortedHandlers() const {
    std::vector<Handler*> out = handlers_;
    // Only the handlers' nodes need their place in the draw order: the scene's walk stops
    // once they all have one.
    std::vector<const Node*> nodes;
    nodes.reserve(out.size());
    for (const Handler* h : out)
        if (h->node) nodes.push_back(h->node);
    // Sorted and free of duplicates, as indexDrawOrder needs; `drawIndex` runs parallel to this
    // list.
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    std::vector<int> drawIndex(nodes.size(), -1);
    if (const Node* scene = Director::S().getRunningScene(); scene && !nodes.empty()) {
        int next = 0;
        size_t left = nodes.size();
        indexDrawOrder(scene, next, nodes, drawIndex, left);
    }
    auto key = [&](const Handler* h) {
        int at = -1;
        if (h->node) at = drawIndex[size_t(std::lower_bound(nodes.begin(), nodes.end(), h->node) - nodes.begin())];
        const bool onStage = at >= 0;
        // Compared from left to right: lower priority value first, then nodes in the running scene
        // ahead of other handlers, then later drawn first, then earlier registered. Negating the
        // position puts a node at 7 (-7) ahead of one at 3 (-3).
        return std::make_tuple(h->priority, onStage ? 0 : 1, onStage ? -at : 0, h->order);
    };
    std::stable_sort(out.begin(), out.end(), [&](const Handler* a, const Handler* b) { return key(a) < key(b); });
    return out;
}

void TouchDispatcher::deliver(const Event& e) {
    Vec2 location = Director::S().convertToGL(e.pixel);
    auto found = touches_.find(e.id);
    if (e.phase == Phase::Began) {
        if (found != touches_.end()) {  // a touch began again without ending: cancel the old one
            Touch* old = found->second;
            followUp(Phase::Cancelled, old);
            claims_.erase(e.id);
            touches_.erase(e.id);
            old->release();
        }
        Touch* t = new Touch();
        t->id_ = e.id;
        t->location_ = location;
        touches_[e.id] = t;
        began(t);
        return;
    }
    if (found == touches_.end()) return;
    Touch* t = found->second;
    t->location_ = location;
    followUp(e.phase, t);
    if (e.phase == Phase::Ended || e.phase == Phase::Cancelled) {
        // Looked up again because a callback may have emptied touches_ through reset or
        // setDispatchEvents; the map's reference is given up only if this touch is still the one
        // stored.
        auto again = touches_.find(e.id);
        if (again != touches_.end() && again->second == t) {
            claims_.erase(e.id);
            touches_.erase(again);
            t->release();
        }
    }
}

void TouchDispatcher::began(Touch* touch) {
    // Keeps the touch alive for the whole round, even if a callback empties touches_ and with it
    // the map's reference.
    Hold holdTouch(touch);
    std::vector<Handler*> order = sortedHandlers();
    ++dispatching_;
    for (Handler* h : order) {
        if (h->removed) continue;
        bool claimed;
        // Copied before the call, since the callback may register the receiver again with a
        // different setting.
        bool swallows = h->swallows;
        {
            Hold hold(h->owner);
            claimed = h->receiver->onTouchBegan(touch);
        }
        if (!claimed) continue;
        // A receiver that was removed during its own call gets no claim, but if it accepted and
        // swallows, the round still ends.
        if (!h->removed) claims_[touch->getId()].push_back(h);
        if (swallows) break;
    }
    // Deliveries can nest, so only the outermost one deletes retired handlers; an inner one would
    // free pointers that the loop around it has yet to visit.
    if (--dispatching_ == 0) {
        for (Handler* h : retired_) delete h;
        retired_.clear();
    }
}

void TouchDispatcher::followUp(Phase phase, Touch* touch) {
    auto it = claims_.find(touch->getId());
    if (it == claims_.end()) return;
    Hold holdTouch(touch);
    // A copy is needed because releaseHandler edits the stored list when a callback removes a
    // handler.
    std::vector<Handler*> claimers = it->second;
    ++dispatching_;
    for (Handler* h : claimers) {
        if (h->removed) continue;
        Hold hold(h->owner);
        switch (phase) {
            case Phase::Moved: h->receiver->onTouchMoved(touch); break;
            case Phase::Ended: h->receiver->onTouchEnded(touch); break;
            case Phase::Cancelled: h->receiver->onTouchCancelled(touch); break;
            case Phase::Began: break;
        }
    }
    if (--dispatching_ == 0) {
        for (Handler* h : retired_) delete h;
        retired_.clear();
    }
}

// --- KeypadDispatcher ---

KeypadDispatcher::~KeypadDispatcher() {
    removeAllDelegates();
    for (Handler* h : retired_) delete h;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* receiver) {
    if (!receiver) return;
    // Without this check a receiver registered twice would get each key twice.
    for (Handler* h : handlers_)
        if (h->receiver == receiver) return;
    Ref* owner = dynamic_cast<Ref*>(receiver);
    if (owner) owner->retain();
    handlers_.push_back(new Handler{receiver, owner, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* receiver) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](Handler* h) { return h->receiver == receiver; });
    if (it == handlers_.end()) return;
    // Follows the same order as the touch side: mark, copy the owner, park or delete the handler,
    // and release the owner last because that may destroy the receiver.
    Handler* h = *it;
    handlers_.erase(it);
    h->removed = true;
    Ref* owner = h->owner;
    if (dispatching_ > 0) {
        retired_.push_back(h);
    } else {
        delete h;
    }
    if (owner) owner->release();
}

void KeypadDispatcher::removeAllDelegates() {
    while (!handlers_.empty()) removeDelegate(handlers_.front()->receiver);
}

void KeypadDispatcher::reset() {
    removeAllDelegates();
    queue_.clear();
}

size_t KeypadDispatcher::delegateCount() const { return handlers_.size(); }

void KeypadDispatcher::dispatchQueued() {
    std::vector<bool> keys;
    // Each entry is true for the menu key and false for the back key. Keys queued by a callback
    // wait for the next call.
    keys.swap(queue_);
    for (bool menu : keys) deliver(menu);
}

void KeypadDispatcher::deliver(bool menu) {
    // A key goes to the handlers registered when its delivery starts, in registration order, and
    // none of them can swallow it. One removed meanwhile is skipped; one added meanwhile waits for
    // the next key.
    std::vector<Handler*> order = handlers_;
    ++dispatching_;
    for (Handler* h : order) {
        if (h->removed) continue;
        Hold hold(h->owner);
        if (menu) {
            h->receiver->keyMenuClicked();
        } else {
            h->receiver->keyBackClicked();
        }
    }
    if (--dispatching_ == 0) {
        for (Handler* h : retired_) delete h;
        retired_.clear();
    }
}

}  // namespace eng
