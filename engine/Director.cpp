/*
 * Runs the game frame by frame and moves scenes on and off the stage. mainLoop goes through posted
 * work, input, scheduler, scene change, pool drain and drawing, so code called early in a frame
 * can only leave requests: replaceScene parks a scene in next_, and end() sets endRequested_, both
 * acted on later. next_ and running_ each hold one retained reference; applyPendingScene moves it
 * from the first to the second, and teardown gives both back.
 */
#include "engine/Director.h"

#include "engine/Animation.h"
#include "engine/FrameThread.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Placeholder.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/headless/HeadlessBackend.h"

namespace eng {

RenderBackend* activeRenderBackend() { return Director::S().getRenderBackend(); }

Director& Director::S() {
    // Never destroyed: nodes released during static destruction may still reach it.
    static Director* instance = new Director();
    return *instance;
}

// The headless backend is installed from the start, so backend_ is never null and mainLoop can use
// it unchecked.
Director::Director() : backend_(std::make_unique<HeadlessBackend>()) { FrameThread::S().adoptCurrentThread(); }

void Director::reset() { S().clearState(); }

void Director::clearState() {
    // Scenes leave first, while the scheduler, dispatchers and caches that their onExit and
    // cleanup may use are still filled.
    teardown();
    FrameThread::S().clear();
    touch_.reset();
    keypad_.reset();
    scheduler_.unscheduleAll();
    scheduler_.actionManager().removeAllActions();
    scheduler_.setTimeScale(1);
    NotificationCenter::S().clear();
    AutoreleasePool::S().drain();
    TextureCache::S().reset();
    SpriteFrameCache::S().removeSpriteFrames();
    AnimationCache::S().removeAll();
    BMFont::clearCache();
    resetPlaceholderCount();
    frames_ = 0;
    interval_ = 1.0 / 60;
    winW_ = 640;
    winH_ = 1136;
    viewX_ = viewY_ = 0;
    design_ = Size(640, 1136);
    animating_ = true;
    paused_ = false;
    ended_ = false;
    endRequested_ = false;
    inFrame_ = false;
    entering_ = false;
    drawList_.clear();
    backend_ = std::make_unique<HeadlessBackend>();
    // A second drain, for objects that the steps since the first one put into the pool.
    AutoreleasePool::S().drain();
}

void Director::mainLoop(float dt) {
    // The inFrame_ test makes a call from inside a frame's own callbacks return at once instead of
    // nesting a second frame.
    if (!animating_ || paused_ || ended_ || inFrame_) return;
    inFrame_ = true;
    ++frames_;
    // 1. Work handed over from other threads, then input.
    FrameThread::S().adoptCurrentThread();
    FrameThread::S().runPosted();
    touch_.dispatchQueued();
    keypad_.dispatchQueued();
    // 2. Scheduler: finished texture loads, actions, updates, timers.
    TextureCache::S().processAsyncCompletions();
    scheduler_.update(dt);
    // 3. Scene replacement.
    applyPendingScene();
    // 4. Objects released during the frame.
    AutoreleasePool::S().drain();
    // 5. Drawing.
    if (backend_->wantsDrawList()) {
        // Cleared just before rebuilding, so lastDrawList() stays readable between frames.
        drawList_.clear();
        buildDrawList(drawList_);
        backend_->beginFrame(design_, winW_, winH_);
        backend_->render(drawList_);
        backend_->endFrame();
    }
    inFrame_ = false;
    if (endRequested_) {
        teardown();
        ended_ = true;
    }
}

void Director::buildDrawList(DrawList& out) const {
    if (running_) running_->visit(out, AffineTransform::IDENTITY, 255, Color3B::WHITE);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter, so a replaceScene called from there sees this scene as running and parks
    // its own in next_.
    running_ = scene;
    entering_ = true;
    scene->onEnter();
    entering_ = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == next_) return;
    // Only with nothing pending is this a no-op. Otherwise the running scene takes the pending
    // one's place and will leave and enter again.
    if (scene == running_ && !next_) {
        log("replaceScene: the scene is already running, nothing to replace");
        return;
    }
    scene->retain();
    // The displaced scene never entered the stage, so dropping its reference is enough.
    if (next_) next_->release();
    next_ = scene;
}

void Director::applyPendingScene() {
    int applied = 0;
    while (next_) {
        // onEnter may ask for yet another scene, so two scenes replacing each other would loop
        // forever. After 8 replacements the ninth stays in next_ for the following frame.
        if (applied == kMaxSceneReplacementsPerFrame) {
            log("replaceScene: %d replacements in one frame; the next one waits for the next frame",
                kMaxSceneReplacementsPerFrame);
            break;
        }
        if (applied > 0)
            log("replaceScene: applying a replacement asked for while a scene entered (%d of at most %d)", applied + 1,
                kMaxSceneReplacementsPerFrame);
        Scene* incoming = next_;
        // Emptied before any callback runs, so a request made in onExit or onEnter lands in a free
        // slot and is picked up by the next pass.
        next_ = nullptr;
        Scene* old = running_;
        if (old) {
            old->onExit();
            old->cleanup();
        }
        running_ = incoming;  // the pending reference becomes the running one
        entering_ = true;
        incoming->onEnter();
        entering_ = false;
        // Released last, which keeps the old scene alive until the new one has entered.
        if (old) old->release();
        ++applied;
    }
}

void Director::teardown() {
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* old = running_;
        old->onExit();
        old->cleanup();
        running_ = nullptr;
        old->release();
    }
    if (next_) {  // asked for while the old scene left
        next_->release();
        next_ = nullptr;
    }
    AutoreleasePool::S().drain();
}

void Director::end() {
    if (inFrame_) {
        endRequested_ = true;
        return;
    }
    teardown();
    ended_ = true;
}

void Director::setWindowSizeInPixels(int width, int height) {
    // Both sizes serve as divisors in the conversions below, so zero or negative values are
    // ignored.
    if (width <= 0 || height <= 0) return;
    winW_ = width;
    winH_ = height;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) return;
    design_ = Size(width, height);
}

void Director::setViewOriginInPixels(int x, int y) {
    viewX_ = x;
    viewY_ = y;
}

// With a 1280 x 2272 window, a 640 x 1136 design and no view origin, pixel (320, 568) gives x =
// 320 * 640 / 1280 = 160 and y = (2272 - 568) * 1136 / 2272 = 852.
Vec2 Director::convertToGL(const Vec2& pixel) const {
    const float x = pixel.x - float(viewX_), y = pixel.y - float(viewY_);
    return Vec2(x * design_.width / float(winW_), (float(winH_) - y) * design_.height / float(winH_));
}

Vec2 Director::convertToUI(const Vec2& design) const {
    return Vec2(float(viewX_) + design.x * float(winW_) / design_.width,
                float(viewY_) + float(winH_) - design.y * float(winH_) / design_.height);
}

void Director::setRenderBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
    // Pictures loaded by their size for a backend that drew nothing get their pixels now.
    if (backend_->wantsPixels()) TextureCache::S().loadMissingPixels();
}

}  // namespace eng
