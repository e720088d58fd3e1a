/*
 * Prepares the process-wide engine state for one headless game and takes it down again. open()
 * settles and claims the data folder before it touches any shared state, so a refused open changes
 * nothing in the engine. The live_ flag marks that point: close() acts only when it is set, so
 * calling it by hand and again from the destructor does the work once. Frames and touches are
 * static because they act on the current director.
 */
#include "harness/HeadlessSession.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/headless/HeadlessBackend.h"
#include "harness/JavaCallLog.h"
#include "scenes/ProcessContext.h"
#include "shell/AppShell.h"

namespace fs = std::filesystem;

bool HeadlessSession::open(const std::string& assetDir, const std::string& dataDir, int windowW, int windowH,
                           std::string& error) {
    dataDir_ = dataDir;
    if (dataDir_.empty()) {
        tempDir_ = eng::FileUtils::makeTempDir("tiddok-run-");
        if (tempDir_.empty()) {
            error = "cannot make a temporary data folder";
            return false;
        }
        dataDir_ = tempDir_;
    }
    std::string why;
    if (claim_.claim(dataDir_, eng::FolderClaim::Mode::Game, "tiddok-cli", eng::FolderClaim::kGameWaitMs, &why) ==
        eng::FolderClaim::Result::InUse) {
        error = "the data folder " + dataDir_ + " is in use by " + why + "; one game at a time can use it";
        // dataDir() must not name a folder this session does not hold.
        dataDir_.clear();
        return false;
    }
    ProcessContext::reset();  // nothing of an earlier game in this process carries over
    live_ = true;
    eng::FileUtils& files = eng::FileUtils::S();
    files.setAssetRoot(assetDir);
    files.clearSearchPaths();
    eng::Settings::S().open(dataDir_);
    eng::TextureCache::S().setLoaderThreadEnabled(false);  // loads complete in a fixed order
    eng::Director& d = eng::Director::S();
    d.setWindowSizeInPixels(windowW, windowH);
    d.setAnimationInterval(AppShell::kFrameInterval);
    if (auto* hb = dynamic_cast<eng::HeadlessBackend*>(d.getRenderBackend())) hb->setBuildDrawList(false);
    JavaCallLog::start();  // the dumps' "events"
    return true;
}

// The context is reset before the claim is released, so another game cannot take the folder while
// this one's singletons still stand. Only a folder made by open() is deleted, and the error code
// keeps a failed delete from throwing out of the destructor.
void HeadlessSession::close() {
    if (!live_) return;
    live_ = false;
    JavaCallLog::stop();
    ProcessContext::reset();
    std::error_code ec;
    claim_.release();
    if (!tempDir_.empty()) fs::remove_all(tempDir_, ec);
    tempDir_.clear();
}

void HeadlessSession::frame(float dt) { eng::Director::S().mainLoop(dt); }

// One finger, id 0. A phase other than the three letters queues nothing.
void HeadlessSession::queueTouch(char phase, const eng::Vec2& design) {
    const eng::Vec2 p = eng::Director::S().convertToUI(design);
    eng::TouchDispatcher* t = eng::Director::S().getTouchDispatcher();
    if (phase == 'b') t->touchBegan(0, p.x, p.y);
    if (phase == 'm') t->touchMoved(0, p.x, p.y);
    if (phase == 'e') t->touchEnded(0, p.x, p.y);
}

// Both halves are queued before the next frame runs.
void HeadlessSession::queueTap(const eng::Vec2& design) {
    queueTouch('b', design);
    queueTouch('e', design);
}
