// Lines through a landing gem: what is cleared and which special gem appears where.
#include <algorithm>
#include <vector>

#include "BoardFixture.h"

namespace boardtest {
namespace {

constexpr int C = 5;  // a colour the filler never uses, so only the test's cells form lines

struct ShapeCase {
    const char* name;
    std::vector<int> cells;  // cells of colour C
    int landing;
    int specialCell;  // -1: no special gem expected
    // Compared only at specialCell, so with -1 it has no effect.
    int specialValue;
};

class MatchShapes : public BoardTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(MatchShapes, ClearsTheShapeAndPlacesItsSpecialGem) {
    const ShapeCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    for (int c : tc.cells) rec.gems[c] = C;
    start(rec);
    // Evaluates the board as if this gem had just come to rest; the landing cell can decide where
    // the special gem goes.
    land(tc.landing);
    // One frame carries out the clearing, and the cells are read before new gems can fall into
    // them.
    driver.frame();
    for (int c : tc.cells) {
        if (c == tc.specialCell)
            EXPECT_EQ(gem(c), tc.specialValue) << "special gem at " << c;
        else
            EXPECT_EQ(gem(c), 0) << "cell " << c << " should be cleared";
    }
    // Counts over the whole board, so a second special gem outside the shape is caught too.
    int specials = 0;
    for (int i = 0; i < lv::kCells; ++i)
        if (board().gems[i]->IsSpecialGem()) ++specials;
    EXPECT_EQ(specials, tc.specialCell >= 0 ? 1 : 0);
}

// A special gem's value is its kind's tens plus the colour: with colour 5, four across gives 15,
// four down 25 and a crossing 35. Five in a row gives 47 whatever the colour. Striped gems and the
// 47 appear on the landing cell, but a crossing's gem appears where the lines meet: the L landed
// at 36 leaves its gem at 38.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchShapes,
    ::testing::Values(ShapeCase{"three", {38, 39, 40}, 39, -1, 0},
                      ShapeCase{"four_across_landing_left", {37, 38, 39, 40}, 37, 37, 10 + C},
                      ShapeCase{"four_down", {22, 31, 40, 49}, 31, 31, 20 + C},
                      ShapeCase{"five_middle_last", {36, 37, 38, 39, 40}, 38, 38, 47},
                      ShapeCase{"L_from_arm_end", {36, 37, 38, 47, 56}, 36, 38, 30 + C},
                      ShapeCase{"T_from_stem", {37, 38, 39, 47, 56}, 56, 38, 30 + C},
                      ShapeCase{"three_crossing_three", {37, 38, 39, 29, 47}, 37, 38, 30 + C}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) { return p.param.name; });

TEST_F(BoardTest, TwoFoursCrossingMakeAnAreaBombAndBothStripedGemsAround) {
    lv::LevelRecord rec = fillerLevel(6);
    // 38 to 41 run across and 22, 31, 40, 49 down, meeting at cell 40.
    for (int c : {38, 39, 40, 41, 22, 31, 49}) rec.gems[c] = C;
    start(rec);
    land(40);
    driver.frame();
    EXPECT_EQ(gem(40), 30 + C);
    std::vector<int> around;
    for (int c : {31, 39, 41, 49}) around.push_back(gem(c));
    // The striped gems may take any two of the four neighbours, so the values are sorted and
    // compared without regard to place.
    std::sort(around.begin(), around.end());
    EXPECT_EQ(around, (std::vector<int>{0, 0, 10 + C, 20 + C}));
    for (int c : {38, 22}) EXPECT_EQ(gem(c), 0);
}

// The starting cell's striped record is dropped for the crossing's record, which carries the
// area bomb and, its row being a line of 4, a striped gem in a free neighbouring cell.
TEST_F(BoardTest, AFourCrossedElsewhereKeepsOnlyTheCrossingsRecord) {
    lv::LevelRecord rec = fillerLevel(6);
    // 36 to 39 run across; 30, 39 and 48 run down and meet the row at its far end, away from the
    // landing cell.
    for (int c : {36, 37, 38, 39, 30, 48}) rec.gems[c] = C;
    start(rec);
    land(36);
    driver.frame();
    EXPECT_EQ(gem(39), 30 + C);
    EXPECT_EQ(gem(36), 0) << "no striped gem where the evaluation started";
    int striped = 0;
    // These are the neighbours of 39 that the shape clears. Its fourth neighbour, 40, still holds
    // a filler gem and is not free.
    for (int c : {30, 38, 48}) striped += gem(c) == 10 + C;
    EXPECT_EQ(striped, 1);
}

TEST_F(BoardTest, ABeeTargetedOrMovingGemInterruptsALine) {
    for (int mode = 0; mode < 2; ++mode) {
        lv::LevelRecord rec = fillerLevel(6);
        // With cell 40 out of play, 38 and 39 are only two in a row and 41 is cut off behind it.
        for (int c : {38, 39, 40, 41}) rec.gems[c] = C;
        start(rec);
        if (mode == 0)
            board().gems[40]->beeTargeted = true;
        else
            board().gems[40]->isMoving = true;
        EXPECT_FALSE(board().matchColors(38, false)) << "mode " << mode;
        // Called on the live board, a match would clear cells, so the gem must still be there.
        EXPECT_EQ(gem(38), C);
        board().gems[40]->beeTargeted = false;
        board().gems[40]->isMoving = false;
    }
}

TEST_F(BoardTest, AMatchScoresAndCountsItsColourGoal) {
    for (int bonus = 0; bonus < 2; ++bonus) {
        lv::LevelRecord rec = fillerLevel(6);
        rec.goals[WIN_COLOR_5] = 30;
        rec.limits[LOSE_STEPS] = 20;
        for (int c : {38, 39, 40}) rec.gems[c] = C;
        start(rec, GAMEMODE_NORMAL, {0, 0, bonus});
        land(38);
        driver.frame();
        EXPECT_EQ(board().winProgress[WIN_COLOR_5], 3);
        // Truncation applies to each gem before adding: 10 x 1.15 = 11.5 gives 11 and three gems
        // 33, whereas truncating the sum 34.5 would give 34.
        EXPECT_EQ(board().score, bonus ? 3 * 11 : 30) << "each gem scores truncate(10 x multiplier)";
        EXPECT_EQ(board().gameState, GAME_PLAYING);
    }
}

TEST_F(BoardTest, LineTestOnACopyFindsAGapFilledFromBothSides) {
    start(fillerLevel(6));
    // Changes to the copy leave the board alone, so swaps can be tried out without clearing
    // anything.
    GemValues v = board().copyGemValues();
    v[38] = C;
    v[40] = C;
    EXPECT_FALSE(board().matchColors(39, v));
    v[39] = C;
    EXPECT_TRUE(board().matchColors(39, v));
    EXPECT_TRUE(board().matchColors(38, v));
    // A closed cell stops the line.
    block(40).setValue(lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 1));
    // Gem values come from the copy but the blocks from the live board, so closing cell 40 leaves
    // only 38 and 39 in the line.
    EXPECT_FALSE(board().matchColors(39, v));
}

TEST_F(BoardTest, WallsNeverFormLinesWithEachOtherOrEmptyCells) {
    lv::LevelRecord rec = fillerLevel(6);
    // Three equal values side by side, which would be a line if walls were compared like coloured
    // gems; the two empty cells next to them test the same for zeros.
    for (int c : {36, 37, 38}) rec.gems[c] = 190;
    rec.gems[39] = lv::kGemEmpty;
    rec.gems[40] = lv::kGemEmpty;
    start(rec);
    land(38);
    driver.frame();
    for (int c : {36, 37, 38}) EXPECT_EQ(gem(c), 190);
}

// New cells go in front of the older ones; a cell listed already keeps its old place.
TEST_F(BoardTest, ClearListMergeKeepsOldCellsWhereTheyWere) {
    start(fillerLevel(6));
    struct Case {
        std::vector<int> before, added, after;
    } cases[] = {
        {{}, {38, 39, 40}, {38, 39, 40}},
        {{29, 38, 47}, {37, 38, 39}, {37, 39, 29, 38, 47}},
        {{1, 2, 3}, {3, 2, 1}, {1, 2, 3}},
    };
    for (const Case& tc : cases) {
        board().matchClearList = tc.before;
        board().AddMatchClearPos(tc.added);
        EXPECT_EQ(board().matchClearList, tc.after);
    }
    // The list was filled by hand, so it is emptied before the board could act on cells that never
    // matched.
    board().matchClearList.clear();
}

}  // namespace
}  // namespace boardtest
