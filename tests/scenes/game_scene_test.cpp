// The game scene over the real scene manager and touch path: the board's life, the pause
// synchronisation with the window stack, touch and back-key routing, where the player goes next.
#include <vector>

#include "board/BoardFixture.h"
#include "engine/Plist.h"
#include "engine/SpriteFrame.h"
#include "framework/HCCWindow.h"
#include "framework/game_fixture.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "engine/ui/Text.h"
#include "windows/GameStartShow.h"
#include "windows/HoleModeResult.h"
#include "windows/HoleModeShow.h"
#include "windows/LevelStartWindows.h"
#include "windows/LevelEndWindows.h"

namespace {

// A window without a layout: it only stands on the window stack.
class StackWindow : public HCCWindow {
public:
    friend class HCCWindow;
    static inline StackWindow* s_instance = nullptr;
    // The null argument stands where a layout would be named, so the window draws nothing and
    // affects the scene only by being open.
    static StackWindow* show(eng::ui::UILayer* layer) { return create<StackWindow>(layer, nullptr); }
    using HCCWindow::show;
};

// The target of every scene hook (null when unbound). A hook added to SceneHooks and not here
// fails to compile.
std::vector<const void*> hookTargets(const SceneHooks& h) {
    // The size check works because the struct is expected to hold nothing but bound calls, and it
    // counts on a call with arguments, such as `holeResult`, being as large as one without. The 11
    // has to match the number of targets listed below; a new hook needs both changed together.
    static_assert(sizeof(SceneHooks) == 11 * sizeof(eng::BoundCall<void()>), "a scene hook is missing here");
    return {h.win.target(),     h.lose.target(),    h.holeResult.target(), h.endBuy.target(),
            h.startWindow.target(), h.ready.target(), h.preHelp.target(),  h.intro.target(),
            h.tips.target(),    h.closeTips.target(), h.pause.target()};
}

// Each test enters a real scene through `enter` or `goTo`, lets the board come to rest with
// `settle`, and then acts through taps, the back key or a hook. Checks read the board's own state
// and the static window instances.
class GameSceneTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        G::g_has_first_saved = true;
    }

    // A step level whose only move is swapping cells 39 and 48 (three of colour 5 in row 4).
    static lv::LevelRecord plantedLevel(int timeLimit = 0, int stepLimit = 20) {
        lv::LevelRecord rec = boardtest::fillerLevel(5);
        for (int c : {37, 38, 48}) rec.gems[c] = 5;
        // A goal this large keeps the level from being won by the one move a test makes.
        rec.goals[WIN_COLOR_1] = 1000;
        rec.limits = {timeLimit, stepLimit};
        return rec;
    }

    // The record goes into the game's globals first, because the scene takes its level from there
    // when it is entered. The returned pointer is borrowed from `scene`; it is null if the scene
    // did not come up, so tests assert on it before going on.
    GameScene* enter(const lv::LevelRecord& rec, int stage = 5) {
        G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, stage);
        scene = goTo<GameScene>(M_SCENE_GAME);
        if (board()) board()->skipLevelStart();  // play begins at once, as in the scenario runner
        return scene.get();
    }
    // Null before a scene is entered and again after it has been left, since the scene gives up
    // its board then.
    GameLogic* board() const { return scene ? scene->getLogic() : nullptr; }

    // Frames until the board waits for the player.
    bool settle(int maxFrames = 600) {
        // The state is tested before each frame, so a board already at rest costs no frames. At
        // rest means nothing left to fill, the state is playing and a hint exists; the limit turns
        // a board that never gets there into a failed assertion instead of an endless loop.
        for (int i = 0; i < maxFrames; ++i) {
            GameLogic* l = board();
            if (l && l->fillQueue.empty() && l->isInCustomTime() && l->gameState == GAME_PLAYING && l->hasHelp())
                return true;
            frame();
        }
        return false;
    }
    // Goes through the cell's position and a real touch instead of calling the board, so the
    // scene's routing is tested too. It needs a live board.
    void tapCell(int cell) { tapAt(board()->GetBlockPos(cell)); }

    // Holding a reference keeps the scene object valid after the scene manager has moved on, so a
    // test can still query a scene that was left.
    eng::RefPtr<GameScene> scene;
};

TEST_F(GameSceneTest, EnteringBuildsAndHooksTheBoardAndLeavingDeletesIt) {
    eng::TextureCache::S().setDecryptionKey(0, 0, 0, 0);
    ASSERT_NE(enter(plantedLevel()), nullptr);
    GameLogic* l = board();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(G::g_gamescene_type, M_SCENE_GAME);
    EXPECT_TRUE(logged("GameOnEnter"));
    EXPECT_EQ(countAudio("playMusic game_background.mp3 loop"), 1u);
    EXPECT_EQ(l->getScene(), scene.get());
    EXPECT_EQ(l->windowLayer, scene->getWindowLayer());
    for (const void* target : hookTargets(l->hooks)) EXPECT_EQ(target, static_cast<const void*>(scene.get()));
    // What the board asks of the game: the scene's sounds, window stack, store, coin offer and
    // analytics, shared with every gem and block.
    auto envHooks = [](const BoardEnv& e) {
        // Adds one for each hook that is bound, so 5 means all of them are and 0 means none. The
        // first is cast to int to make the sum a count.
        return int(bool(e.playEffect)) + bool(e.isAnyWindowOpen) + bool(e.saveToFile) + bool(e.openCoinOffer) +
               bool(e.reportEvent);
    };
    EXPECT_EQ(envHooks(l->env()), 5);
    // Compares addresses, not contents: a gem and a block must refer to the board's own
    // environment, so that unbinding it later reaches them as well.
    EXPECT_EQ(&l->gems[40]->env(), &l->env());
    EXPECT_EQ(&l->blocks[40]->env(), &l->env());
    // Without this reference the board would go with the scene, and the checks on its hooks and
    // environment after `ReturnHome` would have no object to read.
    const eng::RefPtr<GameLogic> kept = l;  // a board that outlives its scene
    EXPECT_TRUE(eng::Director::S().getTouchDispatcher()->hasDelegate(scene.get()));

    // The texture key is the asset set's.
    const eng::ValueVector parts = eng::readPlistDictionary("asset_set.plist")["texture_key"].asVector();
    // Guards the loop below, which indexes four entries.
    ASSERT_EQ(parts.size(), 4u);
    const eng::TextureKey key = eng::TextureCache::S().getDecryptionKey();
    // The parts are read as 64-bit values and then narrowed, because an unsigned 32-bit word may
    // not fit a signed 32-bit integer.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(key[i], static_cast<uint32_t>(parts[i].asInt64())) << i;

    scene->ReturnHome();
    // The scene change is carried out by the running frames, so the old scene's exit is checked
    // only after a few of them.
    frames(3);
    EXPECT_NE(running<HScene>(), scene.get());
    EXPECT_EQ(scene->getLogic(), nullptr);
    for (const void* target : hookTargets(kept->hooks)) EXPECT_EQ(target, nullptr) << "no hook calls the scene that left";
    EXPECT_EQ(envHooks(kept->env()), 0) << "nor does its environment";
    EXPECT_EQ(&kept->env(), &BoardEnv::defaults()) << "which does not live in the scene";
    EXPECT_EQ(&kept->gems[40]->env(), &BoardEnv::defaults());
    EXPECT_FALSE(eng::Director::S().getTouchDispatcher()->hasDelegate(scene.get()));
    EXPECT_EQ(eng::TextureCache::S().getTextureForKey(GameScene::kBackground), nullptr);
    for (const char* effect : {"bomb_0.ogg", "bomb_1.ogg", "bomb_2.ogg"})
        EXPECT_EQ(countAudio(std::string("unloadEffect ") + effect), 1u) << effect;
}

TEST_F(GameSceneTest, AnOpenWindowHoldsAPlayingLevelAndStopsItsClock) {
    // A time level, 60 seconds and no step limit, so that a stopped clock can be told from a
    // running one.
    ASSERT_NE(enter(plantedLevel(60, 0)), nullptr);
    ASSERT_TRUE(settle());
    StackWindow* w = StackWindow::show(scene->getWindowLayer());
    // The scene compares the window stack with the board's state as frames run, so opening or
    // closing a window shows in `gameState` only after a frame.
    frame();
    EXPECT_EQ(board()->gameState, GAME_PAUSED);
    const float clock = board()->timeLeft;
    frames(60);
    EXPECT_EQ(board()->gameState, GAME_PAUSED);
    EXPECT_FLOAT_EQ(board()->timeLeft, clock);
    EXPECT_FALSE(board()->hasHelp()) << "no hint while a window is open";
    tapCell(39);
    EXPECT_EQ(board()->selectedPos, -1) << "no input while paused";

    HWindowsManager::S().closeWindow(w);
    frame();
    EXPECT_EQ(board()->gameState, GAME_PLAYING);
    frames(60);
    EXPECT_LT(board()->timeLeft, clock);
    EXPECT_TRUE(board()->hasHelp());

    // A decided level is left alone.
    board()->gameState = GAME_LOST;
    StackWindow::show(scene->getWindowLayer());
    // Only a playing level may turn to paused; if a lost one did, closing the window would set it
    // playing again.
    frames(2);
    EXPECT_EQ(board()->gameState, GAME_LOST);
}

TEST_F(GameSceneTest, TouchesReachTheBoardAtCellCentres) {
    ASSERT_NE(enter(plantedLevel()), nullptr);
    ASSERT_TRUE(settle());
    tapCell(40);
    EXPECT_EQ(board()->selectedPos, 40);
    // Cell 40 is column 4 of row 4 and 48 is column 3 of row 5, so they touch only diagonally. The
    // next tap, on 39, is a straight neighbour of 48 and makes the planted line, which costs one
    // of the 20 steps.
    tapCell(48);
    EXPECT_EQ(board()->selectedPos, 48) << "not a neighbour: the new gem is selected";
    tapCell(39);
    EXPECT_EQ(board()->movesMade, 1);
    EXPECT_FLOAT_EQ(board()->stepsLeft, 19);
}

TEST_F(GameSceneTest, TheBackKeyAndTheBackButtonPauseOnlyABoardAtRest) {
    ASSERT_NE(enter(plantedLevel()), nullptr);
    ASSERT_TRUE(settle());
    auto closePause = [] {
        HWindowsManager::S().closeWindow(GamePause::s_instance);
        frame();
    };
    backKey();
    EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 1u);
    EXPECT_NE(GamePause::s_instance, nullptr);
    closePause();
    ASSERT_TRUE(settle()) << "the hint comes back once the window has gone";

    tapCell(39);
    tapCell(48);  // the gems are moving now
    // Follows the swap with no `settle` between, so the board is still busy for both the key and
    // the button.
    backKey();
    tap(eng::ui::seekWidgetByName(BoardProbe::hudRootOf(*board()), "btn_back"));
    EXPECT_EQ(GamePause::s_instance, nullptr) << "ignored while gems move";

    ASSERT_TRUE(settle());
    StackWindow* w = StackWindow::show(scene->getWindowLayer());
    backKey();
    EXPECT_EQ(GamePause::s_instance, nullptr) << "ignored while a window is open";
    HWindowsManager::S().closeWindow(w);
    frame();
    tap(eng::ui::seekWidgetByName(BoardProbe::hudRootOf(*board()), "btn_back"));
    EXPECT_NE(GamePause::s_instance, nullptr) << "the HUD's back button on a board at rest";
}

TEST_F(GameSceneTest, AHoleGameShowsItsResultWithTheBoardsTreasuresAndGoesHomeToTheTitleMenu) {
    // Loads the mode's own map instead of a planted record, because the HUD and the result depend
    // on the hole mode.
    G::G_loadGameMap(GAMEMODE_HOLE, G::kHoleStage);
    scene = goTo<GameScene>(M_SCENE_GAME);
    ASSERT_NE(board(), nullptr);
    ASSERT_NE(BoardProbe::holeClockBarOf(*board()), nullptr) << "the hole HUD";
    board()->holeTreasures[0] = 3;
    board()->holeTreasures[4] = 1;
    const int coins = G::G_getCoins();
    // Calls the hook as the board would at the end of a dig, with 650 coins and a depth of 40. The
    // treasure counts are not passed; the window shows those set on the board above.
    board()->hooks.holeResult(650, 40);
    ASSERT_NE(HoleModeResult::s_instance, nullptr);
    EXPECT_EQ(G::G_getCoins(), coins + 650);
    EXPECT_EQ(G::g_hole_total_depth, 40);
    auto num = [](int k) {
        auto* icon = eng::ui::seekWidgetByName(HoleModeResult::s_instance->getRootWidget(), "icon_" + std::to_string(k));
        return dynamic_cast<eng::ui::TextAtlas*>(eng::ui::seekWidgetByName(icon, "num"))->getString();
    };
    EXPECT_EQ(num(0), ":3");
    EXPECT_EQ(num(4), ":1");
    frames(120);
    std::vector<int> asked;
    // Records the scene id and returns null, so the test learns where the game wanted to go
    // without building that scene.
    HSceneManager::setSceneFactory([&asked](M_SCENE id) -> HScene* {
        asked.push_back(id);
        return nullptr;
    });
    tap(eng::ui::seekWidgetByName(HoleModeResult::s_instance->getRootWidget(), "btn_home"));
    EXPECT_EQ(asked, std::vector<int>{M_SCENE_MENU}) << "home is the title menu";
}

TEST_F(GameSceneTest, AHoleGameLostOnTheClockOffersTheContinueAndThenOpensItsResult) {
    G::G_loadGameMap(GAMEMODE_HOLE, G::kHoleStage);
    scene = goTo<GameScene>(M_SCENE_GAME);
    ASSERT_NE(board(), nullptr);
    // The first idle frame opens the treasure values instead of the stage banner.
    for (int i = 0; i < 600 && !HoleModeShow::s_instance; ++i) frame();
    ASSERT_NE(HoleModeShow::s_instance, nullptr);
    EXPECT_EQ(GameStart::s_instance, nullptr);
    HWindowsManager::S().closeAllWindows();
    board()->skipLevelStart();
    ASSERT_TRUE(settle());
    // A known balance lets the later checks follow each change exactly: the price of one continue
    // goes off, then the 250 dug is added.
    G::G_setCoins(2000);
    G::g_hole_total_depth = 7;
    board()->holeDepth = 3;
    board()->holeScore = 250;
    board()->timeLeft = 0.1f;
    for (int i = 0; i < 60 && !GameEndBuy::s_instance; ++i) frame();
    ASSERT_NE(GameEndBuy::s_instance, nullptr) << "the clock ran out";
    EXPECT_EQ(board()->gameState, GAME_LOST);
    frames(60);
    GameEndBuy::s_instance->onContinue();
    frames(60);
    EXPECT_EQ(GameEndBuy::s_instance, nullptr);
    EXPECT_EQ(board()->gameState, GAME_PLAYING) << "the dig goes on";
    // The bound lies under 20 because the clock has already run for some of the frames since the
    // purchase.
    EXPECT_GT(board()->timeLeft, 19.0f) << "with 20 s more";
    EXPECT_EQ(G::G_getCoins(), 2000 - GameEndBuy::kPrice);

    // Lost again, the offer comes again; refused, the result opens with the coins and the
    // distance dug, 20 a rise.
    board()->timeLeft = 0.1f;
    for (int i = 0; i < 120 && !GameEndBuy::s_instance; ++i) frame();
    ASSERT_NE(GameEndBuy::s_instance, nullptr);
    frames(60);
    GameEndBuy::s_instance->onCloseClicked();
    for (int i = 0; i < 60 && !HoleModeResult::s_instance; ++i) frame();
    ASSERT_NE(HoleModeResult::s_instance, nullptr);
    EXPECT_EQ(board()->gameState, GAME_RESULT);
    // Three rises at 20 each make 60, and added to the 7 already dug that gives the total of 67
    // below.
    EXPECT_EQ(HoleModeResult::s_instance->gameDepth(), 60);
    EXPECT_EQ(G::g_hole_total_depth, 67);
    EXPECT_EQ(G::G_getCoins(), 2000 - GameEndBuy::kPrice + 250);
}

// One row of the table: the mode and stage to start from, the scene method to call, and what must
// follow. An empty `asked` means no scene change, and then the start window must open instead.
struct NextCase {
    const char* name;
    int mode;
    int stage;
    void (GameScene::*op)();
    std::vector<int> asked;  // scene ids asked for
    int stageAfter;
};

class WhereNext : public GameSceneTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(WhereNext, GoesWhereTheModeAndStageSay) {
    const NextCase& tc = GetParam();
    ASSERT_NE(enter(plantedLevel(), tc.stage), nullptr);
    std::vector<int> asked;
    // Installed only after `enter`, which needs the real factory to build the game scene.
    HSceneManager::setSceneFactory([&asked](M_SCENE id) -> HScene* {
        asked.push_back(id);
        return nullptr;
    });
    // Set after entry, so each case runs on the same planted board and only the method under test
    // sees the mode.
    G::g_game_mode = tc.mode;
    (scene.get()->*tc.op)();
    EXPECT_EQ(asked, tc.asked);
    EXPECT_EQ(G::g_game_stage, tc.stageAfter);
    if (tc.asked.empty()) {
        EXPECT_NE(GameStartShow::s_instance, nullptr) << "the stage's start window";
    }
}

// Mode 0 rows are stages and mode 1 rows hole games. Stage 199 is the last, so `NextStage` there
// asks for the main scene and leaves the number alone, while from 5 it moves to 6 without a scene
// change. The names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhereNext,
    ::testing::Values(NextCase{"home_after_a_stage", 0, 5, &GameScene::ReturnHome, {M_SCENE_MAIN}, 5},
                      NextCase{"home_after_a_hole_game", 1, 5, &GameScene::ReturnHome, {M_SCENE_MENU}, 5},
                      NextCase{"next_after_the_last_stage", 0, 199, &GameScene::NextStage, {M_SCENE_MAIN}, 199},
                      NextCase{"next_loads_the_next_stage", 0, 5, &GameScene::NextStage, {}, 6},
                      NextCase{"retry_a_hole_game_at_once", 1, 5, &GameScene::Retry, {M_SCENE_GAME}, 5},
                      NextCase{"retry_a_stage_from_its_start_window", 0, 5, &GameScene::Retry, {}, 5},
                      NextCase{"reopen", 0, 5, &GameScene::ReOpenGame, {M_SCENE_GAME}, 5}),
    [](const ::testing::TestParamInfo<NextCase>& p) { return p.param.name; });

}  // namespace
