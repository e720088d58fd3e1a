// The part shared by a gem slot and a block: its value, its cell and the bound position
// provider that maps a cell to its screen point. Also BoundCall, the (target, member
// operation) callback pair the board binds into its elements. Depends on engine geometry.
#pragma once

#include <functional>

#include "engine/Geometry.h"

// A callback bound to a target object and one of its member operations. An empty pair is
// skipped. The target is not retained: the board owns the elements that hold such pairs.
template <class Sig>
class BoundCall;

template <class R, class... A>
class BoundCall<R(A...)> {
public:
    template <class T, class U>
    void bind(T* target, R (U::*op)(A...)) {
        target_ = target;
        fn_ = [target, op](A... a) { return (static_cast<U*>(target)->*op)(a...); };
    }
    void reset() {
        target_ = nullptr;
        fn_ = nullptr;
    }
    bool isBound() const { return target_ != nullptr && fn_ != nullptr; }
    const void* target() const { return target_; }
    // Calls the operation; an unbound pair does nothing and yields R's default.
    R operator()(A... a) const {
        if (!isBound()) return R();
        return fn_(a...);
    }

private:
    const void* target_ = nullptr;
    std::function<R(A...)> fn_;
};

class ElementBase {
public:
    virtual ~ElementBase() = default;

    // The screen point of cell `pos` from the provider; (0, 0) with no provider bound.
    eng::Vec2 GetPos(int pos) const;
    // The screen point of this element's own cell.
    eng::Vec2 GetPos() const { return GetPos(pos); }

    int value = 0;  // gem value or block value; 0 = empty
    int pos = -1;   // cell index, -1 until the board is built
    BoundCall<eng::Vec2(int)> posProvider;
};
