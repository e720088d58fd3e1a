/*
 * Drives the game frame by frame: a step pumps input, lets the director advance and draw, then
 * swaps the buffers if there is something to show. Whether a frame was drawn is learned by
 * comparing the renderer's frame counter before and after. frameInBackBuffer_ ties the parts
 * together: drawing sets it, a swap or a lost context clears it, and a screenshot reads it to
 * decide whether to draw again. begin() has to come first, as it resets the clock, frame count and
 * status that step() and finish() rely on.
 */
#include "engine/desktop/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/gles/GlRenderer.h"

namespace eng {
namespace {
using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

DesktopLoop::DesktopLoop(DesktopWindow& window, GlRenderer& renderer, DesktopInput& input)
    : window_(window), renderer_(renderer), input_(input) {}

bool DesktopLoop::loseContext(std::string& error) {
    if (!window_.recreateContext(error)) return false;
    renderer_.contextGone();
    // What was drawn went with the old context, so the next screenshot has to draw afresh.
    frameInBackBuffer_ = false;
    if (onContextRecreated) onContextRecreated();
    return true;
}

bool DesktopLoop::screenshot(const std::string& path, std::string& error) {
    Director& director = Director::S();
    if (!frameInBackBuffer_) {  // draw the running scene once more (even a still one)
        renderer_.invalidate();
        DrawList list;
        director.buildDrawList(list);
        renderer_.beginFrame(director.getVisibleSize(), director.getWindowWidthInPixels(),
                             director.getWindowHeightInPixels());
        renderer_.render(list);
        renderer_.endFrame();
        // Also makes the next frame run by step() swap this picture, even if that frame itself is
        // still.
        frameInBackBuffer_ = true;
    }
    Image image;
    if (!renderer_.readFramebuffer(image)) {
        error = "cannot read the window's pixels";
        return false;
    }
    std::vector<uint8_t> png;
    if (!encodePng(image, png)) {
        error = "cannot encode the screenshot";
        return false;
    }
    // Never through a device or a pipe; a torn picture is never left behind.
    std::string why;
    if (!writeFileAtomically(path, std::string(png.begin(), png.end()), &why)) {
        error = why;
        return false;
    }
    return true;
}

int DesktopLoop::run(const DesktopLoopOptions& o) {
    begin(o);
    while (step()) pace();
    return finish();
}

void DesktopLoop::begin(const DesktopLoopOptions& o) {
    options_ = o;
    renderer_.setSkipStillFrames(!o.redrawStill);
    // With vsync on, the swap would hold a fixed-step or fixed-length run to the display's rate.
    window_.setVsync(!o.fixedDt && o.frames < 0);
    last_ = next_ = Clock::now();
    framesRun_ = 0;
    status_ = 0;
    over_ = false;
}

bool DesktopLoop::step() {
    const DesktopLoopOptions& o = options_;
    Director& director = Director::S();
    ranFrame_ = false;
    if (over_) return false;
    // Events are pumped before the frame limit is tested. With frames = 3 the third call still
    // returns true and the fourth ends the run; with frames = 0 no frame runs at all.
    if (!input_.pump() || director.isEnded() || (o.frames >= 0 && framesRun_ >= o.frames)) {
        over_ = true;
        return false;
    }
    if (input_.takeRedrawRequest()) renderer_.invalidate();
    // In the background (minimised) the frame loop stands still: no frame, no clock, only
    // the events that bring it back. Runs of a fixed length keep counting their frames.
    if (!director.isAnimating() && o.frames < 0) {
        if (!o.hostPaced && !input_.wait(100)) {
            over_ = true;
            return false;
        }
        // Restarting both clocks keeps the time spent hidden out of the next dt and out of the
        // pacing.
        last_ = next_ = Clock::now();
        return true;
    }

    Clock::time_point now = Clock::now();
    // A frame 16 ms after the last one steps by 0.016 s; after a 2 s stall the step is cut to 0.25
    // s.
    float dt = o.fixedDt ? kFixedDt : std::min(kMaxDt, float(msBetween(last_, now) / 1000.0));
    last_ = now;
    uint64_t before = renderer_.framesRendered();
    Clock::time_point t0 = Clock::now();
    director.mainLoop(dt);
    Clock::time_point t1 = Clock::now();
    bool drew = renderer_.framesRendered() != before;
    if (drew) {
        stats_.add(msBetween(t0, t1), renderer_.lastDrawCalls());
        frameInBackBuffer_ = true;
    } else {
        stats_.addStill();
    }
    ++framesRun_;
    ranFrame_ = true;

    std::string error;
    // Must come before the swap, after which the contents of the back buffer are undefined.
    if (o.frames >= 0 && framesRun_ == o.frames && !o.screenshot.empty()) {
        if (!screenshot(o.screenshot, error)) {
            log("screenshot: %s", error.c_str());
            status_ = 1;
            over_ = true;
            return false;
        }
        log("screenshot of frame %lld written to %s", framesRun_, o.screenshot.c_str());
    }
    if (frameInBackBuffer_) {
        window_.swap();
        frameInBackBuffer_ = false;
    }
    // framesRun_ is at least 1 here, so the default of -1 never matches.
    if (framesRun_ == o.contextLossAtFrame) {
        log("drawing context lost after frame %lld; making a new one", framesRun_);
        if (!loseContext(error)) {
            log("drawing context: %s", error.c_str());
            status_ = 1;
            over_ = true;
            return false;
        }
    }
    return true;
}

void DesktopLoop::pace() {
    if (options_.fixedDt || options_.hostPaced || !ranFrame_) return;
    // The due time advances from the previous due time, not from now, so a late wake-up does not
    // add up: at a 16 ms interval, waking at 17 still leaves the next frame due at 32. Once a
    // frame overruns its due time, the schedule restarts from now instead of rushing frames to
    // catch up.
    next_ += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(Director::S().getAnimationInterval()));
    Clock::time_point after = Clock::now();
    if (next_ > after)
        std::this_thread::sleep_for(next_ - after);
    else
        next_ = after;
}

int DesktopLoop::finish() {
    over_ = true;
    if (status_ != 0) return status_;
    // A run of 100 frames closed after 40 gives 0, or 1 if a screenshot was asked for, since that
    // was never written.
    if (options_.frames >= 0 && framesRun_ < options_.frames) {
        log("the run ended after %lld of %lld frames", framesRun_, options_.frames);
        return options_.screenshot.empty() ? 0 : 1;
    }
    return 0;
}

}  // namespace eng
