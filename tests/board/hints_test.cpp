// Hints and the idle board: which swap is hinted, when the hint goes and comes back, when the
// board reshuffles instead, the at-rest test and the swap legality test.
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "level/Random.h"

namespace boardtest {
namespace {

constexpr int C = 5;  // a colour the filler never uses

// Reads the hint from the gems themselves, so a test compares the cells that really play the jump
// and not the result of the search.
std::set<int> hinted(BoardProbe& l) {
    std::set<int> out;
    for (int i = 0; i < lv::kCells; ++i)
        if (l.gems[i]->hasHelpAnim()) out.insert(i);
    return out;
}

// The filler without its planted move: no line and no move.
lv::LevelRecord noMoveLevel() {
    lv::LevelRecord rec = fillerLevel(6);
    // Putting the filler's own gems back into the three planted cells takes away the only move.
    for (int c : {71, 78, 79}) rec.gems[c] = fillerGem(c);
    return rec;
}

// The gem in 71 drops into 80, the end of row 8, beside 78 and 79. The set names cells as they are
// before the swap, hence 71 and not 80.
const std::set<int> kPlantHint = {71, 78, 79};  // the filler's own move: 71 with 80

// Both lists are pairs of cell and value written over the filler level. The filler's own move
// stays in place, so a case whose swap is forbidden is expected to fall back on kPlantHint.
struct HintCase {
    const char* name;
    std::vector<std::pair<int, int>> gems;
    std::vector<std::pair<int, int>> blocks;
    std::set<int> expected;
};

class Hints : public BoardTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hints, MarkTheFirstSwapInCellOrder) {
    const HintCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    for (const auto& [cell, v] : tc.gems) rec.gems[cell] = v;
    for (const auto& [cell, v] : tc.blocks) rec.blocks[cell] = v;
    start(rec);
    ASSERT_TRUE(driver.settle());
    EXPECT_EQ(hinted(board()), tc.expected);
    EXPECT_TRUE(board().reshuffleClearQueue.empty());
}

const int kCage = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_CAGE, 1);

// In right_before_lower the gem in 38 has two good swaps: right into 39 for 39, 40, 41, or down
// into 47 for 47, 56, 65. The right one must win, and the next case drops 40 and 41 to show the
// lower one. The rope case closes the border of 38 and 39 from both sides. A caged gem still
// counts in a line but cannot be the one that moves. In the wall case, 47 could complete the row
// only by changing places with the wall in 38.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hints,
    ::testing::Values(
        // 36 37 _ 39: the gem in 39 moves into 38; its hint shows in its own cell.
        HintCase{"first_in_cell_order", {{36, C}, {37, C}, {39, C}}, {}, {36, 37, 39}},
        HintCase{"right_before_lower", {{38, C}, {40, C}, {41, C}, {56, C}, {65, C}}, {}, {38, 40, 41}},
        HintCase{"lower_when_no_right", {{38, C}, {56, C}, {65, C}}, {}, {38, 56, 65}},
        HintCase{"rope_closes_the_pair",
                 {{36, C}, {37, C}, {39, C}},
                 {{38, lv::makeBlock(BOTTOM_ROPE, ROPE_RIGHT)}, {39, lv::makeBlock(BOTTOM_ROPE, ROPE_LEFT)}},
                 kPlantHint},
        HintCase{"caged_gem_in_the_line", {{36, C}, {37, C}, {39, C}}, {{36, kCage}}, {36, 37, 39}},
        HintCase{"caged_gem_never_moves", {{36, C}, {37, C}, {39, C}}, {{39, kCage}}, kPlantHint},
        HintCase{"walls_are_never_swapped", {{36, C}, {37, C}, {38, 190}, {47, C}}, {}, kPlantHint}),
    [](const ::testing::TestParamInfo<HintCase>& p) { return p.param.name; });

TEST_F(BoardTest, AnOpenWindowRemovesTheHintAndClosingItBringsItBack) {
    bool open = false;
    // The lambda reads the local flag anew on every call, so the test opens and closes the window
    // just by setting it.
    driver.env.isAnyWindowOpen = [&open] { return open; };
    start(fillerLevel(6));
    ASSERT_TRUE(driver.settle());
    EXPECT_EQ(hinted(board()), kPlantHint);
    open = true;
    driver.frame();
    EXPECT_TRUE(hinted(board()).empty());
    EXPECT_FALSE(board().isInCustomTime());
    // One frame was enough to remove the hint; ten more show that it does not creep back while the
    // window stays open.
    driver.frames(10);
    EXPECT_TRUE(hinted(board()).empty());
    open = false;
    driver.frame();
    EXPECT_EQ(hinted(board()), kPlantHint);
}

TEST_F(BoardTest, ABoardWhoseOnlySwapIsAMagicGemIsReshuffled) {
    lv::LevelRecord rec = noMoveLevel();
    rec.gems[40] = 47;
    G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
    BoardProbe* l = driver.build(0);
    // A filled clear queue is the sign that a reshuffle has begun. It has to be caught while it
    // lasts, because the settled board below has emptied it again.
    ASSERT_TRUE(driver.runUntil([l] { return !l->reshuffleClearQueue.empty(); }, 300));
    EXPECT_TRUE(hinted(board()).empty());
    ASSERT_TRUE(driver.settle());
    // A hint after the reshuffle proves that the new arrangement holds a legal move.
    EXPECT_FALSE(hinted(board()).empty());
    int magic = 0;
    for (const GemObject* g : board().gems) magic += g->getValue() == 47;
    EXPECT_EQ(magic, 1) << "the magic gem is placed again";
}

struct QuietCase {
    const char* name;
    std::function<void(BoardProbe&)> setup;
};

class NoHintNoReshuffle : public BoardTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(NoHintNoReshuffle, WhenTheLevelIsDecidedOrTheGuideIsActive) {
    // A board without a move is the strictest choice: left alone, it would reshuffle, so an empty
    // clear queue shows that the state held it back.
    G::G_applyLevelRecord(noMoveLevel(), GAMEMODE_NORMAL, 0);
    BoardProbe* l = driver.build(0);
    // The state is set before the first frame, so the board also has to finish appearing in it;
    // the empty fill queue at the end confirms that it did.
    GetParam().setup(*l);
    driver.seconds(3);
    EXPECT_TRUE(hinted(*l).empty());
    EXPECT_TRUE(l->reshuffleClearQueue.empty());
    EXPECT_TRUE(l->fillQueue.empty());
}

INSTANTIATE_TEST_SUITE_P(States, NoHintNoReshuffle,
                         ::testing::Values(QuietCase{"won", [](BoardProbe& l) { l.game_win(); }},
                                           QuietCase{"lost", [](BoardProbe& l) { l.game_lose(); }},
                                           QuietCase{"guide", [](BoardProbe& l) { l.guideActive = true; }}),
                         [](const ::testing::TestParamInfo<QuietCase>& p) { return p.param.name; });

struct BusyCase {
    const char* name;
    std::function<void(BoardProbe&, BoardEnv&)> make;
};

class AtRest : public BoardTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(AtRest, IsFalseWhileAnythingIsPending) {
    start(fillerLevel(6));
    ASSERT_TRUE(driver.settle());
    // The board must be at rest first. With no frame between this check and the last one, the
    // single change made by the case is the only thing that can turn the answer to false.
    ASSERT_TRUE(board().isInCustomTime());
    GetParam().make(board(), driver.env);
    EXPECT_FALSE(board().isInCustomTime());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, AtRest,
    ::testing::Values(BusyCase{"window", [](BoardProbe&, BoardEnv& env) { env.isAnyWindowOpen = [] { return true; }; }},
                      BusyCase{"delayed_creation", [](BoardProbe& l, BoardEnv&) { l.createGem(40, 3, 1, -2); }},
                      BusyCase{"moving", [](BoardProbe& l, BoardEnv&) { l.gems[40]->isMoving = true; }},
                      BusyCase{"busy_gem", [](BoardProbe& l, BoardEnv&) { l.gems[40]->isBusy = true; }},
                      BusyCase{"scheduled", [](BoardProbe& l, BoardEnv&) { l.gems[40]->Bomb(1.0f); }},
                      BusyCase{"bee_targeted", [](BoardProbe& l, BoardEnv&) { l.gems[40]->beeTargeted = true; }},
                      BusyCase{"busy_block", [](BoardProbe& l, BoardEnv&) { l.blocks[40]->isBusy = true; }},
                      BusyCase{"winning_jump", [](BoardProbe& l, BoardEnv&) { l.gems[40]->showGameWinAnim(0.5f); }}),
    [](const ::testing::TestParamInfo<BusyCase>& p) { return p.param.name; });

// The search as the rules state it: every pair in cell order, both directions legal, the line
// test on a copy after the exchange (walls are never swapped).
bool referenceSearch(BoardProbe& l, int& a, int& b) {
    GemValues v = l.copyGemValues();
    for (int i = 0; i < lv::kCells; ++i) {
        // The moving gem's own cell is tested here as well, so an empty cell, a wall or a blocked
        // cell is dropped before its neighbours are looked at.
        if (v[i] == 0 || lv::isWallType(v[i] / 10) || !l.blocks[i]->canMoveIn()) continue;
        // Only the right and the lower neighbour are tried, as the left and upper pairs were met
        // from the other cell. The -1 stands for no neighbour in the last column or row. Right
        // comes before lower, which fixes the pair found first.
        for (int n : {lv::cellCol(i) < 8 ? i + 1 : -1, lv::cellRow(i) < 9 ? i + 9 : -1}) {
            if (n < 0 || v[n] == 0 || lv::isWallType(v[n] / 10)) continue;
            // Legality is asked in both directions because one call looks only at the entering
            // side: a rope on the right of 40 lets 40 into 41 but stops 41 from entering 40.
            if (!l.canGemMoveToBlock(i, n) || !l.canGemMoveToBlock(n, i)) continue;
            std::swap(v[i], v[n]);
            const bool line = l.matchColors(i, v) || l.matchColors(n, v);
            // The exchange is undone before the result is used, so the next pair is tested on the
            // board as it stands.
            std::swap(v[i], v[n]);
            if (line) {
                a = i;
                b = n;
                return true;
            }
        }
    }
    return false;
}

TEST_F(BoardTest, TheHintSearchFindsTheSwapTheRulesName) {
    // TOP_NONE is listed three times to make it more likely: three in seven of the cells drawn
    // from this table stay uncovered.
    const int tops[] = {TOP_NONE, TOP_NONE, TOP_NONE, TOP_CAGE, TOP_ICE, TOP_VIRUS, TOP_STONE};
    int found = 0;
    for (long s = 1; s <= 60; ++s) {
        G::G_seedRandom(s);
        lv::LevelRecord rec = fillerLevel(3);
        for (int i = 0; i < lv::kCells; ++i) {
            // One draw decides both block and gem. Of 100 values, 0 to 7 give a rope with random
            // sides, 8 to 11 no cell, 12 to 19 a cell with a random top, and 95 to 99 a wall gem;
            // the rest keep the filler's block. A wall therefore never lands on a changed block.
            const int r = static_cast<int>(G::G_random().next() % 100);
            if (r < 8) rec.blocks[i] = lv::makeBlock(BOTTOM_ROPE, static_cast<int>(G::G_random().next() % 16));
            else if (r < 12) rec.blocks[i] = lv::makeBlock(BOTTOM_NONE);
            else if (r < 20) rec.blocks[i] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, tops[G::G_random().next() % 7], 1);
            rec.gems[i] = r >= 95 ? 190 : static_cast<int>(G::G_random().next() % 3) + 1;
        }
        G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
        BoardProbe* l = driver.build(0);
        int a = -1, b = -1, ra = -1, rb = -1;
        // The search runs on the freshly built board, before any frame could clear lines or move
        // gems, so both searches see the same values.
        const bool got = l->findHelpSwap(a, b);
        ASSERT_EQ(got, referenceSearch(*l, ra, rb)) << "seed " << s;
        // Both pairs start at -1, so on a board without a move this also requires the search to
        // leave its outputs untouched.
        EXPECT_EQ(a, ra) << "seed " << s;
        EXPECT_EQ(b, rb) << "seed " << s;
        found += got;
    }
    // Guards against agreement for nothing: on enough of the boards a swap must really have been
    // found.
    EXPECT_GT(found, 10);
}

struct MoveCase {
    int a, b;
    std::vector<std::pair<int, int>> blocks;
    bool expected;
};

TEST_F(BoardTest, AGemMayMoveIntoANeighbourThroughAnOpenSide) {
    const int cage = kCage;
    // The cases ask about one direction at a time, from a to b. The rope and cage pairs show that
    // the answer can differ by direction: a rope side counts only in the cell being entered, a
    // cage only in the cell being left.
    const MoveCase cases[] = {
        {40, 41, {}, true},
        {40, 49, {}, true},
        {40, 31, {}, true},
        {8, 9, {}, false},    // across a row end
        {40, 50, {}, false},  // diagonal
        {40, 41, {{41, lv::makeBlock(BOTTOM_ROPE, ROPE_LEFT)}}, false},
        {40, 41, {{40, lv::makeBlock(BOTTOM_ROPE, ROPE_RIGHT)}}, true},  // only the entering side counts
        {40, 41, {{40, cage}}, false},
        {41, 40, {{40, cage}}, true},  // a caged gem's cell takes no gem out, but may be entered
        {31, 40, {{40, lv::makeBlock(BOTTOM_DOOR_OUT, 1)}}, false},
        {40, 49, {{40, lv::makeBlock(BOTTOM_DOOR_IN, 1)}}, true},
    };
    for (const MoveCase& c : cases) {
        lv::LevelRecord rec = fillerLevel(6);
        for (const auto& [cell, v] : c.blocks) rec.blocks[cell] = v;
        G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
        // Each case gets its own board, so the blocks of one cannot affect the next, and the
        // question is asked before any frame has run.
        BoardProbe* l = driver.build(0);
        EXPECT_EQ(l->canGemMoveToBlock(c.a, c.b), c.expected) << c.a << " -> " << c.b;
    }
}

}  // namespace
}  // namespace boardtest
