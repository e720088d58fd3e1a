// Layout animations: the named key-frame animations of a layout file played on a loaded
// tree, once or looping, as an engine action on the layout's root (so they step with the
// frame time, stop when the root leaves the stage, and stop by name). The manager knows
// the tree loaded last from each file. Depends on Action, Widget, LayoutDesc.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// Plays one AnimationDesc on the widgets of its target's tree. Resolves its tracks when
// started (a widget not in the tree: logged, track skipped) and applies the first values.
class LayoutTimeline : public Action {
public:
    // `desc` keeps `animation` alive. `done` runs when a single play ends.
    static LayoutTimeline* create(std::shared_ptr<const LayoutDesc> desc, const AnimationDesc* animation,
                                  bool loop, std::function<void()> done = nullptr);
    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;

    // A track's value at frame f (see docs/layouts.md): clamped to the first and last keys,
    // linear in between (visible: the key at or before f).
    static KeyFrameDesc sample(const TrackDesc& track, float frame);

private:
    LayoutTimeline() = default;
    void apply(float seconds);

    struct Bound {
        const TrackDesc* track;
        Widget* widget;
        // Descendants are retained while the animation runs (one may be taken out of the
        // tree meanwhile); the root is not: it owns the action through the action manager.
        RefPtr<Widget> hold;
        Vec2 base;  // position when started, for relative position tracks
    };
    std::shared_ptr<const LayoutDesc> desc_;
    const AnimationDesc* animation_ = nullptr;
    bool loop_ = false;
    std::function<void()> done_;
    std::vector<Bound> bound_;
    float time_ = 0;
};

class LayoutAnimationManager {
public:
    static LayoutAnimationManager& S();
    static void purge();
    // A root widget is going away (called by ~Widget); does nothing without a manager.
    static void forgetRoot(Widget* root);

    // The reader tells the manager about each tree it loads.
    void noteLoaded(const std::string& file, Widget* root);
    // The root loaded last from `file` that still exists, or null.
    Widget* rootOf(const std::string& file) const;

    // Plays animation `name` of the tree loaded last from `file`. Playing it again restarts
    // it. False (logged) when no such tree or animation exists.
    bool play(const std::string& file, const std::string& name, bool loop = false,
              std::function<void()> done = nullptr);
    void stop(const std::string& file, const std::string& name);
    bool isPlaying(const std::string& file, const std::string& name) const;

    // The same on a given root (any tree loaded from a file).
    static bool playOn(Widget* root, const std::string& name, bool loop = false,
                       std::function<void()> done = nullptr);
    static void stopOn(Widget* root, const std::string& name);
    static bool isPlayingOn(const Widget* root, const std::string& name);
    // Action tag of an animation on its root; -1 when the root has no such animation.
    static int actionTag(const Widget* root, const std::string& name);

private:
    LayoutAnimationManager() = default;
    std::map<std::string, Widget*> lastRoot_;  // not retained; cleared by forgetRoot
};

}  // namespace eng::ui
