// The bot's swap chooser: the swaps it lists are exactly those the board takes as a move, and
// its ranking prefers what the level's goals ask for.
#include <set>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/SwapChooser.h"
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
        BoardDriver fresh;
        G::G_seedRandom(seed);
        G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
        GameLogic* l = fresh.build(0);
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
