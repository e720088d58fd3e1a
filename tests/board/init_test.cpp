// Building the board: the starting gems, the row-by-row appearance, the board's place on
// screen, the stencil and the drawing layers.
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/Director.h"
#include "level/Random.h"
#include "support/LogCapture.h"

namespace boardtest {
namespace {

// Builds boards from level records and checks the gem values, the order and place in which they
// are drawn, and how single gems behave afterwards. The record goes through the G globals into the
// board, which then keeps its own settings. Tests that need the untouched first state apply the
// record and call the driver's build themselves, because start lets the board run on. The later
// tests start a filler board and put values straight into chosen cells. The helper here marks
// every cell of a filler level for random filling.
lv::LevelRecord randomLevel(int colors) {
    lv::LevelRecord rec = fillerLevel(colors);
    for (int& g : rec.gems) g = lv::kGemRandom;
    return rec;
}

TEST_F(BoardTest, TheRandomStartingBoardHasNoLine) {
    for (int colors : {3, 4, 6}) {
        for (long s = 1; s <= 8; ++s) {
            // Must come before start, which draws the gems. The seed mixes run and colour count,
            // so 3 colours in run 1 use 7922, and a failure can be repeated from the values in its
            // message.
            G::G_seedRandom(s * 7919 + colors);
            start(randomLevel(colors));
            // One copy of the values serves the whole check, so each cell is tested for a line
            // against the same state.
            const GemValues v = board().copyGemValues();
            for (int i = 0; i < lv::kCells; ++i) {
                // The range 1 to the number of colours shows that each cell was filled, and with a
                // plain gem, as special gems have higher values.
                ASSERT_GE(v[i], 1) << "cell " << i;
                ASSERT_LE(v[i], colors) << "cell " << i;
                ASSERT_FALSE(board().matchColors(i, v)) << "line at " << i << " seed " << s << " colours " << colors;
                ASSERT_FALSE(block(i).IsNewWithGem());
            }
        }
    }
}

TEST_F(BoardTest, LevelGemsAreKeptAndClosedOrSpawnerCellsStartEmpty) {
    lv::LevelRecord rec = randomLevel(5);
    // Cells 12 and 0 are given gems on purpose although their blocks, set below, cannot hold one
    // at the start. The block has to win over the gem in the record.
    setGems(rec, {{10, 35}, {11, lv::kGemEmpty}, {12, 4}, {13, 3105}, {14, 0}, {0, 3}});
    rec.blocks[12] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 2);
    rec.blocks[14] = lv::makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_CAGE, 1);
    rec.blocks[0] = lv::makeBlock(BOTTOM_SPAWNER);
    rec.blocks[1] = lv::makeBlock(BOTTOM_NONE);
    // The values as built, before gems fall and spawners fill.
    G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
    // Builds without running the board on. After a start, cell 11 could have been filled from
    // above and the spawner could have produced a gem.
    driver.build(0);
    EXPECT_EQ(gem(10), 35);
    EXPECT_EQ(gem(11), 0);
    EXPECT_EQ(gem(12), 0) << "a stone cell takes no gem";
    EXPECT_EQ(gem(13), 3105);
    EXPECT_TRUE(gem(14) >= 1 && gem(14) <= 5) << "the planner fills a flagged empty cell under a cage";
    EXPECT_EQ(gem(0), 0) << "spawners start empty";
    EXPECT_EQ(gem(1), 0);
}

TEST_F(BoardTest, TheBoardPlaysTheLevelItWasBuiltWithWhateverTheGlobalsSayLater) {
    lv::LevelRecord rec = fillerLevel();
    rec.star3 = 1000;
    rec.limits[LOSE_STEPS] = 25;
    start(rec);
    // The next level is prepared while this board still plays (a window's retry, a tool).
    G::g_game_mode = GAMEMODE_HOLE;
    G::g_game_stage = 50;
    G::g_game_star_score = 5000;
    G::g_game_lose_conditions[LOSE_STEPS] = 99;
    G::g_game_blocks[40] = lv::makeBlock(BOTTOM_NONE);
    // Loading the map again must use the settings kept by the board.
    board().LoadMap(0);
    // The bar's maximum is the third star's score plus 4 %, 1000 x 1.04. The changed global would
    // give 5200.
    EXPECT_EQ(board().scoreBarMax, 1040);
    EXPECT_FLOAT_EQ(board().stepLimit, 25);
    EXPECT_EQ(board().settings.stage, 0);
    EXPECT_TRUE(board().settings.normalMode());
    EXPECT_EQ(board().settings.blocks[40], kPlainCell);
}

TEST_F(BoardTest, TheStartingBoardAppearsRowByRowAndWallsAtOnce) {
    lv::LevelRecord rec = fillerLevel();
    // A wall in row 4. Its row would be due well after the start, so finding it drawn before the
    // first frame shows that walls skip the queue.
    rec.gems[44] = 190;
    G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
    BoardProbe* l = driver.build(0);
    EXPECT_NE(l->gems[44]->node, nullptr) << "walls are drawn at once";
    EXPECT_EQ(l->gems[0]->node, nullptr);
    driver.frame();
    // With nine columns, cell 8 ends row 0 and cell 9 begins row 1, so this pair shows that a
    // whole row has appeared and the next has not.
    EXPECT_NE(l->gems[8]->node, nullptr) << "row 0 after the first frame";
    EXPECT_EQ(l->gems[9]->node, nullptr);
    driver.seconds(0.2f);
    EXPECT_NE(l->gems[17]->node, nullptr) << "row 1 after 0.2 s";
    EXPECT_EQ(l->gems[18]->node, nullptr);
    // Rows follow at 0.2 s each, so the tenth and last is due at 9 x 0.2 = 1.8 s. Together with
    // the 0.2 s and the frame above, this runs just past it.
    driver.seconds(1.6f);
    EXPECT_TRUE(l->fillQueue.empty());
    for (GemObject* g : l->gems) EXPECT_NE(g->node, nullptr);
}

TEST_F(BoardTest, TheBoardIsCentredBelowTheScreenCentre) {
    const eng::Vec2 S = driver.env.getScreenCenter();
    start(fillerLevel());
    // The origin is the middle of cell 0. Four cells of 71 to its right lies column 4, the middle
    // of nine, at the screen's centre.
    EXPECT_FLOAT_EQ(board().boardOrigin.x, S.x - 4 * 71);
    // Ten rows have their middle 4.5 cells below the middle of row 0, which puts the board's
    // centre 50 below the screen's.
    EXPECT_FLOAT_EQ(board().boardOrigin.y, S.y + 4.5f * 71 - 50);
    // A playing area of columns 2 to 6 is centred horizontally.
    lv::LevelRecord rec = fillerLevel();
    for (int i = 0; i < lv::kCells; ++i)
        if (lv::cellCol(i) < 2 || lv::cellCol(i) > 6) rec.blocks[i] = lv::makeBlock(BOTTOM_NONE);
    start(rec);
    EXPECT_FLOAT_EQ(board().GetBlockPos(4).x, S.x);
    // Half a cell below the middle of row 4 is the border between rows 4 and 5, the vertical
    // middle of ten rows.
    EXPECT_FLOAT_EQ(board().GetBlockPos(40).y - 0.5f * 71, S.y - 50);
}

TEST_F(BoardTest, InitBuildsInOrderAndCutsTheEffectsToTheBoard) {
    std::vector<std::string> lines;
    {
        // Captures what is logged while the board is built. The lines are copied out before the
        // block ends, so the checks below do not need the capture.
        testsupport::LogCapture log;
        lv::LevelRecord rec = fillerLevel();
        rec.blocks[0] = lv::makeBlock(BOTTOM_NONE);
        rec.blocks[1] = lv::makeBlock(BOTTOM_SPAWNER);
        start(rec);
        lines = log.lines;
    }
    std::vector<std::string> marks;
    // Keeps just the building marks, so other log lines may come and go without breaking the test.
    // The order of the marks is what counts, with updateStart and updateOver between the second
    // and third.
    for (const std::string& l : lines)
        if (l == "111111111" || l == "2222222" || l == "333333" || l == "4444444" || l == "555555" ||
            l == "updateStart" || l == "updateOver" || l.rfind("maxColor -------", 0) == 0)
            marks.push_back(l);
    EXPECT_EQ(marks, (std::vector<std::string>{"maxColor ------- 4", "111111111", "2222222", "updateStart", "updateOver",
                                               "333333", "4444444", "555555"}));
    eng::ClippingNode* clip = board().effectClip.get();
    // Of the 90 cells, the hole at 0 and the spawner at 1 get no rectangle, which leaves 88.
    // Effects over those two are therefore cut off, as the points below confirm.
    EXPECT_EQ(clip->getStencilRects().size(), 88u);
    EXPECT_TRUE(clip->showsPoint(board().GetBlockPos(40)));
    EXPECT_FALSE(clip->showsPoint(board().GetBlockPos(0)));
    EXPECT_FALSE(clip->showsPoint(board().GetBlockPos(1)));
    // The drawing keeps its stacking: blocks below gems below effects.
    EXPECT_EQ(board().bottomBatch->getZOrder(), 2);
    EXPECT_EQ(board().gemLayer->getZOrder(), 4);
    EXPECT_EQ(board().topBatch->getZOrder(), 5);
    EXPECT_EQ(board().effectLayer->getZOrder(), 7);
    EXPECT_EQ(board().effectClip->getZOrder(), 10);
    EXPECT_EQ(board().gemLayer->getParent(), eng::Director::S().getRunningScene());
}

TEST_F(BoardTest, GemDrawingsFollowTheirType) {
    struct Case {
        int value;
        size_t sprites;
    } cases[] = {{3, 1}, {13, 2}, {23, 2}, {33, 2}, {47, 3}, {53, 2}, {63, 1}, {73, 7}, {83, 1}, {107, 4},
                 {117, 1}, {190, 1}, {207, 1}, {3105, 2}, {123, 0}, {250, 0}, {93, 0}};
    start(fillerLevel());
    GemObject& g = *board().gems[40];
    for (const Case& c : cases) {
        // The same gem object is used for every value, so the child count also shows that the
        // earlier drawing was replaced and not added to.
        g.newGem(c.value);
        EXPECT_EQ(g.sprites.size(), c.sprites) << c.value;
        ASSERT_NE(g.node, nullptr);
        EXPECT_EQ(g.node->getChildrenCount(), c.sprites) << c.value;
        EXPECT_EQ(g.node->getPosition(), board().GetBlockPos(40));
    }
    g.newGem(0);
    EXPECT_EQ(g.node, nullptr);
    EXPECT_TRUE(g.sprites.empty());
}

TEST_F(BoardTest, AGemIsMovingUntilItsMoveCallsBack) {
    start(fillerLevel());
    GemObject& from = *board().gems[40];
    GemObject& to = *board().gems[49];
    // The target has to be empty before a gem is handed over to it.
    to.clear();
    // Kept so that the checks can tell the same node changed owner, and that no second one was
    // made.
    eng::Node* drawing = from.node;
    // With a time, Bomb schedules the clear instead of doing it now. A time of -1 means that none
    // is scheduled.
    from.Bomb(0.25f);
    from.toGemObject(&to);
    EXPECT_EQ(from.getValue(), 0);
    EXPECT_EQ(from.node, nullptr);
    EXPECT_EQ(to.node, drawing);
    EXPECT_FLOAT_EQ(to.preBombTime, 0.25f) << "a scheduled clear goes with the gem";
    EXPECT_FLOAT_EQ(from.preBombTime, -1);
    // Three frames fall short of 0.06 s and the fourth passes it, which holds for frames of 15 to
    // 20 ms. With another frame length the counts below have to change.
    to.Move(0.06f);
    driver.frames(3);
    EXPECT_TRUE(to.isMoving);
    driver.frames(1);
    EXPECT_FALSE(to.isMoving);
    EXPECT_EQ(drawing->getPosition(), board().GetBlockPos(49));
}

TEST_F(BoardTest, TimeBombCounterStopsAtZero) {
    start(fillerLevel());
    GemObject& g = *board().gems[40];
    g.newGem(lv::makeTimeBomb(1, 3));
    g.cutTimeBomb();
    EXPECT_EQ(g.getValue(), lv::makeTimeBomb(0, 3));
    // The counter is already 0. A further cut must leave the value alone, because going below zero
    // would turn it into a different gem value.
    g.cutTimeBomb();
    EXPECT_EQ(g.getValue(), lv::makeTimeBomb(0, 3));
}

TEST_F(BoardTest, DestroyedCombinationGemsStartTheirExplosions) {
    start(fillerLevel());
    struct Case {
        int cell, value;
        // The order is part of the check. In corner cell 0, value 133 has no row above and no
        // column to its left, so it queues row 1 (by cell 9) and row 0, then columns 1 and 0.
        std::vector<std::pair<int, int>> bombs;  // (type, cell) in order
    } cases[] = {
        {40, 123, {{SB_COLUMN, 40}, {SB_ROW, 40}}},
        {0, 133, {{SB_ROW, 9}, {SB_ROW, 0}, {SB_COLUMN, 1}, {SB_COLUMN, 0}}},
        {40, 143, {{SB_BIG_AREA, 40}}},
        {40, 47, {{SB_COLOR, 40}}},
        {40, 187, {{SB_ALL, 40}}},
    };
    for (const Case& c : cases) {
        // Explosions of the previous case are still queued, since no frame runs in between, and
        // would be counted with this one.
        board().specialBombQueue.clear();
        board().gems[c.cell]->newGem(c.value);
        EXPECT_TRUE(board().gems[c.cell]->Bomb());
        const auto& q = board().specialBombQueue;
        // Must stop on a wrong size, as the loop below reads the expected list at the same index.
        ASSERT_EQ(q.size(), c.bombs.size()) << c.value;
        for (size_t k = 0; k < q.size(); ++k) {
            EXPECT_EQ(q[k]->type, c.bombs[k].first) << c.value << " #" << k;
            EXPECT_EQ(q[k]->pos, c.bombs[k].second) << c.value << " #" << k;
        }
    }
}

}  // namespace
}  // namespace boardtest
