// HCallback: a call-back given as a (target object, member operation) pair, the form the
// scene hooks and window buttons use. An empty pair is skipped when called. The target is
// not retained: whoever binds the pair outlives it or clears it.
#pragma once

#include <functional>

template <class... Args>
class HCallback {
public:
    HCallback() = default;
    template <class T>
    HCallback(T* target, void (T::*fn)(Args...)) {
        bind(target, fn);
    }

    template <class T>
    void bind(T* target, void (T::*fn)(Args...)) {
        if (!target || !fn) {
            clear();
            return;
        }
        target_ = target;
        call_ = [target, fn](Args... args) { (target->*fn)(args...); };
    }
    void clear() {
        target_ = nullptr;
        call_ = nullptr;
    }
    bool empty() const { return !call_; }
    explicit operator bool() const { return !empty(); }
    const void* target() const { return target_; }

    // Nothing when empty.
    void operator()(Args... args) const {
        if (call_) call_(args...);
    }

private:
    const void* target_ = nullptr;
    std::function<void(Args...)> call_;
};
