// Instant actions: show, hide, place, call-backs, remove-self. They act on their first
// step and hand the whole dt on. Depends on Action.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void execute() override;

protected:
    explicit Place(const Vec2& p) : position_(p) {}
    Vec2 position_;
};

// Calls a function. The (target, member) form retains the target while the action lives (and
// holds the pair itself, with no function object to allocate).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    template <class T>
    static CallFunc* create(T* target, void (T::*fn)());
    ~CallFunc() override;
    void execute() override;

protected:
    template <class T>
    class Member;
    static CallFunc* make(std::function<void()> fn, Ref* keep);
    static CallFunc* keep(CallFunc* action, Ref* keep);
    template <class T>
    static Ref* asRef(T* p) {
        if constexpr (std::is_base_of_v<Ref, T>) return p;
        return nullptr;
    }
    std::function<void()> fn_;
    Ref* keep_ = nullptr;
};

template <class T>
class CallFunc::Member final : public CallFunc {
public:
    Member(T* target, void (T::*op)()) : target_(target), op_(op) {}
    void execute() override {
        if (target_ && op_) (target_->*op_)();
    }

private:
    T* target_;
    void (T::*op_)();
};

template <class T>
CallFunc* CallFunc::create(T* target, void (T::*fn)()) {
    return keep(autoreleased(new Member<T>(target, fn)), asRef(target));
}

// Calls a function with the action's target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    template <class T>
    static CallFuncN* create(T* target, void (T::*fn)(Node*)) {
        return make([target, fn](Node* n) { (target->*fn)(n); }, CallFuncNRef(target));
    }
    // With an extra opaque argument (not owned).
    template <class T>
    static CallFuncN* create(T* target, void (T::*fn)(Node*, void*), void* data) {
        return make([target, fn, data](Node* n) { (target->*fn)(n, data); }, CallFuncNRef(target));
    }
    ~CallFuncN() override;
    void execute() override;

protected:
    static CallFuncN* make(std::function<void(Node*)> fn, Ref* keep);
    template <class T>
    static Ref* CallFuncNRef(T* p) {
        if constexpr (std::is_base_of_v<Ref, T>) return p;
        return nullptr;
    }
    std::function<void(Node*)> fn_;
    Ref* keep_ = nullptr;
};

// Removes the target from its parent (with cleanup by default, which stops its actions).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void execute() override;

protected:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

}  // namespace eng
