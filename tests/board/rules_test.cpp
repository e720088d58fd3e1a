// The hole and tool rules over plain values: the wall table and its choice, the rise applied
// to the 90 gem values, the clock after a rise, and where the hammer and the wand act.
#include <gtest/gtest.h>

#include "board/HoleRules.h"
#include "board/ToolRules.h"

namespace {

// The expected rows are the depth halved and held to 0..7: depth 13 gives 6, 14 gives 7 and 1000
// still gives 7, while a negative depth falls back to row 0.
TEST(HoleWalls, TheWallTableRowFollowsTheDepthAndItsColumnsAddUp) {
    const int rows[][2] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {13, 6}, {14, 7}, {15, 7}, {16, 7}, {1000, 7}};
    for (const auto& r : rows) EXPECT_EQ(hole::wallRow(r[0]), r[1]) << "depth " << r[0];
    // The draw `a` is measured against running totals along the row. At depth 2, draws up to 11
    // give type 20, 12 to 23 give 21, 24 gives 24, and from 25 on the wall is plain (19). Where a
    // 24 is not allowed, its draw turns into a 19 and not into one of the other special types.
    const struct {
        int depth, a;
        bool allow24;
        int type;
    } cases[] = {
        {0, 0, true, 20},   {0, 23, true, 20},  {0, 24, true, 19},  {0, 99, true, 19},  {2, 11, true, 20},
        {2, 12, true, 21},  {2, 23, true, 21},  {2, 24, true, 24},  {2, 24, false, 19}, {2, 25, true, 19},
        {6, 11, true, 21},  {6, 12, true, 22},  {6, 26, true, 24},  {6, 27, true, 19},  {14, 11, true, 23},
        {14, 12, true, 24}, {14, 18, true, 24}, {14, 19, true, 19}, {15, 12, false, 19}, {99, 0, true, 23},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hole::wallType(c.depth, c.a, c.allow24), c.type)
            << "depth " << c.depth << " draw " << c.a << (c.allow24 ? "" : " without 24");
}

TEST(HoleWalls, ANewPairOfRowsHoldsAtMostOneTypeTwentyFour) {
    // Depth 14: draws 12 to 18 give a 24, 0 to 11 a 23, the rest a plain wall.
    const struct {
        // The walls are settled in order and the first 24 uses up the allowance. In the first case
        // wall 0 takes it with a draw of 12, so wall 1 with the same draw and wall 4 with 18
        // become 19, while wall 5 still gets its 23. In the second case the 24 is still free for
        // the last wall.
        int draws[hole::kNewWalls];
        int types[hole::kNewWalls];
    } cases[] = {
        {{12, 12, 0, 50, 18, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12},
         {24, 19, 23, 19, 19, 23, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19}},
        {{99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 0, 18},
         {19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 23, 24}},
    };
    for (const auto& c : cases) {
        int types[hole::kNewWalls];
        hole::newWallTypes(14, c.draws, types);
        for (int i = 0; i < hole::kNewWalls; ++i) EXPECT_EQ(types[i], c.types[i]) << "wall " << i;
    }
}

TEST(HoleRise, RowsOneAndTwoLeaveTheRestMovesUpTwoRowsAndWallsComeInBelow) {
    int values[lv::kCells], before[lv::kCells];
    // A filled cell holds 100 plus its own index, so a gem taken from the wrong cell shows up in
    // the comparison. The zeros check that empty cells move up like gems.
    for (int c = 0; c < lv::kCells; ++c) before[c] = values[c] = c % 7 == 0 ? 0 : 100 + c;  // some empty cells
    int types[hole::kNewWalls];
    for (int i = 0; i < hole::kNewWalls; ++i) types[i] = 19 + i % 6;
    hole::rise(values, types);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(values[c], before[c]) << "the spawner row stays, cell " << c;
    for (int c = 9; c < 72; ++c) EXPECT_EQ(values[c], before[c + 18]) << "cell " << c;
    // A gem value is its type times ten plus its colour. The types go in by array order: cell 80
    // takes types[8], which is 19 + 8 % 6 = 21.
    for (int c = 72; c < 90; ++c) EXPECT_EQ(values[c], (19 + (c - 72) % 6) * 10 + COLOR_NEUTRAL) << "cell " << c;

    // Where each cell's gem comes from, and which gems leave.
    const int sources[][2] = {{0, 0}, {8, 8}, {9, 27}, {26, 44}, {71, 89}, {72, -1}, {89, -1}, {-1, -1}, {90, -1}};
    // A source of -1 means that no old gem arrives: cells 72 to 89 receive new walls, and an index
    // off the board gets the same answer.
    for (const auto& s : sources) EXPECT_EQ(hole::riseSource(s[0]), s[1]) << "cell " << s[0];
    for (int c : {9, 17, 26}) EXPECT_TRUE(hole::leavesInRise(c)) << "cell " << c;
    for (int c : {0, 8, 27, 89}) EXPECT_FALSE(hole::leavesInRise(c)) << "cell " << c;
}

TEST(HoleRise, TheBoardWaitsForTheUpperEightRowsToHoldNoWallAndTheClockGainsThirtyLessTheDepth) {
    // The type is the whole value divided by ten, so 307 is type 30 and counts, 317 is type 31 and
    // does not, and 3015 is type 301, not 30.
    const struct {
        int cell, value;
        bool wall;
    } cases[] = {
        {0, 190, true},  {71, 307, true}, {71, 187, false}, {71, 317, false},  // walls are types 19 to 30
        {72, 190, false}, {89, 237, false},                  // the new rows do not count
        {40, 3015, false}, {40, 11, false}, {40, 0, false},
    };
    for (const auto& c : cases) {
        int values[lv::kCells] = {};
        values[c.cell] = c.value;
        EXPECT_EQ(hole::upperRowsHaveWall(values), c.wall) << "value " << c.value << " in cell " << c.cell;
    }
    // The clock changes by 30 less the depth and stops at 0. At depth 9, 10 + 21 = 31; past depth
    // 30 the gain becomes a loss, so at depth 45 the sum of -5 is held at 0.
    const float clocks[][3] = {{10, 0, 40}, {10, 9, 31}, {10, 30, 10}, {10, 31, 9}, {10, 45, 0}, {0.5f, 200, 0}};
    for (const auto& k : clocks)
        EXPECT_FLOAT_EQ(hole::clockAfterRise(k[0], static_cast<int>(k[1])), k[2]) << "depth " << k[1];
}

TEST(ToolRules, TheHammerAndTheWandActWhereTheyMay) {
    const int plain = lv::makeGem(GEM_NORMAL, 3), gold = lv::makeGem(GEM_GOLD, COLOR_NEUTRAL);
    const int row = lv::makeGem(GEM_ROW, 2), wall = lv::makeGem(GEM_WALL, COLOR_NEUTRAL);
    const int spawner = BOTTOM_SPAWNER;
    // Ice on a cell lets the hammer act whatever lies beneath, even nothing or gold. A spawner
    // refuses it first, with or without ice.
    const struct {
        int bottom, top, gem;
        bool hammer;
    } hammer[] = {
        {BOTTOM_CELL, TOP_NONE, plain, true}, {BOTTOM_CELL, TOP_NONE, row, true},
        {BOTTOM_CELL, TOP_NONE, wall, true},  {BOTTOM_CELL, TOP_NONE, 0, false},
        {BOTTOM_CELL, TOP_NONE, gold, false}, {BOTTOM_CELL, TOP_ICE, 0, true},
        {BOTTOM_CELL, TOP_ICE, gold, true},   {spawner, TOP_NONE, plain, false},
        {spawner, TOP_ICE, plain, false},       {BOTTOM_CREATURE_SPAWNER, TOP_NONE, plain, false},
    };
    for (const auto& h : hammer)
        EXPECT_EQ(tools::hammerCanAct(h.bottom, h.top, h.gem), h.hammer)
            << "bottom " << h.bottom << " top " << h.top << " gem " << h.gem;

    // Having a colour is not enough: the time gem and the row gem have one and are still refused.
    const int wand[][2] = {{plain, 1}, {0, 0}, {gold, 0}, {row, 0}, {wall, 0}, {lv::makeGem(GEM_TIME, 3), 0}};
    for (const auto& w : wand) EXPECT_EQ(tools::wandCanAct(w[0]), w[1] != 0) << "gem " << w[0];
    // The second argument picks the direction, and the new gem keeps the colour of the old one.
    EXPECT_EQ(tools::wandGem(plain, 0), lv::makeGem(GEM_COLUMN, 3));
    EXPECT_EQ(tools::wandGem(plain, 1), lv::makeGem(GEM_ROW, 3));
}

}  // namespace
