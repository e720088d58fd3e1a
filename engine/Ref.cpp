#include "engine/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace eng {
namespace {
std::atomic<int64_t> g_live{0};
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::retain() { ++refCount_; }

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::S().add(this);
    return this;
}

int64_t Ref::liveCount() { return g_live.load(); }

AutoreleasePool& AutoreleasePool::S() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects (a destructor that hands children on); keep
    // going until the pool is empty.
    if (draining_) {  // a release inside the drain drained again
        while (!objects_.empty()) {
            std::vector<Ref*> batch;
            batch.swap(objects_);
            for (Ref* object : batch) object->release();
        }
        return;
    }
    // The two lists trade places and keep their storage: a frame's drain allocates nothing.
    draining_ = true;
    while (!objects_.empty()) {
        batch_.swap(objects_);
        for (Ref* object : batch_) object->release();
        batch_.clear();
    }
    draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
