// The desktop frame loop: events, one director frame, the buffer swap, paced to the frame
// interval unless every frame steps by a fixed 1/60 s. A still frame (nothing drawn differs
// from the last frame drawn) runs the game but is neither drawn nor swapped: the window keeps
// showing it, and an event that loses the window's pixels draws again. Optionally a fixed number of frames,
// a screenshot after the last one, a forced loss of the drawing context, frame figures.
// run() is begin(), step() until it says the run is over, each paced, then finish(); a host
// that calls once per display frame itself (a browser page) calls the three, with
// `hostPaced` set so that step() never waits.
// Depends on DesktopWindow, DesktopInput, GlRenderer, FrameStats and the director.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/desktop/FrameStats.h"

namespace eng {

class DesktopWindow;
class DesktopInput;
class GlRenderer;

struct DesktopLoopOptions {
    long long frames = -1;              // stop after this many frames; -1: until closed or ended
    bool fixedDt = false;               // every frame steps by exactly 1/60 s, unpaced
    std::string screenshot;             // PNG written after the last of `frames`
    long long contextLossAtFrame = -1;  // after this frame the context is lost and made again
    bool hostPaced = false;             // step() is called once per display frame by the host:
                                        // it never waits, not even while the game is hidden
    bool redrawStill = false;           // draw and swap every frame, even one that shows
                                        // nothing new (by default a still frame is not drawn)
};

class DesktopLoop {
public:
    // The renderer must be the director's render backend.
    DesktopLoop(DesktopWindow& window, GlRenderer& renderer, DesktopInput& input);

    // Runs after a lost context was made again and the renderer forgot its objects: the
    // renderer-start path (shader programs, textures, "event_come_to_foreground").
    std::function<void()> onContextRecreated;

    // 0 when the run ended as asked; 1 when the screenshot or the context could not be made,
    // or the window closed before `frames` frames ran (the screenshot is then not written).
    int run(const DesktopLoopOptions& options);

    // The run in steps. begin() starts it; step() handles the events and runs one frame (none
    // while the game is in the background), false once the run is over (the window closed,
    // the game ended, `frames` frames ran or a step failed); finish() gives run()'s status.
    void begin(const DesktopLoopOptions& options);
    bool step();
    int finish();

    // Loses the drawing context and makes a new one current, then calls onContextRecreated.
    bool loseContext(std::string& error);
    // Writes what the window shows (the last frame drawn; drawn again when none is in the
    // back buffer) to `path` as a PNG.
    bool screenshot(const std::string& path, std::string& error);

    const FrameStats& stats() const { return stats_; }
    long long framesRun() const { return framesRun_; }

    static constexpr float kFixedDt = 1.0f / 60;
    // A longer pause (a stall, a dragged window) steps the game by this much at most.
    static constexpr float kMaxDt = 0.25f;

private:
    // Sleeps until the next frame is due (the swap may already have waited).
    void pace();
    using TimePoint = std::chrono::steady_clock::time_point;
    DesktopLoopOptions options_;
    TimePoint last_{}, next_{};
    int status_ = 0;
    bool over_ = false;
    bool ranFrame_ = false;  // the last step() ran a frame
    bool frameInBackBuffer_ = false;
    DesktopWindow& window_;
    GlRenderer& renderer_;
    DesktopInput& input_;
    FrameStats stats_;
    long long framesRun_ = 0;
};

}  // namespace eng
