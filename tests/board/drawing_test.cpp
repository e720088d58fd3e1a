// The drawing agrees with the board: the check itself on a small board (a drawing moved to
// another cell, lost, or left behind is reported), and seeded games of every stage played
// through the scenario runner with hint swaps at every frame offset 0 to 10 after the board
// comes to rest (every offset on the first twenty stages, two on each later one).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/DrawingCheck.h"
#include "data/G.h"
#include "engine/Layer.h"
#include "harness/ScenarioRunner.h"
#include "BoardFixture.h"

namespace {

using json = nlohmann::json;
using boardtest::BoardTest;

class DrawingCheckTest : public BoardTest {};

TEST_F(DrawingCheckTest, ARestingBoardAgrees) {
    start(boardtest::fillerLevel());
    ASSERT_TRUE(driver.settle());
    EXPECT_TRUE(drawingFaults(board()).empty());
}

TEST_F(DrawingCheckTest, AGemDrawnInAnotherCellIsReportedThereAndAtHome) {
    start(boardtest::fillerLevel());
    ASSERT_TRUE(driver.settle());
    board().gems[40]->node->setPosition(board().GetBlockPos(41));
    EXPECT_EQ(drawnMismatchCells(board()), (std::vector<int>{40, 41}));
}

TEST_F(DrawingCheckTest, ALostOrHiddenDrawingAndOneLeftBehindAreReported) {
    start(boardtest::fillerLevel());
    ASSERT_TRUE(driver.settle());
    GemObject* g = board().gems[10];
    g->node->setVisible(false);
    eng::Node* stray = eng::Node::create();
    stray->setPosition(board().GetBlockPos(20));
    board().gemLayer->addChild(stray);
    EXPECT_EQ(drawnMismatchCells(board()), (std::vector<int>{10, 20}));
    g->node->setVisible(true);
    stray->removeFromParent();
    // A value changed without renewing the drawing.
    board().gems[30]->setValue(board().gems[30]->getValue() % 10 + 10);
    EXPECT_EQ(drawnMismatchCells(board()), (std::vector<int>{30}));
}

TEST_F(DrawingCheckTest, BlockLayersAreComparedWithTheBlockValue) {
    lv::LevelRecord rec = boardtest::fillerLevel();
    rec.blocks[40] = lv::makeBlock(BOTTOM_CELL, 0, MID_JELLY, 1);
    start(rec);
    ASSERT_TRUE(driver.settle());
    EXPECT_TRUE(drawnMismatchCells(board()).empty());
    board().blocks[40]->setNum(lv::BF_MID_NUM, 0);  // the jelly gone, its sprite still drawn
    EXPECT_EQ(drawnMismatchCells(board()), (std::vector<int>{40}));
}

TEST_F(DrawingCheckTest, TheStripedPartnerOfASpecialSwapIsDrawnAsThePlainGemItBecomes) {
    lv::LevelRecord rec = boardtest::fillerLevel();
    boardtest::setGems(rec, {{40, 11}, {41, 22}});  // a column gem next to a row gem
    start(rec);
    ASSERT_TRUE(driver.settle());
    driver.swap(40, 41);
    ASSERT_EQ(gem(40), 2);  // the partner, now a plain gem of its colour, moved into 40
    EXPECT_EQ(drawnMismatchCells(board()), std::vector<int>{});
}

TEST_F(DrawingCheckTest, TheSelectedGemShowsARingThatGoesWithTheSelection) {
    start(boardtest::fillerLevel());
    ASSERT_TRUE(driver.settle());
    ASSERT_TRUE(driver.tap(40));
    eng::Sprite* ring = board().selectMark.get();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getPosition(), board().GetBlockPos(40));
    driver.tap(42);  // not a neighbour: the selection moves
    EXPECT_EQ(ring->getPosition(), board().GetBlockPos(42));
    driver.tap(43);  // a neighbour: the swap attempt ends the selection
    EXPECT_EQ(board().selectedPos, -1);
    EXPECT_FALSE(ring->isVisible());
}

// --- Played games -------------------------------------------------------------------------------

constexpr int kSwapsPerGame = 10;

int stageCount() {
    int n = 0;
    while (std::filesystem::exists(std::string(TIDDOK_ASSET_DIR) + "/maps/m" + std::to_string(n))) ++n;
    return n;
}

// A game of a stage: rest, `offset` frames, the hint swap, again and again; a dump at every rest.
json playedGame(int stage, int offset, long seed) {
    json actions = json::array({{{"settle", true}}});
    for (int i = 0; i < kSwapsPerGame; ++i) {
        if (offset > 0) actions.push_back({{"frames", offset}});
        actions.push_back({{"swap", "hint"}});
        actions.push_back({{"settle", true}});
        actions.push_back({{"dump", "after swap " + std::to_string(i + 1)}});
    }
    return {{"seed", seed}, {"level", {{"stage", stage}}}, {"actions", actions}};
}

class PlayedGames : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::setLogToStderr(true); }
};

// The first twenty stages are played at every offset; every later stage at two of them, so
// that each offset is played on many stages of every kind.
std::vector<int> offsetsFor(int stage) {
    if (stage < 20) return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return {stage % 11, (stage + 5) % 11};
}

TEST_P(PlayedGames, SwapsAtEveryFrameOffsetAfterRestKeepTheDrawingInAgreement) {
    const int stage = GetParam();
    if (stage >= stageCount()) GTEST_SKIP() << "no map for stage " << stage;
    for (int offset : offsetsFor(stage)) {
        const long seed = 1 + stage * 11 + offset;
        Scenario sc;
        std::string error;
        ASSERT_TRUE(parseScenario(playedGame(stage, offset, seed).dump(), ".", sc, error)) << error;
        ScenarioRunOptions opt;
        opt.assetDir = TIDDOK_ASSET_DIR;
        std::ostringstream out;
        ASSERT_EQ(runScenario(sc, opt, out, error), 0) << error;
        std::istringstream in(out.str());
        int moves = 0;
        for (std::string line; std::getline(in, line);) {
            const json d = json::parse(line);
            EXPECT_EQ(d["drawn_mismatch"], json::array())
                << "stage " << stage << ", offset " << offset << ", seed " << seed << ", " << d["label"];
            moves = d["movesMade"].get<int>();
        }
        EXPECT_GT(moves, 0) << "stage " << stage << ", offset " << offset << ": no hint swap was played";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, PlayedGames, ::testing::Range(0, G::STAGE_COUNT));

}  // namespace
