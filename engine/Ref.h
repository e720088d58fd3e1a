// Intrusive reference counting: every engine object and game record derives from Ref.
// An object starts with one reference owned by its creator; autorelease() hands that
// reference to the pool, which releases it when the frame's pool is drained. Objects live in
// the engine's block pool (Pool.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Pool.h"

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Hands one reference to the current autorelease pool. Returns this.
    Ref* autorelease();

    uint32_t getReferenceCount() const { return refCount_; }

    // Number of live Ref objects in the process (tests use it to prove nothing leaks).
    static int64_t liveCount();

    // Objects come from the engine's block pool (see Pool.h): the many short-lived actions and
    // effect sprites of a frame reuse the memory of the ones that ended.
    static void* operator new(std::size_t bytes) { return pool::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { pool::deallocate(p, bytes); }

protected:
    Ref();

private:
    uint32_t refCount_ = 1;
};

// The pool of objects to release at the end of the frame. The director drains it once per
// frame (frame step 4); tools and tests may drain it themselves.
class AutoreleasePool {
public:
    static AutoreleasePool& S();
    void add(Ref* object);
    // Releases everything added so far, including objects added while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> batch_;  // the objects being released by drain()
    bool draining_ = false;
};

// Creates an object with `new`, autoreleased, in the convention of the engine's create().
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// Autoreleases an object made with `new` and returns it (for create() functions of classes
// whose constructors are not public).
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// An owning pointer: retains what it holds, releases it when reset or destroyed. It converts to
// a plain pointer, which borrows: the plain pointer holds no reference and is good while the
// RefPtr (or another owner) keeps the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor)
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }
    void reset() {
        T* old = p_;
        p_ = nullptr;
        if (old) old->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    T* get() const { return p_; }
    operator T*() const { return p_; }  // NOLINT(google-explicit-constructor): a borrow
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Comparisons (with another RefPtr, a plain pointer or nullptr) compare the plain pointers.

private:
    T* p_ = nullptr;
};

}  // namespace eng
