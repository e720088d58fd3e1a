// Goals, limits and the level state: when a step or time level is won or lost, and what
// clearing a gem of each kind leaves behind.
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "level/Random.h"
#include "support/LogCapture.h"

namespace boardtest {
namespace {

// A level with one goal, three gems of colour 5. Callers give one limit and pass 0 for the other,
// which makes it a step level or a time level.
lv::LevelRecord limitLevel(int timeLimit, int stepLimit) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.goals[WIN_COLOR_5] = 3;
    rec.limits[LOSE_TIME] = timeLimit;
    rec.limits[LOSE_STEPS] = stepLimit;
    return rec;
}

TEST_F(BoardTest, AStepLevelIsWonAtOnceWhenTheLastGoalIsMet) {
    start(limitLevel(0, 10));
    board().Win_Condition_Add(WIN_COLOR_5, 2);
    EXPECT_EQ(board().gameState, GAME_PLAYING);
    // Two are already counted, so adding 5 would make 7; the progress is cut to the target of 3.
    board().Win_Condition_Add(WIN_COLOR_5, 5);
    EXPECT_EQ(board().winProgress[WIN_COLOR_5], 3) << "progress stops at the target";
    EXPECT_EQ(board().gameState, GAME_WON);
    board().game_lose();
    EXPECT_EQ(board().gameState, GAME_WON) << "a won level never turns into a loss";
}

TEST_F(BoardTest, AStepLevelIsLostWhenTheStepsRunOutAndCanStillTurnIntoAWin) {
    start(limitLevel(0, 2));
    board().NextRound();
    EXPECT_EQ(board().gameState, GAME_PLAYING);
    board().NextRound();
    EXPECT_FLOAT_EQ(board().stepsLeft, 0);
    EXPECT_EQ(board().gameState, GAME_LOST);
    // A further round still counts as a move although no step is left to take, so movesMade
    // reaches 3 with an allowance of 2.
    board().NextRound();
    EXPECT_FLOAT_EQ(board().stepsLeft, 0) << "allowances stop at 0";
    EXPECT_EQ(board().movesMade, 3);
    board().Win_Condition_Add(WIN_COLOR_5, 3);  // the last move's cascade meets the goal
    EXPECT_EQ(board().gameState, GAME_WON);
}

TEST_F(BoardTest, ATimeLevelRunsOnAfterItsGoalsAndIsWonWhenTheClockEnds) {
    start(limitLevel(12, 0));
    board().Win_Condition_Add(WIN_COLOR_5, 3);
    EXPECT_EQ(board().gameState, GAME_PLAYING) << "goals met with time left";
    // The two waits add up to 12.5 seconds against a limit of 12, so the first check falls just
    // before the end and the second just after it.
    driver.seconds(11.5f);
    EXPECT_EQ(board().gameState, GAME_PLAYING);
    EXPECT_GT(board().timeLeft, 0);
    driver.seconds(1.0f);
    EXPECT_FLOAT_EQ(board().timeLeft, 0);
    EXPECT_EQ(board().gameState, GAME_WON);
}

TEST_F(BoardTest, ATimeLevelWithoutItsGoalsIsLostWhenTheClockEnds) {
    start(limitLevel(2, 0));
    driver.seconds(1.9f);
    EXPECT_EQ(board().gameState, GAME_PLAYING);
    driver.seconds(0.2f);
    EXPECT_EQ(board().gameState, GAME_LOST);
}

TEST_F(BoardTest, TheClockStandsStillWhileAWindowIsOpenOrAToolIsArmed) {
    start(limitLevel(30, 0));
    const float before = board().timeLeft;
    // The board asks this callback whether a window is open. Setting it back to nullptr counts as
    // no window, as the last part of the test shows when the clock runs again.
    driver.env.isAnyWindowOpen = [] { return true; };
    driver.seconds(1);
    EXPECT_FLOAT_EQ(board().timeLeft, before);
    driver.env.isAnyWindowOpen = nullptr;
    // The window is gone by now, so the armed tool alone has to hold the clock. A value of -1
    // means that no tool is armed.
    board().armedTool = 2;
    driver.seconds(1);
    EXPECT_FLOAT_EQ(board().timeLeft, before);
    board().armedTool = -1;
    driver.seconds(1);
    EXPECT_NEAR(board().timeLeft, before - 1, 0.02f);
}

TEST_F(BoardTest, ALevelWithoutGoalsIsNeverWonAndOutOfRangeSlotsAreIgnored) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.limits[LOSE_STEPS] = 1;
    start(rec);
    EXPECT_FALSE(board().Win_Condition_Finished());
    // There are 12 goal slots, 0 to 11, and two limit slots, 0 and 1, so these calls fall just
    // outside at either end or in between and must change nothing.
    board().Win_Condition_Add(12, 5);
    board().Win_Condition_Add(-1, 5);
    board().Lose_Condition_Add(2, 1);
    EXPECT_FLOAT_EQ(board().stepsLeft, 1);
    board().Score_Add(500);
    EXPECT_EQ(board().score, 500);
    // Adding to a lose condition uses up the allowance: the one step is spent and the level is
    // lost.
    board().Lose_Condition_Add(LOSE_STEPS, 1);
    EXPECT_EQ(board().gameState, GAME_LOST);
}

TEST_F(BoardTest, LoadMapAppliesTheBonusesToTheAllowanceAndTheMultiplier) {
    lv::LevelRecord rec = limitLevel(0, 25);
    rec.star3 = 1000;
    // The bonuses raise what is left and not the limits: 25 steps become 30 while stepLimit stays
    // 25, and 20 seconds appear although the level has no time limit. The score bar is 1000 * 1.04
    // = 1040.
    start(rec, GAMEMODE_NORMAL, {1, 1, 1});
    EXPECT_FLOAT_EQ(board().stepsLeft, 30);
    EXPECT_FLOAT_EQ(board().stepLimit, 25);
    EXPECT_FLOAT_EQ(board().timeLimit, 0) << "the time bonus adds no time limit";
    EXPECT_FLOAT_EQ(board().timeLeft, 20);
    EXPECT_FLOAT_EQ(board().scoreMultiplier, 1.15f);
    EXPECT_EQ(board().scoreBarMax, 1040);
}

TEST_F(BoardTest, TheScoreBarMaximumIsTheThreeStarScoreTimes104PercentTruncatedExactly) {
    start(limitLevel(0, 25));
    // A single-precision product falls just below the whole number for 3800 (3951).
    for (const auto& [star3, max] : {std::pair{3800, 3952}, {2500, 2600}, {1234, 1283}, {0, 0}, {99, 102}}) {
        // LoadMap works the maximum out again from the settings, so one started board serves all
        // the cases. The fraction is dropped, not rounded: 99 * 1.04 = 102.96 gives 102.
        board().settings.star3Score = star3;
        board().LoadMap(0);
        EXPECT_EQ(board().scoreBarMax, max) << star3;
    }
}

struct LeftCase {
    const char* name;
    // The kind times ten plus the colour: 75 is kind 7 in colour 5, and a plain gem is kind 0, so
    // its value is just the colour.
    int value;  // colour 5
};

class ClearedKinds : public BoardTest, public ::testing::WithParamInterface<LeftCase> {};

// What clearing one gem of each special kind leaves, in a cell whose neighbours are stones.
TEST_P(ClearedKinds, LeaveTheirItemAndHitNeighboursUnlessAnEgg) {
    const LeftCase& tc = GetParam();
    lv::LevelRecord rec = limitLevel(60, 0);
    rec.gems[40] = tc.value;
    // Cell 31 is directly above 40. Its stone starts with a count of 3, so one hit from the clear
    // shows as 2.
    rec.blocks[31] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 3);
    start(rec);
    const float timeBefore = board().timeLeft;
    board().Bomb(40, -1, false);
    const int t = tc.value / 10;
    // The cell is read straight after the clear with no frame run in between, so it shows what the
    // clear left and not a gem that fell in later.
    const int left = gem(40);
    switch (t) {
        case GEM_TIME:
            EXPECT_FLOAT_EQ(board().timeLeft, timeBefore + 5);
            EXPECT_EQ(left, 0);
            break;
        case GEM_SURPRISE:
            // The surprise turns into a gem of kind 1, 2 or 3 and keeps colour 5. Which one is
            // random, so any of the three is accepted.
            EXPECT_TRUE(left == 15 || left == 25 || left == 35) << left;
            break;
        case GEM_BEE:
            // This must stop the test when the queue is empty, since the next lines read its first
            // entry.
            ASSERT_EQ(board().beeQueue.size(), 1u);
            EXPECT_EQ(board().beeQueue[0]->count, 3);
            EXPECT_EQ(board().beeQueue[0]->color, 5);
            break;
        case GEM_EGG: {
            const bool gemLeft = left == 65 || left == 3105;
            const int top = block(40).getTopType();
            const bool topLeft = top == TOP_STONE || top == TOP_DIRT || top == TOP_ICE;
            EXPECT_NE(gemLeft, topLeft) << "exactly one outcome";
            EXPECT_EQ(block(31).getTopNum(), 3) << "an egg never hits its neighbours";
            // The egg leaves here because the check after the switch expects the stone to have
            // been hit, which an egg must not do.
            return;
        }
        default:
            break;
    }
    EXPECT_EQ(block(31).getTopNum(), 2) << "the neighbouring stone was hit";
}

// The last argument names each test after its case, so a failure reads as "egg" and not as an
// index.
INSTANTIATE_TEST_SUITE_P(Kinds, ClearedKinds,
                         ::testing::Values(LeftCase{"plain", 5}, LeftCase{"time", 55}, LeftCase{"surprise", 65},
                                           LeftCase{"bee", 75}, LeftCase{"egg", 85}),
                         [](const ::testing::TestParamInfo<LeftCase>& p) { return p.param.name; });

TEST_F(BoardTest, EveryEggOutcomeHappensAcrossSeeds) {
    // One flag per outcome. No particular seed has to give a particular result; the 60 seeds
    // together must reach all six. The two stone outcomes differ only in their count, 3 or 4.
    bool seen[6] = {};
    for (long s = 1; s <= 60; ++s) {
        G::G_seedRandom(s);
        lv::LevelRecord rec = fillerLevel(6);
        rec.gems[40] = 85;
        start(rec);
        board().Bomb(40, -1, false);
        const int v = gem(40), top = block(40).getTopType(), n = block(40).getTopNum();
        if (v == 65) seen[0] = true;
        if (v == 3105) seen[1] = true;
        if (top == TOP_STONE && n == 3) seen[2] = true;
        if (top == TOP_STONE && n == 4) seen[3] = true;
        if (top == TOP_DIRT) seen[4] = true;
        if (top == TOP_ICE) seen[5] = true;
        if (top != TOP_NONE) {
            // A cover that comes out of an egg is marked as hatched, whichever of the three kinds
            // it is.
            EXPECT_TRUE(block(40).topHatched);
        }
    }
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(seen[k]) << "outcome " << k;
}

TEST_F(BoardTest, GoldAndNewGemsCannotBeDestroyedAndAScheduleKeepsItsFirstTime) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.gems[40] = 117;
    start(rec);
    board().Bomb(40, -1, false);
    EXPECT_EQ(gem(40), 117);
    GemObject& g = *board().gems[41];
    // A gem just created refuses to be destroyed, at once or by schedule, until a frame has run.
    // Without the driver.frame() below, the two scheduling calls would be ignored as well.
    g.create(5);
    EXPECT_FALSE(g.Bomb());
    g.Bomb(0.0f);
    EXPECT_EQ(g.preBombTime, -1) << "a new gem is not scheduled";
    driver.frame();
    g.Bomb(0.1f);
    g.Bomb(0.3f);
    // The later call with 0.3 does not move a time that is already set. A preBombTime of -1 means
    // nothing is scheduled.
    EXPECT_FLOAT_EQ(g.preBombTime, 0.1f);
}

// A destroyed creature or wall ends its own clear: it hits no neighbours of its own.
TEST_F(BoardTest, CreaturesAndWallsNextToAClearAreDestroyed) {
    lv::LevelRecord rec = fillerLevel(6);
    // Cells 41 and 31 touch the cleared cell 40, while 42 touches only 41. If the destroyed
    // creature in 41 passed the hit on, 42 would go too.
    setGems(rec, {{41, 107}, {42, 107}, {31, 190}});
    start(rec);
    board().Bomb(40, -1, false);
    EXPECT_EQ(gem(41), 0);
    EXPECT_EQ(gem(31), 0);
    EXPECT_EQ(gem(42), 107);
    EXPECT_EQ(board().score, 10 + 15);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST_F(BoardTest, CheckAchievementLogsAndSavesThePlayersState) {
    start(fillerLevel());
    int saves = 0;
    // The callback stands in for writing the save file and counts the calls, so saving twice would
    // fail as well as not saving.
    driver.env.saveToFile = [&saves] { ++saves; };
    {
        testsupport::LogCapture log;
        board().checkAchievement();
        // The whole list is compared, so any further log line during the call fails the test.
        EXPECT_EQ(log.lines, std::vector<std::string>{"checkAchievement"});
    }
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace boardtest
