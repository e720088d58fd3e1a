#include "shell/AppShell.h"

#include <cstdlib>
#include <ctime>

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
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
}  // namespace

void AppShell::onRendererStart(int width, int height) {
    if (g_hasView) {
        rebuildDrawingState();
        return;
    }
    g_hasView = true;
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
    AutoSceneSize::S()->setVirtualScreenWidth(kVirtualWidth);  // 3.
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
    HSceneManager::S()->changeScene(M_SCENE_PRE, nullptr);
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

void AppShell::onQuit() {
    eng::log("quit requested");
    eng::Director& director = eng::Director::S();
    director.stopAnimation();
    director.end();
}

// Crediting the goods of a purchase comes with the purchases; until then the result is logged.
void AppShell::onPurchaseResult(int result) { eng::log("purchase result %d", result); }

void AppShell::teardown() {
    AutoSceneSize::destroyInstance();
    HWindowsManager::destroyInstance();
    HSceneManager::destroyInstance();
    HPersistence::destroyInstance();
    eng::ui::purgeUiCaches();  // layout files, reader, widget registry, layout animations
    G::g_currentScene = nullptr;
    g_launched = false;
    g_hasView = false;
}
