// The level start and the tutorial in the game scene: banner, countdown, the guide steps of
// stage 1 with the guided touches only, the bubble's OK, the steps saved once used up, and
// the special-goal explanation.
#include <vector>

#include "board/BoardFixture.h"
#include "board/HelpMask.h"
#include "engine/ui/Layout.h"
#include "framework/game_fixture.h"
#include "scenes/GameScene.h"
#include "shell/Config.h"
#include "windows/GameHelpMaskTips.h"
#include "windows/LevelStartWindows.h"

namespace {

// Runs the real game scene frame by frame. A test loads a level into the globals, enters the
// scene, then alternates waiting on a state with taps and reads the result from the board and the
// window singletons.
class GuideTest : public gametest::GameFixture {
protected:
    // Holds a counted reference, so the scene outlives a scene change until this is reassigned or
    // cleared.
    eng::RefPtr<GameScene> scene;
    void SetUp() override {
        GameFixture::SetUp();
        G::g_has_first_saved = true;
        G::G_loadConfig();
        HPersistence::S().LoadGameData();
    }
    GameLogic* board() const { return scene ? scene->getLogic() : nullptr; }
    // The map must be loaded before the scene is entered. `stage` counts from zero: 0 is stage 1.
    GameScene* enterStage(int stage) {
        G::G_loadGameMap(GAMEMODE_NORMAL, stage);
        scene = goTo<GameScene>(M_SCENE_GAME);
        return scene.get();
    }
    // Tests the condition before each frame, so one that already holds costs no frame, and once
    // more after the last frame. The default limit is 20 s at 60 frames a second.
    bool until(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // A step is ready for touches when the guide is active, the mask has stopped fading and the
    // bubble exists; waiting on only one of these could tap too early.
    bool stepShown() {
        return until([this] { return board()->guideActive && board()->maskFadeState == 0 && GameHelpMaskTips::s_instance; });
    }
    void tapCell(int cell) { tapAt(board()->GetBlockPos(cell)); }
    // A missing "TOP" and one that is not a Layout both give -1, which matches no real opacity, so
    // the comparison fails instead of crashing.
    int panelOpacity() const {
        auto* top = dynamic_cast<eng::ui::Layout*>(eng::ui::seekWidgetByName(board()->maskWidget.get(), "TOP"));
        return top ? top->getBackgroundColorOpacity() : -1;
    }
};

TEST_F(GuideTest, ALevelOpensWithItsBannerOnceAndThenItsCountdown) {
    ASSERT_NE(enterStage(10), nullptr);
    ASSERT_TRUE(until([] { return GameStart::s_instance != nullptr; }, 600));
    GameStart* banner = GameStart::s_instance;
    EXPECT_EQ(board()->gameState, GAME_PAUSED) << "the banner holds the level";
    EXPECT_EQ(GameReady::s_instance, nullptr) << "the countdown waits for the banner";
    frames(60);
    banner->onCloseClick();  // a touch closes it early ...
    // About 3.3 s: enough for the banner's own timer to run out and for the countdown that follows
    // to finish.
    frames(200);             // ... and its own 2 s pass later: it closes only once
    // The closing log line ends in 0 or 1, so both forms are added up. A banner closed twice would
    // make the sum 3.
    EXPECT_EQ(countLogged("closeWindowEnd -> 0") + countLogged("closeWindowEnd -> 1"), 2u) << "banner and countdown";
    EXPECT_EQ(GameStart::s_instance, nullptr);
    EXPECT_TRUE(board()->readyShown);
}

TEST_F(GuideTest, TheCountdownCountsThreeTwoOneInATimeLevelAndOnlyGoInAStepLevel) {
    const struct {
        int kind;
        std::vector<const char*> shown;  // at 0.7 s, 1.2 s, 1.7 s, 2.2 s
        float closesBy;
    } cases[] = {{0, {"m_3", "m_2", "m_1", "m_go"}, 2.9f}, {1, {"m_go", "m_go"}, 1.4f}};
    auto* menu = goTo<HScene>(M_SCENE_MENU);
    ASSERT_NE(menu, nullptr);
    for (const auto& c : cases) {
        GameReady* w = GameReady::show(menu->getWindowLayer(), new int(c.kind));
        frame(0.7f);
        for (size_t k = 0; k < c.shown.size(); ++k) {
            for (const char* n : {"m_3", "m_2", "m_1", "m_go"}) {
                eng::ui::Widget* wd = eng::ui::seekWidgetByName(w->getRootWidget(), n);
                // Checks all four images at each sample, so exactly one may be visible. The
                // std::string makes this compare text, not pointers.
                EXPECT_EQ(wd->isVisible(), std::string(n) == c.shown[k]) << c.kind << " " << n << " at step " << k;
            }
            if (k + 1 < c.shown.size()) frame(0.5f);
        }
        // Runs from the last sample to the closing time, plus half a second to spare. For kind 0
        // the last sample is at 2.2 s, leaving 0.7 s or about 42 frames, then 30 more.
        frames(int((c.closesBy - 0.7f - 0.5f * float(c.shown.size() - 1)) * 60) + 30);
        EXPECT_EQ(GameReady::s_instance, nullptr) << c.kind;
        frame();
    }
}

TEST_F(GuideTest, StageOneStepsThroughItsGuideWithTheGuidedTouchesOnly) {
    ASSERT_NE(enterStage(0), nullptr);
    const auto& steps = board()->stageSteps();
    ASSERT_EQ(steps.size(), 5u);
    ASSERT_TRUE(stepShown());
    EXPECT_EQ(board()->guidedCell, 31);
    EXPECT_EQ(board()->guidedPartnerCell, 30);
    EXPECT_EQ(panelOpacity(), helpmask::kOpacity) << "the mask has faded in";
    EXPECT_EQ(GameHelpMaskTips::s_instance->getTips(), 0);
    // Any other cell is ignored.
    tapCell(40);
    // 40 and 41 are side by side, so without the guide these two taps would be an attempt at a
    // swap.
    tapCell(41);
    EXPECT_EQ(board()->movesMade, 0);
    EXPECT_TRUE(board()->guideActive);
    tapCell(31);
    tapCell(30);
    EXPECT_EQ(board()->movesMade, 1);
    EXPECT_EQ(board()->maskFadeState, 2) << "the step ends: the mask fades out";
    ASSERT_TRUE(until([this] { return !board()->guideActive; }, 60));
    EXPECT_EQ(board()->maskWidget, nullptr);
    // Step 2 (46 down), step 3 (a bubble with OK), step 4 (42 right), step 5 (53 down).
    ASSERT_TRUE(stepShown());
    tapCell(46);
    tapCell(55);
    ASSERT_TRUE(stepShown());
    EXPECT_EQ(GameHelpMaskTips::s_instance->getTips(), 2);
    frames(60);
    tap(eng::ui::seekWidgetByName(GameHelpMaskTips::s_instance->getRootWidget(), "BTN_OK"));
    ASSERT_TRUE(until([this] { return !board()->guideActive; }, 60)) << "OK ends the step";
    // Cells run row by row, nine to a row: 42 to 43 is one to the right, 53 to 62 is one down.
    for (auto [a, b] : {std::pair{42, 43}, std::pair{53, 62}}) {
        ASSERT_TRUE(stepShown());
        tapCell(a);
        tapCell(b);
    }
    EXPECT_FALSE(steps[0]->isShowed) << "marked only once the list is used up";
    ASSERT_TRUE(until([&] { return steps[4]->isShowed; }));
    for (const auto& s : steps) EXPECT_TRUE(s->isShowed);
    // Five steps but four moves, since the third ends with OK.
    EXPECT_EQ(board()->movesMade, 4);
    // Stored: a new process shows them no more.
    for (const auto& s : steps) s->isShowed = false;
    // The flags were cleared in memory just before, so they can only come back true from the
    // stored data.
    HPersistence::S().LoadGameData();
    for (const auto& s : steps) EXPECT_TRUE(s->isShowed);
}

TEST_F(GuideTest, ASpecialGoalIsExplainedAfterTheStart) {
    lv::LevelRecord rec = boardtest::fillerLevel(5);
    // Puts gem 5 within one move of a line: 48 lies directly below 39, which would continue 37 and
    // 38.
    for (int c : {37, 38, 48}) rec.gems[c] = 5;
    const struct {
        int slot, page;
    } cases[] = {{WIN_GOLD, 0}, {WIN_JELLY, 1}};
    for (const auto& c : cases) {
        // Clears the goal of the case before, so each level has a single special goal and the page
        // shown can only come from it.
        rec.goals = {};
        rec.goals[c.slot] = 2;
        rec.limits = {0, 20};
        G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 30);
        scene = goTo<GameScene>(M_SCENE_GAME);
        ASSERT_TRUE(until([] { return GamePreHelp::s_instance != nullptr; }, 900)) << c.page;
        EXPECT_EQ(GamePreHelp::s_instance->getPage(), c.page);
        frames(60);
        tap(eng::ui::seekWidgetByName(GamePreHelp::s_instance->getRootWidget(), "btn_close"));
        EXPECT_TRUE(until([] { return GamePreHelp::s_instance == nullptr; }, 120)) << "closed after sliding out";
        // Drops the fixture's reference before leaving, so it does not keep the finished scene
        // alive into the next case.
        scene = nullptr;
        goTo<HScene>(M_SCENE_MENU);
    }
}

}  // namespace
