// Falling and refill: straight and diagonal falls, doors, gold entering from spawners, what
// spawners make and in which colour, and a seeded run that repeats exactly.
#include <cstdint>
#include <set>
#include <vector>

#include "BoardFixture.h"
#include "level/Random.h"

namespace boardtest {
namespace {

// Builds boards with holes, doors, ropes and spawners, lets frames run and checks where gems end
// up and which new ones appear. Tests of movement edit a level record first and then either start
// it or stop at the first falling pass through buildUntilDrawn(). Tests of spawners call the
// board's own steps directly, many times over, and collect the results in sets, because the
// outcome is random. The last test plays a whole game twice from one seed and compares hashes of
// the final state.
constexpr int kEmptyLevelGem = lv::kGemEmpty;

// The sides argument carries rope sides for rope cells and the pair number for doors.
int bottomBlock(int bottom, int sides = 0) { return lv::makeBlock(bottom, sides); }

// Builds the level and runs frames up to the one in which the starting board is complete:
// nothing falls before it, and the first falling pass runs in that frame.
void buildUntilDrawn(ProbeDriver& driver, const lv::LevelRecord& rec) {
    // The record has to be applied before build(), which creates the board from the applied level.
    G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
    BoardProbe* l = driver.build(0);
    driver.runUntil([l] { return l->fillQueue.empty(); }, 600);
}

TEST_F(BoardTest, AGemFallsOneCellPerMoveAndTheColumnFollows) {
    lv::LevelRecord rec = fillerLevel(6);
    for (int c : {67, 76, 85}) rec.gems[c] = kEmptyLevelGem;
    // Taken from the record, because the first falling pass has already moved these gems when
    // buildUntilDrawn() returns.
    const int lowest = rec.gems[58], next = rec.gems[49];
    buildUntilDrawn(driver, rec);
    // Each move of 0.06 s takes four frames of 1/60 s; the next starts in the frame it ends.
    EXPECT_EQ(gem(67), lowest);
    EXPECT_EQ(gem(58), next) << "one cell behind";
    // A gem belongs to its new cell from the start of a move, while isMoving stays set until the
    // drawing has arrived. That is why 67 already holds the value here.
    EXPECT_TRUE(board().gems[67]->isMoving);
    driver.frames(4);
    EXPECT_EQ(gem(76), lowest);
    driver.frames(4);
    EXPECT_EQ(gem(85), lowest);
    // Eleven frames in all: the gem has been counted in 85 since frame 8 but is still on its way.
    driver.frames(3);
    EXPECT_TRUE(board().gems[85]->isMoving);
    driver.frame();
    EXPECT_FALSE(board().gems[85]->isMoving) << "three moves, twelve frames";
    EXPECT_EQ(gem(76), next);
    // The three holes have travelled from the bottom of the column to its top.
    for (int c : {4, 13, 22}) EXPECT_EQ(gem(c), 0) << "no spawner refills column 4";
}

TEST_F(BoardTest, AHoleUnderAStoneIsFilledDiagonallyFromEitherSide) {
    std::set<int> fedFrom;
    for (long s = 1; s <= 16; ++s) {
        G::G_seedRandom(s);
        lv::LevelRecord rec = fillerLevel(6);
        // The stone in 40 blocks the straight way into 49, so a gem has to slide in from 39 or 41.
        rec.blocks[40] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 3);
        rec.gems[40] = kEmptyLevelGem;
        rec.gems[49] = kEmptyLevelGem;
        start(rec);
        ASSERT_TRUE(driver.settle());
        EXPECT_NE(gem(49), 0);
        // The column that fed the hole is one gem short at the top.
        const bool left = gem(3) == 0, right = gem(5) == 0;
        // Two different booleans mean that exactly one neighbouring column gave up a gem.
        EXPECT_NE(left, right) << "seed " << s;
        fedFrom.insert(left ? 3 : 5);
    }
    // Sixteen seeds have to show both sides at least once; a fixed preference would leave one
    // entry in the set.
    EXPECT_EQ(fedFrom.size(), 2u) << "the frame's random order decides the side";
}

TEST_F(BoardTest, AHoleUnderAnEmptyPlainCellIsFilledOnlyFromAbove) {
    lv::LevelRecord rec = fillerLevel(6);
    // With no cells above it, 40 can only be fed diagonally, from 30 or 32. The hole in 49 lies
    // below a plain cell, so it has to wait for 40 even though 39 and 41 hold gems beside it.
    for (int c : {4, 13, 22, 31}) rec.blocks[c] = bottomBlock(BOTTOM_NONE);
    for (int c : {40, 49}) rec.gems[c] = kEmptyLevelGem;
    start(rec);
    int before40 = gem(40);
    for (int f = 0; f < 120; ++f) {
        // Both cells are sampled around a single frame. A gem that appears in 49 must be the one
        // 40 held at the end of the frame before; a diagonal arrival would bring another value, or
        // come while 40 was empty.
        const int was49 = gem(49);
        driver.frame();
        if (was49 == 0 && gem(49) != 0) {
            EXPECT_EQ(gem(49), before40) << "frame " << f;
        }
        before40 = gem(40);
    }
    EXPECT_NE(gem(49), 0);
    EXPECT_NE(gem(40), 0) << "the cell under the hole shape is fed diagonally";
}

TEST_F(BoardTest, RopesHoldGemsOnTheirSide) {
    lv::LevelRecord rec = fillerLevel(6);
    // A rope on the lower side of 31 only (not mirrored on 40) still holds its gem.
    rec.blocks[31] = bottomBlock(BOTTOM_ROPE, ROPE_DOWN);
    // Opens the cell below the rope, so that nothing but the rope keeps the gem in 31.
    rec.gems[40] = kEmptyLevelGem;
    // A rope on the upper side of 50 keeps the gem of 41 out.
    rec.blocks[50] = bottomBlock(BOTTOM_ROPE, ROPE_UP);
    rec.gems[50] = kEmptyLevelGem;
    start(rec);
    const int held = gem(31), above50 = gem(41);
    // A free gem covers a cell in four frames, so twenty are enough to show a fall.
    driver.frames(20);
    EXPECT_EQ(gem(31), held);
    EXPECT_EQ(gem(41), above50);
}

TEST_F(BoardTest, AGemPassesADoorAsSoonAsTheExitIsFree) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.blocks[22] = bottomBlock(BOTTOM_DOOR_IN, 1);
    rec.blocks[67] = bottomBlock(BOTTOM_DOOR_OUT, 1);
    // The cell under the entrance is empty as well, so the gem in 22 could also drop straight
    // down; it has to take the door to 67 instead.
    rec.gems[31] = kEmptyLevelGem;
    rec.gems[67] = kEmptyLevelGem;
    // A door without an exit holds its gem.
    rec.blocks[24] = bottomBlock(BOTTOM_DOOR_IN, 2);
    rec.gems[33] = kEmptyLevelGem;
    // Read from the record, as the first falling pass is over when buildUntilDrawn() returns.
    const int through = rec.gems[22], held = rec.gems[24];
    buildUntilDrawn(driver, rec);
    EXPECT_EQ(gem(67), through) << "not the gem above the exit, which never takes one from above";
    EXPECT_TRUE(board().gems[67]->isMoving);
    EXPECT_EQ(gem(24), held);
    // Checks the closed door again at rest: the hole in 33 below it never draws the gem out.
    ASSERT_TRUE(driver.settle());
    EXPECT_EQ(gem(24), held);
}

struct GoldCase {
    const char* name;
    // Gold allowed on the board at once, gold needed to win, gold already collected, and gold
    // lying on the board when the trials begin.
    int cap, target, collected, onBoard;
    int bottom;
    int expect;  // 0 never, 1 always, 2 sometimes
};

class GoldEntry : public BoardTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldEntry, ReplacesTheGemLeavingASpawnerWhileBelowCapAndTarget) {
    const GoldCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    rec.blocks[4] = bottomBlock(tc.bottom);
    rec.caps[lv::CAP_GOLD] = tc.cap;
    rec.goals[WIN_GOLD] = tc.target;
    start(rec);
    // Set after start(), straight on the running board, to stand for gold collected earlier in the
    // game.
    board().winProgress[WIN_GOLD] = tc.collected;
    for (int k = 0; k < tc.onBoard; ++k) board().gems[60 + k]->newGem(117);
    int gold = 0;
    const int trials = 40;
    for (int k = 0; k < trials; ++k) {
        // Resets the cell before each trial, so gold made by the last one is gone and does not
        // count towards the cap.
        board().gems[4]->newGem(3);
        board().checkGoldAsMoveFromGun(4);
        if (gem(4) == 117) ++gold;
    }
    if (tc.expect == 0) {
        EXPECT_EQ(gold, 0);
    }
    if (tc.expect == 1) {
        EXPECT_EQ(gold, trials);
    }
    if (tc.expect == 2) {
        EXPECT_GT(gold, 0);
        EXPECT_LT(gold, trials);
    }
}

// Gold on the board counts towards the target: with 2 collected and 1 lying there, a target of 3
// is covered and no more enters, although the cap of 2 has room. With none on the board and the
// target still open, entry is certain; with one there and room for another, it is left to chance.
INSTANTIATE_TEST_SUITE_P(
    Gold, GoldEntry,
    ::testing::Values(GoldCase{"none_on_board", 1, 3, 1, 0, BOTTOM_SPAWNER, 1},
                      GoldCase{"cap_reached", 1, 3, 1, 1, BOTTOM_SPAWNER, 0},
                      GoldCase{"half_chance", 2, 3, 0, 1, BOTTOM_SPAWNER, 2},
                      GoldCase{"target_reached", 2, 3, 2, 1, BOTTOM_SPAWNER, 0},
                      GoldCase{"no_goal", 2, 0, 0, 0, BOTTOM_SPAWNER, 0},
                      GoldCase{"creature_spawner", 1, 3, 0, 0, BOTTOM_CREATURE_SPAWNER, 0}),
    [](const ::testing::TestParamInfo<GoldCase>& p) { return p.param.name; });

struct SpawnCase {
    const char* name;
    int bottom;
    std::array<int, 4> caps;
    // They are there to use up a cap before the spawner starts.
    int preValue, preCount;    // gems put on the board first
    std::set<int> mustSee;     // types made at least once
    std::set<int> mayNotSee;   // types never made
};

class Spawners : public BoardTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(Spawners, MakeTheirKindsWithinTheCaps) {
    const SpawnCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    rec.colors = 5;
    rec.blocks[4] = bottomBlock(tc.bottom);
    rec.caps = tc.caps;
    start(rec);
    for (int k = 0; k < tc.preCount; ++k) board().gems[45 + k]->newGem(tc.preValue);
    std::set<int> seen;
    for (int k = 0; k < 600; ++k) {
        // Emptying the cell first makes the spawner produce again. At most one of its gems exists
        // at a time, so caps of 5 are not used up during the 600 rounds.
        board().gems[4]->clear();
        board().updateBlockGun();
        const GemObject& g = *board().gems[4];
        ASSERT_FALSE(g.isEmpty());
        ASSERT_NE(g.node, nullptr);
        EXPECT_FALSE(g.node->isVisible()) << "hidden until it moves out";
        const int type = g.getType();
        // Time bombs come in a range of types, so they are folded into one for the sets to name.
        seen.insert(lv::isTimeBombType(type) ? GEM_TIME_BOMB : type);
        if (lv::isTimeBombType(type)) {
            EXPECT_EQ(lv::timeBombMoves(g.getValue()), 10);
        }
        // Creatures are left out of the colour check; the other kinds must stay within the five
        // colours of the level.
        if (type != GEM_CREATURE) {
            EXPECT_TRUE(g.getColor() >= 1 && g.getColor() <= 5);
        }
    }
    for (int t : tc.mustSee) EXPECT_TRUE(seen.count(t)) << "type " << t;
    for (int t : tc.mayNotSee) EXPECT_FALSE(seen.count(t)) << "type " << t;
}

// In egg_cap_reached one egg (85) fills the cap of 1, and in bomb_cap_reached two time bombs
// (3105) fill the cap of 2. The creature spawner makes no eggs, time gems or time bombs even with
// their caps open, and stops making creatures once ten are on the board.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Spawners,
    ::testing::Values(
        SpawnCase{"plain_only", BOTTOM_SPAWNER, {0, 0, 0, 0}, 0, 0, {GEM_NORMAL}, {GEM_EGG, GEM_TIME, GEM_TIME_BOMB}},
        SpawnCase{"all_kinds", BOTTOM_SPAWNER, {0, 5, 5, 5}, 0, 0,
                  {GEM_NORMAL, GEM_EGG, GEM_TIME, GEM_TIME_BOMB}, {GEM_CREATURE}},
        SpawnCase{"egg_cap_reached", BOTTOM_SPAWNER, {0, 0, 1, 0}, 85, 1, {GEM_NORMAL}, {GEM_EGG}},
        SpawnCase{"bomb_cap_reached", BOTTOM_SPAWNER, {0, 0, 0, 2}, 3105, 2, {GEM_NORMAL}, {GEM_TIME_BOMB}},
        SpawnCase{"creatures", BOTTOM_CREATURE_SPAWNER, {0, 5, 5, 5}, 0, 0, {GEM_NORMAL, GEM_CREATURE},
                  {GEM_EGG, GEM_TIME, GEM_TIME_BOMB}},
        SpawnCase{"ten_creatures", BOTTOM_CREATURE_SPAWNER, {0, 0, 0, 0}, 107, 10, {GEM_NORMAL}, {GEM_CREATURE}}),
    [](const ::testing::TestParamInfo<SpawnCase>& p) { return p.param.name; });

struct ColourCase {
    const char* name;
    int colors;
    // Painted from cell 30 onwards, so the sum may not exceed 60.
    std::vector<int> counts;  // gems of colours 1, 2, ... painted on the board
    int below;                // colour of the two gems under the spawner, 0 none
    std::set<int> allowed;
};

class NewGemColours : public BoardTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(NewGemColours, AvoidTheTwoCommonestColoursAndAReadyLine) {
    const ColourCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    rec.colors = tc.colors;
    rec.blocks[4] = bottomBlock(BOTTOM_SPAWNER);
    start(rec);
    // Paint the board (values only: nothing moves while the colour is chosen).
    int cell = 30;  // clear of the spawner's column
    // Clears the filler values first, so that the colour counts come from the case alone.
    for (GemObject* g : board().gems) g->setValue(0);
    for (size_t c = 0; c < tc.counts.size(); ++c)
        for (int k = 0; k < tc.counts[c]; ++k) board().gems[cell++]->setValue(static_cast<int>(c) + 1);
    // 13 and 22 lie directly under the spawner in 4, so a third gem of their colour would complete
    // a line of three. They add two to that colour's count.
    board().gems[13]->setValue(tc.below);
    board().gems[22]->setValue(tc.below);
    std::set<int> seen;
    for (int k = 0; k < 200; ++k) seen.insert(board().getCreateGemColor(4));
    // An exact comparison: no excluded colour may turn up, and each allowed one must, within 200
    // draws.
    EXPECT_EQ(seen, tc.allowed);
}

// With counts 20, 15, 5, 5, 5 the colours 1 and 2 are out; two gems of 4 below the spawner rule
// out 4 too, leaving 3 and 5. With three colours nothing would be left, so the second commonest,
// 2, is let back in. With two, 2 is still barred by the line and 1 returns. With a single colour
// even the line is accepted.
INSTANTIATE_TEST_SUITE_P(
    Colours, NewGemColours,
    ::testing::Values(ColourCase{"five_colours", 5, {20, 15, 5, 5, 5}, 0, {3, 4, 5}},
                      ColourCase{"ties_keep_the_lower_colour_first", 5, {9, 9, 9, 2, 2}, 0, {3, 4, 5}},
                      ColourCase{"no_ready_line", 5, {20, 15, 5, 5, 5}, 4, {3, 5}},
                      // Three colours or fewer: the exclusions are dropped one by one.
                      ColourCase{"three_colours", 3, {20, 15, 5}, 3, {2}},
                      ColourCase{"two_colours", 2, {20, 15}, 2, {1}},
                      ColourCase{"one_colour", 1, {20}, 1, {1}}),
    [](const ::testing::TestParamInfo<ColourCase>& p) { return p.param.name; });

// A level with spawners, eggs, time bombs, time gems and gold, played by its hints.
uint64_t playSeeded(ProbeDriver& driver, long seed) {
    // Has to come before the level is applied and built, since the starting gems are random and
    // draw from the same sequence.
    G::G_seedRandom(seed);
    lv::LevelRecord rec = fillerLevel(5);
    for (int i = 0; i < lv::kCells; ++i) rec.gems[i] = lv::kGemRandom;
    for (int c = 0; c < lv::kCols; ++c) rec.blocks[c] = bottomBlock(BOTTOM_SPAWNER);
    rec.blocks[85] = bottomBlock(BOTTOM_MAGNET);
    rec.caps = {1, 2, 2, 1};
    rec.goals[WIN_GOLD] = 3;
    rec.goals[WIN_SCORE] = 100000;
    rec.limits[LOSE_STEPS] = 12;
    G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
    BoardProbe* l = driver.build(0);
    // settle() is part of the condition, so a hint is looked up only on a board at rest, and play
    // ends early if the board does not settle or the game is over.
    for (int move = 0; move < 12 && driver.settle() && l->gameState == GAME_PLAYING; ++move) {
        int a = -1, b = -1;
        // No swap left to suggest: the state reached so far is hashed.
        if (!l->findHelpSwap(a, b)) break;
        driver.swap(a, b);
    }
    // Lets the last swap play out, so that no falling gem is caught halfway.
    driver.settle();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
        // XOR followed by multiplication makes the result depend on the order of the values, so
        // two gems that trade places change the hash. The unsigned product wraps around by
        // definition.
        h ^= static_cast<uint64_t>(v);
        h *= 1099511628211ull;
    };
    for (int i = 0; i < lv::kCells; ++i) {
        mix(l->gems[i]->getValue());
        mix(l->blocks[i]->getValue());
    }
    mix(l->score);
    mix(l->movesMade);
    mix(static_cast<int64_t>(l->stepsLeft));
    return h;
}

TEST_F(BoardTest, ASeededRunWithSpawnersRepeatsExactly) {
    const uint64_t first = playSeeded(driver, 99);
    // Makes sure a real game was played, as two runs that stop at once would agree as well. It is
    // read before the next call builds another board.
    EXPECT_GT(board().movesMade, 3);
    const uint64_t again = playSeeded(driver, 99);
    const uint64_t other = playSeeded(driver, 100);
    EXPECT_EQ(first, again);
    // Shows that the hash does react to the seed; a constant result would pass the comparison
    // above.
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace boardtest
