#include "app/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/InputScript.h"
#include "app/desktop/TestScene.h"
#include "harness/BoardDriver.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Placeholder.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/gles/GlRenderer.h"
#include "engine/desktop/SdlMixerAudio.h"
#include "framework/HCCWindow.h"
#include "framework/HSceneManager.h"
#include "framework/HWindowsManager.h"
#include "level/LevelGlobals.h"
#include "level/MapCodec.h"
#include "scenes/GameScene.h"
#include "shell/AppShell.h"
#include "shell/AutoSceneSize.h"
#include "level/Random.h"
#include "shell/HJNI.h"
#include "shell/HostFolders.h"
#include "windows/TestPurchase.h"

namespace desktop {
namespace {
namespace fs = std::filesystem;

// --stage N or --map FILE: the level globals filled, then the game scene asked for (after the
// launch asked for scene 0, so this request is the one that takes effect).
void openLevel(const Options& o, const lv::LevelRecord* map) {
    if (map) {
        G::G_applyLevelRecord(*map, GAMEMODE_NORMAL, 0);
        eng::log("opening map %s as stage 0", o.mapFile.c_str());
    } else {
        G::G_loadGameMap(GAMEMODE_NORMAL, *o.stage);
        eng::log("opening stage %d", *o.stage);
    }
    HSceneManager::S().changeScene(M_SCENE_GAME, nullptr);
}

}  // namespace

// Sets only the handlers that lead to the shell. GameRun::open adds resizing, play keys and the
// fullscreen toggle, which need its own window and view.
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

// Escape or Backspace over a dialog closes that dialog, as its own close button does (a tap
// on it through the touch path), before any scene's back-key rule: the quit question never
// opens over Settings. A dialog whose close button has not popped in yet takes the key too;
// one without such a button leaves it to the scene.
static bool closeTopDialog() {
    HIWindow* top = HWindowsManager::S().topWindow();
    auto* window = dynamic_cast<HCCWindow*>(top);
    if (!window || !window->getRootWidget()) return false;
    for (const char* name : {"btn_close", "btn_continue"}) {
        eng::ui::Widget* b = eng::ui::seekWidgetByName(window->getRootWidget(), name);
        if (!b || !b->isVisible()) continue;
        if (!b->isTouchEnabled()) return true;
        const eng::Vec2 at = eng::Director::S().convertToUI(b->getWorldCenter());
        eng::TouchDispatcher* touches = eng::Director::S().getTouchDispatcher();
        touches->touchBegan(eng::DesktopInput::kMouseTouchId, at.x, at.y);
        touches->touchEnded(eng::DesktopInput::kMouseTouchId, at.x, at.y);
        return true;
    }
    return false;
}

GameRun::~GameRun() { close(); }

int GameRun::open(const Options& o, const char* argv0) {
    assetDir_ = host::findAssetDir(o.assetDir, argv0);
    std::error_code ec;
    if (!o.testScene && !fs::is_directory(assetDir_, ec)) {
        std::fprintf(stderr, "tiddok: no asset folder at %s (see --assets)\n", assetDir_.c_str());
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
    eng::FileUtils::S().setAssetRoot(assetDir_);
    if (o.stage && !o.testScene && eng::FileUtils::S().fullPathForFilename(G::G_mapAssetName(*o.stage)).empty()) {
        std::fprintf(stderr, "tiddok: stage %d has no map file in %s\n", *o.stage, assetDir_.c_str());
        return 1;
    }
    const std::string dataDir = o.dataDir.empty() ? host::defaultDataDir() : o.dataDir;
    std::string why;
    switch (dataClaim_.claim(dataDir, eng::FolderClaim::Mode::Game, "tiddok", eng::FolderClaim::kGameWaitMs, &why)) {
        case eng::FolderClaim::Result::Claimed: break;
        case eng::FolderClaim::Result::InUse:
            // Two games on one folder would each write their own player over the other's.
            std::fprintf(stderr,
                         "tiddok: the data folder %s is in use by %s; one game at a time can use it: quit that "
                         "game first, or play this one with another --data-dir\n",
                         dataDir.c_str(), why.c_str());
            return 1;
        case eng::FolderClaim::Result::Failed:  // the saves will say what they can do there
            eng::log("data folder %s not claimed: %s", dataDir.c_str(), why.c_str());
            break;
    }
    eng::Settings::S().open(dataDir);
    // The game's log goes to a file in the data folder, a new one each run; the terminal sees it
    // with --verbose only (or when the file cannot be written).
    fs::create_directories(dataDir, ec);
    fs::remove(dataDir + "/" + kLogFile, ec);
    if (!o.verbose) {
        logFile_ = dataDir + "/" + kLogFile;
        if (eng::setLogFile(logFile_.c_str()))
            eng::setLogToStderr(false);
        else
            logFile_.clear();
    }
    // Loads then complete on the frame thread in request order: repeatable pictures.
    if (o.fixedDt || o.frames >= 0) eng::TextureCache::S().setLoaderThreadEnabled(false);

    std::string error;
    if (!window_.open("Tiddok", o.windowW, o.windowH, error)) {
        std::fprintf(stderr, "tiddok: %s\n", error.c_str());
        eng::Settings::S().close();
        dataClaim_.release();
        if (!logFile_.empty()) {
            eng::setLogFile("");
            eng::setLogToStderr(true);
        }
        SDL_Quit();
        return 1;
    }
    open_ = true;
    eng::Director& director = eng::Director::S();
    auto owned = std::make_unique<eng::GlRenderer>();
    renderer_ = owned.get();
    renderer_->setReleaseUploadedPixels(true);  // the pictures live in GL; the files have them again
    director.setRenderBackend(std::move(owned));
    if (!o.mute) {
        auto mixer = std::make_unique<eng::SdlMixerAudio>();
        mixer_ = mixer.get();
        mixer_->setRecording(o.recordAudio);  // from the first call on, music included
        eng::Audio::S().setBackend(std::move(mixer));
    }

    eng::DesktopInput::Handlers handlers = shellHandlers();
    handlers.resized = [this] { layOut(); };
    handlers.backKey = [] { return closeTopDialog(); };
    handlers.playKey = [this](eng::DesktopInput::PlayKey k) { keyboard_.onKey(k); };
    handlers.fullscreenToggled = [this] {
        window_.toggleFullscreen();
        layOut();
    };
    input_ = std::make_unique<eng::DesktopInput>(std::move(handlers));
    setWindowIcon();
    renderer_->setBarColor(AppShell::kBarColor);
    aspect_ = eng::gameAspectFor(window_.pixelWidth(), window_.pixelHeight());
    layOut();
    const int w = view_.w, h = view_.h;
    if (w != window_.pixelWidth() || h != window_.pixelHeight())
        eng::log("window: %dx%d pixels; the game draws into %dx%d at (%d, %d)", window_.pixelWidth(),
                 window_.pixelHeight(), w, h, view_.x, view_.y);
    loop_ = std::make_unique<eng::DesktopLoop>(window_, *renderer_, *input_);
    if (o.testScene) {
        director.setWindowSizeInPixels(w, h);
        AutoSceneSize::S().setVirtualScreenWidth(AppShell::kVirtualWidth);
        if (o.seed) G::G_seedRandom(*o.seed);
        director.runWithScene(createTestScene());
        loop_->onContextRecreated = [] { AppShell::rebuildDrawingState(); };
    } else {
        AppShell::setLaunchSeed(o.seed);
        // No Java side here: a payment opens the clearly marked test purchase instead.
        TestPurchase::installAsLocalPayment();
        AppShell::onRendererStart(w, h);  // the first start: the launch sequence
        GameScene::setSkipLevelStart(o.noIntro);
        if (o.stage || !o.mapFile.empty()) openLevel(o, o.mapFile.empty() ? nullptr : &map);
        loop_->onContextRecreated = [this] { AppShell::onRendererStart(view_.w, view_.h); };
    }
    return 0;
}

void GameRun::layOut() {
    // Does nothing without an open window and a renderer, so a resize that arrives outside that
    // span is harmless.
    if (!window_.isOpen() || !renderer_) return;
    // The sizes read below are the window's stored ones, so they are refreshed first.
    window_.refreshSize();
    const int pw = window_.pixelWidth(), ph = window_.pixelHeight();
    view_ = eng::fitView(pw, ph, aspect_);
    eng::Director& d = eng::Director::S();
    d.setWindowSizeInPixels(view_.w, view_.h);
    d.setViewOriginInPixels(view_.x, view_.y);
    renderer_->setFrame(pw, ph, view_);
    // SDL reports the mouse in window points while the view is in pixels. A window 800 points wide
    // with 1600 pixels gives a factor of 2. The size test prevents a division by zero.
    if (input_ && window_.width() > 0 && window_.height() > 0)
        input_->setPixelsPerPoint(float(pw) / float(window_.width()), float(ph) / float(window_.height()));
}

void GameRun::setWindowIcon() {
    // The launcher's icon, drawn by the asset tool; a missing one leaves SDL's default.
    std::string bytes;
    eng::Image icon;
    // The three steps run left to right and stop at the first failure, so decoding sees only bytes
    // that were read and setIcon only a decoded picture. Failure is logged and the run goes on.
    if (!eng::FileUtils::readFile(assetDir_ + "/desktop/tiddok.png", bytes) ||
        !eng::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), {}, icon) ||
        !window_.setIcon(icon.rgba.data(), icon.width, icon.height))
        eng::log("window: no icon (%s/desktop/tiddok.png)", assetDir_.c_str());
}

void GameRun::close() {
    if (!open_) return;
    open_ = false;
    loop_.reset();
    input_.reset();
    eng::Director::S().end();
    AppShell::teardown();
    HJNI::setLocalPayment(nullptr);
    eng::Settings::S().close();
    dataClaim_.release();
    eng::Audio::end();
    if (!logFile_.empty()) {
        eng::setLogFile("");
        eng::setLogToStderr(true);
    }
    mixer_ = nullptr;
    eng::Director::S().setRenderBackend(nullptr);  // frees its GL objects while the context lives
    renderer_ = nullptr;
    eng::Director::reset();  // a fresh engine, should another run follow in this process
    window_.close();
    SDL_Quit();
}

namespace {

// "fn arg -> result", a path below the asset folder written from there.
std::string describeCall(const eng::MixerCall& c, const std::string& assetDir) {
    std::string arg = c.arg;
    // rfind at position 0 is a prefix test. With the folder "/g/assets", "/g/assets/snd/a.ogg"
    // becomes "snd/a.ogg". The added slash keeps "/g/assets2/a.ogg" from matching.
    if (!assetDir.empty() && arg.rfind(assetDir + "/", 0) == 0) arg = arg.substr(assetDir.size() + 1);
    return c.fn + (arg.empty() ? "" : " " + arg) + " -> " + std::to_string(c.result);
}

// Reading also clears the recorder, so a call is reported once: in the script dump that follows
// it, or in the report at the end of the run. Without a mixer the list is empty.
std::vector<std::string> takeMixerCalls(GameRun& run) {
    std::vector<std::string> out;
    eng::SdlMixerAudio* mixer = run.mixer();
    if (!mixer) return out;
    for (const eng::MixerCall& c : mixer->mixerCalls()) out.push_back(describeCall(c, run.assetDir()));
    mixer->clearMixerCalls();
    return out;
}

// The script of --script, read and checked before any window opens; false: exit status 2.
bool readScript(const std::string& file, std::vector<ScriptStep>& steps) {
    std::string text, error;
    std::string why;
    if (!eng::FileUtils::readFile(file, text, 4u << 20, &why)) {
        std::fprintf(stderr, "tiddok: --script %s cannot be read: %s\n", file.c_str(), why.c_str());
        return false;
    }
    steps = parseScript(text, file, error);
    // An empty list is parseScript's failure signal, and error is then set. A script holding only
    // comments fails this way too.
    if (steps.empty()) {
        std::fprintf(stderr, "tiddok: --script %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

// A line the person at the terminal should see even while the game's log goes to its file.
void notice(const GameRun& run, const std::string& line) {
    eng::log("%s", line.c_str());
    if (!run.logFile().empty()) std::fprintf(stderr, "tiddok: %s\n", line.c_str());
}

int runGame(const Options& o, const char* argv0) {
    std::vector<ScriptStep> script;
    if (!o.scriptFile.empty() && !readScript(o.scriptFile, script)) return 2;
    GameRun run;
    if (int status = run.open(o, argv0)) return status;

    eng::RefPtr<ScriptPlayer> player;
    if (!script.empty()) {
        eng::DesktopWindow& w = run.window();
        player = eng::autoreleased(new ScriptPlayer(std::move(script), o.scriptFile, w.id(),
                                                    float(w.width()) / float(w.pixelWidth()),
                                                    float(w.height()) / float(w.pixelHeight())));
        if (o.recordAudio) player->takeMixerCalls = [&run] { return takeMixerCalls(run); };
        player->keyboardCursor = [&run] { return run.keyboard().cursor(); };
        player->start();
    }

    eng::DesktopLoopOptions lo;
    lo.frames = o.frames;
    lo.fixedDt = o.fixedDt;
    lo.screenshot = o.screenshot;
    lo.contextLossAtFrame = o.contextLossAtFrame;
    int status = run.loop().run(lo);
    if (player) {
        player->stop();
        if (player->failed())
            status = 1;
        else if (!player->finished())
            notice(run, "script: the run ended before line " + std::to_string(player->pendingLine()));
        player.reset();
    }
    if (o.stats) {
        std::printf("%s\n", run.loop().stats().summary().c_str());
        std::printf("placeholders: %d\n", eng::placeholderCount());
    }
    if (o.recordAudio) {
        if (run.mixer() && run.mixer()->isSilent())
            std::printf("mixer: silent: %s\n", run.mixer()->silentReason().c_str());
        for (const std::string& call : takeMixerCalls(run)) std::printf("mixer: %s\n", call.c_str());
    }
    std::fflush(stdout);
    if (status != 0 && !run.logFile().empty())
        std::fprintf(stderr, "tiddok: the run failed (status %d); its log is in %s\n", status, run.logFile().c_str());
    run.close();
    return status;
}

}  // namespace desktop
