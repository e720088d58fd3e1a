/*
 * Plays a board outside the real game scene: a private scene is made the director's running scene,
 * and its update passes each tick on to the board that install() hooked up. Time advances only
 * through frame(), on which frames, seconds, runUntil and settle are built, while touches go
 * straight to the board's handlers between frames. The scene holds a plain pointer and logic_
 * holds the reference, so that pointer is cleared before the board is released.
 */
#include "harness/BoardDriver.h"

#include "board/BoardEnv.h"
#include "engine/Director.h"
#include "engine/FrameCount.h"
#include "engine/Layer.h"
#include "engine/TextureCache.h"
#include "engine/headless/HeadlessBackend.h"
#include "level/LevelGlobals.h"

namespace {

// The scene's tick drives the board after the frame's actions, as the game scene does.
class DriverScene : public eng::Scene {
public:
    static DriverScene* create() { return createWith(new DriverScene()); }
    void update(float dt) override {
        if (logic) logic->GameUpdate(dt);
    }
    // Not an owner. Null while no board is installed, and ticks then do nothing.
    GameLogic* logic = nullptr;

    bool init() override {
        if (!eng::Scene::init()) return false;
        scheduleUpdate();
        return true;
    }
};

}  // namespace

BoardDriver::BoardDriver() {
    eng::Director::reset();
    env.saveToFile = [] {};  // a driven board never touches the player's saves
    eng::TextureCache::S().setLoaderThreadEnabled(false);
    if (auto* hb = dynamic_cast<eng::HeadlessBackend*>(eng::Director::S().getRenderBackend()))
        hb->setBuildDrawList(false);
    scene_ = DriverScene::create();
    eng::Director::S().runWithScene(scene_.get());
}

// The tick pointer goes first, then the board, then the scene, so both are released while the
// director still stands.
BoardDriver::~BoardDriver() {
    if (auto* s = static_cast<DriverScene*>(scene_.get())) s->logic = nullptr;
    logic_.reset();
    scene_.reset();
    eng::Director::reset();
}

void BoardDriver::dropBoard() {
    static_cast<DriverScene*>(scene_.get())->logic = nullptr;
    logic_.reset();
}

// Expects dropBoard() to have run. Taking the reference first keeps the autoreleased board alive;
// the tick pointer is set last, so GameUpdate is not driven on a board whose init has not
// finished.
void BoardDriver::install(GameLogic* board, int stage) {
    auto* s = static_cast<DriverScene*>(scene_.get());
    logic_ = board;
    logic_->setScene(scene_.get());
    logic_->init(stage);
    s->logic = logic_.get();
}

void BoardDriver::frame() {
    eng::Director::S().mainLoop(dt);
    ++frames_;
}

void BoardDriver::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void BoardDriver::seconds(float s) {
    // At most an hour of frames at 1/60 s: a wait always ends.
    const int64_t n = eng::framesForSeconds(s, dt, 216'000);
    for (int64_t i = 0; i < n; ++i) frame();
}

// The condition is tested only after a frame, so one that already holds still costs a frame, and
// maxFrames 0 returns false without asking.
bool BoardDriver::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        frame();
        if (done()) return true;
    }
    return false;
}

bool BoardDriver::settle(int maxFrames) {
    GameLogic* l = logic_.get();
    if (!l) return false;
    return runUntil(
        [l] {
            // Queued fills or a queued reshuffle mean more movement is coming, even if this frame
            // looks quiet.
            if (!l->fillQueue.empty() || !l->reshuffleClearQueue.empty()) return false;
            if (!l->isInCustomTime()) return false;
            return l->gameState >= GAME_WON || (l->gameState == GAME_PLAYING && l->hasHelp());
        },
        maxFrames);
}

eng::Vec2 BoardDriver::cellPoint(int cell) const {
    if (!logic_) return eng::Vec2();
    return logic_->GetBlockPos(cell) - env.getScreenCenter();
}

bool BoardDriver::tap(int cell) {
    if (!logic_) return false;
    const eng::Vec2 p = cellPoint(cell);
    const bool claimed = logic_->mTouchBegan(p);
    // A touch the board refused gets no matching end.
    if (claimed) logic_->mTouchEnded(p);
    return claimed;
}

// The first tap's answer is ignored: b is tapped even when a was refused.
void BoardDriver::swap(int a, int b) {
    tap(a);
    tap(b);
}

void BoardDriver::drag(int a, int b) {
    if (!logic_) return;
    if (logic_->mTouchBegan(cellPoint(a))) {
        logic_->mTouchMoved(cellPoint(b));
        logic_->mTouchEnded(cellPoint(b));
    }
}
