// The cell facts the searches read (BlockObject::facts and the board's flat copy of them)
// stay equal to the block predicates they stand for, through every kind of block change.
#include <set>
#include <string>

#include "BoardFixture.h"
#include "harness/SwapChooser.h"
#include "level/MapCodec.h"

namespace boardtest {
namespace {

using BO = BlockObject;

// Every cell's facts, on the block and in the board's copy, against the predicates.
::testing::AssertionResult factsKept(const BoardProbe& l) {
    // Stops at the first mismatch and names the cell, so that a failure points at one block rather
    // than at the whole board.
    for (int i = 0; i < lv::kCells; ++i) {
        const BlockObject& b = *l.blocks[i];
        const uint16_t f = b.facts();
        // The copy is compared whole first. Once it equals the block's own facts, testing the bits
        // of one of them covers both.
        if (l.blockFacts(i) != f)
            return ::testing::AssertionFailure() << "cell " << i << ": the board's copy " << l.blockFacts(i)
                                                 << ", the block's " << f;
        // Pairs each predicate, asked afresh here, with the bit that stands for it: five for the
        // cell as a whole, then four directions out and four in.
        struct Check {
            bool holds;
            uint16_t bit;
            const char* name;
        } checks[] = {
            {b.isMatchColor(), BO::FACT_MATCH, "isMatchColor"},
            {b.canMoveOut(), BO::FACT_OUT, "canMoveOut"},
            {b.canMoveIn(), BO::FACT_IN, "canMoveIn"},
            {b.canInsertGem(), BO::FACT_INSERT, "canInsertGem"},
            {b.canDoorMoveIn(), BO::FACT_DOOR_IN, "canDoorMoveIn"},
            {b.canMoveOutFromDir(ROPE_UP), BO::outFrom(ROPE_UP), "out up"},
            {b.canMoveOutFromDir(ROPE_RIGHT), BO::outFrom(ROPE_RIGHT), "out right"},
            {b.canMoveOutFromDir(ROPE_DOWN), BO::outFrom(ROPE_DOWN), "out down"},
            {b.canMoveOutFromDir(ROPE_LEFT), BO::outFrom(ROPE_LEFT), "out left"},
            {b.canMoveInFromDir(ROPE_UP), BO::inFrom(ROPE_UP), "in up"},
            {b.canMoveInFromDir(ROPE_RIGHT), BO::inFrom(ROPE_RIGHT), "in right"},
            {b.canMoveInFromDir(ROPE_DOWN), BO::inFrom(ROPE_DOWN), "in down"},
            {b.canMoveInFromDir(ROPE_LEFT), BO::inFrom(ROPE_LEFT), "in left"},
        };
        // Compares both ways: a bit left set after its predicate turned false fails just like a
        // bit that was never set. The message gives the predicate's answer, so the bit held the
        // opposite.
        for (const Check& c : checks)
            if (((f & c.bit) != 0) != c.holds)
                return ::testing::AssertionFailure() << "cell " << i << " block value " << b.getValue() << ": " << c.name
                                                     << " is " << c.holds;
    }
    return ::testing::AssertionSuccess();
}

// Leaves out the middle layer; the jelly case below calls lv::makeBlock directly for that reason.
int blockValue(int bottom, int sides, int top, int n) { return lv::makeBlock(bottom, sides, 0, 0, top, n); }

// Each change starts from cell 40 holding `start` (41 a plain cell) and is checked at once
// and after the frame that follows (which removes spent tops and regrows nests).
TEST_F(BoardTest, CellFactsFollowEveryKindOfBlockChange) {
    struct Case {
        const char* name;
        int start;
        // A plain function pointer, so the lambdas capture nothing and reach the board only
        // through their argument.
        void (*change)(BoardProbe&);
    } cases[] = {
        {"setValue", kPlainCell, [](BoardProbe& l) { l.blocks[40]->setValue(blockValue(BOTTOM_ROPE, ROPE_LEFT | ROPE_DOWN, 0, 0)); }},
        {"create", kPlainCell, [](BoardProbe& l) { l.blocks[40]->create(blockValue(BOTTOM_DOOR_IN, 1, TOP_CAGE, 1)); }},
        {"bottom field", kPlainCell, [](BoardProbe& l) { l.blocks[40]->setNum(lv::BF_BOTTOM, BOTTOM_DIRT_SOURCE); }},
        {"side field", blockValue(BOTTOM_ROPE, 0, 0, 0), [](BoardProbe& l) { l.blocks[40]->setNum(lv::BF_SIDES, ROPE_RIGHT); }},
        {"top type", kPlainCell, [](BoardProbe& l) { l.blocks[40]->setTopType(TOP_ICE); }},
        {"top count", blockValue(BOTTOM_CELL, 0, TOP_STONE, 2), [](BoardProbe& l) { l.blocks[40]->setTopNum(0); }},
        {"jelly", lv::makeBlock(BOTTOM_CELL, 0, MID_JELLY, 2), [](BoardProbe& l) { l.blocks[40]->BombMid(); }},
        {"keep flag", kPlainCell, [](BoardProbe& l) { l.blocks[40]->setIsNewWithGem(true); }},
        {"stone hit", blockValue(BOTTOM_CELL, 0, TOP_STONE, 1), [](BoardProbe& l) { l.blocks[40]->BombTop(); }},
        {"cage hit", blockValue(BOTTOM_CELL, 0, TOP_CAGE, 1), [](BoardProbe& l) { l.blocks[40]->Bomb(); }},
        {"ice hit", blockValue(BOTTOM_CELL, 0, TOP_ICE, 1), [](BoardProbe& l) { l.Bomb(40, -1, false); }},
        {"nest hit", blockValue(BOTTOM_CELL, 0, TOP_NEST, 1), [](BoardProbe& l) { l.blocks[40]->BombTop(); }},
        {"sea wall hit", blockValue(BOTTOM_CELL, 0, TOP_SEA_WALL, 1), [](BoardProbe& l) { l.blocks[40]->BombTop(); }},
        {"virus moves", blockValue(BOTTOM_CELL, 0, TOP_VIRUS, 1),
         [](BoardProbe& l) { l.blocks[40]->moveTopToBlockObject(l.blocks[41]); }},
        {"new dirt", kPlainCell, [](BoardProbe& l) { l.blocks[40]->newTop(TOP_DIRT); }},
        {"new sea wall", blockValue(BOTTOM_MAGNET, 0, 0, 0), [](BoardProbe& l) { l.blocks[40]->newTop(TOP_SEA_WALL); }},
        {"new cage", kPlainCell, [](BoardProbe& l) { l.blocks[40]->newTop(TOP_CAGE); }},
        {"a hole", kPlainCell, [](BoardProbe& l) { l.blocks[40]->setValue(0); }},
    };
    // A new board for each case keeps one change from hiding or causing a mismatch in the next.
    for (const Case& c : cases) {
        lv::LevelRecord rec = fillerLevel(6);
        rec.blocks[40] = c.start;
        start(rec);
        // Checked before the change, so that a fault in building the board is not blamed on the
        // change.
        ASSERT_TRUE(factsKept(board())) << c.name << ", as built";
        c.change(board());
        // No frame has run yet, so facts brought up to date only by the next frame would fail
        // here. Searches may read them between a change and that frame.
        EXPECT_TRUE(factsKept(board())) << c.name;
        driver.frame();
        EXPECT_TRUE(factsKept(board())) << c.name << ", a frame later";
    }
}

// Every bottom kind with every top type and a few side masks, written whole.
TEST_F(BoardTest, CellFactsHoldForEveryBlockKind) {
    // One board serves all combinations, since setValue replaces the whole block and no frame runs
    // between them to alter it.
    start(fillerLevel(6));
    for (int bottom = BOTTOM_NONE; bottom <= BOTTOM_SPAWNER; ++bottom)
        for (int top = TOP_NONE; top <= TOP_SEA_WALL; ++top)
            for (int sides : {0, ROPE_UP | ROPE_LEFT, ROPE_RIGHT | ROPE_DOWN, 15}) {
                // The count of 1 is written even with TOP_NONE, so the facts must also hold for a
                // value with a count but no top.
                board().blocks[40]->setValue(blockValue(bottom, sides, top, 1));
                ASSERT_TRUE(factsKept(board())) << "bottom " << bottom << " top " << top << " sides " << sides;
            }
}

// Stages with every kind of bottom and top, played by the bot move after move, the facts
// checked after every frame.
TEST_F(AssetBoardTest, CellFactsHoldThroughWholeMovesOfObstacleStages) {
    // The first stage with each bottom kind, top type and jelly.
    std::set<int> stages;
    // Holds bottoms, tops and jelly in one set by giving them separate ranges: a bottom keeps its
    // own number, a top type is shifted by 10 and jelly is 20. A top of type 3, for example, is
    // stored as 13.
    std::set<int> kinds;
    for (int stage = 1; stage <= 200 && kinds.size() < 16; ++stage) {
        lv::LevelRecord rec;
        // A stage whose map does not load is passed over; the check after the loop catches the
        // case where too few were found.
        if (!lv::loadMapFile(std::string(TIDDOK_ASSET_DIR) + "/maps/m" + std::to_string(stage), rec)) continue;
        for (int v : rec.blocks) {
            // Marks with -1 what needs no stage of its own: holes and plain cells, a missing top,
            // and a middle layer other than jelly.
            const int kind[] = {lv::blockBottom(v) > BOTTOM_CELL ? lv::blockBottom(v) : -1,
                                lv::blockTopType(v) ? 10 + lv::blockTopType(v) : -1,
                                lv::blockMidType(v) == MID_JELLY ? 20 : -1};
            // insert reports true only the first time a kind is seen, so a stage is kept only if
            // it brings something new. One that brings several kinds is still played once.
            for (int k : kind)
                if (k >= 0 && kinds.insert(k).second) stages.insert(stage);
        }
    }
    // Without this check, missing maps would leave the set empty and the test would pass having
    // checked nothing.
    ASSERT_GE(stages.size(), 5u) << "the stage maps are beside the build";
    for (int stage : stages) {
        lv::LevelRecord rec;
        ASSERT_TRUE(lv::loadMapFile(std::string(TIDDOK_ASSET_DIR) + "/maps/m" + std::to_string(stage), rec));
        // The board and the bot are both seeded from the stage number, so a failing stage can be
        // played again with the same random numbers.
        G::G_seedRandom(stage);
        BoardProbe& l = *start(rec);
        BotRandom rnd(static_cast<uint64_t>(stage));
        int frames = 0;
        for (int move = 0; move < 8 && l.gameState == GAME_PLAYING; ++move) {
            // Runs until the board has a hint and is ready for a move, or the game ends. The limit
            // of 3000 frames keeps a board that never comes to rest from hanging the test.
            for (int f = 0; f < 3000 && !(l.hasHelp() && l.isInCustomTime()) && l.gameState == GAME_PLAYING; ++f) {
                driver.frame();
                ++frames;
                // Checked after each frame rather than at rest, since blocks change while gems are
                // falling and matches are being cleared.
                ASSERT_TRUE(factsKept(l)) << "stage " << stage << " move " << move << " frame " << frames;
            }
            const BotSwap s = chooseSwap(l, rnd);
            // A negative cell means the bot found no swap, so this stage ends early and the next
            // one is played.
            if (s.a < 0) break;
            driver.swap(s.a, s.b);
        }
        // Shows that the stage really ran: with no frames played, the facts would not have been
        // checked at all.
        EXPECT_GT(frames, 0) << "stage " << stage;
    }
}

}  // namespace
}  // namespace boardtest
