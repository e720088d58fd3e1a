// The level end windows: the win window's stars and the records it writes as it opens, the
// cloud rule of "next", buying the next stage after a loss, the pause window's buttons, and
// the continue offer (its price, its countdown, standing still while a coin offer is open).
#include "windows/LevelEndWindows.h"
#include "windows/QuickBuy.h"

#include <gtest/gtest.h>

#include "framework/game_fixture.h"
#include "level/LevelGlobals.h"
#include "scenes/MenuScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "windows/WindowKit.h"

namespace {

// Receiver for the windows' callbacks: each one appends its word, so a test can compare which
// callbacks ran, in what order and how often. Tests that loop over cases clear the log at the
// start of each pass.
class Calls {
public:
    void home() { log.push_back("home"); }
    void retry() { log.push_back("retry"); }
    void next() { log.push_back("next"); }
    void close() { log.push_back("close"); }
    void cont() { log.push_back("continue"); }
    std::vector<std::string> log;
};

class LevelEndTest : public gametest::GameFixture {
protected:
    MenuScene* menu = nullptr;
    Calls calls;
    void SetUp() override {
        GameFixture::SetUp();
        HPersistence::S().LoadGameData();
        menu = goTo<MenuScene>(M_SCENE_MENU);
        ASSERT_NE(menu, nullptr);
    }
    eng::ui::UILayer* layer() const { return menu->getWindowLayer(); }
    // A template because it serves both GameWin and GameLose, which each have home, retry and next
    // to bind.
    template <class W>
    void bindResult(W* w) {
        w->home.bind(&calls, &Calls::home);
        w->retry.bind(&calls, &Calls::retry);
        w->next.bind(&calls, &Calls::next);
    }
    // The stage and the three-star score are globals that must be set before show, because the
    // window works out its stars and writes its records while it opens. The callbacks are bound
    // after that, so nothing the opening does can appear in the log.
    GameWin* win(int stage, int score, int threeStars = 3000) {
        G::g_game_stage = stage;
        G::g_game_star_score = threeStars;
        GameWin* w = GameWin::show(layer(), new int(score));
        bindResult(w);
        return w;
    }
    static eng::ui::Widget* widget(HCCWindow* w, const char* name) {
        return eng::ui::seekWidgetByName(w->getRootWidget(), name);
    }
};

TEST_F(LevelEndTest, StarsComeFromTheThreeStarScoreAlone) {
    // Each threshold is tested on both sides. With a three-star score of 3000, two stars start at
    // 2000, and a score of 0 still earns one star.
    const struct {
        int score, stars;
    } cases[] = {{3000, 3}, {5000, 3}, {2999, 2}, {2000, 2}, {1999, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(GameWin::starsFor(c.score, 3000), c.stars) << c.score;
    EXPECT_EQ(GameWin::starsFor(1000, 1001), 2) << "2T/3 in whole numbers: 667";
    EXPECT_EQ(GameWin::starsFor(666, 1001), 1);
}

// Stages count from 0 in the game's data and from 1 in the logged event, so stage 5 is reported as
// level6. The coins go from 10 to 110.
TEST_F(LevelEndTest, TheWinWindowWritesItsRecordsAsItOpens) {
    G::G_setCoins(10);
    G::g_stageInfos[5]->stars = 2;
    win(5, 3000);
    EXPECT_TRUE(G::g_stageInfos[5]->isPlay);
    EXPECT_EQ(G::g_stageInfos[5]->stars, 3);
    EXPECT_TRUE(G::g_stageInfos[6]->isOpen) << "the next stage";
    EXPECT_EQ(G::G_getCoins(), 110) << "three stars pay 100 coins";
    EXPECT_TRUE(logged("umeng_finishLevel level6"));
    // Stored at once: a fresh load sees them.
    G::g_stageInfos[5]->stars = 0;
    // The values in memory are spoiled first, so the checks after the load can pass only if the
    // file held the right ones.
    G::g_stageInfos[6]->isOpen = false;
    HPersistence::S().LoadGameData();
    EXPECT_EQ(G::g_stageInfos[5]->stars, 3);
    EXPECT_TRUE(G::g_stageInfos[6]->isOpen);
    EXPECT_EQ(G::G_getCoins(), 110);
}

// A kill between two writes once kept a win's stars without its coins, or opened the next
// stage without taking the coins that bought it: each end of a level is one write.
TEST_F(LevelEndTest, EachEndOfALevelIsStoredInOneWrite) {
    const unsigned long long before = eng::Settings::S().flushCount();
    win(5, 3000);
    EXPECT_EQ(eng::Settings::S().flushCount() - before, 1u) << "stars, next stage and coins together";
    // The frames let the window finish opening before it is closed, and the next ones let it
    // finish closing before the lose window is shown.
    frames(40);
    HWindowsManager::S().closeAllWindows();
    frames(40);

    G::g_game_stage = 7;
    G::G_setCoins(1500);
    GameLose* lose = GameLose::show(layer(), nullptr);
    bindResult(lose);
    // Counted after the lose window is open, so a write made by its opening would not be mixed
    // into the purchase's single write. The purchase takes 1000 of the 1500 coins, which leaves
    // the 500 checked after the load.
    const unsigned long long beforeBuy = eng::Settings::S().flushCount();
    lose->onBuyNext();
    EXPECT_EQ(eng::Settings::S().flushCount() - beforeBuy, 1u) << "the stage bought with its price";
    G::g_stageInfos[8]->isOpen = false;
    HPersistence::S().LoadGameData();
    EXPECT_TRUE(G::g_stageInfos[8]->isOpen);
    EXPECT_EQ(G::G_getCoins(), 500);
}

// A score of 100 against 3000 earns one star. The coins follow this result (40 for one star),
// while the stored stars keep the better 3.
TEST_F(LevelEndTest, AWorseResultKeepsTheBestStarsAndPaysForItsOwn) {
    G::G_setCoins(0);
    G::g_stageInfos[5]->stars = 3;
    GameWin* w = win(5, 100);
    EXPECT_EQ(w->getStars(), 1);
    EXPECT_EQ(G::g_stageInfos[5]->stars, 3);
    EXPECT_EQ(G::G_getCoins(), 40);
}

// Stage 199 is the last index of 200 stages. The size check would catch a win that added an entry
// for stage 200.
TEST_F(LevelEndTest, TheLastStageUnlocksNothingAndHidesNext) {
    win(199, 3000);
    frames(10);
    EXPECT_FALSE(widget(GameWin::s_instance, "btn_next")->isVisible());
    EXPECT_EQ(G::g_stageInfos.size(), 200u);
}

TEST_F(LevelEndTest, NextGoesHomeWhenTheNextStageLiesUnderAClosedCloud) {
    // Stage 10 leads to 11, which is reachable with cloud 0 closed; stage 11 leads to 12, which
    // needs that cloud open. The closed cloud changes where "next" goes, not whether the stage is
    // unlocked.
    const struct {
        int stage;
        bool cloud0;
        const char* call;
    } cases[] = {{10, false, "next"}, {11, false, "home"}, {11, true, "next"}};
    for (const auto& c : cases) {
        G::g_cloud_isOpened[0] = c.cloud0;
        calls.log.clear();
        GameWin* w = win(c.stage, 3000);
        EXPECT_TRUE(G::g_stageInfos[size_t(c.stage) + 1]->isOpen) << "opened either way";
        w->onNext();
        EXPECT_EQ(calls.log, std::vector<std::string>{c.call}) << c.stage;
        frames(40);
        // The window may already have closed itself after onNext, so it is closed here only if it
        // is still up.
        if (GameWin::s_instance) GameWin::s_instance->closeWindow();
        frames(40);
    }
}

TEST_F(LevelEndTest, BuyingTheNextStageCostsExactlyAThousandCoins) {
    const struct {
        int coins;
        int coinsAfter;
        bool opened;
        std::vector<std::string> log;
    } cases[] = {{1000, 0, true, {"next"}}, {999, 999, false, {}}};
    for (const auto& c : cases) {
        G::g_game_stage = 7;
        // Closed again on each pass, because the 1000-coin case before has opened it and the
        // 999-coin case must find it shut.
        G::g_stageInfos[8]->isOpen = false;
        G::G_setCoins(c.coins);
        calls.log.clear();
        GameLose* w = GameLose::show(layer(), nullptr);
        bindResult(w);
        w->onBuyNext();
        EXPECT_EQ(QuickBuy_Coin::s_instance != nullptr, !c.opened) << c.coins << ": the coin offer when short";
        EXPECT_EQ(G::G_getCoins(), c.coinsAfter) << c.coins;
        EXPECT_EQ(G::g_stageInfos[8]->isOpen, c.opened) << c.coins;
        EXPECT_EQ(calls.log, c.log) << c.coins;
        frames(40);
        // Closes the coin offer of the short case along with the lose window, so the next pass
        // starts with neither.
        HWindowsManager::S().closeAllWindows();
        frames(40);
    }
}

TEST_F(LevelEndTest, TheLoseWindowSaysWhy) {
    // A stage without a score goal shows reason_1 and one with a goal shows reason_2, never both.
    for (int scoreGoal : {0, 5000}) {
        G::g_game_win_conditions[WIN_SCORE] = scoreGoal;
        GameLose* w = GameLose::show(layer(), nullptr);
        EXPECT_EQ(widget(w, "reason_2")->isVisible(), scoreGoal > 0);
        EXPECT_EQ(widget(w, "reason_1")->isVisible(), scoreGoal == 0);
        w->closeWindow();
        frames(40);
    }
    G::g_game_win_conditions[WIN_SCORE] = 0;
}

TEST_F(LevelEndTest, ThePauseButtonsResumeRestartOrLeave) {
    // Home is the one button that leaves the window up after its callback; continue closes it
    // without calling either bound callback.
    const struct {
        const char* button;
        std::vector<std::string> log;
        bool closes;
    } cases[] = {{"btn_continue", {}, true}, {"btn_restart", {"restart"}, true}, {"btn_home", {"home"}, false}};
    for (const auto& c : cases) {
        calls.log.clear();
        GamePause* w = GamePause::show(layer(), nullptr);
        w->home.bind(&calls, &Calls::home);
        // Restart is bound to the shared retry recorder, so it logs "retry"; the table's "restart"
        // is translated to that before the comparison.
        w->restart.bind(&calls, &Calls::retry);
        frames(70);
        // Drops the sounds recorded while the window opened, so the count below covers the tap
        // alone.
        eng::Audio::S().clearRecordedCalls();
        tap(widget(w, c.button));
        EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 1u) << c.button;
        std::vector<std::string> want = c.log;
        for (auto& s : want) s = s == "restart" ? "retry" : s;
        EXPECT_EQ(calls.log, want) << c.button;
        frames(40);
        EXPECT_EQ(GamePause::s_instance == nullptr, c.closes) << c.button;
        if (GamePause::s_instance) GamePause::s_instance->closeWindow();
        frames(40);
    }
}

class EndBuyTest : public LevelEndTest {
protected:
    // Sets exactly one of the two limits, 60 for time or 20 for steps, since the window picks its
    // texts and icon by the kind of limit. Both are set before show.
    GameEndBuy* offer(bool timeLevel = false) {
        G::g_game_lose_conditions[LOSE_TIME] = timeLevel ? 60 : 0;
        G::g_game_lose_conditions[LOSE_STEPS] = timeLevel ? 0 : 20;
        GameEndBuy* w = GameEndBuy::show(layer(), nullptr);
        w->setCloseCallback(&calls, &Calls::close);
        w->setContinueCallback(&calls, &Calls::cont);
        return w;
    }
    // The widget is looked up as "titile", so that spelling must stay as it is for the lookup to
    // find it.
    static std::string title(GameEndBuy* w) {
        return dynamic_cast<eng::ui::Label*>(widget(w, "titile"))->getString();
    }
};

TEST_F(EndBuyTest, ExactlyFifteenHundredCoinsBuyTheContinueAndLeaveNone) {
    G::G_setCoins(1500);
    GameEndBuy* w = offer();
    w->onContinue();
    EXPECT_EQ(G::G_getCoins(), 0);
    EXPECT_EQ(calls.log, std::vector<std::string>{"continue"});
    HPersistence::S().LoadGameData();
    EXPECT_EQ(G::G_getCoins(), 0) << "saved at once";
}

TEST_F(EndBuyTest, TooFewCoinsOpenTheCoinOfferAndChargeNothing) {
    // One coin below the price of 1500: together with the test above this fixes the limit from
    // both sides.
    G::G_setCoins(1499);
    GameEndBuy* w = offer();
    w->onContinue();
    EXPECT_EQ(G::G_getCoins(), 1499);
    EXPECT_TRUE(calls.log.empty());
    EXPECT_NE(GameEndBuy::s_instance, nullptr) << "the offer stays";
}

// Sixty frames are one second, so the title goes from 10 to 9 after the first wait. The second
// wait covers the remaining nine seconds with two frames to spare for rounding, and the close
// callback must have run exactly once by then.
TEST_F(EndBuyTest, TheCountdownResolvesTheLevelAsLostAtZero) {
    GameEndBuy* w = offer();
    EXPECT_NE(title(w).find("10"), std::string::npos) << title(w);
    frames(60);
    EXPECT_NE(title(w).find("9"), std::string::npos) << title(w);
    EXPECT_TRUE(calls.log.empty());
    frames(9 * 60 + 2);
    EXPECT_EQ(calls.log, std::vector<std::string>{"close"});
    frames(40);
    EXPECT_EQ(GameEndBuy::s_instance, nullptr);
}

TEST_F(EndBuyTest, TheCountdownStandsStillWhileACoinOfferIsOpen) {
    GameEndBuy* w = offer();
    frames(30);
    const float before = w->secondsLeft();
    QuickBuy_Coin* coins = QuickBuy_Coin::show(layer(), nullptr);
    // Twenty seconds is twice the whole countdown, so a clock that kept running would have ended
    // the offer and logged "close".
    frames(20 * 60);
    EXPECT_EQ(w->secondsLeft(), before);
    EXPECT_TRUE(calls.log.empty());
    HWindowsManager::S().closeWindow(coins);
    // With the coin offer closed, the clock must go on from where it stood, so the seconds left
    // fall again.
    frames(30);
    EXPECT_LT(w->secondsLeft(), before);
}

TEST_F(EndBuyTest, TheTextsFollowTheLimitKind) {
    GameEndBuy* steps = offer(false);
    EXPECT_EQ(dynamic_cast<eng::ui::Label*>(widget(steps, "des"))->getString(), wk::normalTip("game_end_tool_step"));
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(widget(steps, "icon"))->getTextureFile(), "tools/icon_1.png");
    // The step offer is closed and given time to go before the time offer opens, so the second
    // lookup reads a newly built window.
    steps->onCloseClicked();
    frames(40);
    GameEndBuy* time = offer(true);
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(widget(time, "icon"))->getTextureFile(), "tools/icon_0.png");
}

}  // namespace
