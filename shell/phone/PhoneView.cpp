#include "shell/phone/PhoneView.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Director.h"
#include "engine/FrameThread.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/gles/GlRenderer.h"
#include "shell/AppShell.h"

#ifdef __ANDROID__
#include "engine/Audio.h"
#include "engine/android/OpenSlAudio.h"
#endif

namespace {

// Runs `work` now on the frame-loop thread; from any other thread it is handed over to the
// start of the next frame (before that frame's input is delivered).
void onFrameThread(std::function<void()> work) {
    eng::FrameThread& frame = eng::FrameThread::S();
    if (frame.isCurrent())
        work();
    else
        frame.post(std::move(work));
}

}  // namespace

PhoneView& PhoneView::S() {
    static PhoneView* instance = new PhoneView();  // never destroyed: the process ends with it
    return *instance;
}

void PhoneView::surfaceCreated(int width, int height) {
    eng::Director& director = eng::Director::S();
    // The GL thread runs every frame from now on; the launch's work belongs to it too.
    eng::FrameThread::S().adoptCurrentThread();
    if (width <= 0 || height <= 0) {
        eng::log("surface %d x %d has no pixels: nothing to draw into", width, height);
        return;
    }
    if (renderer_) {
        // A new context: the old one took every GL object with it.
        renderer_->contextGone();
        layOut(width, height);
        resetClock();
        AppShell::onRendererStart(view_.w, view_.h);
        return;
    }
    auto owned = std::make_unique<eng::GlRenderer>();
    renderer_ = owned.get();
    renderer_->setBarColor(AppShell::kBarColor);
    director.setRenderBackend(std::move(owned));
#ifdef __ANDROID__
    if (std::unique_ptr<eng::AudioBackend> sound = eng::makeOpenSlAudio())
        eng::Audio::S().setBackend(std::move(sound));
    else
        eng::log("sound: no OpenSL ES engine; the game plays silent");
#endif
    aspect_ = eng::gameAspectFor(width, height);
    layOut(width, height);
    if (view_.w != width || view_.h != height)
        eng::log("surface: %dx%d pixels; the game draws into %dx%d at (%d, %d)", width, height, view_.w, view_.h,
                 view_.x, view_.y);
    resetClock();
    AppShell::onRendererStart(view_.w, view_.h);  // the first start: the launch sequence
}

void PhoneView::surfaceChanged(int width, int height) {
    if (!renderer_) return;
    if (width <= 0 || height <= 0) {
        eng::log("surface %d x %d ignored", width, height);
        return;
    }
    layOut(width, height);
}

void PhoneView::layOut(int width, int height) {
    view_ = eng::fitView(width, height, aspect_);
    eng::Director& director = eng::Director::S();
    director.setWindowSizeInPixels(view_.w, view_.h);
    director.setViewOriginInPixels(view_.x, view_.y);
    renderer_->setFrame(width, height, view_);
}

float PhoneView::nextStep() {
    if (fixedStep_) return 1.0f / 60;
    const auto now = std::chrono::steady_clock::now();
    // The first frame (and the first after a new surface or the foreground): one interval.
    float step = float(eng::Director::S().getAnimationInterval());
    if (last_) step = std::chrono::duration<float>(now - *last_).count();
    last_ = now;
    return std::clamp(step, 0.0f, kMaxStep);
}

void PhoneView::renderFrame() {
    if (!renderer_) return;
    eng::Director& director = eng::Director::S();
    const uint64_t drawn = renderer_->framesRendered();
    director.mainLoop(nextStep());
    if (renderer_->framesRendered() == drawn) {
        // No frame ran (stopped, ended): the surface is swapped all the same, so it shows the
        // running scene again rather than whatever the buffer held.
        eng::DrawList list;
        director.buildDrawList(list);
        renderer_->beginFrame(director.getVisibleSize(), director.getWindowWidthInPixels(),
                              director.getWindowHeightInPixels());
        renderer_->render(list);
        renderer_->endFrame();
    }
}

void PhoneView::touchBegan(int id, float x, float y) {
    onFrameThread([=] { eng::Director::S().getTouchDispatcher()->touchBegan(id, x, y); });
}

void PhoneView::touchMoved(int id, float x, float y) {
    onFrameThread([=] { eng::Director::S().getTouchDispatcher()->touchMoved(id, x, y); });
}

void PhoneView::touchEnded(int id, float x, float y) {
    onFrameThread([=] { eng::Director::S().getTouchDispatcher()->touchEnded(id, x, y); });
}

void PhoneView::touchCancelled(int id, float x, float y) {
    onFrameThread([=] { eng::Director::S().getTouchDispatcher()->touchCancelled(id, x, y); });
}

bool PhoneView::keyDown(int keyCode) {
    if (keyCode == kKeyBack) {
        onFrameThread([] { eng::Director::S().getKeypadDispatcher()->queueBackKey(); });
        return true;
    }
    if (keyCode == kKeyMenu) {
        onFrameThread([] { eng::Director::S().getKeypadDispatcher()->queueMenuKey(); });
        return true;
    }
    return false;
}

void PhoneView::resetClock() { last_.reset(); }

void PhoneView::setRepeatable(long seed) {
    AppShell::setLaunchSeed(seed);
    eng::TextureCache::S().setLoaderThreadEnabled(false);
    fixedStep_ = true;
    eng::log("repeatable run: seed %ld, every frame 1/60 s", seed);
}
