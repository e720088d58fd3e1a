// Obstacles under and over gems: cages, ice, stone and jelly taking hits and counting goals.
#include "BoardFixture.h"

namespace boardtest {
namespace {

// The tests count on this colour being absent from the filler, so a line of it is made up of just
// the cells they set.
constexpr int C = 5;

// Builds a block with no side mask and no middle layer; n is the count the top holds, which its
// hits wear down.
int withTop(int top, int n, int bottom = BOTTOM_CELL) { return lv::makeBlock(bottom, 0, 0, 0, top, n); }

// The line is 38, 39, 40 with the cage in the middle. The caged gem still completes the line, but
// its own clear is spent on the cage, so two gems count and the score is 20, ten for each.
TEST_F(BoardTest, ALineThroughACagedGemBreaksTheCageAndLeavesTheGem) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.goals[WIN_CAGE] = 1;
    // Ten is more than this line can deliver, so meeting the cage goal alone does not complete the
    // goals.
    rec.goals[WIN_COLOR_5] = 10;
    rec.limits[LOSE_STEPS] = 10;
    for (int c : {38, 39, 40}) rec.gems[c] = C;
    rec.blocks[39] = withTop(TOP_CAGE, 1);
    start(rec);
    // Landing one cell is enough: the match found from 38 takes in 39 and 40 as well.
    land(38);
    driver.frame();
    EXPECT_EQ(gem(38), 0);
    EXPECT_EQ(gem(40), 0);
    EXPECT_EQ(gem(39), C) << "the cage took the hit";
    EXPECT_EQ(board().winProgress[WIN_COLOR_5], 2) << "the caged gem does not count";
    EXPECT_EQ(board().score, 20);
    EXPECT_EQ(block(39).getTopType(), TOP_NONE) << "removed in the same frame";
    EXPECT_EQ(board().winProgress[WIN_CAGE], 1);
}

// Both calls in the first frame return false and together take the count from 2 to 1. Only after a
// frame has passed does the next hit count, from 1 to 0.
TEST_F(BoardTest, ACageTakesOneHitPerFrame) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.blocks[39] = withTop(TOP_CAGE, 2);
    start(rec);
    EXPECT_FALSE(block(39).Bomb());
    EXPECT_FALSE(block(39).Bomb());
    EXPECT_EQ(block(39).getTopNum(), 1);
    driver.frame();
    block(39).Bomb();
    EXPECT_EQ(block(39).getTopNum(), 0);
}

// A gem whose scheduled clear comes due under a top layer (it fell into a caged cell): the
// top takes that one hit and the schedule is spent, not repeated every frame.
TEST_F(BoardTest, AScheduledClearUnderACageHitsTheCageOnce) {
    for (int top : {TOP_CAGE, TOP_ICE}) {
        lv::LevelRecord rec = fillerLevel(6);
        // The cage starts at 3 so that a repeated hit would show: over the five frames below, one
        // hit leaves 2, while a hit every frame would use it up. The ice has a single layer, so
        // its one hit removes it.
        rec.blocks[39] = withTop(top, top == TOP_CAGE ? 3 : 1);
        start(rec);
        // Zero makes the clear due in the next frame; -1, checked at the end, is the value of a
        // gem with nothing scheduled.
        board().gems[39]->preBombTime = 0;
        driver.frames(5);
        EXPECT_EQ(block(39).getTopNum(), top == TOP_CAGE ? 2 : 0) << "top " << top;
        if (top == TOP_ICE) {
            EXPECT_EQ(block(39).getTopType(), TOP_NONE);
        }
        EXPECT_EQ(gem(39), fillerGem(39)) << "top " << top;
        EXPECT_EQ(board().gems[39]->preBombTime, -1) << "top " << top;
    }
}

// Four in a line would leave a special gem on the starting cell, but 38 is caged and keeps its own
// gem. The other three are cleared and nothing special is made.
TEST_F(BoardTest, NoSpecialGemWhereTheStartingCellStillHoldsItsGem) {
    lv::LevelRecord rec = fillerLevel(6);
    for (int c : {38, 39, 40, 41}) rec.gems[c] = C;
    rec.blocks[38] = withTop(TOP_CAGE, 2);
    start(rec);
    land(38);
    driver.frame();
    EXPECT_EQ(gem(38), C);
    for (int c : {39, 40, 41}) EXPECT_EQ(gem(c), 0);
    // Looks at the whole board, so a special gem put on some other cell would fail the test as
    // well.
    for (GemObject* g : board().gems) EXPECT_FALSE(g->IsSpecialGem());
}

// Two lines lie one above the other: 38 to 40 with ice on the middle cell, and 47 to 49 below.
// Clearing 48 hits the ice on 39 from the side, and the upper line then completes without any gem
// being moved.
TEST_F(BoardTest, IceBlocksALineUntilANeighbouringMatchBreaksItThenTheGemMatchesInPlace) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.goals[WIN_COLOR_5] = 50;
    rec.limits[LOSE_STEPS] = 10;
    for (int c : {38, 39, 40, 47, 48, 49}) rec.gems[c] = C;
    rec.blocks[39] = withTop(TOP_ICE, 1);
    start(rec);
    land(38);
    driver.frame();
    EXPECT_EQ(gem(38), C) << "a gem under ice does not take part in a line";
    land(47);
    driver.frame();
    for (int c : {47, 48, 49}) EXPECT_EQ(gem(c), 0);
    EXPECT_EQ(block(39).getTopType(), TOP_NONE) << "the match hit the ice from the side";
    // Taken after the lower line has been counted, so the check at the end sees just the three
    // gems of the upper one.
    const int before = board().winProgress[WIN_COLOR_5];
    // No cell is landed here: the board has to notice by itself that the gem freed from the ice
    // completes a line.
    driver.frame();
    for (int c : {38, 39, 40}) EXPECT_EQ(gem(c), 0) << "the freed gem completed its line";
    EXPECT_EQ(board().winProgress[WIN_COLOR_5], before + 3);
}

// Cell 39 is above 48 and cell 58 is below 49, so the stones touch the line from both sides and
// through different gems.
TEST_F(BoardTest, AStoneNextToAMatchLosesOneHitPointAndCountsWhenGone) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.goals[WIN_STONE] = 1;
    rec.limits[LOSE_STEPS] = 10;
    for (int c : {47, 48, 49}) rec.gems[c] = C;
    rec.blocks[39] = withTop(TOP_STONE, 2);
    rec.blocks[58] = withTop(TOP_STONE, 2);
    start(rec);
    EXPECT_EQ(gem(39), 0) << "a stone closes its cell";
    land(47);
    driver.frame();
    EXPECT_EQ(block(39).getTopNum(), 1);
    EXPECT_EQ(block(58).getTopNum(), 1);
    EXPECT_EQ(board().winProgress[WIN_STONE], 0);
    // Two hits in one frame take one point.
    block(39).BombTop();
    block(39).BombTop();
    // The match has already taken this frame's point, from 2 to 1, so neither of the direct hits
    // counts.
    EXPECT_EQ(block(39).getTopNum(), 1);
    // A frame has to pass before the stone can be hit again. The next hit brings it to 0, and the
    // frame after that removes it, counts the goal and wins the game.
    driver.frame();
    block(39).BombTop();
    driver.frame();
    EXPECT_EQ(block(39).getTopType(), TOP_NONE);
    EXPECT_EQ(board().winProgress[WIN_STONE], 1);
    EXPECT_EQ(board().gameState, GAME_WON);
}

TEST_F(BoardTest, LineAndAreaClearsDoNotHitTheStonesBesideThem) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.blocks[39] = withTop(TOP_STONE, 2);
    start(rec);
    // Cell 39 is directly above 48. With these arguments the clear stays on its own cell, unlike
    // Bomb(1, -1, false) in the predicate test below, which also hits the tops beside it.
    board().Bomb(48, 0, true);
    driver.frame();
    EXPECT_EQ(gem(48), 0);
    EXPECT_EQ(block(39).getTopNum(), 2);
}

TEST_F(BoardTest, JellyLosesALayerPerClearAndCountsWhenTheLastIsGone) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.goals[WIN_JELLY] = 1;
    rec.limits[LOSE_STEPS] = 10;
    for (int c : {38, 39, 40}) rec.gems[c] = C;
    rec.blocks[39] = lv::makeBlock(BOTTOM_CELL, 0, MID_JELLY, 2);
    start(rec);
    land(38);
    driver.frame();
    EXPECT_EQ(gem(39), 0);
    EXPECT_EQ(block(39).getMidNum(), 1);
    EXPECT_EQ(board().winProgress[WIN_JELLY], 0);
    driver.frame();  // one jelly hit per frame
    // Puts a gem back by hand, so that the second clear does not depend on what has fallen into
    // the cell.
    board().gems[39]->newGem(4);
    board().Bomb(39, -1, false);
    driver.frame();
    EXPECT_EQ(block(39).getMidType(), MID_NONE);
    EXPECT_EQ(board().winProgress[WIN_JELLY], 1);
}

TEST_F(BoardTest, BlockPredicatesFollowBottomAndTop) {
    // side: a gem cleared in the next cell hits this cell's top.
    struct Case {
        // The block value to set, then the expected answers of canMoveOut, canMoveIn, canInsertGem
        // and isMatchColor.
        int value;
        bool out, in, insert, match, side;
    } cases[] = {
        {lv::makeBlock(BOTTOM_CELL), true, true, true, true, false},
        {lv::makeBlock(BOTTOM_NONE), false, false, false, false, false},
        {lv::makeBlock(BOTTOM_SPAWNER), true, false, true, false, false},
        {lv::makeBlock(BOTTOM_DIRT_SOURCE), false, false, false, false, false},
        {withTop(TOP_CAGE, 2), false, true, true, true, false},
        {withTop(TOP_ICE, 2), false, true, true, false, true},
        {withTop(TOP_STONE, 2), false, false, false, false, true},
        {withTop(TOP_VIRUS, 2), false, true, true, false, true},
    };
    for (const Case& c : cases) {
        // Each case gets a new board, because the clear at the end of the loop changes cells
        // around cell 0.
        start(fillerLevel());
        BlockObject& b = block(0);
        b.setValue(c.value);
        EXPECT_EQ(b.canMoveOut(), c.out) << c.value;
        EXPECT_EQ(b.canMoveIn(), c.in) << c.value;
        EXPECT_EQ(b.canInsertGem(), c.insert) << c.value;
        EXPECT_EQ(b.isMatchColor(), c.match) << c.value;
        board().Bomb(1, -1, false);
        // A hit on the top lowers its count and so changes the whole value; the tops start at 2,
        // so one hit leaves 1 and the layer stays.
        EXPECT_EQ(b.getValue() != c.value, c.side) << c.value;
    }
    // Uses the board left by the last case. The reference holds because no further board is
    // started.
    BlockObject& rope = block(1);
    // A rope closes only the side it names: with ROPE_DOWN set, a gem cannot leave downwards but
    // can still leave to the left. The doors below close one vertical side in the same way, the
    // entrance its way out below and the exit its way in from above.
    rope.setValue(lv::makeBlock(BOTTOM_ROPE, ROPE_DOWN));
    EXPECT_FALSE(rope.canMoveOutFromDir(ROPE_DOWN));
    EXPECT_TRUE(rope.canMoveOutFromDir(ROPE_LEFT));
    rope.setValue(lv::makeBlock(BOTTOM_ROPE, ROPE_UP));
    EXPECT_FALSE(rope.canMoveInFromDir(ROPE_UP));
    rope.setValue(lv::makeBlock(BOTTOM_DOOR_IN, 1));
    EXPECT_FALSE(rope.canMoveOutFromDir(ROPE_DOWN));
    rope.setValue(lv::makeBlock(BOTTOM_DOOR_OUT, 1));
    EXPECT_FALSE(rope.canMoveInFromDir(ROPE_UP));
    EXPECT_TRUE(rope.canMoveInFromDir(ROPE_LEFT));
}

}  // namespace
}  // namespace boardtest
