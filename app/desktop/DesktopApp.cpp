#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/TestScene.h"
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
    eng::FileUtils::S().setAssetRoot(assets);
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

    if (o.stage) eng::log("--stage %d: not available yet (the game scene comes later); starting normally", *o.stage);
    if (!o.mapFile.empty())
        eng::log("--map %s: not available yet (the game scene comes later); starting normally", o.mapFile.c_str());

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
