// The bot's swap chooser: the swaps it lists are exactly those the board takes as a move, and
// its ranking prefers what the level's goals ask for.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "harness/SwapChooser.h"
#include "level/Random.h"

namespace boardtest {
namespace {

using Pair = std::pair<int, int>;

// A board with several kinds of move: lines of colours 5 and 6, a magic gem, a striped pair,
// a caged gem and a roped side.
lv::LevelRecord mixedLevel() {
    lv::LevelRecord rec = fillerLevel(6);
    setGems(rec, {{9, 5}, {10, 5}, {20, 5},     // 20 up to 11 makes 9-10-11 of colour 5
                  {45, 47},                     // magic gem: a move with any neighbour
                  {50, 22}, {51, 13},           // a row and a column gem side by side
                  {64, 6}, {65, 6}, {57, 6}});  // 57 down to 66 makes 64-65-66 of colour 6
    rec.blocks[46] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_CAGE, 1);  // the magic gem's right side
    rec.blocks[36] = lv::makeBlock(BOTTOM_ROPE, ROPE_DOWN);             // above it: roped
    rec.blocks[45] = lv::makeBlock(BOTTOM_ROPE, ROPE_UP);
    return rec;
}

std::set<Pair> pairs(const SwapList& swaps) {
    std::set<Pair> out;
    for (const BotSwap& s : swaps) out.insert({s.a, s.b});
    return out;
}

class SwapChooserTest : public BoardTest {
protected:
    // Whether the board, started afresh, takes the swap a-b as a move.
    bool boardTakes(const lv::LevelRecord& rec, int a, int b) {
        ProbeDriver fresh;
        G::G_seedRandom(seed);
        G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
        BoardProbe* l = fresh.build(0);
        fresh.settle();
        const int before = l->movesMade;
        fresh.swap(a, b);
        return l->movesMade == before + 1;
    }
};

TEST_F(SwapChooserTest, ListsExactlyTheSwapsTheBoardTakes) {
    const lv::LevelRecord rec = mixedLevel();
    start(rec);
    driver.settle();
    const std::set<Pair> listed = pairs(legalSwaps(board()));
    for (const Pair& p : std::vector<Pair>{{11, 20}, {45, 54}, {50, 51}, {57, 66}, {71, 80}})
        EXPECT_EQ(listed.count(p), 1u) << p.first << "-" << p.second;
    // The magic gem's neighbours behind the cage and the rope cannot be used.
    EXPECT_EQ(listed.count({45, 46}), 0u);
    EXPECT_EQ(listed.count({36, 45}), 0u);
    for (int a = 9; a < lv::kCells; ++a)
        for (int b : {a + 1, a + lv::kCols}) {
            if (b >= lv::kCells || (b == a + 1 && lv::cellCol(a) == lv::kCols - 1)) continue;
            EXPECT_EQ(boardTakes(rec, a, b), listed.count({a, b}) == 1) << a << "-" << b;
        }
}

// A mistake is a uniform draw among the legal swaps: at P = 1 every legal swap comes up about
// equally often and nothing else does; at P = 0 the choice is the bot's own.
TEST_F(BoardTest, MistakesAreUniformlyDrawnLegalSwaps) {
    start(mixedLevel());
    driver.settle();
    const SwapList legal = legalSwaps(board());
    ASSERT_GE(legal.size(), 5u);
    std::map<Pair, int> seen;
    G::Random48 draws(3);
    BotRandom ties(3);
    BotStyle style;
    style.mistakes = 1;
    const int n = 400 * static_cast<int>(legal.size());
    for (int k = 0; k < n; ++k) {
        const BotSwap s = choosePlayerSwap(board(), style, draws, ties);
        ++seen[Pair(s.a, s.b)];
    }
    EXPECT_EQ(seen.size(), legal.size());
    for (const BotSwap& s : legal) EXPECT_NEAR(seen[Pair(s.a, s.b)], 400, 80) << s.a << "-" << s.b;
    style.mistakes = 0;
    BotRandom same(5), again(5);
    const BotSwap chosen = choosePlayerSwap(board(), style, draws, same);
    const BotSwap bot = chooseSwap(board(), again);
    EXPECT_EQ(std::make_pair(chosen.a, chosen.b), std::make_pair(bot.a, bot.b));
}

// The list of all moves answers each swap from per-cell colour masks; the hint answers it
// on the exchanged colours. On boards of few colours with lines, special gems, colour 7,
// empty, frozen and missing cells, the two agree on every pair of neighbours.
TEST_F(BoardTest, AllMovesTestAgreesWithTheExchangedColours) {
    start(fillerLevel(6));
    G::Random48 rnd(11);
    const int blocks[] = {kPlainCell, kPlainCell, kPlainCell, lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_ICE, 1),
                          lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_CAGE, 1), lv::makeBlock(BOTTOM_NONE)};
    int pairsWithLine = 0;
    for (int round = 0; round < 60; ++round) {
        const int colors = 3 + round % 4;
        for (int i = 0; i < lv::kCells; ++i) {
            board().blocks[i]->setValue(blocks[rnd.choice(round % 2 ? 6 : 3)]);
            const int r = rnd.choice(20);
            const int c = rnd.choice(colors) + 1;
            board().gems[i]->setValue(r == 0 ? 0 : r == 1 ? 7 : r == 2 ? lv::makeGem(GEM_ROW, c) : r == 3 ? lv::makeGem(GEM_AREA, c) : c);
        }
        SwapLineTest all(board());
        all.prepareAll();
        for (int a = 0; a < lv::kCells; ++a)
            for (int b : {a + 1, a + lv::kCols}) {
                if (b >= lv::kCells || (b == a + 1 && lv::cellCol(a) == lv::kCols - 1)) continue;
                SwapLineTest one(board());
                const bool line = one.makesLine(a, b);
                pairsWithLine += line;
                ASSERT_EQ(all.makesLineAll(a, b), line) << "round " << round << ", cells " << a << "-" << b;
            }
    }
    EXPECT_GT(pairsWithLine, 0);
}

TEST_F(SwapChooserTest, PrefersWhatTheGoalsAskFor) {
    const struct {
        const char* name;
        int slot, target;
        std::vector<Pair> better, worse;  // every swap of `better` ranks above every one of `worse`
    } cases[] = {
        {"colour 5", WIN_COLOR_5, 20, {{11, 20}}, {{57, 66}, {71, 80}}},
        {"colour 6", WIN_COLOR_6, 20, {{57, 66}}, {{11, 20}}},
        {"special gems first for the score", WIN_SCORE, 5000, {{45, 54}, {50, 51}}, {{11, 20}, {57, 66}}},
    };
    for (const auto& c : cases) {
        lv::LevelRecord rec = mixedLevel();
        rec.goals[c.slot] = c.target;
        start(rec);
        driver.settle();
        for (const Pair& hi : c.better)
            for (const Pair& lo : c.worse)
                EXPECT_GT(swapValue(board(), hi.first, hi.second), swapValue(board(), lo.first, lo.second))
                    << c.name << ": " << hi.first << "-" << hi.second << " over " << lo.first << "-" << lo.second;
    }
}

TEST_F(SwapChooserTest, JellyAndCagesDrawTheBotToTheirCells) {
    lv::LevelRecord rec = mixedLevel();
    rec.goals[WIN_JELLY] = 3;
    for (int c : {64, 65, 66}) rec.blocks[c] = lv::makeBlock(BOTTOM_CELL, 0, MID_JELLY, 1);
    start(rec);
    driver.settle();
    BotRandom rnd(1);
    const BotSwap pick = chooseSwap(board(), rnd);
    EXPECT_EQ(Pair(pick.a, pick.b), Pair(57, 66));
}

}  // namespace
}  // namespace boardtest
