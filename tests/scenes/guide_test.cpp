// The level start and the tutorial in the game scene: banner, countdown, the guide steps of
// stage 1 with the guided touches only, the bubble's OK, the steps saved once used up, the
// special-goal explanation and the introductions of mechanics met for the first time.
#include <set>
#include <vector>

#include "board/BoardFixture.h"
#include "board/HelpMask.h"
#include "data/SaveCodec.h"
#include "engine/ui/Layout.h"
#include "framework/game_fixture.h"
#include "scenes/GameScene.h"
#include "shell/Config.h"
#include "windows/GameHelpMaskTips.h"
#include "windows/LevelStartWindows.h"

namespace {

class GuideTest : public gametest::GameFixture {
protected:
    eng::RefPtr<GameScene> scene;
    void SetUp() override {
        GameFixture::SetUp();
        G::g_has_first_saved = true;
        G::G_loadConfig();
        HPersistence::S().LoadGameData();
    }
    GameLogic* board() const { return scene ? scene->getLogic() : nullptr; }
    GameScene* enterStage(int stage) {
        G::G_loadGameMap(GAMEMODE_NORMAL, stage);
        scene = goTo<GameScene>(M_SCENE_GAME);
        return scene.get();
    }
    bool until(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool stepShown() {
        return until([this] { return board()->guideActive && BoardProbe::maskFadeStateOf(*board()) == 0 && GameHelpMaskTips::s_instance; });
    }
    void tapCell(int cell) { tapAt(board()->GetBlockPos(cell)); }
    int panelOpacity() const {
        auto* top = dynamic_cast<eng::ui::Layout*>(eng::ui::seekWidgetByName(BoardProbe::maskWidgetOf(*board()), "TOP"));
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
    frames(200);             // ... and its own 2 s pass later: it closes only once
    EXPECT_EQ(countLogged("closeWindowEnd -> 0") + countLogged("closeWindowEnd -> 1"), 2u) << "banner and countdown";
    EXPECT_EQ(GameStart::s_instance, nullptr);
    EXPECT_TRUE(BoardProbe::readyShownOf(*board()));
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
    const auto& steps = BoardProbe::stageStepsOf(*board());
    ASSERT_EQ(steps.size(), 5u);
    ASSERT_TRUE(stepShown());
    EXPECT_EQ(BoardProbe::guidedCellOf(*board()), 31);
    EXPECT_EQ(BoardProbe::guidedPartnerCellOf(*board()), 30);
    EXPECT_EQ(panelOpacity(), helpmask::kOpacity) << "the mask has faded in";
    EXPECT_EQ(GameHelpMaskTips::s_instance->getTips(), 0);
    // Any other cell is ignored.
    tapCell(40);
    tapCell(41);
    EXPECT_EQ(board()->movesMade, 0);
    EXPECT_TRUE(board()->guideActive);
    tapCell(31);
    tapCell(30);
    EXPECT_EQ(board()->movesMade, 1);
    EXPECT_EQ(BoardProbe::maskFadeStateOf(*board()), 2) << "the step ends: the mask fades out";
    ASSERT_TRUE(until([this] { return !board()->guideActive; }, 60));
    EXPECT_EQ(BoardProbe::maskWidgetOf(*board()), nullptr);
    // Step 2 (46 down), step 3 (a bubble with OK), step 4 (42 right), step 5 (53 down).
    ASSERT_TRUE(stepShown());
    tapCell(46);
    tapCell(55);
    ASSERT_TRUE(stepShown());
    EXPECT_EQ(GameHelpMaskTips::s_instance->getTips(), 2);
    frames(60);
    tap(eng::ui::seekWidgetByName(GameHelpMaskTips::s_instance->getRootWidget(), "BTN_OK"));
    ASSERT_TRUE(until([this] { return !board()->guideActive; }, 60)) << "OK ends the step";
    for (auto [a, b] : {std::pair{42, 43}, std::pair{53, 62}}) {
        ASSERT_TRUE(stepShown());
        tapCell(a);
        tapCell(b);
    }
    EXPECT_FALSE(steps[0]->isShowed) << "marked only once the list is used up";
    ASSERT_TRUE(until([&] { return steps[4]->isShowed; }));
    for (const auto& s : steps) EXPECT_TRUE(s->isShowed);
    EXPECT_EQ(board()->movesMade, 4);
    // Stored: a new process shows them no more.
    for (const auto& s : steps) s->isShowed = false;
    HPersistence::S().LoadGameData();
    for (const auto& s : steps) EXPECT_TRUE(s->isShowed);
}

// What one tutorial step must light, and how the test ends it.
struct LitStep {
    std::set<int> cells;  // the board cells the lit hole shows (the line to make, the gems to swap, a target)
    int tool = 0;         // a tool whose button the hole shows (0: none)
    int from = -1, to = -1;  // the action: tap `from` then `to` (cells; -1 none), the tool button,
                             // or with neither the bubble's OK
    int makes = -1;          // the special gem the swap makes on a lit cell, as its bubble says
    int setsOff = -1;        // the special gem on a lit cell that the swap sets off
};

struct LitStage {
    int stage;
    std::vector<LitStep> steps;
};

// Stages 1 to 4 as a new player meets them, every step of their tutorials in order.
const LitStage kLitStages[] = {
    {0,
     {{{30, 39, 48}, 0, 31, 30},
      {{55, 56, 57}, 0, 46, 55},
      {},
      {{34, 43, 52}, 0, 42, 43},
      {{51, 52, 53, 60, 61, 62, 69, 70, 71}, 0, 53, 62}}},
    {1, {{{}, 2}, {{49}, 0, 49}, {{}, 2}, {{67}, 0, 67}, {}, {}}},
    // "Line up five gems to make a rainbow gem!", the wand, "Swap the rainbow gem ...".
    {2,
     {{{13, 22, 31, 40, 49, 58}, 0, 41, 40, GEM_MAGIC},
      {{}, 4},
      {{49}, 0, 49},
      {{38, 39, 40, 47, 48, 49, 56, 57, 58}, 0, 40, 49, -1, GEM_MAGIC},
      {},
      {{}, 3},
      {}}},
    // "An L or T shape makes a bomb gem. Drop this gem in!", the wand, "Move this gem down to
    // set the bomb off."
    {3,
     {{{21, 22, 23, 30, 31, 32, 39, 40, 41, 48, 49, 50, 57, 58, 59}, 0, 31, 40, GEM_AREA},
      {{}, 4},
      {{49}, 0, 49},
      {{40, 49, 58}, 0, 40, 49, -1, GEM_AREA},
      {},
      {}}},
};

TEST_F(GuideTest, EveryTutorialStepOfTheFirstStagesLightsExactlyWhatItNames) {
    for (const LitStage& st : kLitStages) {
        SCOPED_TRACE("stage " + std::to_string(st.stage + 1));
        ASSERT_NE(enterStage(st.stage), nullptr);
        ASSERT_EQ(BoardProbe::stageStepsOf(*board()).size(), st.steps.size());
        for (size_t k = 0; k < st.steps.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1));
            const LitStep& want = st.steps[k];
            ASSERT_TRUE(until([&] { return board()->guideActive && BoardProbe::maskFadeStateOf(*board()) == 0 && BoardProbe::guideIndexOf(*board()) == int(k); }));
            // The dark panels as drawn, in world space: a point is lit when no panel covers it.
            std::vector<eng::Rect> dark;
            for (const char* name : helpmask::kPanels) {
                eng::ui::Widget* p = eng::ui::seekWidgetByName(BoardProbe::maskWidgetOf(*board()), name);
                ASSERT_NE(p, nullptr);
                const eng::Vec2 a = p->convertToWorldSpace(eng::Vec2::ZERO);
                const eng::Vec2 b = p->convertToWorldSpace(eng::Vec2(p->getContentSize().width, p->getContentSize().height));
                if (b.x > a.x && b.y > a.y) dark.push_back(eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y));
            }
            auto lit = [&](eng::Vec2 w) {
                for (const eng::Rect& r : dark)
                    if (w.x > r.getMinX() && w.x < r.getMaxX() && w.y > r.getMinY() && w.y < r.getMaxY()) return false;
                return true;
            };
            const float half = CELL_SIZE * 0.5f - 2;
            std::set<int> litCells;
            for (int c = lv::kCols; c < lv::kCells; ++c) {
                const eng::Vec2 at = board()->gemLayer->convertToWorldSpace(board()->GetBlockPos(c));
                if (lit(at)) litCells.insert(c);
                if (!want.cells.count(c)) continue;
                for (eng::Vec2 d : {eng::Vec2(-half, -half), eng::Vec2(half, half), eng::Vec2(-half, half), eng::Vec2(half, -half)}) {
                    EXPECT_TRUE(lit(at + d)) << "cell " << c << " is partly dark";
                }
            }
            if (want.tool) {
                eng::ui::Widget* bg = board()->toolButtons[want.tool].bg;
                ASSERT_NE(bg, nullptr);
                const eng::Size sz = bg->getContentSize();
                for (eng::Vec2 p : {eng::Vec2(2, 2), eng::Vec2(sz.width - 2, sz.height - 2), eng::Vec2(sz.width * 0.5f, sz.height * 0.5f)})
                    EXPECT_TRUE(lit(bg->convertToWorldSpace(p))) << "tool " << want.tool << " button";
                EXPECT_TRUE(litCells.empty()) << "a tool step lights no cell";
            } else {
                EXPECT_EQ(litCells, want.cells);
            }
            auto litGemOf = [&](int type) {
                for (int c : litCells)
                    if (board()->gems[c] && board()->gems[c]->getType() == type) return c;
                return -1;
            };
            const int armed = want.setsOff >= 0 ? litGemOf(want.setsOff) : -1;
            if (want.setsOff >= 0) {
                ASSERT_GE(armed, 0) << "no gem of type " << want.setsOff << " lit to set off";
            }
            if (want.makes >= 0) {
                ASSERT_LT(litGemOf(want.makes), 0) << "made before the swap";
            }
            if (want.tool) {
                tapAt(board()->toolButtonPosition(want.tool));
            } else if (want.from >= 0) {
                tapCell(want.from);
                if (want.to >= 0) tapCell(want.to);
                if (want.makes >= 0) {
                    EXPECT_TRUE(until([&] { return litGemOf(want.makes) >= 0; }, 60)) << "no gem of type " << want.makes << " made";
                }
                if (armed >= 0) {
                    EXPECT_TRUE(until([&] { return !board()->gems[armed] || board()->gems[armed]->getType() != want.setsOff; }, 60)) << "not set off";
                }
            } else {
                ASSERT_NE(GameHelpMaskTips::s_instance, nullptr);
                frames(60);
                tap(eng::ui::seekWidgetByName(GameHelpMaskTips::s_instance->getRootWidget(), "BTN_OK"));
            }
            ASSERT_TRUE(until([&] { return !board()->guideActive || BoardProbe::guideIndexOf(*board()) != int(k); }, 600)) << "the step ends";
        }
        scene = nullptr;
        goTo<HScene>(M_SCENE_MENU);
    }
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

// A board with a stone and a cage, both new to the player: one introduction each, the stone's
// first, each saved as it opens; the level then plays. Entered again, and after the saved
// state is read back as at the next start, it opens none.
TEST_F(GuideTest, EachNewMechanicIsIntroducedOnceAndNeverAgain) {
    lv::LevelRecord rec = boardtest::fillerLevel(5);
    rec.blocks[40] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 1);
    rec.blocks[50] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_CAGE, 1);
    rec.goals[WIN_SCORE] = 5000;
    rec.limits = {0, 20};
    G::g_intro_seen = 0;
    auto enter = [&] {
        scene = nullptr;
        goTo<HScene>(M_SCENE_MENU);
        G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 30);
        scene = goTo<GameScene>(M_SCENE_GAME);
    };
    auto closeIntro = [&] {  // the next one may open in the frame this one goes
        frames(60);
        const int kind = GameIntro::s_instance->getKind();
        tap(eng::ui::seekWidgetByName(GameIntro::s_instance->getRootWidget(), "btn_close"));
        return until([kind] { return !GameIntro::s_instance || GameIntro::s_instance->getKind() != kind; }, 120);
    };
    enter();
    for (int kind : {INTRO_STONE, INTRO_CAGE}) {
        ASSERT_TRUE(until([] { return GameIntro::s_instance != nullptr; }, 900)) << kind;
        EXPECT_EQ(GameIntro::s_instance->getKind(), kind);
        EXPECT_TRUE(G::g_intro_seen & (1 << kind));
        EXPECT_EQ(eng::Settings::S().getStringForKey("intro_seen"), SaveData(std::to_string(G::g_intro_seen)));
        ASSERT_TRUE(closeIntro()) << kind;
    }
    EXPECT_FALSE(until([] { return GameIntro::s_instance != nullptr; }, 300));
    EXPECT_TRUE(BoardProbe::introShownOf(*board()));
    EXPECT_EQ(board()->gameState, GAME_PLAYING);

    enter();
    EXPECT_FALSE(until([] { return GameIntro::s_instance != nullptr; }, 900)) << "the level again";
    G::G_resetPlayerState();
    G::G_loadConfig();
    HPersistence::S().LoadGameData();
    EXPECT_EQ(G::g_intro_seen, (1 << INTRO_STONE) | (1 << INTRO_CAGE));
    enter();
    EXPECT_FALSE(until([] { return GameIntro::s_instance != nullptr; }, 900)) << "after the next start";
    // Another mechanic still gets its own.
    rec.blocks[60] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_ICE, 1);
    enter();
    ASSERT_TRUE(until([] { return GameIntro::s_instance != nullptr; }, 900));
    EXPECT_EQ(GameIntro::s_instance->getKind(), INTRO_ICE);
    ASSERT_TRUE(closeIntro());
}

}  // namespace
