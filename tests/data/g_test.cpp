// Player-state rules of G: paying for tools, rewards, counting stages and stars.
#include "data/G.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

#include "level/LevelGlobals.h"

namespace {

// Checks the rules G applies to the player's coins, tool uses, rewards and stage totals, all of
// which live in globals. Coins and uses are stored with a bias added, so a stored COIN_BIAS or
// TOOL_BIAS means none held; the getters and setters work without it, and the tests look at both
// forms. SetUp gives each tool its price and no uses and picks stage index 10, where tools have to
// be paid for. TearDown empties the lists before it drains the autorelease pool, so that the
// pool's hold on the records ends as well.
class GTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        G::g_toolinfos.clear();
        for (int i = 0; i < G::TOOL_COUNT; ++i) {
            ToolInfo* t = ToolInfo::create();
            t->price = G::TOOL_PRICES[i];
            t->count = G::TOOL_BIAS;  // no use left
            G::g_toolinfos.emplace_back(t);
        }
        G::g_mCoin = G::COIN_BIAS;
        G::g_game_stage = 10;
    }
    void TearDown() override {
        G::g_toolinfos.clear();
        G::g_stageInfos.clear();
        G::g_game_stage = 0;
        eng::AutoreleasePool::S().drain();
        eng::setLogToStderr(true);
    }
};

TEST_F(GTest, CostToolIsFreeInTheFirstFourStages) {
    G::G_setToolCount(2, 1);
    // Index 3 is the last free stage; from index 4 on the same call takes a use.
    G::g_game_stage = 3;
    EXPECT_TRUE(G::G_costTool(2));
    EXPECT_TRUE(G::G_costTool(4));  // neither a use nor coins, still free
    EXPECT_EQ(G::G_getToolCount(2), 1);
    EXPECT_EQ(G::G_getCoins(), 0);
    G::g_game_stage = 4;
    EXPECT_TRUE(G::G_costTool(2));
    EXPECT_EQ(G::G_getToolCount(2), 0);
}

TEST_F(GTest, CostToolSpendsAHeldUseBeforeCoins) {
    G::G_setCoins(5000);
    G::G_setToolCount(0, 2);
    EXPECT_TRUE(G::G_costTool(0));
    EXPECT_TRUE(G::G_costTool(0));
    EXPECT_EQ(G::G_getToolCount(0), 0);
    EXPECT_EQ(G::G_getCoins(), 5000);
    // With both uses gone, the third call takes the price of 1000 from the coins and leaves the
    // count at the bias, not below it.
    EXPECT_TRUE(G::G_costTool(0));
    EXPECT_EQ(G::G_getCoins(), 4000);
    EXPECT_EQ(G::g_toolinfos[0]->count, G::TOOL_BIAS);
}

TEST_F(GTest, CostToolChargesExactlyThePriceOrNothing) {
    // One coin short of the price of 1800: the call fails and leaves coins and uses as they were.
    G::G_setCoins(1799);
    EXPECT_FALSE(G::G_costTool(4));
    EXPECT_EQ(G::G_getCoins(), 1799);
    EXPECT_EQ(G::g_toolinfos[4]->count, G::TOOL_BIAS);
    G::G_setCoins(1800);
    EXPECT_TRUE(G::G_costTool(4));
    EXPECT_EQ(G::g_mCoin, G::COIN_BIAS);  // 0 coins held as the bias
    EXPECT_EQ(G::G_getCoins(), 0);
}

TEST_F(GTest, RewardsGrantCoinsAndToolUsesOnly) {
    G::G_getReward(G::REWARD_COIN, 300);
    // Reward types are not tool indices: type 3 adds to tool 1.
    G::G_getReward(3, 2);
    G::G_getReward(G::REWARD_TOOL_5, 1);
    G::G_getReward(1, 50);  // not a reward type
    G::G_getReward(8, 50);
    EXPECT_EQ(G::G_getCoins(), 300);
    EXPECT_EQ(G::G_getToolCount(1), 2);
    EXPECT_EQ(G::G_getToolCount(5), 1);
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(G::G_getToolCount(i), 0);

    G::g_mCoin = INT32_MAX;  // a hand-edited save at the limit stays there
    // The sum stops at the limit; a plain addition would overflow the signed value.
    G::G_getReward(G::REWARD_COIN, 500);
    EXPECT_EQ(G::g_mCoin, INT32_MAX);
}

TEST_F(GTest, CurrentStageAndTotalStarsCountTheStageArray) {
    // With no stages loaded both totals are 0, not an error.
    EXPECT_EQ(G::G_getCurrentStage(), 0);
    EXPECT_EQ(G::G_getTotalStar(), 0);
    for (int i = 0; i < G::STAGE_COUNT; ++i) {
        StageInfo* s = StageInfo::create();
        s->isOpen = i < 5;
        s->stars = i < 4 ? 3 : 0;
        G::g_stageInfos.emplace_back(s);
    }
    // Five stages are open, and four of them have 3 stars each, which makes 12.
    EXPECT_EQ(G::G_getCurrentStage(), 5);
    EXPECT_EQ(G::G_getTotalStar(), 12);
    EXPECT_GT(G::G_getCurrentTime(), 1600000000);
}

TEST(Records, RewardInfoIsCreatedAutoreleased) {
    // Objects left in the pool by earlier tests must go first, or their release would spoil the
    // count taken next.
    eng::AutoreleasePool::S().drain();
    int64_t before = eng::Ref::liveCount();
    {
        eng::RefPtr<RewardInfo> kept(new RewardInfo(G::REWARD_TOOL_1, 3));
        // Nobody keeps this one, so the pool is its only owner and the next drain destroys it; the
        // kept one survives with a count of 1.
        RewardInfo::create(0, 100);
        EXPECT_EQ(kept->type, 3);
        EXPECT_EQ(kept->count, 3);
        eng::AutoreleasePool::S().drain();
        EXPECT_EQ(kept->getReferenceCount(), 1u);
    }
    eng::AutoreleasePool::S().drain();
    EXPECT_EQ(eng::Ref::liveCount(), before);
}

}  // namespace
