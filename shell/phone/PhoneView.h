// The phone's drawing surface and frame: what the renderer's natives (shell/phone/RendererJni)
// do on the GL thread of the app's GLSurfaceView. The surface gets the GL ES 2 renderer as
// the director's backend and the game's area inside it (the portrait game keeps its shape,
// with bars as on the desktop); a frame is one Director::mainLoop with the time since the
// last frame (which drains the work handed over from other threads and the queued input,
// then draws); touches and keys arrive in surface pixels and Android key codes. Calls from
// another thread (the UI thread's touch events) are handed over to the next frame.
// Depends on engine/gles, the director, FrameThread, AppShell.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/gles/Letterbox.h"

namespace eng {
class GlRenderer;
}

class PhoneView {
public:
    static PhoneView& S();

    // The GL surface was created, width x height pixels, with a new context current. First
    // time: the renderer becomes the director's backend and the shell's renderer start runs
    // the launch. Later (the old context and every GL object with it are gone): the renderer
    // forgets its objects and the shell rebuilds the drawing state; no game code runs.
    void surfaceCreated(int width, int height);
    // The surface's size changed (rotation, a split screen): the game's area is laid out
    // again in it, keeping the shape it started with. A size without pixels is ignored.
    void surfaceChanged(int width, int height);
    // One frame. Before the first surfaceCreated it does nothing.
    void renderFrame();

    // Touch events of Android pointer `id` at surface pixels (origin top left).
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    // An Android key press: back (4) and menu (82) go to the game's key receivers and return
    // true; any other key is left to the system (false).
    bool keyDown(int keyCode);

    // The frame loop restarts (foreground): the next frame steps by one frame interval, not
    // by the time spent in the background.
    void resetClock();
    // Repeatable runs (tests, recordings): the launch seeds the random source with `seed`,
    // every frame steps by exactly 1/60 s and pictures load on the frame thread in request
    // order. Takes effect for a launch that has not run yet; the frame step at once.
    void setRepeatable(long seed);

    bool hasSurface() const { return renderer_ != nullptr; }
    const eng::ViewRect& view() const { return view_; }

    static constexpr int kKeyBack = 4;   // KeyEvent.KEYCODE_BACK
    static constexpr int kKeyMenu = 82;  // KeyEvent.KEYCODE_MENU
    // A longer pause (a stall, the first frame after a long load) steps the game by this much.
    static constexpr float kMaxStep = 0.25f;

private:
    PhoneView() = default;
    void layOut(int width, int height);
    // The step of the frame about to run.
    float nextStep();

    eng::GlRenderer* renderer_ = nullptr;  // owned by the director
    double aspect_ = eng::kWidestAspect;   // the game's height / width, fixed at the first surface
    eng::ViewRect view_;
    bool fixedStep_ = false;
    std::optional<std::chrono::steady_clock::time_point> last_;
};
