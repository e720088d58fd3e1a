// Touches and swaps: selection, legal and refused swaps, the magic and special combinations.
#include "BoardFixture.h"

namespace boardtest {
namespace {

// Colour used for the lines that tests add, distinct from the colour 6 that swapLevel() keeps for
// its spare move in the lower right corner.
constexpr int C = 5;

// Colour 6 at 78, 79 and 71: swapping 71 with 80 makes a line, so every board below has a
// move (and therefore a hint, which the board needs before it takes touches).
lv::LevelRecord swapLevel() {
    // Rows are nine cells wide, so 78, 79 and 80 end row 8 and 71 lies directly above 80. Tests
    // that add gems must leave these cells alone, or the board loses its guaranteed move.
    lv::LevelRecord rec = fillerLevel(6);
    // A known step limit lets the tests read the cost of a move: 19 left after a real one, 20
    // after a refused one.
    rec.limits[LOSE_STEPS] = 20;
    setGems(rec, {{78, 6}, {79, 6}, {71, 6}});
    return rec;
}

bool anyMoving(BoardProbe& l) {
    // One sliding gem is enough, so a false result means that the whole board is at rest.
    for (GemObject* g : l.gems)
        if (g->isMoving) return true;
    return false;
}

TEST_F(BoardTest, TouchesAreRefusedWhileTheBoardAppears) {
    // The level is applied and built by hand so that the first tap comes before the test has run a
    // single frame.
    G::G_applyLevelRecord(swapLevel(), GAMEMODE_NORMAL, 0);
    driver.build(0);
    EXPECT_FALSE(driver.tap(40));
    driver.frames(30);  // rows are still appearing
    // A queue that still holds entries proves that the second tap really falls within the
    // appearance and not after it.
    EXPECT_FALSE(board().fillQueue.empty());
    EXPECT_FALSE(driver.tap(40));
    EXPECT_TRUE(driver.settle());
    EXPECT_TRUE(driver.tap(40));
    EXPECT_EQ(board().selectedPos, 40);
}

TEST_F(BoardTest, ASwapThatMakesALineMovesBothGemsAndStartsATurn) {
    lv::LevelRecord rec = swapLevel();
    // 36 and 37 open row 4, and 47 lies under 38, so moving 47 up completes 36-37-38.
    setGems(rec, {{36, C}, {37, C}, {47, C}});
    start(rec);
    ASSERT_TRUE(driver.settle());
    // Both values are planted so that the reset shows: a fresh board might hold 0 and false
    // already, and the checks below would then prove nothing.
    board().comboCount = 4;
    board().timeBombsDone = true;
    driver.swap(47, 38);
    EXPECT_EQ(board().selectedPos, -1);
    EXPECT_EQ(board().movesMade, 1);
    EXPECT_FLOAT_EQ(board().stepsLeft, 19);
    EXPECT_EQ(board().comboCount, 0);
    EXPECT_FALSE(board().timeBombsDone) << "a new turn clears the turn flags";
    EXPECT_FALSE(board().hasHelp());
    // The values change places at once, while the gems are still sliding. Cell 47 now holds the 3
    // that was in 38.
    EXPECT_EQ(gem(38), C);
    EXPECT_EQ(gem(47), 3);
    EXPECT_TRUE(board().gems[38]->isMoving);
    untilStill();
    // Zero is an empty cell: the line has been cleared and nothing has fallen into it yet.
    for (int c : {36, 37, 38}) EXPECT_EQ(gem(c), 0);
    EXPECT_EQ(gem(47), 3);
    // The swap set the count to 0 and the cleared line raised it to 1, so the planted 4 has no
    // part in it.
    EXPECT_EQ(board().comboCount, 1);
}

TEST_F(BoardTest, ADragOntoANeighbourSwapsLikeTwoTaps) {
    lv::LevelRecord rec = swapLevel();
    setGems(rec, {{36, C}, {37, C}, {47, C}});
    start(rec);
    ASSERT_TRUE(driver.settle());
    driver.drag(47, 38);
    EXPECT_EQ(board().movesMade, 1);
    EXPECT_EQ(gem(38), C);
}

TEST_F(BoardTest, ASwapWithoutALineSlidesThereAndBackAndCostsNothing) {
    start(swapLevel());
    ASSERT_TRUE(driver.settle());
    // A refused swap starts no turn, so this planted count has to survive it.
    board().comboCount = 3;
    driver.swap(0, 1);
    // Unlike in a real swap the values stay in their own cells, and only the gems slide out and
    // back.
    EXPECT_EQ(gem(0), 1);
    EXPECT_EQ(gem(1), 2);
    EXPECT_TRUE(board().gems[0]->isMoving);
    EXPECT_EQ(board().movesMade, 0);
    EXPECT_FLOAT_EQ(board().stepsLeft, 20);
    EXPECT_EQ(board().comboCount, 3);
    // The end is bracketed: still moving after 17 frames, at rest after 19. At 60 frames a second,
    // 0.3 s is 18 frames.
    driver.frames(17);
    EXPECT_TRUE(board().gems[0]->isMoving);
    driver.frames(2);
    EXPECT_FALSE(anyMoving(board())) << "there and back takes 0.3 s";
    EXPECT_EQ(gem(0), 1);
    EXPECT_TRUE(driver.settle(5)) << "the board takes touches again";
}

TEST_F(BoardTest, IllegalPairsDoNothingAndDropTheSelection) {
    lv::LevelRecord rec = swapLevel();
    // The rope is set on both cells of the shared side, the right of 39 and the left of 40.
    rec.blocks[39] = lv::makeBlock(BOTTOM_ROPE, ROPE_RIGHT);
    rec.blocks[40] = lv::makeBlock(BOTTOM_ROPE, ROPE_LEFT);
    start(rec);
    ASSERT_TRUE(driver.settle());
    struct Pair {
        int a, b;
        // In turn: the end of row 0 and the start of row 1, which are consecutive numbers but not
        // neighbours; a diagonal; a roped side; two cells apart. The last is dragged because
        // tapping 0 and then 2 selects 2, as shown below.
        bool drag;
    } pairs[] = {{8, 9, false}, {0, 10, true}, {39, 40, false}, {0, 2, true}};
    for (const Pair& p : pairs) {
        if (p.drag)
            driver.drag(p.a, p.b);
        else
            driver.swap(p.a, p.b);
        EXPECT_EQ(board().selectedPos, -1) << p.a << "-" << p.b;
        EXPECT_FALSE(anyMoving(board())) << p.a << "-" << p.b;
        EXPECT_EQ(board().movesMade, 0);
        // None of the first cells is touched by swapLevel(), so each must still hold its filler
        // gem.
        EXPECT_EQ(gem(p.a), fillerGem(p.a));
    }
    // Tapping a gem and then one two cells away selects the second gem.
    driver.tap(0);
    driver.tap(2);
    EXPECT_EQ(board().selectedPos, 2);
}

TEST_F(BoardTest, TappingAnEmptyCellDropsTheSelection) {
    lv::LevelRecord rec = swapLevel();
    rec.gems[44] = lv::kGemEmpty;
    start(rec);
    ASSERT_TRUE(driver.settle());
    EXPECT_TRUE(driver.tap(43));
    // The touch is refused and yet has an effect: the selection of 43 is lost.
    EXPECT_FALSE(driver.tap(44));
    EXPECT_EQ(board().selectedPos, -1);
}

// The last digit of a gem value is its colour. In striped_striped, 15 and 23 give 125 in cell 40,
// which keeps the 5 of the gem that moved there, and a plain 3 in cell 39.
struct ComboCase {
    const char* name;
    int va, vb;          // gems swapped: a = 39 (selected first), b = 40
    int expectA, expectB;  // values right after the swap
    bool schedA, schedB;   // clear scheduled now
    bool moves;            // the gems change places
};

// BoardTest already brings the test base class, so only the parameter interface is added to make
// TEST_P work.
class SwapCombos : public BoardTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(SwapCombos, CombinesAsTheRulesSay) {
    const ComboCase& tc = GetParam();
    lv::LevelRecord rec = swapLevel();
    setGems(rec, {{39, tc.va}, {40, tc.vb}});
    start(rec);
    ASSERT_TRUE(driver.settle());
    driver.swap(39, 40);
    // No pair here needs a line: the combination alone makes the swap a move.
    EXPECT_EQ(board().movesMade, 1);
    EXPECT_EQ(gem(39), tc.expectA);
    EXPECT_EQ(gem(40), tc.expectB);
    // Comparing with the expected flag checks both directions, so a gem that should not go off yet
    // fails the test if it is scheduled.
    EXPECT_EQ(board().gems[39]->preBombTime == 0, tc.schedA);
    EXPECT_EQ(board().gems[40]->preBombTime == 0, tc.schedB);
    EXPECT_EQ(board().gems[40]->isMoving, tc.moves);
}

// The generator at the end puts each case's name into the test name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Combos, SwapCombos,
    ::testing::Values(
        // Magic gem rules: the magic gem goes off in place.
        ComboCase{"magic_striped", 47, 15, 165, 15, true, false, false},
        ComboCase{"striped_magic", 23, 47, 23, 163, false, true, false},
        ComboCase{"magic_area", 47, 32, 172, 32, true, false, false},
        ComboCase{"area_magic", 31, 47, 31, 171, false, true, false},
        ComboCase{"magic_magic", 47, 47, 187, 47, true, true, false},
        ComboCase{"magic_plain", 47, 3, 153, 3, true, false, false},
        ComboCase{"plain_magic", 2, 47, 2, 152, false, true, false},
        // Special with special: the combination gem moves into the other cell.
        ComboCase{"striped_striped", 15, 23, 3, 125, false, true, true},
        ComboCase{"area_striped", 35, 13, 3, 135, false, true, true},
        ComboCase{"striped_area", 25, 31, 1, 135, false, true, true},
        ComboCase{"area_area", 33, 34, 4, 143, false, true, true}),
    [](const ::testing::TestParamInfo<ComboCase>& p) { return p.param.name; });

TEST_F(BoardTest, AMagicGemSwappedWithAColourlessGemSlidesBack) {
    // Both values end in 7, as the magic gem's 47 does, so they give it no ordinary colour to
    // clear.
    for (int other : {107, 117}) {
        lv::LevelRecord rec = swapLevel();
        setGems(rec, {{39, 47}, {40, other}});
        start(rec);
        ASSERT_TRUE(driver.settle());
        driver.swap(39, 40);
        EXPECT_EQ(board().movesMade, 0) << other;
        EXPECT_EQ(gem(39), 47);
        EXPECT_EQ(gem(40), other);
        EXPECT_TRUE(board().gems[39]->isMoving) << "there and back";
    }
}

TEST_F(BoardTest, AMagicSwapSetsOffAColourExplosionInPlace) {
    lv::LevelRecord rec = swapLevel();
    setGems(rec, {{39, 47}, {38, 3}});
    start(rec);
    ASSERT_TRUE(driver.settle());
    driver.swap(39, 38);
    EXPECT_EQ(gem(39), 153);
    EXPECT_EQ(gem(38), 3) << "no gem moves";
    // The swap only schedules the clear. The next frame carries it out, emptying the cell and
    // queueing the explosion.
    driver.frame();
    EXPECT_EQ(gem(39), 0);
    // Fatal on failure, because back() on an empty queue is undefined.
    ASSERT_FALSE(board().specialBombQueue.empty());
    const SpecialBomb& b = *board().specialBombQueue.back();
    EXPECT_EQ(b.type, SB_COLOR);
    EXPECT_EQ(b.color, 3);
    EXPECT_EQ(b.pos, 39);
}

TEST_F(BoardTest, TwoStripedGemsMakeACrossThatGoesOffWhereItLands) {
    lv::LevelRecord rec = swapLevel();
    setGems(rec, {{39, 15}, {40, 23}});
    start(rec);
    ASSERT_TRUE(driver.settle());
    driver.swap(39, 40);
    // The cross gem has to finish its slide before it goes off, so the test waits for cell 40 to
    // empty, for 30 frames at most.
    ASSERT_TRUE(driver.runUntil([this] { return gem(40) == 0; }, 30));
    EXPECT_EQ(gem(39), 3) << "the partner is a plain gem of its colour";
    const auto& q = board().specialBombQueue;
    // Fatal on failure: with fewer than two entries the unsigned subtraction below would wrap
    // around. Counting from the end ignores whatever was queued earlier.
    ASSERT_GE(q.size(), 2u);
    const SpecialBomb& col = *q[q.size() - 2];
    const SpecialBomb& row = *q[q.size() - 1];
    EXPECT_EQ(col.type, SB_COLUMN);
    EXPECT_EQ(col.pos, 40);
    EXPECT_EQ(row.type, SB_ROW);
    EXPECT_EQ(row.pos, 40);
    EXPECT_FLOAT_EQ(row.delay, 0.5f);
}

// A guided step takes only the guided cell, then only its partner; other touches are ignored.
TEST_F(BoardTest, WithTheGuideOnlyTheGuidedCellAndItsPartnerTakeTouches) {
    lv::LevelRecord rec = swapLevel();
    setGems(rec, {{36, C}, {37, C}, {47, C}});
    start(rec);
    ASSERT_TRUE(driver.settle());
    // The guide is switched on only after the board has settled, so that a refusal below comes
    // from the guide and not from a board that takes no touches yet.
    board().guideActive = true;
    board().guidedCell = 47;
    board().guidedPartnerCell = 38;
    EXPECT_FALSE(driver.tap(40));
    EXPECT_EQ(board().selectedPos, -1);
    EXPECT_TRUE(driver.tap(47));
    EXPECT_FALSE(driver.tap(46)) << "a neighbour that is not the partner";
    // Unlike a touch on an empty cell, a touch ignored by the guide keeps the selection, so the
    // partner can still complete the swap.
    EXPECT_EQ(board().selectedPos, 47);
    EXPECT_EQ(gem(47), C);
    driver.tap(38);
    EXPECT_EQ(board().movesMade, 1);
    EXPECT_EQ(gem(38), C);
}

}  // namespace
}  // namespace boardtest
