// The shell's entry points: the launch sequence and its binding order, a single launch per
// process, the renderer restart that only rebuilds the drawing state, background and focus,
// quit, and teardown of the singletons.
#include "shell/AppShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/NotificationCenter.h"
#include "engine/Render.h"
#include "framework/LoadingScene.h"
#include "framework/game_fixture.h"
#include "scenes/PreScene.h"
#include "shell/Config.h"
#include "level/Random.h"

namespace {

// Draws nothing and counts lost contexts. The Director takes the backend over through a
// unique_ptr, so the count lives in an int of the test, which must outlive the last contextLost().
class RecordingBackend : public eng::RenderBackend {
public:
    explicit RecordingBackend(int* lost) : lost_(lost) {}
    const char* name() const override { return "recording"; }
    bool wantsDrawList() const override { return false; }
    void render(const eng::DrawList&) override {}
    void contextLost() override { ++*lost_; }

private:
    int* lost_;
};

class AppShellTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Dropping the instance makes the screen start unadapted, so a size seen later in a test
        // was set by that test's own launch.
        AutoSceneSize::destroyInstance();
        eng::FileUtils::S().clearSearchPaths();
        // The seed is static and outlives a test. It is cleared here and again in TearDown, so
        // that a seeded launch does not fix the numbers of the next test.
        AppShell::setLaunchSeed(std::nullopt);
    }
    void TearDown() override {
        AppShell::setLaunchSeed(std::nullopt);
        GameFixture::TearDown();
    }
    // The seed has to be in place before onRendererStart, because the launch inside that call uses
    // it. 720 pixels over the virtual width 640 give the scale 1.125.
    static void launch(long seed = 7) {
        AppShell::setLaunchSeed(seed);
        AppShell::onRendererStart(720, 1280);
    }
};

TEST_F(AppShellTest, LaunchSequenceBringsUpScreenPathsConfigSavedStateAndSceneZero) {
    // A stored tutorial flag: read back only if the configuration made its step first.
    G::G_loadConfig();
    // Finds the first stage list that has a step. The loop has no bound of its own and relies on
    // G_loadConfig having filled at least one list.
    int list = 0;
    while (G::g_help_infos[size_t(list)].empty()) ++list;
    HPersistence::S().setBoolForKey(HPersistence::helpInfoKey(list, 0), true);
    eng::Settings::S().flush();
    // With the flag flushed, the instance is dropped and the step lists are emptied, so isShowed
    // can come back true only if the launch rebuilds the steps and then reads the stored flags.
    HPersistence::destroyInstance();
    G::g_help_infos.clear();

    launch(42);
    const long firstDraw = G::G_random().next();  // the launch itself draws nothing
    EXPECT_EQ(firstDraw, G::Random48(42).next());
    eng::Director& d = eng::Director::S();
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);
    EXPECT_FLOAT_EQ(AutoSceneSize::S().scale, 1.125f);
    EXPECT_EQ(d.getVisibleSize(), eng::Size(640, 1280 / 1.125f));
    EXPECT_EQ(eng::FileUtils::S().searchPaths(), (std::vector<std::string>{"ccs", "game", "sounds"}));
    ASSERT_EQ(G::g_help_infos.size(), size_t(G::HELP_LIST_COUNT));
    EXPECT_TRUE(G::g_help_infos[size_t(list)][0]->isShowed);
    EXPECT_EQ(G::g_stageInfos.size(), size_t(G::STAGE_COUNT));
    EXPECT_NE(running<LoadingScene>(), nullptr);
    frame();
    EXPECT_NE(running<PreScene>(), nullptr);  // a fresh install shows scene 0 first
    EXPECT_EQ(onStage.front(), "loading LoadingScene 1");
}

TEST_F(AppShellTest, ASurfaceWithoutPixelsKeepsTheDisplaysSize) {
    // Neither 0 nor -5 may reach the window size. The expected 640x1136 has an aspect of 1.775,
    // which counts as tall, so the width stays 640.
    AppShell::onRendererStart(0, -5);
    EXPECT_EQ(AutoSceneSize::S().width, 640);
    EXPECT_EQ(AutoSceneSize::S().height, 1136);
    EXPECT_TRUE(AppShell::hasLaunched());
}

TEST_F(AppShellTest, TheLaunchSeedMakesRunsRepeat) {
    AppShell::startLogic(99);
    const long a = G::G_random().next();
    // Each startLogic call seeds the generator anew. Without that, the second draw would be the
    // next number of the first sequence.
    AppShell::startLogic(99);
    EXPECT_EQ(G::G_random().next(), a);
}

TEST_F(AppShellTest, LaunchRunsOnceAndARendererRestartOnlyRebuildsTheDrawingState) {
    int lost = 0;
    eng::Director::S().setRenderBackend(std::make_unique<RecordingBackend>(&lost));
    extra.write("pic.png", gametest::pngBytes(4, 4));
    launch();
    eng::FileUtils::S().addSearchPath(extra.path());
    frames(3);
    HScene* scene = running<PreScene>();
    ASSERT_NE(scene, nullptr);
    eng::Texture* tex = eng::TextureCache::S().addImage("pic.png");
    // A made-up id marks the texture as already uploaded, so the 0 expected below can come only
    // from the restart.
    tex->setBackendId(5);
    G::G_setCoins(321);
    eng::RefPtr<eng::Node> observer(eng::Node::create());
    int posted = 0;
    eng::NotificationCenter::S().addObserver(observer.get(), "event_come_to_foreground", [&](eng::Ref*) { ++posted; });

    // The process has launched already, so this call takes the restart path: one contextLost and
    // one foreground event. The applicationDidFinishLaunching after it must add neither, which is
    // why both counts stay at 1.
    AppShell::onRendererStart(720, 1280);
    AppShell::applicationDidFinishLaunching();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(tex->getBackendId(), 0u);  // reloaded: uploaded again by the backend
    EXPECT_EQ(running<PreScene>(), scene);
    EXPECT_EQ(eng::Director::S().getNextScene(), nullptr);
    EXPECT_EQ(G::G_getCoins(), 321);
    EXPECT_EQ(countLogged(" total 0"), 1u);  // no second scene request
    // The callback holds a reference to the local posted, so it must be removed before the test
    // returns.
    eng::NotificationCenter::S().removeAllObservers(observer.get());
}

TEST_F(AppShellTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    launch();
    frame();
    AppShell::didEnterBackground();
    const uint64_t n = frameCount();
    frames(5);
    EXPECT_EQ(frameCount(), n);
    AppShell::willEnterForeground();
    frames(2);
    EXPECT_EQ(frameCount(), n + 2);
    // Background and foreground leave the sound alone. The audio calls belong to onFocusChanged,
    // tested next.
    EXPECT_TRUE(audioCalls().empty());
}

TEST_F(AppShellTest, FocusPausesAndResumesMusicThenEffectsWhateverTheSwitches) {
    G::g_mIsBackgroundMusicOn = false;
    AppShell::onFocusChanged(false);
    AppShell::onFocusChanged(true);
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects"}));
    // No music was started, so the forwarded resumeMusic must not make the player report music as
    // playing.
    EXPECT_FALSE(eng::Audio::S().isBackgroundMusicPlaying());
}

TEST_F(AppShellTest, QuitStopsTheLoopAndWritesThePendingQueue) {
    launch();
    frame();
    HPersistence::S().AsynchSaveInt("late_key", 5);
    HPersistence::S().AsynchSaveBool("late_flag", true);
    AppShell::onQuit();
    EXPECT_TRUE(eng::Director::S().isEnded());
    // onQuit itself must empty the queue. Checking before teardown matters, because teardown also
    // leaves a count of 0.
    EXPECT_EQ(HPersistence::S().pendingSaves(), 0u);
    AppShell::teardown();
    // What a later start reads.
    eng::Settings::S().open(data.path());
    EXPECT_EQ(HPersistence::S().getIntForKey("late_key", 0), 5);
    EXPECT_TRUE(HPersistence::S().getBoolForKey("late_flag", false));
    // No line of this test sets this flag. It comes from the game's own run and must reach the
    // store as well.
    EXPECT_TRUE(HPersistence::S().getBoolForKey("has_first_saved", false));
}

TEST_F(AppShellTest, TeardownDeletesTheSingletonsAndPurgesUiCaches) {
    launch();
    frame();
    eng::ui::loadLayout("GameMenu.json");
    // Shows that the cache holds something first. Otherwise the size 0 after teardown would prove
    // nothing.
    EXPECT_GT(eng::ui::LayoutFileCache::S().size(), 0u);
    HPersistence::S().AsynchSaveInt("queued", 1);
    AppShell::teardown();
    // S() builds a new instance after teardown, so width 0 and scale 1 are the values of a screen
    // not yet adapted.
    EXPECT_EQ(AutoSceneSize::S().width, 0);
    EXPECT_EQ(AutoSceneSize::S().scale, 1);
    EXPECT_EQ(HPersistence::S().pendingSaves(), 0u);
    EXPECT_EQ(eng::ui::LayoutFileCache::S().size(), 0u);
    EXPECT_EQ(G::g_currentScene, nullptr);
    EXPECT_FALSE(AppShell::hasLaunched());
}

}  // namespace
