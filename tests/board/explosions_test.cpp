// Special explosions: the cells each pattern reaches and when, the queue's timing, chains,
// and the explosions the eight swap combinations set off.
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "BoardFixture.h"
#include "level/Random.h"

namespace boardtest {
namespace {

// Fires explosions on filler boards, directly or through a swap, and checks what they schedule.
// DoSpecialBomb called without a delay marks the gems inside the call, by setting their
// preBombTime, so many tests read the marks with scheduled() before a frame has counted anything
// down. Given a delay, the explosion waits in specialBombQueue instead, and gems still to be made
// wait in delayCreateQueue; those tests must run frames. Expected arrival times come from
// flight(), which works them out from cell positions apart from the board. Level records are
// changed before start(), single gems after it.
constexpr int C = 5;  // a colour the filler never uses

// Cell -> seconds until its clear, for every scheduled gem slot.
std::map<int, float> scheduled(BoardProbe& l) {
    // A negative preBombTime means no clear is scheduled, while 0 means a clear that is due at
    // once, so the test is >= 0. Cells that are not scheduled have no key, which is why callers
    // ask count() before at().
    std::map<int, float> out;
    for (int i = 0; i < lv::kCells; ++i)
        if (l.gems[i]->preBombTime >= 0) out[i] = l.gems[i]->preBombTime;
    return out;
}

// Flight time of the fly sprite between two cell centres.
float flight(int from, int to, float speed) {
    // Cell centres lie 71 units apart and speed is in seconds per 100 units. From 40 to 41 at 0.12
    // that gives 0.12 * 71 / 100 = 0.0852 s; from 40 to 81, four columns and five rows away, it
    // gives about 0.546 s, which the cap cuts to 0.5 s.
    const float dx = static_cast<float>(lv::cellCol(to) - lv::cellCol(from)) * 71;
    const float dy = static_cast<float>(lv::cellRow(to) - lv::cellRow(from)) * 71;
    return std::min(speed * std::sqrt(dx * dx + dy * dy) / 100.0f, 0.5f);
}

struct PatternCase {
    const char* name;
    SPECIAL_BOMB_TYPE type;
    int pos;
    // Placed after start(), so they replace filler gems on the finished board.
    std::vector<std::pair<int, int>> specials;  // gems placed first: {cell, value}
    // Must list the complete result: the test compares the sizes too, so one extra scheduled cell
    // fails the case. The cell of the explosion itself is not expected.
    std::map<int, float> expected;             // cell -> delay
};

class LinePatterns : public BoardTest, public ::testing::WithParamInterface<PatternCase> {};

// No frame runs between the explosion and the reading of the times, so the delays are compared as
// they were set, with nothing yet subtracted.
TEST_P(LinePatterns, ScheduleTheirCellsWithoutNeighbourHits) {
    const PatternCase& tc = GetParam();
    start(fillerLevel(6));
    for (const auto& [cell, v] : tc.specials) board().gems[cell]->newGem(v);
    board().DoSpecialBomb(tc.type, static_cast<GEM_COLOR>(C), tc.pos);
    const std::map<int, float> got = scheduled(board());
    // Equal sizes together with the lookup of each expected cell below prove that both sets of
    // cells are the same. It is an ASSERT because the loop would say little about a wrong set.
    ASSERT_EQ(got.size(), tc.expected.size());
    for (const auto& [cell, d] : tc.expected) {
        ASSERT_TRUE(got.count(cell)) << "cell " << cell;
        EXPECT_FLOAT_EQ(got.at(cell), d) << "cell " << cell;
        // The flag keeps a line or area clear from also hitting the blocks next to the cleared
        // cell; the stone test further down shows the effect on a board.
        EXPECT_TRUE(board().gems[cell]->noSideEffects) << "cell " << cell;
    }
}

std::map<int, float> allAt(std::initializer_list<int> cells, float d = 0) {
    std::map<int, float> m;
    for (int c : cells) m[c] = d;
    return m;
}

// Works on its own copy of the map, so a case can start from allAt() with delay 0 and override
// just the cells that hold waiting specials.
std::map<int, float> with(std::map<int, float> m, std::initializer_list<std::pair<int, float>> changes) {
    for (const auto& [c, d] : changes) m[c] = d;
    return m;
}

// The areas are diamonds counted in steps along rows and columns: SB_AREA reaches 2 steps and
// SB_BIG_AREA 3. From 40, cell 58 is two rows down and belongs to the area, while 48 is one row
// down and one column left. At an edge the shape is cut off and does not wrap: from 44, the last
// column, cell 45 on the next row is not reached.
INSTANTIATE_TEST_SUITE_P(
    Patterns, LinePatterns,
    ::testing::Values(
        // A striped gem of the blast's own direction goes at once, other specials after 0.4 s.
        PatternCase{"column", SB_COLUMN, 40, {{13, 20 + C}, {76, 10 + C}, {58, 30 + C}},
                    with(allAt({4, 13, 22, 31, 49, 58, 67, 76, 85}), {{13, 0.4f}, {58, 0.4f}})},
        PatternCase{"row", SB_ROW, 40, {{38, 10 + C}, {44, 20 + C}, {36, 47}},
                    with(allAt({36, 37, 38, 39, 41, 42, 43, 44}), {{38, 0.4f}, {36, 0.4f}})},
        PatternCase{"area_corner", SB_AREA, 0, {{10, 20 + C}}, with(allAt({1, 2, 9, 10, 18}), {{10, 0.4f}})},
        PatternCase{"big_area_corner", SB_BIG_AREA, 0, {}, allAt({1, 2, 3, 9, 10, 11, 18, 19, 27})},
        PatternCase{"area_middle", SB_AREA, 40, {},
                    allAt({22, 30, 31, 32, 38, 39, 41, 42, 48, 49, 50, 58})},
        PatternCase{"area_right_edge", SB_AREA, 44, {}, allAt({26, 34, 35, 42, 43, 52, 53, 62})},
        PatternCase{"big_area_bottom", SB_BIG_AREA, 85, {},
                    allAt({58, 66, 67, 68, 74, 75, 76, 77, 78, 82, 83, 84, 86, 87, 88})}),
    [](const ::testing::TestParamInfo<PatternCase>& p) { return p.param.name; });

TEST_F(BoardTest, AColourExplosionClearsPlainGemsOnArrivalAndSpecialsOneAfterAnother) {
    start(fillerLevel(6));
    // Colour 3 is a filler colour; give it three special gems.
    for (const auto& [cell, v] : {std::pair{10, 13}, {50, 23}, {80, 33}}) board().gems[cell]->newGem(v);
    // The magic gem sits in the explosion's own cell, which must not be scheduled.
    board().gems[40]->newGem(47);
    board().DoSpecialBomb(SB_COLOR, COLOR_3, 40);
    const std::map<int, float> got = scheduled(board());
    // Specials of the colour share a running wait that starts at 0.5 s and grows by 0.5 s per
    // special, in cell order. Plain gems do not advance it.
    float t = 0.5f;
    int reached = 0;
    for (int x = 0; x < lv::kCells; ++x) {
        if (x == 40 || board().gems[x]->getColor() != 3) {
            EXPECT_FALSE(got.count(x)) << "cell " << x;
            continue;
        }
        ++reached;
        ASSERT_TRUE(got.count(x)) << "cell " << x;
        // For the special in cell 10, three rows and three columns away, the flight is about 0.362
        // s, so it goes off at 0.862 s. Cell 50 follows with 0.120 + 1.0 s and cell 80 with 0.482
        // + 1.5 s.
        float expect = flight(40, x, 0.12f);
        if (board().gems[x]->IsSpecialGem()) {
            expect += t;
            t += 0.5f;
        }
        EXPECT_NEAR(got.at(x), expect, 1e-5) << "cell " << x;
        // Unlike the line and area patterns, a colour explosion leaves the neighbour hits switched
        // on.
        EXPECT_FALSE(board().gems[x]->noSideEffects);
    }
    EXPECT_FLOAT_EQ(t, 2.0f) << "three specials: 0.5, 1.0 and 1.5 s after arrival";
    // Guards against a filler board with hardly any gems of colour 3, on which the loop would
    // check next to nothing.
    EXPECT_GT(reached, 10);
}

TEST_F(BoardTest, AMagicGemSetOffByAnotherExplosionClearsOneRandomColour) {
    for (long s = 1; s <= 12; ++s) {
        // Seeding before start() makes both the board and the colour choice repeat for a given
        // seed; twelve seeds try the random choice on several boards.
        G::G_seedRandom(s);
        start(fillerLevel(4));
        board().DoSpecialBomb(SB_COLOR, COLOR_NEUTRAL, 40);
        std::set<int> colours;
        for (const auto& [cell, d] : scheduled(board())) colours.insert(board().gems[cell]->getColor());
        // One colour in the set means that all scheduled gems share it. An empty schedule fails
        // here as well, before begin() is read.
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_GE(*colours.begin(), 1);
        EXPECT_LE(*colours.begin(), 4);
    }
}

struct ChangeCase {
    const char* name;
    SPECIAL_BOMB_TYPE type;
    // Compared with value / 10 of the queued gem; value % 10 is its colour.
    std::vector<int> madeTypes;  // types a plain gem of the colour may become
};

class ColourChanges : public BoardTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ColourChanges, TurnTheColourIntoSpecialGemsThatGoOffInOneSequence) {
    const ChangeCase& tc = GetParam();
    start(fillerLevel(6));
    board().gems[10]->newGem(13);    // a special of the colour: scheduled, not replaced
    board().gems[41]->newGem(3013);  // a time bomb of the colour: becomes a special gem
    board().DoSpecialBomb(tc.type, COLOR_3, 40);
    const std::map<int, float> got = scheduled(board());
    const auto& queue = board().delayCreateQueue;
    // Here plain and special gems take their turns from one sequence: the first gem of the colour
    // in cell order gets 1.0 s, the next 1.5 s, and so on. This differs from the plain colour
    // explosion, where only the specials wait.
    float t = 1.0f;
    size_t q = 0;
    for (int x = 0; x < lv::kCells; ++x) {
        if (x == 40 || board().gems[x]->getColor() != 3) continue;
        const float f = flight(40, x, 0.12f);
        // An existing special keeps its value and carries flight and turn as one sum in
        // preBombTime. A gem to be replaced gets a queue entry that holds the two apart, as delay
        // and bombDelay.
        if (board().gems[x]->IsSpecialGem()) {
            ASSERT_TRUE(got.count(x));
            EXPECT_NEAR(got.at(x), f + t, 1e-5);
        } else {
            EXPECT_FALSE(got.count(x)) << "replaced, not cleared: " << x;
            ASSERT_LT(q, queue.size());
            // The index moves on only for replaced gems, so the queue has to be in cell order,
            // without entries for the specials.
            const DelayGemCreate& r = *queue[q++];
            EXPECT_EQ(r.cell, x);
            EXPECT_EQ(r.value % 10, 3);
            EXPECT_NE(std::find(tc.madeTypes.begin(), tc.madeTypes.end(), r.value / 10), tc.madeTypes.end());
            EXPECT_NEAR(r.delay, f, 1e-5) << "appears when its sprite arrives";
            EXPECT_FLOAT_EQ(r.bombDelay, t);
        }
        t += 0.5f;
    }
    // Catches surplus entries, which the loop would never look at.
    EXPECT_EQ(q, queue.size());
    // The changed gems appear and go off on their own schedule.
    driver.seconds(0.6f);
    // After 0.6 s every flight has ended, as none lasts longer than 0.5 s. Cell 10 comes earlier
    // in the sequence, so the turn of 41 is 1.5 s or later, and its gem must exist but still be
    // waiting.
    EXPECT_TRUE(board().gems[41]->IsSpecialGem()) << "the time bomb's counter is gone";
    EXPECT_GE(board().gems[41]->preBombTime, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, ColourChanges,
                         ::testing::Values(ChangeCase{"lines", SB_COLOR_LINES, {GEM_COLUMN, GEM_ROW}},
                                           ChangeCase{"areas", SB_COLOR_AREAS, {GEM_AREA}}),
                         [](const ::testing::TestParamInfo<ChangeCase>& p) { return p.param.name; });

// A colour change needs a colour. SB_COLOR with the neutral colour picks one at random, but the
// changing variants leave both the gems and the queue alone.
TEST_F(BoardTest, AColourlessColourChangeDoesNothing) {
    start(fillerLevel(6));
    board().DoSpecialBomb(SB_COLOR_LINES, COLOR_NEUTRAL, 40);
    EXPECT_TRUE(scheduled(board()).empty());
    EXPECT_TRUE(board().delayCreateQueue.empty());
}

TEST_F(BoardTest, TheAllPatternReachesEveryMatchableIdleCell) {
    lv::LevelRecord rec = fillerLevel(6);
    rec.blocks[20] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_ICE, 1);
    // Cell 22 starts without a gem but is not among the exceptions below, so its slot has to be
    // scheduled too.
    rec.gems[22] = lv::kGemEmpty;
    start(rec);
    board().gems[30]->Bomb(0.05f);  // already scheduled: keeps its time
    // A busy gem is passed over; busyTime is set along with the flag.
    board().gems[31]->isBusy = true;
    board().gems[31]->busyTime = 1;
    board().DoSpecialBomb(SB_ALL, COLOR_NEUTRAL, 40);
    const std::map<int, float> got = scheduled(board());
    for (int x = 0; x < lv::kCells; ++x) {
        if (x == 40 || x == 20 || x == 31) {
            EXPECT_FALSE(got.count(x)) << "cell " << x;
        } else {
            ASSERT_TRUE(got.count(x)) << "cell " << x;
            // The sprites of this pattern fly at 0.1, not at the 0.12 of the colour explosions:
            // cell 0 is reached after about 0.402 s.
            EXPECT_NEAR(got.at(x), x == 30 ? 0.05f : flight(40, x, 0.1f), 1e-5) << "cell " << x;
        }
    }
}

TEST_F(BoardTest, ALineExplosionHitsTheStoneOnItsLineButNotTheOnesBeside) {
    lv::LevelRecord rec = fillerLevel(6);
    // 38 lies on the row of the explosion and 29 directly above it, so only the first may lose a
    // layer.
    for (int c : {38, 29}) {
        rec.blocks[c] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 2);
        rec.gems[c] = lv::kGemEmpty;
    }
    start(rec);
    board().DoSpecialBomb(SB_ROW, static_cast<GEM_COLOR>(C), 40);
    EXPECT_EQ(block(38).getTopNum(), 1);
    EXPECT_EQ(block(29).getTopNum(), 2);
    // The first two checks cover the hit made inside the call; this frame carries out the
    // scheduled clears, which could hit neighbours on their own.
    driver.frame();
    EXPECT_EQ(block(29).getTopNum(), 2) << "the cleared neighbours do not hit it either";
}

TEST_F(BoardTest, OutOfRangeExplosionsDoNothing) {
    start(fillerLevel(6));
    // 90 is one past 89, the last cell. The three calls cover a position too high, a type out of
    // range and a negative position.
    board().DoSpecialBomb(SB_ROW, static_cast<GEM_COLOR>(C), 90);
    board().DoSpecialBomb(static_cast<SPECIAL_BOMB_TYPE>(8), static_cast<GEM_COLOR>(C), 40);
    board().DoSpecialBomb(SB_ROW, static_cast<GEM_COLOR>(C), -1);
    EXPECT_TRUE(scheduled(board()).empty());
}

TEST_F(BoardTest, AQueuedExplosionGoesOffOnceItsDelayHasPassed) {
    start(fillerLevel(6));
    driver.dt = 0.125f;  // exact in binary, so the sums are exact
    board().DoSpecialBomb(SB_ROW, static_cast<GEM_COLOR>(C), 40, 0.5f);
    // Passing 0 still queues the explosion, whereas leaving the argument out sets it off inside
    // the call. This one runs down column 4 and so leaves 41, the cell watched for the row
    // explosion, untouched.
    board().DoSpecialBomb(SB_COLUMN, static_cast<GEM_COLOR>(C), 4, 0);
    driver.frame();
    EXPECT_EQ(board().specialBombQueue.size(), 1u) << "delay 0 goes off at the next step";
    EXPECT_EQ(gem(13), 0) << "cleared by the scheduled-clear step of the same frame";
    // Three frames make 0.375 s, one step short of the delay; the fourth makes exactly 0.5 s, and
    // the gems are cleared in that same frame.
    driver.frames(2);
    EXPECT_EQ(board().specialBombQueue.size(), 1u) << "0.375 s";
    EXPECT_EQ(gem(41), fillerGem(41));
    driver.frame();
    EXPECT_TRUE(board().specialBombQueue.empty()) << "0.5 s";
    EXPECT_EQ(gem(41), 0);
}

// A column blast in 40 reaches a row gem in 85 (after 0.4 s) and a column gem in 76 (at
// once, whose own column blast finds 85 already scheduled); the row gem then clears row 9.
TEST_F(BoardTest, SpecialGemsCaughtByAnExplosionSetOffTheirOwnInTurn) {
    lv::LevelRecord rec = fillerLevel(6);
    setGems(rec, {{40, 10 + C}, {85, 20 + C}, {76, 10 + C}});
    start(rec);
    // Also exact in binary. Six frames make 0.375 s and seven 0.4375 s, so a wait of 0.4 s ends in
    // frame 7.
    driver.dt = 0.0625f;
    board().Bomb(40, -1, false);
    std::map<int, int> destroyed;
    const std::vector<int> watched = {4, 13, 22, 31, 49, 58, 67, 76, 85, 81, 82, 83, 84, 86, 87, 88, 89};
    std::map<int, int> value;
    for (int c : watched) value[c] = gem(c);
    for (int f = 1; f <= 12; ++f) {
        driver.frame();
        if (f == 1) {
            EXPECT_GT(board().gems[85]->preBombTime, 0) << "the row gem waits";
        }
        // Only the first change of a cell is kept, as gems falling in later change its value
        // again.
        for (int c : watched)
            if (gem(c) != value[c] && !destroyed.count(c)) destroyed[c] = f;
    }
    // A cell that never changed reads as frame 0 here, so it fails the comparison.
    for (int c : {4, 13, 22, 31, 49, 58, 67, 76}) EXPECT_EQ(destroyed[c], 1) << c;
    EXPECT_EQ(destroyed[85], 7) << "0.4 s after it was reached, not again by the second column blast";
    // The row explosion of 85 marks its cells in frame 7, and they are cleared one frame later.
    for (int c : {81, 82, 83, 84, 86, 87, 88, 89}) EXPECT_EQ(destroyed[c], 8) << c;
}

struct CombineCase {
    const char* name;
    int va, vb;  // swapped: a = 39, b = 40
    // In queue order, since the vectors are compared element by element.
    std::vector<std::tuple<SPECIAL_BOMB_TYPE, int, int, float>> expected;  // type, colour, cell, delay
};

class SwapExplosions : public BoardTest, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(SwapExplosions, SetOffTheirPatterns) {
    const CombineCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel(6);
    setGems(rec, {{39, tc.va}, {40, tc.vb}});
    start(rec);
    ASSERT_TRUE(driver.settle());
    driver.swap(39, 40);
    // Stops in the first frame that has something queued. An explosion with delay 0 leaves the
    // queue at the next step, so running on would lose entries.
    ASSERT_TRUE(driver.runUntil([this] { return !board().specialBombQueue.empty(); }, 30));
    std::vector<std::tuple<SPECIAL_BOMB_TYPE, int, int, float>> got;
    for (const auto& b : board().specialBombQueue) got.emplace_back(b->type, b->color, b->pos, b->delay);
    EXPECT_EQ(got, tc.expected);
}

// Two striped gems go off as a cross through 40, the column first and the row half a second later.
// Area with striped widens the cross to three lines each way, using the rows of 31, 40 and 49 and
// the columns of 39, 40 and 41. With one magic gem, the expected cell is the one where that gem
// stood before the swap: 39 in magic_striped, 40 in striped_magic.
INSTANTIATE_TEST_SUITE_P(
    Combos, SwapExplosions,
    ::testing::Values(
        CombineCase{"striped_striped", 10 + C, 20 + C, {{SB_COLUMN, C, 40, 0}, {SB_ROW, C, 40, 0.5f}}},
        CombineCase{"area_striped",
                    30 + C,
                    10 + C,
                    {{SB_ROW, C, 31, 0.5f},
                     {SB_ROW, C, 49, 0.5f},
                     {SB_ROW, C, 40, 0.5f},
                     {SB_COLUMN, C, 39, 0},
                     {SB_COLUMN, C, 41, 0},
                     {SB_COLUMN, C, 40, 0}}},
        CombineCase{"area_area", 30 + C, 30 + C, {{SB_BIG_AREA, C, 40, 0}}},
        CombineCase{"magic_plain", 47, C, {{SB_COLOR, C, 39, 0}}},
        CombineCase{"magic_striped", 47, 20 + C, {{SB_COLOR_LINES, C, 39, 0}}},
        CombineCase{"striped_magic", 10 + C, 47, {{SB_COLOR_LINES, C, 40, 0}}},
        CombineCase{"magic_area", 47, 30 + C, {{SB_COLOR_AREAS, C, 39, 0}}},
        CombineCase{"magic_magic", 47, 47, {{SB_ALL, COLOR_NEUTRAL, 39, 0}, {SB_COLOR, COLOR_NEUTRAL, 40, 0}}}),
    [](const ::testing::TestParamInfo<CombineCase>& p) { return p.param.name; });

TEST_F(BoardTest, FlyNodeToAimsAlongTheFlightAndCapsItsTime) {
    start(fillerLevel(6));
    // The last call takes the node off its parent, so the test holds a reference of its own to be
    // able to read the node afterwards.
    eng::RefPtr<eng::Node> keep = eng::Node::create();
    eng::Node* n = keep.get();
    board().effectLayer->addChild(n);
    const eng::Vec2 a(100, 100);
    EXPECT_NEAR(board().FlyNodeTo(n, a, a + eng::Vec2(71, 0), 0.12f, false, 0), 0.0852f, 1e-5);
    EXPECT_FLOAT_EQ(n->getRotation(), 0);
    // The wait before the start is added to the returned time: 0.0852 s of flight plus 0.25 s.
    EXPECT_NEAR(board().FlyNodeTo(n, a, a + eng::Vec2(0, 71), 0.12f, false, 0.25f), 0.0852f + 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(n->getRotation(), -90);
    EXPECT_NEAR(board().FlyNodeTo(n, a, a + eng::Vec2(-71, 0), 0.12f, false, 0), 0.0852f, 1e-5);
    EXPECT_NEAR(n->getRotation(), -180.0f, 1e-3);
    // 600 units at 0.1 would take 0.6 s.
    EXPECT_FLOAT_EQ(board().FlyNodeTo(n, a, a + eng::Vec2(0, -600), 0.1f, false, 0), 0.5f) << "capped";
    EXPECT_FLOAT_EQ(board().FlyNodeTo(n, a, a, 0.1f, true, 0), 0) << "nowhere to fly";
    EXPECT_EQ(n->getParent(), nullptr);
}

}  // namespace
}  // namespace boardtest
