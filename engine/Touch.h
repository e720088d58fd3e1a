// Input: touches and the targeted touch dispatcher (receivers by priority, claimed touches
// swallowed), and the keypad dispatcher (back and menu keys). Events are queued in window
// pixels and delivered in frame step 1, converted to design units (origin bottom-left).
// Depends on Ref, Geometry; the director converts coordinates.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Node;

// Priority of ordinary receivers (game layers).
constexpr int kDefaultTouchPriority = 0;
// Priority of UI widget layers: they see touches before game receivers.
constexpr int kUiTouchPriority = -128;

class Touch : public Ref {
public:
    int getId() const { return id_; }
    // Design units, y up.
    Vec2 getLocation() const { return location_; }

private:
    friend class TouchDispatcher;
    Touch() = default;
    int id_ = 0;
    Vec2 location_;
};

// A targeted single-touch receiver. onTouchBegan returns true to claim the touch; the
// claimer alone then gets its moved/ended/cancelled events.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registers a receiver (retaining it when it is a Ref, until removed). Lower priority
    // numbers receive first; for equal priority, the receiver whose node is drawn on top
    // first, then the one registered first. `swallows`: a claimed touch goes to nobody else.
    // A receiver already registered only has its priority and swallowing updated.
    void addTargetedDelegate(TouchDelegate* receiver, int priority, bool swallows);
    // A removed receiver gets no further event, even in the middle of a dispatch.
    void removeDelegate(TouchDelegate* receiver);
    void removeAllDelegates();
    // No receivers, no touches, nothing queued, dispatch on.
    void reset();
    bool hasDelegate(const TouchDelegate* receiver) const;
    size_t delegateCount() const { return handlers_.size(); }
    // Switches dispatch off: queued and later events are dropped and current claims forgotten
    // (no call-backs) until it is switched on again.
    void setDispatchEvents(bool on);

    // Queue events in window pixels (origin top-left); delivered by dispatchQueued().
    void touchBegan(int id, float px, float py);
    void touchMoved(int id, float px, float py);
    void touchEnded(int id, float px, float py);
    void touchCancelled(int id, float px, float py);
    size_t queuedEvents() const { return queue_.size(); }
    // Frame step 1: delivers every queued event in order (events queued meanwhile wait).
    void dispatchQueued();
    // Whether touch `id` is currently held by some receiver.
    bool isClaimed(int id) const;

private:
    enum class Phase : uint8_t { Began, Moved, Ended, Cancelled };
    struct Event {
        Phase phase;
        int id;
        Vec2 pixel;
    };
    struct Handler {
        TouchDelegate* receiver;
        Ref* owner;        // retained, may be null
        const Node* node;  // for the drawn-on-top order, may be null
        int priority;
        bool swallows;
        uint64_t order;
        bool removed;
    };
    void deliver(const Event& e);
    void began(Touch* touch);
    void followUp(Phase phase, Touch* touch);
    void releaseHandler(Handler* h);
    std::vector<Handler*> sortedHandlers() const;

    std::vector<Handler*> handlers_;
    std::vector<Handler*> retired_;  // removed during dispatch, freed after it
    std::map<int, Touch*> touches_;
    std::map<int, std::vector<Handler*>> claims_;
    std::vector<Event> queue_;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Back/menu keys go to every registered receiver, in order of registration.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* receiver);
    void removeDelegate(KeypadDelegate* receiver);
    void removeAllDelegates();
    void reset();
    size_t delegateCount() const;

    void queueBackKey() { queue_.push_back(false); }
    void queueMenuKey() { queue_.push_back(true); }
    // Frame step 1 (after the touches).
    void dispatchQueued();

private:
    struct Handler {
        KeypadDelegate* receiver;
        Ref* owner;
        bool removed;
    };
    void deliver(bool menu);
    std::vector<Handler*> handlers_;
    std::vector<Handler*> retired_;
    std::vector<bool> queue_;
    int dispatching_ = 0;
};

}  // namespace eng
