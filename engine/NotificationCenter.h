// Named notifications posted to observers (e.g. "event_come_to_foreground" after the
// drawing context was rebuilt). Observers are not retained, except during their call;
// a node removes its observations when destroyed. Depends on Ref.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class NotificationCenter {
public:
    static NotificationCenter& S();

    // One observation per (observer, name); adding again replaces the call-back.
    void addObserver(Ref* observer, const std::string& name, std::function<void(Ref* object)> fn);
    template <class T>
    void addObserver(T* observer, void (T::*fn)(Ref*), const std::string& name) {
        addObserver(observer, name, [observer, fn](Ref* o) { (observer->*fn)(o); });
    }
    void removeObserver(const Ref* observer, const std::string& name);
    void removeAllObservers(const Ref* observer);
    // Calls every observer of `name` in order of adding. Observers removed during the post
    // are not called; observers added during it wait for the next post.
    void postNotification(const std::string& name, Ref* object = nullptr);
    void clear();

private:
    NotificationCenter() = default;
    struct Observation {
        Ref* observer;
        std::string name;
        std::function<void(Ref*)> fn;
        bool removed;
    };
    std::vector<Observation*> observations_;
    std::vector<Observation*> retired_;
    int posting_ = 0;
};

}  // namespace eng
