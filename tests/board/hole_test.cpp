// The hole mode on the board: when the board rises and what a rise does, the clock and its
// label, the wall table, the treasure walls and their pop-ups, the distance digits, and the
// reshuffle leaving the walls where they are.
#include <string>

#include "BoardFixture.h"
#include "level/LevelGlobals.h"

namespace boardtest {
namespace {

bool isWall(int v) { return lv::isWallType(v / 10); }

class HoleTest : public AssetBoardTest {
protected:
    // The generated hole board with plain gems above `firstWallRow` (walls from row 6 down
    // as generated; 8 leaves the upper eight rows without a wall), built and appeared.
    BoardProbe* startHole(int firstWallRow = 6) {
        G::G_loadGameMap(GAMEMODE_HOLE, G::kHoleStage);
        for (int c = 54; c < firstWallRow * lv::kCols; ++c) G::g_game_gems[c] = lv::kGemRandom;
        BoardProbe* l = driver.build(G::kHoleStage);
        // A window holds the board while it appears: a board without walls above would rise
        // in the frame its last row appears.
        driver.env.isAnyWindowOpen = [] { return true; };
        driver.runUntil([l] { return l->fillQueue.empty(); }, 600);
        driver.env.isAnyWindowOpen = nullptr;
        return l;
    }
    // Frames until the board has settled with its hint (a rise happens in that frame).
    void settle() { driver.settle(); }
    size_t popups() { return board().popupLayer->getChildrenCount(); }
};

TEST_F(HoleTest, TheBoardRisesOnlyWhenTheUpperEightRowsHoldNoWallAndTheBoardHasSettled) {
    // Walls in rows 6 and 7, or in row 7 alone: the board settles and waits, however long.
    for (int firstWallRow : {6, 7}) {
        startHole(firstWallRow);
        ASSERT_TRUE(board().holeUpperRowsHaveWall());
        settle();
        driver.seconds(2);
        EXPECT_EQ(board().holeDepth, 0) << "walls from row " << firstWallRow;
    }

    // A clear upper area rises once the settled board has its hint, and not before.
    BoardProbe& l = *startHole(8);
    ASSERT_FALSE(l.holeUpperRowsHaveWall());
    driver.env.isAnyWindowOpen = [] { return true; };
    driver.seconds(1);
    EXPECT_EQ(l.holeDepth, 0) << "not under a window";
    driver.env.isAnyWindowOpen = nullptr;
    driver.runUntil([&l] { return l.holeDepth > 0; }, 600);
    EXPECT_EQ(l.holeDepth, 1);
    EXPECT_FALSE(l.hasHelp()) << "the hint is cleared for the rise";
    EXPECT_TRUE(l.holeUpperRowsHaveWall()) << "the new walls moved up into rows 6 and 7";
}

TEST_F(HoleTest, ARiseMovesEverythingUpTwoRowsAndBringsTwoRowsOfWalls) {
    BoardProbe& l = *startHole(8);
    settle();
    int before[lv::kCells];
    for (int c = 0; c < lv::kCells; ++c) before[c] = l.gems[c]->getValue();
    l.HoleRise();
    for (int c = 0; c < 9; ++c) EXPECT_EQ(l.gems[c]->getValue(), before[c]) << "the spawner row stays, cell " << c;
    for (int c = 9; c < 72; ++c) EXPECT_EQ(l.gems[c]->getValue(), before[c + 18]) << "cell " << c;
    for (int c = 72; c < 90; ++c) {
        const int v = l.gems[c]->getValue();
        EXPECT_TRUE(v / 10 >= GEM_WALL && v / 10 <= 24 && v % 10 == COLOR_NEUTRAL) << "cell " << c << ": " << v;
        EXPECT_TRUE(l.gems[c]->isMoving) << "slides in from below";
    }
    driver.seconds(0.45f);
    for (int c = 9; c < 90; ++c) {
        EXPECT_FALSE(l.gems[c]->isMoving) << "cell " << c;
        ASSERT_NE(l.gems[c]->node, nullptr) << "cell " << c;
        EXPECT_EQ(l.gems[c]->node->getPosition(), l.GetBlockPos(c)) << "cell " << c;
    }
}

TEST_F(HoleTest, ARiseAddsThirtyLessTheDepthAndPulsesTheClockIcon) {
    const struct {
        int depth;
        float gain;
    } cases[] = {{0, 30}, {9, 21}, {30, 0}, {31, -1}, {45, -15}};
    for (const auto& c : cases) {
        BoardProbe& l = *startHole(8);
        l.holeDepth = c.depth;
        // The rise comes in the frame in which the settled board gets its hint, after that
        // frame's tick of the clock.
        float before = l.timeLeft;
        for (int i = 0; i < 600 && l.holeDepth == c.depth; ++i) {
            before = l.timeLeft;
            driver.frame();
        }
        ASSERT_EQ(l.holeDepth, c.depth + 1);
        EXPECT_FLOAT_EQ(l.timeLeft, before - driver.dt + c.gain) << "depth " << c.depth;
        EXPECT_EQ(l.holeClockIcon->getNumberOfRunningActions(), 1u);
    }
    // Time taken away never leaves the clock below 0; the level then ends.
    BoardProbe& l = *startHole(8);
    l.holeDepth = 200;
    driver.runUntil([&l] { return l.holeDepth > 200; }, 600);
    EXPECT_FLOAT_EQ(l.timeLeft, 0);
    driver.frame();
    EXPECT_EQ(l.gameState, GAME_LOST);
}

TEST_F(HoleTest, ARisePlacesAtMostOneTypeTwentyFour) {
    BoardProbe& l = *startHole(8);
    settle();
    l.holeDepth = 14;  // the last row of the table: 7 % for a type 24 in each of 18 cells
    int risesWithOne = 0;
    for (long s = 1; s <= 60; ++s) {
        G::G_seedRandom(s);
        l.HoleRise();
        int n = 0;
        for (int c = 72; c < 90; ++c) n += l.gems[c]->getType() == 24;
        ASSERT_LE(n, 1) << "seed " << s;
        risesWithOne += n;
    }
    EXPECT_GT(risesWithOne, 20) << "without the limit most rises would bring one or more";
}

TEST(HoleClock, TheLabelShowsMinutesAndTwoDigitSeconds) {
    const struct {
        float t;
        const char* text;
    } cases[] = {{60, "1:00"}, {59.99f, "0:59"}, {65.5f, "1:05"}, {9.9f, "0:09"}, {0, "0:00"}, {-2, "0:00"}, {600, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(BoardProbe::holeClockText(c.t), c.text) << c.t;
}

TEST_F(HoleTest, TheClockRunsOnlyWhilePlayingWithNoWindowAndNoArmedTool) {
    G::G_loadGameMap(GAMEMODE_HOLE, G::kHoleStage);
    BoardProbe& l = *driver.build(G::kHoleStage);
    ASSERT_NE(l.holeClockLabel, nullptr);
    EXPECT_EQ(l.holeClockLabel->getString(), "1:00") << "before the first frame";
    EXPECT_EQ(l.holeClockBar->getPercent(), 100);
    driver.frames(5);
    ASSERT_FALSE(l.fillQueue.empty());
    EXPECT_FLOAT_EQ(l.timeLeft, 60) << "the clock stands still while the board appears";
    driver.runUntil([&l] { return l.fillQueue.empty(); }, 600);
    l.timeLeft = 60;
    driver.dt = 0.25f;  // exact in binary, so one second is exactly four frames
    driver.seconds(1);
    EXPECT_FLOAT_EQ(l.timeLeft, 59);
    EXPECT_EQ(l.holeClockLabel->getString(), "0:59");
    EXPECT_NEAR(l.holeClockBar->getPercent(), 59 * 100.0f / 60, 1e-3f);

    driver.env.isAnyWindowOpen = [] { return true; };
    driver.seconds(2);
    EXPECT_FLOAT_EQ(l.timeLeft, 59) << "under a window";
    driver.env.isAnyWindowOpen = nullptr;
    l.armedTool = 2;
    driver.seconds(2);
    EXPECT_FLOAT_EQ(l.timeLeft, 59) << "with a tool armed";
    l.armedTool = -1;
    l.gameState = GAME_PAUSED;
    driver.seconds(2);
    EXPECT_FLOAT_EQ(l.timeLeft, 59) << "paused";
    l.gameState = GAME_PLAYING;
    l.timeLeft = 0.5f;
    driver.seconds(1);
    EXPECT_EQ(l.gameState, GAME_LOST) << "the level ends when the clock runs out";
    EXPECT_EQ(l.holeClockLabel->getString(), "0:00");
}

TEST_F(HoleTest, TreasureWallsPayTheirValueWithACoinANumberAndASpark) {
    BoardProbe& l = *startHole();
    const size_t before = popups();
    const int values[5] = {50, 100, 150, 200, 500};
    int total = 0;
    for (int k = 0; k < 5; ++k) {
        l.showHoleScore(static_cast<GEM_TYPE>(20 + k), 40);
        total += values[k];
        EXPECT_EQ(l.holeScore, total);
        EXPECT_EQ(l.holeTreasures[k], 1);
    }
    EXPECT_EQ(popups(), before + 15) << "a coin, a number and a spark each";
    bool plus500 = false;
    for (eng::Node* n : l.popupLayer->getChildren())
        if (auto* a = dynamic_cast<eng::LabelAtlas*>(n)) plus500 = plus500 || a->getString() == ";500";
    EXPECT_TRUE(plus500) << "';' is the plus sign of the digit atlas";
    for (int type : {0, 19, 25, 30, 11}) l.showHoleScore(static_cast<GEM_TYPE>(type), 40);
    EXPECT_EQ(l.holeScore, total) << "other gems pay nothing";
    EXPECT_EQ(l.score, 0) << "hole gems give no points";
    driver.frame();
    EXPECT_EQ(l.holeCoinLabel->getString(), std::to_string(total));
    driver.seconds(0.6f);
    EXPECT_EQ(popups(), before) << "the pop-ups remove themselves";

    // A treasure wall destroyed on the board counts once.
    int cell = -1;
    for (int c = 54; c < 90 && cell < 0; ++c)
        if (l.gems[c]->getType() == 20) cell = c;
    ASSERT_GE(cell, 0);
    l.Bomb(cell, -1, false);
    EXPECT_EQ(l.holeTreasures[0], 2);
    EXPECT_EQ(l.holeScore, total + 50);
}

TEST_F(HoleTest, TreasuresPayNothingInANormalLevel) {
    start(fillerLevel());
    board().showHoleScore(static_cast<GEM_TYPE>(24), 40);
    EXPECT_EQ(board().holeScore, 0);
    EXPECT_EQ(board().holeTreasures[4], 0);
}

TEST_F(HoleTest, TheDistanceDigitsThatChangeRollUpIntoPlace) {
    BoardProbe& l = *startHole();
    eng::LabelAtlas* units = l.holeDigits[0];
    const eng::RefPtr<eng::LabelAtlas> tens(l.holeDigits[1]);  // kept alive to see it leave
    const eng::Vec2 tensAt = tens->getPosition();
    l.holeDepth = 1;  // 20
    driver.frame();
    EXPECT_EQ(l.holeShownDistance, 20);
    EXPECT_EQ(l.holeDigits[0], units) << "the units stay 0";
    ASSERT_NE(l.holeDigits[1], tens.get());
    EXPECT_EQ(l.holeDigits[1]->getString(), "2");
    EXPECT_EQ(l.holeDigits[1]->getParent(), tens->getParent());
    driver.seconds(0.35f);
    EXPECT_EQ(tens->getParent(), nullptr) << "the old digit has left";
    EXPECT_EQ(l.holeDigits[1]->getPosition(), tensAt);
    l.holeDepth = 617;  // 12340: only the four lowest digits show
    driver.frame();
    const char* shown[4] = {"0", "4", "3", "2"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.holeDigits[i]->getString(), shown[i]) << "digit " << i;
}

// Walls are colourless (colour 7), and the reshuffle plans only gems of the six colours, so
// a reshuffle of the hole board leaves every wall and treasure wall in its cell: none moves
// into the dug rows and none out of reach.
TEST_F(HoleTest, AReshuffleLeavesEveryWallInItsCell) {
    BoardProbe& l = *startHole();
    settle();
    int before[lv::kCells];
    for (int c = 0; c < lv::kCells; ++c) before[c] = l.gems[c]->getValue();
    l.RefreshGems();
    settle();
    int walls = 0;
    for (int c = 0; c < lv::kCells; ++c) {
        if (!isWall(before[c])) {
            EXPECT_FALSE(isWall(l.gems[c]->getValue())) << "cell " << c;
            continue;
        }
        ++walls;
        EXPECT_EQ(l.gems[c]->getValue(), before[c]) << "cell " << c;
    }
    EXPECT_EQ(walls, 36);
    EXPECT_EQ(l.gameState, GAME_PLAYING);
}

}  // namespace
}  // namespace boardtest
