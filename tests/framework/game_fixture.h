// Shared fixture of the framework, scene and window tests: a fresh engine over the assembled
// assets (search paths "ccs", "game", "sounds"), the virtual screen of a 640 x 1136 window, a
// fresh data folder, the texture loader thread off, player switches on, log capture, the
// scenes that came on stage, and taps delivered through the real touch path.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "framework/HScene.h"
#include "framework/HSceneManager.h"
#include "framework/HWindowsManager.h"
#include "shell/AppShell.h"
#include "scenes/ProcessContext.h"
#include "shell/AutoSceneSize.h"
#include "support/TempDir.h"

namespace gametest {

inline std::string pngBytes(int w, int h) {
    eng::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, 180);
    std::vector<uint8_t> out;
    eng::encodePng(img, out);
    return std::string(out.begin(), out.end());
}

// A scene of the game with nothing on it, and optionally pictures to preload.
class BareScene : public HScene {
public:
    static BareScene* create(std::vector<std::string> pictures = {}) {
        return createWith(new BareScene(std::move(pictures)));
    }
    void loadResource() override {
        HScene::loadResource();
        for (const auto& p : pictures_) m_resources.push_back(p);
    }
    void ReleaseResource() override { ++released; }
    const char* getSceneClassName() const override { return "BareScene"; }
    int released = 0;

protected:
    explicit BareScene(std::vector<std::string> pictures) : pictures_(std::move(pictures)) {}
    std::vector<std::string> pictures_;
};

class GameFixture : public ::testing::Test {
protected:
    testsupport::TempDir data;   // the player's data folder
    testsupport::TempDir extra;  // pictures and layouts a test writes (a search path)
    std::vector<std::string> lines;
    std::vector<std::string> onStage;  // "<id or loading> <class> <frame>"

    static void sink(const char* line, void* user) { static_cast<GameFixture*>(user)->lines.emplace_back(line); }

    void SetUp() override {
        eng::setLogToStderr(false);
        eng::setLogSink(&GameFixture::sink, this);
        ProcessContext::reset();
        auto& fu = eng::FileUtils::S();
        fu.setAssetRoot(TIDDOK_ASSET_DIR);
        fu.addSearchPath(extra.path());
        for (const char* p : {"ccs", "game", "sounds"}) fu.addSearchPath(p);
        eng::Settings::S().open(data.path());
        eng::TextureCache::S().setLoaderThreadEnabled(false);
        G::g_mIsBackgroundMusicOn = true;
        G::g_mIsEffectVolumeOn = true;
        AutoSceneSize::S().setVirtualScreenWidth(640);
        HScene::setStageObserver([this](HScene* s) {
            const eng::Director& d = eng::Director::S();
            unsigned long long frame = d.isInFrame() ? d.getTotalFrames() : d.getTotalFrames() + 1;
            onStage.push_back((s->isLoadingScene() ? std::string("loading") : std::to_string(int(s->getSceneId()))) +
                              " " + s->getSceneClassName() + " " + std::to_string(frame));
        });
    }

    void TearDown() override {
        ProcessContext::reset();
        eng::setLogSink(nullptr, nullptr);
        eng::setLogToStderr(true);
    }

    static void frame(float dt = 1.0f / 60) { eng::Director::S().mainLoop(dt); }
    static void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    static uint64_t frameCount() { return eng::Director::S().getTotalFrames(); }

    // The running scene as T, or null.
    template <class T>
    static T* running() {
        return dynamic_cast<T*>(eng::Director::S().getRunningScene());
    }
    // Asks the scene manager for `id` and runs frames until the scene for it is on stage
    // (at most `maxFrames`).
    template <class T = HScene>
    T* goTo(M_SCENE id, int maxFrames = 10) {
        HSceneManager::S().changeScene(id, nullptr);
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            HScene* s = running<HScene>();
            if (s && !s->isLoadingScene()) return dynamic_cast<T*>(s);
        }
        return nullptr;
    }

    // Scenes from the manager are BareScenes (with `pictures` to preload).
    static void useBareScenes(std::vector<std::string> pictures = {}) {
        HSceneManager::setSceneFactory([pictures](M_SCENE) -> HScene* { return BareScene::create(pictures); });
    }

    // A tap at a widget's world centre: down and up in one frame, through the touch dispatcher.
    static void tapAt(eng::Vec2 design) {
        eng::Vec2 px = eng::Director::S().convertToUI(design);
        eng::Director::S().getTouchDispatcher()->touchBegan(0, px.x, px.y);
        eng::Director::S().getTouchDispatcher()->touchEnded(0, px.x, px.y);
        frame();
    }
    static void tap(eng::ui::Widget* w) {
        ASSERT_NE(w, nullptr);
        tapAt(w->getWorldCenter());
    }
    static void backKey() {
        eng::Director::S().getKeypadDispatcher()->queueBackKey();
        frame();
    }

    bool logged(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    size_t countLogged(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

    static std::vector<std::string> audioCalls() {
        std::vector<std::string> out;
        for (const auto& c : eng::Audio::S().recordedCalls()) out.push_back(c.describe());
        return out;
    }
    static size_t countAudio(const std::string& call) {
        size_t n = 0;
        for (const auto& c : audioCalls()) n += c == call;
        return n;
    }
};

}  // namespace gametest
