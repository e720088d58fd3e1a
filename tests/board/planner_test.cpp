// The fill planner and the reshuffle: planned boards have no line and have a move, keep
// their special gems, a board that cannot be planned still builds, and the reshuffle's rhythm.
#include <algorithm>
#include <functional>
#include <vector>

#include "BoardFixture.h"
#include "level/Random.h"

namespace boardtest {
namespace {

// Checks that boards filled by the planner have no ready line but do have a move, both at the
// start and after a reshuffle. The helpers judge the whole board: a line is looked for in one copy
// of the values, a move through the board's own hint search, and special gems as a sorted list.
// Tests fix the seed or shape of a level, start it, let it settle and then trigger a reshuffle,
// which fills a queue of clears and a queue of fills that the running board empties. Two levels
// that cannot be planned check what happens on failure.
bool anyLine(BoardProbe& l) {
    const GemValues v = l.copyGemValues();
    for (int i = 0; i < lv::kCells; ++i)
        if (l.matchColors(i, v)) return true;
    return false;
}

// Needs just the answer. The two cells of the swap are written to a and b and dropped.
bool hasMove(BoardProbe& l) {
    int a, b;
    return l.findHelpSwap(a, b);
}

// Sorted so that two lists are equal when the same gems exist, wherever they lie: a reshuffle may
// move a special gem but not lose, add or change one.
std::vector<int> specialsOf(BoardProbe& l) {
    std::vector<int> out;
    for (const GemObject* g : l.gems)
        if (g->IsSpecialGem()) out.push_back(g->getValue());
    std::sort(out.begin(), out.end());
    return out;
}

lv::LevelRecord randomLevel(int colors) {
    lv::LevelRecord rec = fillerLevel(colors);
    for (int& g : rec.gems) g = lv::kGemRandom;
    return rec;
}

struct PlanCase {
    const char* name;
    // A function and not a finished record, so the level is built afresh for each seed.
    std::function<lv::LevelRecord()> level;
};

class PlannedBoards : public BoardTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlannedBoards, HaveNoLineAndAMoveAtStartAndAfterAReshuffle) {
    for (long s = 1; s <= 6; ++s) {
        // Runs with seeds 38, 69 and so on up to 193. It has to be set before start, which plans
        // the first board.
        G::G_seedRandom(s * 31 + 7);
        start(GetParam().level());
        ASSERT_FALSE(anyLine(board())) << "seed " << s;
        ASSERT_TRUE(hasMove(board())) << "seed " << s;
        for (int i = 0; i < lv::kCells; ++i) {
            const BlockObject& b = block(i);
            // Holes, spawners and cells under an obstacle are left out, as they may rightly be
            // empty.
            if (b.canInsertGem() && b.getTopType() == TOP_NONE) {
                EXPECT_NE(gem(i), 0) << "cell " << i;
            }
        }
        // Falling gems and spawners must have finished before the special gems are listed, or the
        // list would not match the board that is reshuffled.
        ASSERT_TRUE(driver.settle());
        const std::vector<int> specials = specialsOf(board());
        board().RefreshGems();
        EXPECT_FALSE(board().fillQueue.empty());
        // The limit makes a queue that does not empty fail the test instead of hanging it.
        ASSERT_TRUE(driver.runUntil([this] { return board().fillQueue.empty(); }, 1200));
        EXPECT_EQ(board().gameState, GAME_PLAYING);
        EXPECT_FALSE(anyLine(board())) << "seed " << s;
        EXPECT_TRUE(hasMove(board())) << "seed " << s;
        EXPECT_EQ(specialsOf(board()), specials) << "every special gem is placed again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PlannedBoards,
    ::testing::Values(PlanCase{"five_colours", [] { return randomLevel(5); }},
                      PlanCase{"three_colours", [] { return randomLevel(3); }},
                      PlanCase{"holes_ropes_spawners",
                               [] {
                                   lv::LevelRecord rec = randomLevel(6);
                                   for (int c = 0; c < lv::kCols; ++c) rec.blocks[c] = lv::makeBlock(BOTTOM_SPAWNER);
                                   // Holes at both ends of rows 4 and 5, so lines and moves near
                                   // the edges have less room there.
                                   for (int c : {36, 44, 45, 53}) rec.blocks[c] = lv::makeBlock(BOTTOM_NONE);
                                   // Cells 57 and 58 are neighbours in row 6, and the rope is set
                                   // from both sides of the edge they share.
                                   rec.blocks[57] = lv::makeBlock(BOTTOM_ROPE, ROPE_RIGHT);
                                   rec.blocks[58] = lv::makeBlock(BOTTOM_ROPE, ROPE_LEFT);
                                   return rec;
                               }},
                      PlanCase{"obstacles_and_specials",
                               [] {
                                   lv::LevelRecord rec = randomLevel(4);
                                   rec.blocks[20] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_CAGE, 1);
                                   rec.blocks[21] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_ICE, 1);
                                   rec.blocks[22] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 2);
                                   rec.blocks[23] = lv::makeBlock(BOTTOM_CELL, 0, MID_JELLY, 2);
                                   // Special gems of different kinds and colours in the middle and
                                   // lower rows, which the planner has to work around and keep.
                                   setGems(rec, {{40, 11}, {41, 22}, {50, 33}, {60, 47}, {70, 3041}, {80, 75}});
                                   return rec;
                               }},
                      PlanCase{"many_specials_few_colours",
                               [] {
                                   lv::LevelRecord rec = randomLevel(3);
                                   // Twelve special gems in every other column of rows 1, 3 and 5.
                                   // The values are 11, 21 and 31, for example 10 x (1 + 10 % 3) +
                                   // 1 = 21 in cell 10, so they share one colour and leave the
                                   // planner little choice.
                                   for (int c : {10, 12, 14, 16, 28, 30, 32, 34, 46, 48, 50, 52})
                                       rec.gems[c] = 10 * (1 + c % 3) + 1;
                                   return rec;
                               }}),
    [](const ::testing::TestParamInfo<PlanCase>& p) { return p.param.name; });

TEST_F(BoardTest, ABoardOfOneColourStillBuildsAFullPlayableBoard) {
    start(randomLevel(1));
    // With a single colour every full row is a line, so no plan can succeed. The board must still
    // be filled and not left with gaps.
    for (int i = 0; i < lv::kCells; ++i) EXPECT_EQ(gem(i), 1) << "cell " << i;
    EXPECT_TRUE(driver.settle()) << "any swap makes a line: a hint is set";
    EXPECT_EQ(board().gameState, GAME_PLAYING);
    // The planner reports the failure but leaves no cell unplanned.
    EXPECT_FALSE(board().updata(false));
    for (int i = 0; i < lv::kCells; ++i) EXPECT_GT(board().fillPlan[i], 0) << "cell " << i;
}

TEST_F(BoardTest, ABoardThatCanNeverHaveAMoveIsLostAtItsFirstRest) {
    lv::LevelRecord rec = randomLevel(5);
    // Leaves two neighbouring cells in the bottom row. Two gems cannot make a line of three, so
    // neither a plan nor a reshuffle can produce a move.
    for (int i = 0; i < lv::kCells; ++i)
        if (i != 85 && i != 86) rec.blocks[i] = lv::makeBlock(BOTTOM_NONE);
    start(rec);
    EXPECT_NE(gem(85), 0);
    EXPECT_TRUE(driver.settle());
    EXPECT_EQ(board().gameState, GAME_RESULT) << "lost, and not by a limit: the lose result at once";
}

struct RhythmCase {
    int rows;  // playing rows at the bottom of the board
};

class ReshuffleRhythm : public BoardTest, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(ReshuffleRhythm, ShrinksThenGrowsRowByRow) {
    const int rows = GetParam().rows;
    lv::LevelRecord rec = randomLevel(5);
    // Closes the rows above the playing ones. With 2 rows of 10, rows 0 to 7 become holes and rows
    // 8 and 9 stay open.
    for (int i = 0; i < lv::kCells; ++i)
        if (lv::cellRow(i) < lv::kRows - rows) rec.blocks[i] = lv::makeBlock(BOTTOM_NONE);
    start(rec);
    ASSERT_TRUE(driver.settle());
    board().RefreshGems();
    // References to the live queues, so the checks after the wait see them shrink.
    const auto& clears = board().reshuffleClearQueue;
    const auto& fills = board().fillQueue;
    ASSERT_EQ(clears.size(), static_cast<size_t>(9 * rows));
    ASSERT_EQ(fills.size(), static_cast<size_t>(9 * rows));
    for (size_t k = 0; k < clears.size(); ++k) {
        const int row = static_cast<int>(k) / 9;  // rows in order, top first
        EXPECT_EQ(lv::cellRow(clears[k]->cell), lv::kRows - rows + row);
        EXPECT_FLOAT_EQ(clears[k]->delay, 0.2f * static_cast<float>(row));
        // The fills wait until the clears of all rows have begun. With 2 rows the clears start at
        // 0 and 0.2 s and the fills at 0.4 and 0.6 s.
        EXPECT_FLOAT_EQ(fills[k]->delay, 0.2f * static_cast<float>(rows + row));
        EXPECT_FLOAT_EQ(fills[k]->bombDelay, -1);
    }
    // Nothing else happens until the last row starts to grow in, 0.2 s per row for each half.
    const int score = board().score;
    // Stops 0.05 s before the last row is due and then goes 0.05 s beyond it. With 2 rows that is
    // 0.55 s, when fills must remain, and 0.65 s, when none may.
    driver.seconds(0.2f * static_cast<float>(2 * rows - 1) - 0.05f);
    EXPECT_FALSE(fills.empty());
    driver.seconds(0.1f);
    EXPECT_TRUE(fills.empty());
    EXPECT_TRUE(clears.empty());
    // Gems taken away by a reshuffle earn no points, unlike those cleared by a match.
    EXPECT_EQ(board().score, score);
    EXPECT_FALSE(anyLine(board()));
}

INSTANTIATE_TEST_SUITE_P(Rows, ReshuffleRhythm, ::testing::Values(RhythmCase{1}, RhythmCase{2}, RhythmCase{4}));

}  // namespace
}  // namespace boardtest
