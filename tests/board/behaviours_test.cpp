// Gems and obstacles that act by themselves: time bombs, bees, gold on magnets, removed
// layers and their goals, nests, dirt and viruses, and the once-per-turn rule.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "BoardFixture.h"

namespace boardtest {
namespace {

constexpr int C = 5;  // a colour the filler never uses

// Sides, mid type and mid count stay zero, so the cell carries just its bottom and a top of type
// top with count n.
int withTop(int top, int n, int bottom = BOTTOM_CELL) { return lv::makeBlock(bottom, 0, 0, 0, top, n); }

std::vector<int> cellsWithTop(BoardProbe& l, int top) {
    std::vector<int> out;
    for (int i = 0; i < lv::kCells; ++i)
        if (l.blocks[i]->getTopType() == top) out.push_back(i);
    return out;
}

int countGems(BoardProbe& l, int value) {
    int n = 0;
    for (const GemObject* g : l.gems)
        if (g->getValue() == value) ++n;
    return n;
}

// Cells are numbered row by row, nine to a row. The row check stops a wrap round the edge: 8 and 9
// differ by one, but 8 ends the first row and 9 begins the second.
bool isNeighbour(int a, int b) {
    return (std::abs(a - b) == 1 && lv::cellRow(a) == lv::cellRow(b)) || std::abs(a - b) == lv::kCols;
}

// Plays the board's hinted move and waits until it rests again.
void playHintedMove(BoardDriver& driver) {
    // A failed ASSERT leaves this helper only, so the calling test carries on with its own checks
    // afterwards.
    int a = -1, b = -1;
    ASSERT_TRUE(driver.logic()->findHelpSwap(a, b));
    // Read before the swap, so the check after it proves that the hinted swap was accepted as
    // exactly one move.
    const int before = driver.logic()->movesMade;
    driver.swap(a, b);
    ASSERT_EQ(driver.logic()->movesMade, before + 1);
    driver.settle();
}

struct BombCase {
    const char* name;
    // The count the bomb starts with, and how many hinted moves the test plays.
    int movesLeft, moves;
    // movesLeft less moves: 3 after two moves leaves 1, and 1 after one move leaves 0, the case
    // that loses.
    int expectLeft;
    bool lost;
};

class TimeBombs : public BoardTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(TimeBombs, CountDownOncePerAcceptedMoveAndLoseAtZero) {
    const BombCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    // At most two moves are played, far below this limit, so a lost game can be put down to the
    // bomb and not to the steps running out.
    rec.limits[LOSE_STEPS] = 20;
    rec.gems[40] = lv::makeTimeBomb(tc.movesLeft, C);
    rec.blocks[0] = lv::makeBlock(BOTTOM_SPAWNER);
    start(rec);
    board().gems[0]->newGem(lv::makeTimeBomb(1, C));  // one in a spawner never counts
    ASSERT_TRUE(driver.settle());
    // Time alone must not count the bomb down, so the board idles before anything is swapped.
    driver.seconds(3);
    EXPECT_EQ(lv::timeBombMoves(gem(40)), tc.movesLeft) << "nothing counts before the first move";
    driver.swap(9, 10);  // refused: no line
    driver.settle();
    EXPECT_EQ(lv::timeBombMoves(gem(40)), tc.movesLeft) << "a refused swap starts no turn";
    // Each pass settles the board before the next hint is looked up, so two moves are two separate
    // turns for the bomb.
    for (int m = 0; m < tc.moves; ++m) playHintedMove(driver);
    EXPECT_EQ(lv::timeBombMoves(gem(40)), tc.expectLeft);
    EXPECT_EQ(lv::timeBombMoves(gem(0)), 1);
    EXPECT_EQ(board().gameState, tc.lost ? GAME_LOST : GAME_PLAYING);
}

// The case name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bombs, TimeBombs,
                         ::testing::Values(BombCase{"one_move", 3, 1, 2, false}, BombCase{"two_moves", 3, 2, 1, false},
                                           BombCase{"last_move", 1, 1, 0, true}),
                         [](const ::testing::TestParamInfo<BombCase>& p) { return p.param.name; });

// Puts a time bomb, dirt and a virus on one board. One turn is started while gems are still
// moving, and the three are checked at three points: while busy, once at rest, and after more idle
// time.
TEST_F(BoardTest, PerTurnActionsWaitForRestAndActOncePerTurn) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.gems[40] = lv::makeTimeBomb(5, C);
    rec.blocks[20] = withTop(TOP_DIRT, 1);
    // The cell under the dirt starts without a gem, the same state that the test later expects of
    // the cell the dirt grows into.
    rec.gems[20] = lv::kGemEmpty;
    rec.blocks[60] = withTop(TOP_VIRUS, 1);
    start(rec);
    ASSERT_TRUE(driver.settle());
    // Starts a turn directly, without a swap. The gem is bombed before the next frame runs, so the
    // turn's actions already find the board busy on their first chance.
    board().NextRound();
    board().gems[10]->Bomb(0.5f);  // the board is busy for a while
    driver.frame();
    EXPECT_EQ(lv::timeBombMoves(gem(40)), 5);
    EXPECT_EQ(cellsWithTop(board(), TOP_DIRT).size(), 1u);
    EXPECT_EQ(cellsWithTop(board(), TOP_VIRUS), std::vector<int>{60});
    ASSERT_TRUE(driver.settle());
    EXPECT_EQ(lv::timeBombMoves(gem(40)), 4);
    const std::vector<int> dirt = cellsWithTop(board(), TOP_DIRT);
    ASSERT_EQ(dirt.size(), 2u) << "dirt grows by one cell";
    // The list is sorted, so the new cell may stand on either side of 20: {11, 20} gives 11 and
    // {20, 21} gives 21.
    const int grown = dirt[0] == 20 ? dirt[1] : dirt[0];
    EXPECT_TRUE(isNeighbour(grown, 20));
    EXPECT_EQ(gem(grown), 0) << "the covered gem is gone";
    const std::vector<int> virus = cellsWithTop(board(), TOP_VIRUS);
    ASSERT_EQ(virus.size(), 1u);
    EXPECT_TRUE(isNeighbour(virus[0], 60));
    EXPECT_NE(gem(virus[0]), 0) << "the gem under the virus stays, covered";
    // No new turn is started here, so bomb, dirt and virus must all stay as they were, however
    // long the board rests.
    driver.seconds(2);
    EXPECT_EQ(lv::timeBombMoves(gem(40)), 4);
    EXPECT_EQ(cellsWithTop(board(), TOP_DIRT).size(), 2u);
    EXPECT_EQ(cellsWithTop(board(), TOP_VIRUS), virus);
}

struct DirtCase {
    const char* name;
    // What cell 20 holds: either dirt itself or a bottom that produces it. Cell 60 is plain dirt
    // in both cases.
    int block;
};

class DirtSpread : public BoardTest, public ::testing::WithParamInterface<DirtCase> {};

TEST_P(DirtSpread, SkipsATurnInWhichDirtWasDestroyed) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.blocks[20] = GetParam().block;
    rec.gems[20] = lv::kGemEmpty;
    rec.blocks[60] = withTop(TOP_DIRT, 1);
    rec.gems[60] = lv::kGemEmpty;
    start(rec);
    ASSERT_TRUE(driver.settle());
    // Counted rather than written down because the cases differ. Dirt in 20 and 60 gives 2, while
    // a source in 20 is a bottom and not a top, which gives 1.
    const size_t before = cellsWithTop(board(), TOP_DIRT).size();
    board().NextRound();
    // Must come after NextRound and before the board settles, so that the loss falls within the
    // turn whose spread is being tested.
    block(60).BombTop();  // the player clears a dirt cell in this turn
    ASSERT_TRUE(driver.settle());
    EXPECT_EQ(block(60).getTopType(), TOP_NONE);
    EXPECT_EQ(cellsWithTop(board(), TOP_DIRT).size(), before - 1) << "no spread in this turn";
    // A second turn with nothing destroyed. In the source case no dirt is left by now, 1 - 1 = 0,
    // so the new cell has to come from the source in 20.
    board().NextRound();
    ASSERT_TRUE(driver.settle());
    EXPECT_EQ(cellsWithTop(board(), TOP_DIRT).size(), before) << "the next turn it spreads";
}

INSTANTIATE_TEST_SUITE_P(Sources, DirtSpread,
                         ::testing::Values(DirtCase{"dirt", withTop(TOP_DIRT, 1)},
                                           DirtCase{"dirt_source", lv::makeBlock(BOTTOM_DIRT_SOURCE)}),
                         [](const ::testing::TestParamInfo<DirtCase>& p) { return p.param.name; });

// A top laid on a cell during a turn (dirt spreading onto it, a virus, a cage over a time
// bomb) leaves that cell out of the turn's per-turn actions: it acts from the next turn on.
struct LaidTopCase {
    const char* name;
    int top;
    bool timeBomb;  // the cell holds a time bomb (the top is laid over it)
};

class LaidTops : public BoardTest, public ::testing::WithParamInterface<LaidTopCase> {};

TEST_P(LaidTops, ActFromTheNextTurnOn) {
    const LaidTopCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    if (tc.timeBomb) rec.gems[40] = lv::makeTimeBomb(5, C);
    start(rec);
    ASSERT_TRUE(driver.settle());
    // What the cell's top or gem has done: the dirt cells, the virus cells, the bomb's count.
    auto state = [&] {
        if (tc.timeBomb) return std::vector<int>{lv::timeBombMoves(gem(40))};
        return cellsWithTop(board(), tc.top);
    };
    board().NextRound();
    if (tc.top == TOP_DIRT) board().gems[40]->clear();  // dirt covers its cell's gem
    block(40).newTop(tc.top);  // laid in this turn
    const std::vector<int> laid = state();
    ASSERT_TRUE(driver.settle());
    EXPECT_EQ(state(), laid) << "nothing in the turn it was laid";
    board().NextRound();
    ASSERT_TRUE(driver.settle());
    EXPECT_NE(state(), laid) << "it acts in the next turn";
}

INSTANTIATE_TEST_SUITE_P(Tops, LaidTops,
                         ::testing::Values(LaidTopCase{"dirt", TOP_DIRT, false}, LaidTopCase{"virus", TOP_VIRUS, false},
                                           LaidTopCase{"time_bomb", TOP_CAGE, true}),
                         [](const ::testing::TestParamInfo<LaidTopCase>& p) { return p.param.name; });

TEST_F(BoardTest, VirusesShareNoCellAndMoveOncePerPass) {
    lv::LevelRecord rec = fillerLevel(6);
    // Two viruses whose only free neighbour is the cell between them.
    for (int c : {40, 42}) rec.blocks[c] = withTop(TOP_VIRUS, 1);
    // Cell 40 touches 31, 39, 41 and 49, and cell 42 touches 33, 41, 43 and 51. Stones on these
    // six leave 41 as the one way out for both. Their gems are taken out because a stone closes
    // its cell.
    for (int c : {31, 49, 39, 33, 51, 43}) {
        rec.blocks[c] = withTop(TOP_STONE, 3);
        rec.gems[c] = lv::kGemEmpty;
    }
    // A virus with no gem or free cell around it stays.
    rec.blocks[0] = withTop(TOP_VIRUS, 1);
    // Cell 0 is a corner with two neighbours, 1 and 9. One becomes a hole and the other already
    // carries a top, so the virus has nowhere to go.
    rec.blocks[1] = lv::makeBlock(BOTTOM_NONE);
    rec.blocks[9] = withTop(TOP_ICE, 1);
    start(rec);
    ASSERT_TRUE(driver.settle());
    board().NextRound();
    ASSERT_TRUE(driver.settle());
    const std::vector<int> virus = cellsWithTop(board(), TOP_VIRUS);
    // 40 comes first in the pass and takes 41; the virus there is not moved on, and 42 finds
    // no free neighbour left.
    EXPECT_EQ(virus, (std::vector<int>{0, 41, 42}));
}

struct BeeCase {
    const char* name;
    int color;              // of the bees; 7 = any plain gem
    std::vector<int> cells; // gems of colour C placed on the board
    // The first of the cells is iced by the test and drops out, and three bees are sent: six cells
    // leave five, capped at 3; two leave 1; one leaves 0.
    size_t targets;
};

class Bees : public BoardTest, public ::testing::WithParamInterface<BeeCase> {};

TEST_P(Bees, AttackUpToThreeGemsOfTheirColour) {
    const BeeCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    for (int c : tc.cells) rec.gems[c] = C;
    // With no cells listed the ice goes on cell 0, which also avoids reading the first element of
    // an empty list.
    rec.blocks[tc.cells.empty() ? 0 : tc.cells[0]] = withTop(TOP_ICE, 1);  // under ice: left alone
    start(rec);
    // Three bees are asked for in every case, so a smaller number of targets comes from too few
    // gems and not from too few bees.
    board().beeQueue.emplace_back(BeeInfos::create(3, tc.color));
    driver.frame();
    EXPECT_TRUE(board().beeQueue.empty());
    std::vector<int> targeted;
    for (int i = 0; i < lv::kCells; ++i)
        if (board().gems[i]->beeTargeted) targeted.push_back(i);
    // Must hold before the loop below, which would pass without checking anything if no gem had
    // been targeted.
    ASSERT_EQ(targeted.size(), tc.targets);
    for (int x : targeted) {
        if (tc.color == COLOR_NEUTRAL)
            EXPECT_EQ(board().gems[x]->getType(), GEM_NORMAL);
        else
            EXPECT_EQ(board().gems[x]->getColor(), tc.color);
        // The clear is scheduled 1.6 seconds ahead, and the one frame run so far has already taken
        // its dt off that.
        EXPECT_NEAR(board().gems[x]->preBombTime, 1.6f - driver.dt, 1e-5) << "cleared when the bee arrives";
        EXPECT_TRUE(block(x).isMatchColor());
    }
    // The wait below reads targeted[0], which does not exist in the case that expects no targets.
    if (targeted.empty()) return;
    // All are cleared together, when the bees arrive.
    ASSERT_TRUE(driver.runUntil([&] { return gem(targeted[0]) == 0; }, 200));
    // No frame runs between the wait and this loop, so a gem cleared later than the first one
    // would be caught here.
    for (int x : targeted) EXPECT_EQ(gem(x), 0) << x;
}

INSTANTIATE_TEST_SUITE_P(Kinds, Bees,
                         ::testing::Values(BeeCase{"many", C, {20, 25, 50, 55, 60, 65}, 3},
                                           BeeCase{"only_one_left", C, {20, 50}, 1},
                                           BeeCase{"none_left", C, {20}, 0},
                                           BeeCase{"colourless_takes_any_plain_gem", COLOR_NEUTRAL, {}, 3}),
                         [](const ::testing::TestParamInfo<BeeCase>& p) { return p.param.name; });

TEST_F(BoardTest, GoldIsCollectedOnEveryMagnetItReaches) {
    lv::LevelRecord rec = fillerLevel(6);
    // Two gold gems are placed and three are asked for, so the goal stays open and both
    // collections can be counted.
    rec.goals[WIN_GOLD] = 3;
    rec.goals[WIN_SCORE] = 100000;
    // Resting on a magnet.
    rec.blocks[81] = lv::makeBlock(BOTTOM_MAGNET);
    rec.gems[81] = 117;
    // Passing a magnet while falling: column 4 is empty below the magnet in 49.
    rec.blocks[49] = lv::makeBlock(BOTTOM_MAGNET);
    rec.gems[40] = 117;
    // With 49 and everything under it empty, the gold from 40 would drop through to 85, the lowest
    // cell of the column, unless the magnet takes it on the way.
    for (int c : {49, 58, 67, 76, 85}) rec.gems[c] = lv::kGemEmpty;
    start(rec);
    ASSERT_TRUE(driver.settle());
    EXPECT_EQ(board().winProgress[WIN_GOLD], 2);
    EXPECT_EQ(countGems(board(), 117), 0);
    EXPECT_NE(gem(85), 117) << "the gold never got past the magnet";
}

struct LayerCase {
    const char* name;
    int block;
    // Equals the layer's starting count, so the last hit brings it to zero.
    int hits;      // hits needed; jelly takes one per frame
    bool mid;
    int goal;      // goal slot counted, -1 none
};

class RemovedLayers : public BoardTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(RemovedLayers, CountTheirGoalOnceTheLastHitIsTaken) {
    const LayerCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    rec.blocks[40] = tc.block;
    // Each of these slots gets a goal far above the single removal made here, so a count in the
    // wrong slot shows up and no goal is met.
    for (int g : {WIN_STONE, WIN_JELLY, WIN_CAGE, WIN_VIRUS, WIN_SCORE}) rec.goals[g] = 50;
    start(rec);
    // Progress is compared with this copy taken after the start, so only what the hits add is
    // judged.
    int progress[kWinConditionCount];
    std::copy(board().winProgress, board().winProgress + kWinConditionCount, progress);
    for (int k = 0; k < tc.hits; ++k) {
        if (tc.mid)
            block(40).BombMid();
        else
            block(40).BombTop();
        // A frame passes after every hit: the layer can then take the next one, and a spent layer
        // is removed and counted.
        driver.frame();
        // For a stone of 2, the first hit must leave the goal alone and only the second may count.
        if (k + 1 < tc.hits && tc.goal >= 0) {
            EXPECT_EQ(board().winProgress[tc.goal], progress[tc.goal]);
        }
    }
    EXPECT_EQ(tc.mid ? block(40).getMidType() : block(40).getTopType(), 0) << "the layer is gone";
    for (int g = 0; g < kWinConditionCount; ++g) {
        // Points are not part of what this test promises, so the score slot is left out.
        if (g == WIN_SCORE) continue;
        EXPECT_EQ(board().winProgress[g], progress[g] + (g == tc.goal ? 1 : 0)) << "slot " << g;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, RemovedLayers,
    ::testing::Values(LayerCase{"stone", withTop(TOP_STONE, 2), 2, false, WIN_STONE},
                      LayerCase{"virus", withTop(TOP_VIRUS, 1), 1, false, WIN_VIRUS},
                      LayerCase{"ice", withTop(TOP_ICE, 1), 1, false, -1},
                      LayerCase{"jelly", lv::makeBlock(BOTTOM_CELL, 0, MID_JELLY, 2), 2, true, WIN_JELLY}),
    [](const ::testing::TestParamInfo<LayerCase>& p) { return p.param.name; });

TEST_F(BoardTest, ANestGrowsBackAndHatchesUpToThreeCreatures) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.blocks[40] = withTop(TOP_NEST, 1);
    start(rec);
    ASSERT_TRUE(driver.settle());
    block(40).BombTop();
    // The hit only brings the count to zero. The nest refills to 3 and the three gems of value 107
    // appear in the frame that follows.
    EXPECT_EQ(block(40).getTopNum(), 0);
    driver.frame();
    EXPECT_EQ(block(40).getTopType(), TOP_NEST);
    EXPECT_EQ(block(40).getTopNum(), 3);
    EXPECT_EQ(countGems(board(), 107), 3);
}

}  // namespace
}  // namespace boardtest
