// Scene changes: the manager, the loading scene (with and without pictures to preload, the
// queued first save), scene ids, failing creators and the windows closed on the way.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ActionComposite.h"
#include "framework/HCCWindow.h"
#include "framework/LoadingScene.h"
#include "framework/game_fixture.h"
#include "scenes/MenuScene.h"
#include "scenes/PreScene.h"

namespace {
using gametest::BareScene;

// Adds a look at the settings file on disk, so a test can tell a save that is only queued from one
// that has been written.
class SceneTest : public gametest::GameFixture {
protected:
    std::string settingsFile() const { return data.file(eng::Settings::kFileName); }
    // False for an unreadable file as well as for one without the text has_first_saved, so "no
    // file yet" and "file without that key" both count as not saved.
    bool savedOnDisk() const {
        std::string text;
        return eng::FileUtils::readFile(settingsFile(), text) && text.find("has_first_saved") != std::string::npos;
    }
};

TEST_F(SceneTest, FirstChangeRunsTheLoadingSceneThenTheTargetInFrameOne) {
    useBareScenes();
    HSceneManager::S().changeScene(M_SCENE_PRE, nullptr);
    // The loading scene went on stage at once, as the first scene, and handed over to the
    // target, which the director puts on stage in the first frame.
    ASSERT_NE(running<LoadingScene>(), nullptr);
    // G::g_currentScene already names the target while the director still runs the loading scene;
    // the two agree only after the next frame.
    EXPECT_EQ(G::g_currentScene, eng::Director::S().getNextScene());
    frame();
    BareScene* s = running<BareScene>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(G::g_currentScene, s);
    // Each entry holds the scene id (or the word loading), the class name and the frame number.
    // The same last number in both means they went on stage in one frame.
    EXPECT_EQ(onStage, (std::vector<std::string>{"loading LoadingScene 1", "0 BareScene 1"}));
    EXPECT_EQ(s->getChangeHook().target(), &HSceneManager::S());
    EXPECT_EQ(s->getSceneArg(), nullptr);
    EXPECT_TRUE(logged(" total 0"));
}

TEST_F(SceneTest, EmptyResourceListSwitchesInTheSameFrameWithoutALoadingScreen) {
    useBareScenes();
    goTo(M_SCENE_PRE);
    // Drops the entries goTo left, since the comparison below is against the whole list.
    onStage.clear();
    HSceneManager::S().changeScene(M_SCENE_MENU, nullptr);
    EXPECT_NE(running<BareScene>(), nullptr);  // takes effect in the next frame
    // The coming frame is numbered one above the count so far, and both entries must carry that
    // number.
    const uint64_t n = frameCount() + 1;
    frame();
    EXPECT_EQ(onStage, (std::vector<std::string>{"loading LoadingScene " + std::to_string(n),
                                                 "2 BareScene " + std::to_string(n)}));
    EXPECT_FALSE(logged("startLoadingAnim"));
    EXPECT_FALSE(savedOnDisk());  // no first save without a loading screen
}

TEST_F(SceneTest, SceneIdsOpenTheirScenes) {
    // Ids 7 and -1 name no scene and fall back to the main scene, both in the class created and in
    // canonicalSceneId.
    struct Case {
        int id;
        M_SCENE expected;
        const char* cls;
    } cases[] = {{0, M_SCENE_PRE, "PreScene"},
                 {2, M_SCENE_MENU, "MenuScene"},
                 {3, M_SCENE_MAIN, "MainScene"},
                 {4, M_SCENE_GAME, "GameScene"},
                 {7, M_SCENE_MAIN, "MainScene"},
                 {-1, M_SCENE_MAIN, "MainScene"}};
    for (const Case& c : cases) {
        eng::RefPtr<HScene> s(HSceneManager::createScene(static_cast<M_SCENE>(c.id)));
        ASSERT_TRUE(s) << c.id;
        EXPECT_STREQ(s->getSceneClassName(), c.cls) << c.id;
        EXPECT_EQ(canonicalSceneId(c.id), c.expected);
    }
    useBareScenes();
    goTo(M_SCENE_PRE);
    // The scene itself must hold the corrected id: asked for 7, it reports M_SCENE_MAIN, not the
    // raw number.
    HScene* map = goTo(static_cast<M_SCENE>(7));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getSceneId(), M_SCENE_MAIN);
}

// Two windows of distinct classes that note their close.
int g_closed = 0;
// Each N is a class with an s_instance of its own, so two can be open at once; showing one class
// twice would hand back the open window.
template <int N>
class NoteWindow : public HCCWindow {
public:
    // The constructor is protected, so the base class needs friendship to build the window in
    // create.
    friend class HCCWindow;
    static inline NoteWindow* s_instance = nullptr;
    // Declaring this show hides the base class members of the same name; the using line below
    // makes them reachable again.
    static NoteWindow* show(eng::ui::UILayer* layer, void* arg) { return create<NoteWindow>(layer, arg); }
    using HCCWindow::show;
    // Counts calls, not windows, so a window closed twice would raise the total.
    void close() override {
        ++g_closed;
        HCCWindow::close();
    }

protected:
    NoteWindow() = default;
};

TEST_F(SceneTest, OpenWindowsCloseBeforeTheLoadingSceneShows) {
    useBareScenes();
    HScene* first = goTo(M_SCENE_PRE);
    NoteWindow<1>::show(first->getWindowLayer(), nullptr);
    NoteWindow<2>::show(first->getWindowLayer(), nullptr);
    // The counter is global and shared by both window classes and several tests, so it restarts
    // right before the change under test.
    g_closed = 0;
    // Starts at a value no correct run gives, so the final 0 also proves that the observer saw the
    // loading scene.
    size_t openWhenLoading = 99;
    HScene::setStageObserver([&](HScene* s) {
        if (s->isLoadingScene()) openWhenLoading = HWindowsManager::S().openCount();
    });
    HSceneManager::S().changeScene(M_SCENE_MENU, nullptr);
    // Checked before any frame runs: the windows close inside changeScene itself.
    EXPECT_EQ(g_closed, 2);
    frame();
    EXPECT_EQ(openWhenLoading, 0u);
}

TEST_F(SceneTest, FailingCreatorSkipsTheChangeButStillClosesWindows) {
    useBareScenes();
    HScene* first = goTo(M_SCENE_PRE);
    NoteWindow<1>::show(first->getWindowLayer(), nullptr);
    g_closed = 0;
    // Set only after goTo, which needs a working creator to put the first scene on stage.
    HSceneManager::setSceneFactory([](M_SCENE) -> HScene* { return nullptr; });
    onStage.clear();
    HSceneManager::S().changeScene(M_SCENE_MENU, nullptr);
    // Two frames give a late switch time to show up in onStage.
    frames(2);
    EXPECT_EQ(g_closed, 1);
    EXPECT_TRUE(onStage.empty());
    EXPECT_EQ(running<BareScene>(), first);
}

TEST_F(SceneTest, FreshInstallWaitsForPicturesAndTheQueuedFirstSave) {
    extra.write("pics/level_bg.png", gametest::pngBytes(8, 8));
    useBareScenes();
    goTo(M_SCENE_PRE);
    // The first call opened the start scene with no pictures, hence without a first save; this one
    // gives the next target its list.
    useBareScenes({"pics/level_bg.png", "pics/missing.png"});  // a missing picture reports too
    // Sampled as the target goes on stage. A check after the frames would also pass if the save
    // finished too late.
    bool savedWhenShown = false;
    size_t pendingWhenShown = 99;
    HScene::setStageObserver([&](HScene* s) {
        if (!s->isLoadingScene()) {
            savedWhenShown = savedOnDisk();
            pendingWhenShown = HPersistence::S().pendingSaves();
        }
    });
    HSceneManager::S().changeScene(M_SCENE_GAME, nullptr);
    frame();  // the loading scene is on stage and starts its loads and the first save
    LoadingScene* loading = running<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    // Unlike with an empty list, the loading scene stays current while pictures are outstanding.
    EXPECT_EQ(G::g_currentScene, loading);
    EXPECT_EQ(loading->getTotal(), 2);
    EXPECT_EQ(loading->getLoaded(), 0);
    // The save is queued but not yet written, so the target has something to wait for.
    EXPECT_GT(HPersistence::S().pendingSaves(), 0u);
    EXPECT_FALSE(savedOnDisk());
    eng::ui::Widget* root = loading->getLayoutLayer() ? eng::ui::seekWidgetByName(loading->getLayoutLayer(), "root") : nullptr;
    ASSERT_NE(root, nullptr);
    AutoSceneSize& screen = AutoSceneSize::S();
    EXPECT_EQ(eng::ui::seekWidgetByName(root, "top")->getPosition(), eng::Vec2(screen.centerX, screen.top));
    eng::ui::Widget* spinner = eng::ui::seekWidgetByName(root, "loading");
    EXPECT_EQ(spinner->getPosition(), screen.center());
    EXPECT_EQ(eng::ui::seekWidgetByName(spinner, "a")->getNumberOfRunningActions(), 1u);
    for (const char* l : {" total 2", "startLoadingAnim", "endLoadingAnim", "endAddData"}) EXPECT_TRUE(logged(l)) << l;

    frames(3);
    BareScene* target = running<BareScene>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getSceneId(), M_SCENE_GAME);
    EXPECT_EQ(G::g_currentScene, target);
    EXPECT_TRUE(savedWhenShown);
    EXPECT_EQ(pendingWhenShown, 0u);
    EXPECT_TRUE(logged("Loading:1/2"));
    EXPECT_TRUE(logged("Loading:2/2"));
    // Seen once, so the final count is not reported again while the target takes over.
    EXPECT_EQ(countLogged("Loading:2/2"), 1u);
}

TEST_F(SceneTest, LaterChangesQueueNoFirstSave) {
    extra.write("pics/level_bg.png", gametest::pngBytes(8, 8));
    // Must be set before goTo. The picture gives the loading screen work, as in the fresh install
    // test, so this flag is what holds the save back.
    G::g_has_first_saved = true;
    useBareScenes({"pics/level_bg.png"});
    ASSERT_NE(goTo(M_SCENE_GAME), nullptr);
    EXPECT_EQ(HPersistence::S().pendingSaves(), 0u);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(SceneTest, LeavingTheStageReleasesResourcesAndTheTickDrivesWindows) {
    useBareScenes();
    BareScene* first = goTo<BareScene>(M_SCENE_PRE);
    // Keeps the scene alive after it leaves the stage, so that released can still be read below.
    eng::RefPtr<BareScene> keep(first);
    EXPECT_TRUE(first->isUpdateScheduled());
    // Must be gone after a single frame, which shows that the list is emptied as frames run.
    G::g_m_played_effects.push_back("x.ogg");
    frame();
    EXPECT_TRUE(G::g_m_played_effects.empty());
    goTo(M_SCENE_MENU);
    EXPECT_EQ(first->released, 1);
}

TEST_F(SceneTest, SceneHookWithoutATargetDoesNothing) {
    // Created directly, not through the manager, which is the hook's target in the first test.
    eng::RefPtr<BareScene> s(gametest::BareScene::create());
    s->changeScene(M_SCENE_MENU, nullptr);  // no hook set
    frame();
    // Nothing was ever put on stage, so a scene running here could only come from the call above.
    EXPECT_EQ(eng::Director::S().getRunningScene(), nullptr);
}

}  // namespace
