/*
 * Plays keyframe animations of loaded layouts as actions on their root widget.
 * LayoutAnimationManager remembers the latest root for each file, finds the animation in that
 * root's description and runs a LayoutTimeline under a tag made from its index. On start the
 * timeline binds its tracks to widgets by name; each step then converts time to a frame, samples
 * the tracks and writes the values into those widgets. forgetRoot() takes a root out of the file
 * map so that lookups by file no longer return it.
 */
#include "engine/ui/LayoutAnimation.h"

#include <cmath>

#include "engine/Log.h"

namespace eng::ui {
namespace {

// Tags of layout animations on their root: base + index of the animation in its file.
constexpr int kAnimationTagBase = 0x4C410000;

// Lets purge() and forgetRoot() reach the instance without creating it; only S() fills an empty
// slot.
std::unique_ptr<LayoutAnimationManager>& slot() {
    static std::unique_ptr<LayoutAnimationManager> instance;
    return instance;
}

float lerp(float a, float b, float u) { return a + (b - a) * u; }

}  // namespace

// --- LayoutTimeline ---

LayoutTimeline* LayoutTimeline::create(std::shared_ptr<const LayoutDesc> desc, const AnimationDesc* animation,
                                       bool loop, std::function<void()> done) {
    // animation must belong to desc: it is kept as a bare pointer, and the shared desc_ keeps the
    // memory behind it alive.
    if (!desc || !animation) return nullptr;
    auto* t = new LayoutTimeline();
    t->desc_ = std::move(desc);
    t->animation_ = animation;
    t->loop_ = loop;
    t->done_ = std::move(done);
    t->autorelease();
    return t;
}

// Rebuilds the bindings on every start and records each widget's position then, which relative
// tracks use as their origin. A missing widget costs only its own track. The final apply(0) shows
// the first frame without waiting for a step.
void LayoutTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bound_.clear();
    time_ = 0;
    for (const TrackDesc& track : animation_->tracks) {
        Widget* w = seekWidgetByName(target, track.widget);
        if (!w) {
            log("layout %s: animation %s: no widget \"%s\"; track skipped", desc_->source.c_str(),
                animation_->name.c_str(), track.widget.c_str());
            continue;
        }
        bound_.push_back({&track, w, w == target ? nullptr : w, w->getPosition()});
    }
    apply(0);
}

// Stopping early doesn't call done_; only step() does, on reaching the end.
void LayoutTimeline::stop() {
    bound_.clear();
    Action::stop();
}

// Needs at least one key, with keys in ascending frame order. Frames outside the keys hold the
// first or last one. Between x 10 at frame 0 and x 30 at frame 10, frame 5 gives u 0.5 and x 20.
KeyFrameDesc LayoutTimeline::sample(const TrackDesc& track, float frame) {
    const std::vector<KeyFrameDesc>& keys = track.keys;
    if (frame <= keys.front().frame) return keys.front();
    if (frame >= keys.back().frame) return keys.back();
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    const KeyFrameDesc& a = keys[i];
    const KeyFrameDesc& b = keys[i + 1];  // a.frame <= frame < b.frame
    // The divisor can't be zero: with several keys on one frame the loop moves on to the last of
    // them, so b lies strictly later.
    float u = (frame - a.frame) / (b.frame - a.frame);
    // Only x and y are blended. The rest comes from the earlier key, so visibility switches
    // exactly at a key.
    KeyFrameDesc k = a;
    k.frame = frame;
    k.x = lerp(a.x, b.x, u);
    k.y = lerp(a.y, b.y, u);
    return k;
}

void LayoutTimeline::apply(float seconds) {
    float frame = seconds * animation_->fps;
    for (const Bound& b : bound_) {
        KeyFrameDesc k = sample(*b.track, frame);
        Widget* w = b.widget;
        switch (b.track->property) {
            case TrackProperty::Position:
                // Adds to the recorded base, not the current position, so offsets don't pile up:
                // base (100, 50) with key (5, 0) stays at (105, 50).
                w->setPosition(b.track->relative ? b.base + Vec2(k.x, k.y) : Vec2(k.x, k.y));
                break;
            case TrackProperty::Scale:
                w->setScaleX(k.x);
                w->setScaleY(k.y);
                break;
            case TrackProperty::Rotation:
                w->setRotation(k.x);
                break;
            case TrackProperty::Opacity:
                // Clamped before narrowing to a byte, where 300 would wrap to 44.
                w->setOpacity(uint8_t(std::lround(k.x < 0 ? 0 : k.x > 255 ? 255 : k.x)));
                break;
            case TrackProperty::Visible:
                w->setVisible(k.visible);
                break;
        }
    }
}

// Returns the part of dt it didn't use: 0 while playing, all of it once done. A negative dt counts
// as 0, so time never runs backwards.
float LayoutTimeline::step(float dt) {
    if (isDone()) return dt;
    if (dt < 0) dt = 0;
    float duration = animation_->duration();
    time_ += dt;
    if (loop_ && duration > 0) {
        // Keeps the overshoot so the loop stays in time, even past several rounds: 4.5 seconds of
        // a 2 second loop continue at 0.5.
        if (time_ >= duration) time_ = std::fmod(time_, duration);
        apply(time_);
        return 0;
    }
    if (time_ < duration) {
        apply(time_);
        return 0;
    }
    // One play (or a looped animation of length 0) has reached its end.
    apply(duration);
    // With duration 2, time 1.9 and dt 0.3, about 0.2 is left over. A zero-length animation uses
    // no time.
    float left = duration > 0 ? time_ - duration : dt;
    time_ = duration;
    setDone(true);
    if (done_) {
        // The done flag is already set, so the callback sees a finished timeline. The copy keeps
        // the function alive if the callback leads to this action being destroyed.
        std::function<void()> call = done_;
        call();
    }
    return left;
}

// --- LayoutAnimationManager ---

LayoutAnimationManager& LayoutAnimationManager::S() {
    auto& s = slot();
    if (!s) s.reset(new LayoutAnimationManager());
    return *s;
}

void LayoutAnimationManager::purge() { slot().reset(); }

void LayoutAnimationManager::forgetRoot(Widget* root) {
    auto& s = slot();
    if (!s) return;
    // A root may be stored under more than one file, so the search goes on after a match.
    for (auto it = s->lastRoot_.begin(); it != s->lastRoot_.end();) {
        if (it->second == root) it = s->lastRoot_.erase(it);
        else ++it;
    }
}

void LayoutAnimationManager::noteLoaded(const std::string& file, Widget* root) {
    // Loading a file again replaces its earlier root. play() then reaches only the newer one,
    // while playOn() still works on any root.
    if (root) lastRoot_[file] = root;
}

Widget* LayoutAnimationManager::rootOf(const std::string& file) const {
    auto it = lastRoot_.find(file);
    return it == lastRoot_.end() ? nullptr : it->second;
}

// The animation at index 2 gets the base plus 2. A null root, a root without a description and an
// unknown name all give -1, which callers test before touching root. Among equal names the first
// wins.
int LayoutAnimationManager::actionTag(const Widget* root, const std::string& name) {
    if (!root || !root->getLayoutDesc()) return -1;
    const auto& animations = root->getLayoutDesc()->animations;
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == name) return kAnimationTagBase + int(i);
    return -1;
}

bool LayoutAnimationManager::playOn(Widget* root, const std::string& name, bool loop, std::function<void()> done) {
    int tag = actionTag(root, name);
    if (tag < 0) {
        log("layout %s: no animation \"%s\"", root ? root->getLayoutFile().c_str() : "(none)", name.c_str());
        return false;
    }
    const auto& desc = root->getLayoutDesc();
    // Ends a running play of the same animation so that two timelines don't write to the same
    // widgets. Other animations have other tags and keep running.
    root->stopAllActionsByTag(tag);
    LayoutTimeline* t = LayoutTimeline::create(desc, desc->findAnimation(name), loop, std::move(done));
    t->setTag(tag);
    root->runAction(t);
    return true;
}

void LayoutAnimationManager::stopOn(Widget* root, const std::string& name) {
    int tag = actionTag(root, name);
    if (tag >= 0) root->stopAllActionsByTag(tag);
}

bool LayoutAnimationManager::isPlayingOn(const Widget* root, const std::string& name) {
    int tag = actionTag(root, name);
    return tag >= 0 && root->getActionByTag(tag) != nullptr;
}

bool LayoutAnimationManager::play(const std::string& file, const std::string& name, bool loop,
                                  std::function<void()> done) {
    Widget* root = rootOf(file);
    if (!root) {
        log("layout %s: not loaded, animation \"%s\" not played", file.c_str(), name.c_str());
        return false;
    }
    return playOn(root, name, loop, std::move(done));
}

void LayoutAnimationManager::stop(const std::string& file, const std::string& name) {
    if (Widget* root = rootOf(file)) stopOn(root, name);
}

bool LayoutAnimationManager::isPlaying(const std::string& file, const std::string& name) const {
    Widget* root = rootOf(file);
    return root && isPlayingOn(root, name);
}

}  // namespace eng::ui
