// The director: the frame loop (mainLoop runs one frame in a fixed order), the running
// scene and its replacement, the display (window pixels, design size with exact fit), the
// scheduler, input dispatchers and the render backend. Singleton; reset() for tests.
// Depends on Scheduler, Touch, Render, Layer (Scene).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Geometry.h"
#include "engine/Render.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace eng {

class Scene;

enum class ResolutionPolicy : uint8_t { ExactFit };

// How many replacements asked for while a scene enters are applied within one frame.
constexpr int kMaxSceneReplacementsPerFrame = 8;

class Director {
public:
    static Director& S();
    // Back to the start state (tests): the running and pending scenes leave the stage and are
    // released, the scheduler, action manager, dispatchers, notification centre, texture /
    // frame / animation caches and the placeholder count are cleared, the display returns to
    // 640 x 1136 pixels with an equal design size, 1/60 s interval, animation on, frame count
    // 0, the headless backend, and the autorelease pool is drained.
    static void reset();

    // One frame: 1 input, 2 scheduler (texture completions, actions, updates, timers),
    // 3 pending scene replacement, 4 autorelease pool drained, 5 draw. Does nothing while
    // the loop is stopped or after end().
    void mainLoop(float dt);
    bool isInFrame() const { return inFrame_; }

    // The first scene: goes on stage at once (onEnter inside this call). With a scene
    // already running it behaves as replaceScene.
    void runWithScene(Scene* scene);
    // Asks for `scene` to replace the running one in step 3 of the current frame (or of the
    // next frame when asked outside a frame). The last request before step 3 wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    Scene* getNextScene() const { return next_; }

    // Frames run so far; during a frame, that frame's number (counted from 1).
    uint64_t getTotalFrames() const { return frames_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the game: the running scene leaves the stage and is released (at the end of the
    // current frame when called inside one); later frames do nothing.
    void end();
    bool isEnded() const { return ended_; }
    // Frame loop paused by the app (background); same effect as stopAnimation.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // --- Display. ---
    // The game's area in pixels: the whole window, unless the window letterboxes it (then
    // the area sits at the view origin inside a larger window).
    void setWindowSizeInPixels(int width, int height);
    // Where the game's area starts inside the window, in window pixels from the top left.
    void setViewOriginInPixels(int x, int y);
    int getViewOriginX() const { return viewX_; }
    int getViewOriginY() const { return viewY_; }
    int getWindowWidthInPixels() const { return winW_; }
    int getWindowHeightInPixels() const { return winH_; }
    Size getWinSizeInPixels() const { return Size(float(winW_), float(winH_)); }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy = ResolutionPolicy::ExactFit);
    // The design size (all node coordinates are in design units): exact fit shows the whole
    // design area, so the visible size is the design size and its origin (0, 0).
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Window pixels (origin top-left, y down) to design units (origin bottom-left, y up),
    // through the game's area (a point in the bars lies outside the design area).
    Vec2 convertToGL(const Vec2& pixel) const;
    // Design units back to window pixels.
    Vec2 convertToUI(const Vec2& design) const;

    // --- Parts. ---
    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &scheduler_.actionManager(); }
    TouchDispatcher* getTouchDispatcher() { return &touch_; }
    KeypadDispatcher* getKeypadDispatcher() { return &keypad_; }
    // Takes ownership; null restores the headless backend.
    void setRenderBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* getRenderBackend() const { return backend_.get(); }
    // The draw list of the last frame (built in step 5 when the backend wants one).
    const DrawList& lastDrawList() const { return drawList_; }
    // Builds the draw list of the running scene now (tests, screenshots).
    void buildDrawList(DrawList& out) const;

private:
    Director();
    ~Director() = delete;
    void applyPendingScene();
    void teardown();
    void clearState();

    Scheduler scheduler_;
    TouchDispatcher touch_;
    KeypadDispatcher keypad_;
    std::unique_ptr<RenderBackend> backend_;
    DrawList drawList_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    uint64_t frames_ = 0;
    double interval_ = 1.0 / 60;
    int winW_ = 640, winH_ = 1136;
    int viewX_ = 0, viewY_ = 0;
    Size design_{640, 1136};
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    bool endRequested_ = false;
    bool inFrame_ = false;
    bool entering_ = false;
};

}  // namespace eng
