// BoundCall: a call-back given as a (target object, member operation) pair, the one form of
// call-back pair in the game: the board's scene hooks, the board elements' position provider
// and explosion handler, the scenes' change hook and the windows' callbacks all use it.
//
// Retention: the pair does not retain its target. Whoever binds a pair keeps the target alive
// for as long as the pair may be called, or resets the pair first (a scene resets the board's
// hooks when it leaves the stage; the board resets its elements' pairs when it is destroyed).
// An empty pair (never bound, reset, or bound to a null target) is skipped when called and
// yields R's default value.
#pragma once

#include <functional>

namespace eng {

template <class Sig>
class BoundCall;

template <class R, class... A>
class BoundCall<R(A...)> {
public:
    BoundCall() = default;
    template <class T, class U>
    BoundCall(T* target, R (U::*op)(A...)) {
        bind(target, op);
    }

    // Binds `op` of `target` (an operation of T or of one of its bases); a null target or
    // operation leaves the pair empty.
    template <class T, class U>
    void bind(T* target, R (U::*op)(A...)) {
        if (!target || !op) {
            reset();
            return;
        }
        target_ = target;
        fn_ = [target, op](A... a) { return (static_cast<U*>(target)->*op)(a...); };
    }
    void reset() {
        target_ = nullptr;
        fn_ = nullptr;
    }
    bool isBound() const { return target_ != nullptr && fn_ != nullptr; }
    explicit operator bool() const { return isBound(); }
    const void* target() const { return target_; }

    R operator()(A... a) const {
        if (!isBound()) return R();
        return fn_(a...);
    }

private:
    const void* target_ = nullptr;
    std::function<R(A...)> fn_;
};

}  // namespace eng
