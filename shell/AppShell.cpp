#include "shell/AppShell.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameThread.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "framework/HSceneManager.h"
#include "framework/HWindowsManager.h"
#include "level/Random.h"
#include "framework/AutoSceneSize.h"
#include "shell/Config.h"

namespace {
bool g_hasView = false;
bool g_launched = false;
std::optional<long> g_launchSeed;
std::string g_filesDir;

// The app's files folder as the platform names it: "/data/data/<package>/files", the package
// being this process's name (up to a ':' of a secondary process). "" when there is none.
std::string platformFilesDir() {
    std::string name;
    if (!eng::FileUtils::readFile("/proc/self/cmdline", name, 4096)) return "";
    name = name.substr(0, name.find('\0'));
    name = name.substr(0, name.find(':'));
    if (name.empty() || name.find('/') != std::string::npos || name.find('.') == std::string::npos) return "";
    const std::string dir = "/data/data/" + name + "/files";
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) ? dir : "";
}

// The store's file at the first start, when the caller has not chosen one.
void openStorage() {
    eng::Settings& settings = eng::Settings::S();
    if (!settings.path().empty()) return;
    std::string dir = g_filesDir.empty() ? platformFilesDir() : g_filesDir;
    if (dir.empty()) {
        eng::log("no files folder was handed over: progress is kept in memory only");
        return;
    }
    // One game per data folder (a second process of the app would write its own player over
    // this one's): while another holds it, this game plays without saving.
    static eng::FolderClaim claim;
    std::string why;
    if (claim.claim(dir, eng::FolderClaim::Mode::Game, "the app", eng::FolderClaim::kGameWaitMs, &why) ==
        eng::FolderClaim::Result::InUse) {
        eng::log("progress in %s is in use by %s: this game is not saved", dir.c_str(), why.c_str());
        return;
    }
    settings.open(dir);
    eng::log("progress is kept in %s", settings.path().c_str());
}
}  // namespace

void AppShell::setStoragePaths(const std::string& filesDir, const std::string& assetRoot) {
    if (!filesDir.empty()) g_filesDir = filesDir;
    if (!assetRoot.empty()) eng::FileUtils::S().setAssetRoot(assetRoot);
}

void AppShell::onRendererStart(int width, int height) {
    if (g_hasView) {
        rebuildDrawingState();
        return;
    }
    g_hasView = true;
    openStorage();
    if (width > 0 && height > 0)
        eng::Director::S().setWindowSizeInPixels(width, height);
    else  // a surface without pixels would give no virtual screen: keep the display's size
        eng::log("renderer start: surface %d x %d ignored", width, height);
    applicationDidFinishLaunching();
}

bool AppShell::applicationDidFinishLaunching() {
    if (g_launched) return true;
    g_launched = true;
    g_hasView = true;  // 1. the view is the director's render backend, already in place
    eng::Director& director = eng::Director::S();
    director.setAnimationInterval(kFrameInterval);           // 2.
    AutoSceneSize::S().setVirtualScreenWidth(kVirtualWidth);  // 3.
    eng::FileUtils& files = eng::FileUtils::S();               // 4.
    files.addSearchPath("ccs");
    files.addSearchPath("game");
    files.addSearchPath("sounds");
    if (g_launchSeed)  // 5. to 8.
        startLogic(*g_launchSeed);
    else
        startLogic();
    return true;
}

void AppShell::startLogic() { startLogic(static_cast<long>(std::time(nullptr))); }

void AppShell::startLogic(long seed) {
    G::G_seedRandom(seed);
    // The saved state reads the flags of the tutorial steps that the configuration creates.
    G::G_loadConfig();
    HPersistence::S().LoadGameData();
    HSceneManager::S().changeScene(M_SCENE_PRE, nullptr);
}

void AppShell::setLaunchSeed(std::optional<long> seed) { g_launchSeed = seed; }

bool AppShell::hasLaunched() { return g_launched; }

void AppShell::rebuildDrawingState() {
    // The reload first tells the render backend that its context is new (cached state,
    // shader programs, primitives), then re-reads every texture.
    eng::TextureCache::S().reloadAllTextures();
    eng::NotificationCenter::S().postNotification("event_come_to_foreground");
    // The director keeps no drawing state of its own to restore: the backend sets its defaults
    // (viewport, blending, no depth test) at the start of every frame.
    eng::log("drawing state rebuilt");
}

void AppShell::didEnterBackground() { eng::Director::S().stopAnimation(); }

void AppShell::willEnterForeground() { eng::Director::S().startAnimation(); }

void AppShell::onFocusChanged(bool hasFocus) {
    eng::log("window focus %s", hasFocus ? "gained" : "lost");
    eng::Audio& audio = eng::Audio::S();
    if (hasFocus) {
        audio.resumeBackgroundMusic();
        audio.resumeAllEffects();
    } else {
        audio.pauseBackgroundMusic();
        audio.pauseAllEffects();
    }
}

void AppShell::applyHandedOverWork() {
    eng::FrameThread& frame = eng::FrameThread::S();
    if (!frame.isCurrent()) return;
    // Work may hand over more work; a bounded number of rounds keeps a quit from hanging.
    for (int round = 0; round < 8 && frame.pendingCount() > 0; ++round) frame.runPosted();
}

void AppShell::onQuit() {
    eng::log("quit requested");
    // A purchase result handed over by another thread would wait for a frame that never
    // comes: it is credited (and saved) now.
    applyHandedOverWork();
    // The first save may still be queued (it is spread over frames of the loading scene).
    if (HPersistence::hasInstance()) HPersistence::S().flushPending();
    eng::Director& director = eng::Director::S();
    director.stopAnimation();
    director.end();
}

void AppShell::onPurchaseResult(int result) {
    eng::log("purchase result %d", result);
    creditPurchaseResult(result);
}

void AppShell::teardown() {
    // A result that arrived after the quit request is still credited and saved; no scene is
    // left to show it on.
    G::g_currentScene = nullptr;
    applyHandedOverWork();
    AutoSceneSize::destroyInstance();
    HWindowsManager::destroyInstance();
    HSceneManager::destroyInstance();
    HPersistence::destroyInstance();
    eng::ui::purgeUiCaches();  // layout files, reader, widget registry, layout animations
    G::g_currentScene = nullptr;
    g_launched = false;
    g_hasView = false;
}
