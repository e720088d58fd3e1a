#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/TestScene.h"
#include "board/BoardDriver.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/SdlMixerAudio.h"
#include "framework/HSceneManager.h"
#include "level/LevelGlobals.h"
#include "level/MapCodec.h"
#include "shell/AppShell.h"
#include "shell/AutoSceneSize.h"

namespace desktop {
namespace {
namespace fs = std::filesystem;

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tiddok";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/tiddok";
    return ".tiddok";
}

// Beside the binary ("assets/"), else the install prefix ("../share/tiddok/assets").
std::string findAssetDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) self = fs::path(argv0);
    fs::path beside = self.parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    fs::path installed = self.parent_path().parent_path() / "share" / "tiddok" / "assets";
    if (fs::is_directory(installed, ec)) return installed.string();
    return beside.string();
}

// --stage N or --map FILE: the level globals filled, then the game scene asked for (after the
// launch asked for scene 0, so this request is the one that takes effect).
void openLevel(const Options& o, const lv::LevelRecord* map) {
    if (map) {
        BoardDriver::applyLevel(*map, GAMEMODE_NORMAL, 0);
        eng::log("opening map %s as stage 0", o.mapFile.c_str());
    } else {
        G::G_loadGameMap(GAMEMODE_NORMAL, *o.stage);
        eng::log("opening stage %d", *o.stage);
    }
    HSceneManager::S()->changeScene(M_SCENE_GAME, nullptr);
}

void shutdown(eng::DesktopWindow& window) {
    eng::Director::S().end();
    AppShell::teardown();
    eng::Settings::S().close();
    eng::Audio::end();
    eng::Director::S().setRenderBackend(nullptr);  // frees its GL objects while the context lives
    window.close();
    SDL_Quit();
}

}  // namespace

eng::DesktopInput::Handlers shellHandlers() {
    eng::DesktopInput::Handlers h;
    h.focusChanged = [](bool hasFocus) { AppShell::onFocusChanged(hasFocus); };
    h.minimisedChanged = [](bool minimised) {
        if (minimised)
            AppShell::didEnterBackground();
        else
            AppShell::willEnterForeground();
    };
    h.quitRequested = [] { AppShell::onQuit(); };
    return h;
}

int runGame(const Options& o, const char* argv0) {
    std::string assets = findAssetDir(o.assetDir, argv0);
    std::error_code ec;
    if (!o.testScene && !fs::is_directory(assets, ec)) {
        std::fprintf(stderr, "tiddok: no asset folder at %s (see --assets)\n", assets.c_str());
        return 1;
    }
    lv::LevelRecord map;
    if (!o.mapFile.empty()) {
        std::string why;
        if (!lv::loadMapFile(o.mapFile, map, &why)) {
            std::fprintf(stderr, "tiddok: --map %s: %s (see tiddok --help)\n", o.mapFile.c_str(), why.c_str());
            return 2;
        }
    }
    eng::FileUtils::S().setAssetRoot(assets);
    if (o.stage && !o.testScene && eng::FileUtils::S().fullPathForFilename(G::G_mapAssetName(*o.stage)).empty()) {
        std::fprintf(stderr, "tiddok: stage %d has no map file in %s\n", *o.stage, assets.c_str());
        return 1;
    }
    eng::Settings::S().open(o.dataDir.empty() ? defaultDataDir() : o.dataDir);
    // Loads then complete on the frame thread in request order: repeatable pictures.
    if (o.fixedDt || o.frames >= 0) eng::TextureCache::S().setLoaderThreadEnabled(false);

    eng::DesktopWindow window;
    std::string error;
    if (!window.open("Tiddok", o.windowW, o.windowH, error)) {
        std::fprintf(stderr, "tiddok: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    eng::Director& director = eng::Director::S();
    auto owned = std::make_unique<eng::GlRenderer>();
    eng::GlRenderer* renderer = owned.get();
    director.setRenderBackend(std::move(owned));
    if (!o.mute) eng::Audio::S().setBackend(std::make_unique<eng::SdlMixerAudio>());

    eng::DesktopInput input(shellHandlers(), float(window.pixelWidth()) / float(window.width()),
                            float(window.pixelHeight()) / float(window.height()));

    const int w = window.pixelWidth(), h = window.pixelHeight();
    eng::DesktopLoop loop(window, *renderer, input);
    if (o.testScene) {
        director.setWindowSizeInPixels(w, h);
        AutoSceneSize::S()->setVirtualScreenWidth(AppShell::kVirtualWidth);
        if (o.seed) srand48(*o.seed);
        director.runWithScene(createTestScene());
        loop.onContextRecreated = [] { AppShell::rebuildDrawingState(); };
    } else {
        AppShell::setLaunchSeed(o.seed);
        AppShell::onRendererStart(w, h);  // the first start: the launch sequence
        if (o.stage || !o.mapFile.empty()) openLevel(o, o.mapFile.empty() ? nullptr : &map);
        loop.onContextRecreated = [w, h] { AppShell::onRendererStart(w, h); };
    }

    eng::DesktopLoopOptions lo;
    lo.frames = o.frames;
    lo.fixedDt = o.fixedDt;
    lo.screenshot = o.screenshot;
    lo.contextLossAtFrame = o.contextLossAtFrame;
    int status = loop.run(lo);
    if (o.stats) {
        std::printf("%s\n", loop.stats().summary().c_str());
        std::fflush(stdout);
    }
    shutdown(window);
    return status;
}

}  // namespace desktop
