// Test fixture for the board: compact level tables (90 gem values over a line-free filler,
// plain cells unless a block is given), a headless BoardDriver, and small helpers to find
// out what the board did. Header only: test folders compile *_test.cpp files alone.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "BoardProbe.h"
#include "harness/BoardDriver.h"
#include "level/LevelGlobals.h"
#include "board/BoardEnv.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "level/LevelValues.h"
#include "support/FreshProcess.h"
#include "level/Random.h"

namespace boardtest {

// Colours 1-4 laid out so that no line and no move exists: (column + 2 x row) mod 4 + 1.
inline int fillerGem(int cell) { return (lv::cellCol(cell) + 2 * lv::cellRow(cell)) % 4 + 1; }

constexpr int kPlainCell = lv::makeBlock(BOTTOM_CELL);

// A level over the filler: every cell a plain cell holding its filler gem, `colors` colours,
// no goals and no limits unless the test sets them. Colour 6 at 78, 79 and 71 gives it one
// move (71 with 80), so the resting board gets a hint instead of being reshuffled.
inline lv::LevelRecord fillerLevel(int colors = 4) {
    lv::LevelRecord rec;
    rec.colors = colors;
    for (int i = 0; i < lv::kCells; ++i) {
        rec.blocks[i] = kPlainCell;
        rec.gems[i] = fillerGem(i);
    }
    for (int c : {78, 79, 71}) rec.gems[c] = 6;
    return rec;
}

// Overrides gem values: {cell, value} pairs.
inline void setGems(lv::LevelRecord& rec, std::initializer_list<std::pair<int, int>> cells) {
    for (const auto& [cell, v] : cells) rec.gems[cell] = v;
}

// Ten rows of nine whitespace-separated gem values (anything else is ignored).
inline void setGemRows(lv::LevelRecord& rec, const std::string& rows) {
    std::istringstream in(rows);
    for (int i = 0; i < lv::kCells && (in >> rec.gems[i]); ++i) {
    }
}

// The process starts fresh before the driver comes up (a base is made before the members).
class BoardTest : public ::testing::Test, protected testsupport::FreshProcess {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        G::G_seedRandom(seed);
    }
    void TearDown() override { eng::setLogToStderr(true); }

    // Builds the level and runs the frames in which the starting board appears.
    BoardProbe* start(const lv::LevelRecord& rec, int mode = GAMEMODE_NORMAL, const std::array<int, 3>& buff = {0, 0, 0}) {
        G::G_applyLevelRecord(rec, static_cast<GAMEMODE>(mode), 0, buff);
        // The board's own rules for one or two colours are tested as given, though every map
        // reader brings a level's colours to 3 to 6.
        G::g_game_maxColorCount = rec.colors;
        BoardProbe* l = driver.build(0);
        driver.runUntil([l] { return l->fillQueue.empty(); }, 600);
        driver.frame();
        return l;
    }

    BoardProbe& board() { return *driver.logic(); }
    int gem(int cell) { return board().gems[cell]->getValue(); }
    BlockObject& block(int cell) { return *board().blocks[cell]; }
    // A gem value is put into a cell as the landing of a move would leave it.
    void land(int cell) { board().gems[cell]->arrived = true; }
    // Frames until no gem moves (at most 2 s).
    void untilStill() {
        driver.runUntil(
            [this] {
                for (GemObject* g : board().gems)
                    if (g->isMoving) return false;
                return true;
            },
            120);
    }

    long seed = 1;
    ProbeDriver driver;
};

// A board over the assembled assets (layouts, pictures), for the HUD and the hole mode.
class AssetBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        auto& fu = eng::FileUtils::S();
        fu.setAssetRoot(TIDDOK_ASSET_DIR);
        for (const char* p : {"ccs", "game", "sounds"}) fu.addSearchPath(p);
    }
};

}  // namespace boardtest
