// The pre-level window: boost slots (limits, inventory before coins, the bill, grey slots),
// the unlock introduction, the start and close buttons.
#include "windows/GameStartShow.h"

#include <gtest/gtest.h>

#include "framework/game_fixture.h"
#include "level/LevelGlobals.h"
#include "scenes/MenuScene.h"
#include "windows/GameHelpMaskTips.h"

namespace {

// Runs each test inside a real menu scene, whose window layer holds the window under test. The
// started counter shows how often the window called back to start the level.
class GameStartShowTest : public gametest::GameFixture {
protected:
    MenuScene* menu = nullptr;
    int started = 0;
    void onStart() { ++started; }

    void SetUp() override {
        GameFixture::SetUp();
        HPersistence::S().LoadGameData();
        menu = goTo<MenuScene>(M_SCENE_MENU);
        ASSERT_NE(menu, nullptr);
    }
    // Opens the window for `stage` with a step limit (or a time limit).
    GameStartShow* open(int stage, bool timeLimit = false, bool seenBoosts = true) {
        G::g_game_stage = stage;
        // Exactly one limit is above zero, and a zero means that the level lacks that limit. This
        // decides which of the first two slots is usable.
        G::g_game_lose_conditions[LOSE_TIME] = timeLimit ? 60 : 0;
        G::g_game_lose_conditions[LOSE_STEPS] = timeLimit ? 0 : 20;
        // Tools 1, 0 and 5 stand behind slots 0, 1 and 2. Marking them as seen keeps the unlock
        // introduction from appearing in tests about other things.
        for (int t : {0, 1, 5}) G::g_toolinfos[size_t(t)]->isNewShowed = seenBoosts;
        GameStartShow* w = GameStartShow::show(menu->getWindowLayer(), nullptr);
        w->setStartCallback(this, &GameStartShowTest::onStart);
        frames(90);  // the drop and the pop-ins
        return w;
    }
    // The arguments follow the slot order, not the tool numbers: slot 0 is extra steps (tool 1),
    // slot 1 extra time (tool 0) and slot 2 score (tool 5).
    static void own(int extraSteps, int extraTime, int score) {
        G::G_setToolCount(1, extraSteps);
        G::G_setToolCount(0, extraTime);
        G::G_setToolCount(5, score);
    }
};

TEST_F(GameStartShowTest, SlotsTakeAtMostOneOneAndTwoUnits) {
    // Five of each are owned and there are no coins, so only the limit per slot can stop the
    // clicks.
    own(5, 5, 5);
    G::G_setCoins(0);
    GameStartShow* w = open(10);
    for (int i = 0; i < 4; ++i)
        for (int slot = 0; slot < 3; ++slot) w->onToolClick(slot);
    EXPECT_EQ(G::g_game_buff[0], 1);
    EXPECT_EQ(G::g_game_buff[1], 1) << "taken even though a step level gives it no use: the icon is grey";
    EXPECT_EQ(G::g_game_buff[2], 2);
}

TEST_F(GameStartShowTest, TheInventoryIsUsedBeforeCoinsAndTheBillIsTakenOnStart) {
    // A score unit costs 800. With one owned and two clicks, one unit is billed and 800 coins
    // become 0. With 799 coins the click adds nothing, yet the level still starts with the coins
    // untouched.
    const struct {
        const char* name;
        int ownedScore, coins, clicks;
        int bill, coinsAfter, inventoryAfter;
    } cases[] = {
        {"two owned, both free", 2, 0, 2, 0, 0, 0},
        {"one owned, one bought", 1, 800, 2, 800, 0, 0},
        {"three owned, one kept", 3, 0, 2, 0, 0, 1},
        {"none owned, coins short", 0, 799, 1, 0, 799, 0},
    };
    for (const auto& c : cases) {
        own(0, 0, c.ownedScore);
        G::G_setCoins(c.coins);
        // All cases share one fixture, so the counter starts again for each window.
        started = 0;
        GameStartShow* w = open(10);
        for (int i = 0; i < c.clicks; ++i) w->onToolClick(2);
        EXPECT_EQ(w->bill(), c.bill) << c.name;
        w->onStartGame();
        EXPECT_EQ(started, 1) << c.name;
        EXPECT_EQ(G::G_getCoins(), c.coinsAfter) << c.name;
        EXPECT_EQ(G::G_getToolCount(5), c.inventoryAfter) << c.name;
        w->closeWindow();
        // Lets the closing finish before the next case opens its own window.
        frames(40);
    }
}

TEST_F(GameStartShowTest, ThePriceCountsOnlyUnitsBeyondTheInventory) {
    own(0, 0, 1);
    // Enough coins for every choice below, so a refusal can only come from the slot's limit.
    G::G_setCoins(5000);
    GameStartShow* w = open(10);
    EXPECT_EQ(w->priceWithOneMore(2), 0) << "the owned unit";
    w->onToolClick(2);
    // Two score units with one owned leave one to pay for.
    EXPECT_EQ(w->priceWithOneMore(2), 800);
    // The selected score unit is owned and adds nothing, so the 1000 is for the extra steps alone.
    EXPECT_EQ(w->priceWithOneMore(0), 1000) << "extra steps, none owned";
    w->onToolClick(0);
    // One step unit at 1000 plus one unowned score unit at 800.
    EXPECT_EQ(w->priceWithOneMore(2), 1800) << "the whole selection with one more unit";
    w->onToolClick(2);
    // Here -1 means that no further unit can be taken, unlike 0, which is the price of an owned
    // one.
    EXPECT_EQ(w->priceWithOneMore(2), -1) << "two score units at most";
    EXPECT_EQ(w->bill(), 1800);
}

TEST_F(GameStartShowTest, ALimitTheLevelLacksMakesItsSlotGreyAndUntouchable) {
    // Runs both ways round, since the step slot and the time slot swap roles with the kind of
    // level.
    for (bool timeLevel : {false, true}) {
        GameStartShow* w = open(10, timeLevel);
        eng::ui::Widget* steps = w->slotIcon(0);
        eng::ui::Widget* time = w->slotIcon(1);
        eng::ui::Widget* grey = timeLevel ? steps : time;
        eng::ui::Widget* usable = timeLevel ? time : steps;
        EXPECT_EQ(grey->getColor(), eng::Color3B(128, 128, 128)) << timeLevel;
        EXPECT_FALSE(grey->isTouchEnabled()) << timeLevel;
        EXPECT_TRUE(usable->isTouchEnabled()) << timeLevel;
        w->closeWindow();
        frames(40);
    }
}

TEST_F(GameStartShowTest, LockedSlotsShowTheirLockUntilTheirStage) {
    // The seen flags are off, as for a player who has just reached this stage.
    GameStartShow* w = open(4, false, /*seenBoosts=*/false);
    EXPECT_TRUE(w->isSlotUnlocked(0)) << "extra steps open at stage index 4";
    EXPECT_FALSE(w->isSlotUnlocked(1));
    EXPECT_FALSE(w->slotIcon(1)->isVisible());
    EXPECT_FALSE(w->slotIcon(2)->isTouchEnabled());
}

TEST_F(GameStartShowTest, ANewSlotIsIntroducedOnceWithItsTwoBubbles) {
    own(0, 0, 0);
    GameStartShow* w = open(4, false, /*seenBoosts=*/false);
    // The flag is already set while the bubbles are still to come, so it does not depend on the
    // player finishing the introduction.
    EXPECT_TRUE(G::g_toolinfos[1]->isNewShowed) << "remembered at once";
    ASSERT_NE(GameHelpMaskTips::s_instance, nullptr) << "the bubble over the slot, after the unlock animation";
    EXPECT_EQ(GameHelpMaskTips::s_instance->getTips(), 35);
    EXPECT_NE(w->helpMask(), nullptr);
    // Calls the close handler directly instead of tapping; the frames after it give the second
    // bubble time to appear.
    GameHelpMaskTips::s_instance->onHelpMaskClosed();
    frames(40);
    ASSERT_NE(GameHelpMaskTips::s_instance, nullptr);
    EXPECT_EQ(GameHelpMaskTips::s_instance->getTips(), 36) << "then the bubble over the start button";
    w->onToolClick(0);  // tapping the slot removes the mask
    EXPECT_EQ(w->helpMask(), nullptr);
    // The mask goes at once, but the bubble is checked only after these frames.
    frames(40);
    EXPECT_EQ(GameHelpMaskTips::s_instance, nullptr);
    w->closeWindow();
    frames(40);
    open(4, false, /*seenBoosts=*/true);
    EXPECT_EQ(GameHelpMaskTips::s_instance, nullptr) << "the introduction is shown once";
}

TEST_F(GameStartShowTest, CloseWithoutACallbackClosesTheWindow) {
    // The window was opened with a null second argument and given only a start callback, so the
    // close button has to close it by itself.
    GameStartShow* w = open(0);
    // Drops the sounds recorded while the window opened, so that the tap's click is the only one
    // left to compare.
    eng::Audio::S().clearRecordedCalls();
    tap(eng::ui::seekWidgetByName(w->getRootWidget(), "btn_close"));
    EXPECT_EQ(audioCalls(), std::vector<std::string>{"playEffect normal_click.ogg"});
    frames(40);
    EXPECT_EQ(GameStartShow::s_instance, nullptr);
    EXPECT_EQ(started, 0);
}

}  // namespace
