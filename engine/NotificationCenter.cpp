/*
 * Keeps a list of named call-backs and runs those that match a posted name. Each entry is
 * allocated on its own, so its address holds while the list grows. posting_ counts the posts in
 * progress: above zero, removing only marks entries, and the outermost post deletes the marked
 * ones as it ends; at zero, removing deletes at once.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::S() {
    static NotificationCenter* instance = new NotificationCenter();
    return *instance;
}

void NotificationCenter::addObserver(Ref* observer, const std::string& name, std::function<void(Ref*)> fn) {
    if (!observer || !fn) return;
    for (Observation* o : observations_)
        if (o->observer == observer && o->name == name && !o->removed) {
            // Between posts the function is swapped in place and keeps its turn in the calling
            // order; during a post the replacement goes to the end of the list.
            if (posting_ == 0) {
                o->fn = std::move(fn);
                return;
            }
            o->removed = true;  // its function may be running: replace the whole observation
        }
    observations_.push_back(new Observation{observer, name, std::move(fn), false});
}

void NotificationCenter::removeObserver(const Ref* observer, const std::string& name) {
    for (Observation* o : observations_)
        if (o->observer == observer && o->name == name) o->removed = true;
    if (posting_ == 0) {
        auto it = std::remove_if(observations_.begin(), observations_.end(), [](Observation* o) {
            if (!o->removed) return false;
            delete o;
            return true;
        });
        observations_.erase(it, observations_.end());
    }
}

void NotificationCenter::removeAllObservers(const Ref* observer) {
    bool any = false;
    for (Observation* o : observations_)
        if (o->observer == observer) any = o->removed = true;
    if (any && posting_ == 0) {
        auto it = std::remove_if(observations_.begin(), observations_.end(), [](Observation* o) {
            if (!o->removed) return false;
            delete o;
            return true;
        });
        observations_.erase(it, observations_.end());
    }
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    size_t n = observations_.size();  // observations added during the post wait
    ++posting_;
    for (size_t i = 0; i < n; ++i) {
        // Read by index, because a call-back may add an observation and make the vector
        // reallocate.
        Observation* o = observations_[i];
        if (o->removed || o->name != name) continue;
        Ref* observer = o->observer;
        // This reference keeps the observer alive until fn returns, even if the call-back gives up
        // the last other one.
        observer->retain();
        o->fn(object);
        observer->release();
    }
    // At the end of a nested post the count falls from 2 to 1 and nothing is erased, since the
    // outer loop still indexes this vector.
    if (--posting_ == 0) {
        auto it = std::remove_if(observations_.begin(), observations_.end(), [](Observation* o) {
            if (!o->removed) return false;
            delete o;
            return true;
        });
        observations_.erase(it, observations_.end());
    }
}

void NotificationCenter::clear() {
    for (Observation* o : observations_) o->removed = true;
    if (posting_ == 0) {
        for (Observation* o : observations_) delete o;
        observations_.clear();
    }
}

}  // namespace eng
