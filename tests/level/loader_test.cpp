/*
 * Checks how a level gets from a map file, or from a record in memory, into the level globals that
 * the board reads. The fixture gives the loader a temporary asset folder and collects its log
 * lines. Tests write a map there, often plant wrong values in the globals first, then load the
 * stage and compare globals and log. The hole board is loaded without writing a map and checked
 * over several random seeds. The last test feeds bytes straight to the stream reader, without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "harness/BoardDriver.h"
#include "level/DataInputStream.h"
#include "level/LevelLimits.h"
#include "level/LevelGlobals.h"
#include "LevelTestUtil.h"
#include "level/Random.h"
#include "support/FreshProcess.h"

namespace {

// Points the asset lookup at a temporary folder for one test and restores it afterwards.
class LoaderTest : public ::testing::Test, protected testsupport::FreshProcess {
protected:
    void SetUp() override {
        eng::FileUtils::S().setAssetRoot(dir_.path());
        eng::setLogSink(&LoaderTest::capture, this);
    }
    // The sink holds a raw pointer to this fixture, so it has to be detached before the fixture is
    // destroyed; a later log line would otherwise reach a dead object.
    void TearDown() override { eng::setLogSink(nullptr, nullptr); }
    // Static because the sink takes a plain function; the fixture comes back through the pointer
    // given to setLogSink.
    static void capture(const char* line, void* self) { static_cast<LoaderTest*>(self)->lines_.push_back(line); }
    // 609 bytes is the one length the loader accepts, so other lengths make a map it must refuse.
    // A failed ASSERT in here marks the test as failed but only leaves this helper, not the
    // calling test.
    void writeMap(int stage, int length = 609) {
        dir_.write("maps/.keep", "");
        ASSERT_FALSE(leveltest::writeFixtureMap(dir_, "maps/m" + std::to_string(stage), length).empty());
    }
    // Plants values that no test expects after a load. Without them a loader that left a global
    // untouched could pass on zeros that were there from the start.
    void spoilGlobals() {
        G::g_game_maxColorCount = 99;
        G::g_game_buff[0] = G::g_game_buff[1] = G::g_game_buff[2] = 3;
        G::g_game_blocks[17] = 12345;
        G::g_game_lose_conditions[0] = 77;
    }

    testsupport::TempDir dir_;
    // One entry per logged line, oldest first. Tests that count lines clear it just before the
    // load.
    std::vector<std::string> lines_;
};

}  // namespace

TEST_F(LoaderTest, NormalStageFillsEveryGlobalFromItsMapFile) {
    writeMap(7);
    spoilGlobals();
    ASSERT_TRUE(G::G_loadGameMap(GAMEMODE_NORMAL, 7));
    EXPECT_EQ(G::g_game_mode, GAMEMODE_NORMAL);
    EXPECT_EQ(G::g_game_stage, 7);
    EXPECT_EQ(G::g_game_maxColorCount, 6);
    EXPECT_EQ(G::g_game_max_gold_count, 1);
    EXPECT_EQ(G::g_game_max_gem_time_count, 2);
    EXPECT_EQ(G::g_game_max_gem_egg_count, 3);
    EXPECT_EQ(G::g_game_max_gem_timebomb_count, 4);
    EXPECT_EQ(G::g_game_star2_score, 1500);
    EXPECT_EQ(G::g_game_star_score, 4200);
    for (int g = 0; g < WIN_CONDITION_COUNT; ++g) EXPECT_EQ(G::g_game_win_conditions[g], leveltest::fixtureGoal(g));
    EXPECT_EQ(G::g_game_lose_conditions[LOSE_TIME], 90);
    EXPECT_EQ(G::g_game_lose_conditions[LOSE_STEPS], 30);
    for (int c = 0; c < lv::kCells; ++c) {
        EXPECT_EQ(G::g_game_blocks[c], leveltest::fixtureBlock(c)) << c;
        EXPECT_EQ(G::g_game_gems[c], leveltest::fixtureGem(c)) << c;
    }
    EXPECT_EQ(G::g_game_gems[5], 999);  // 03 E7: starts empty
    // Gem fields are signed 16-bit numbers, high byte first: FF FF must give -1 and not 65535,
    // just as 03 E7 gives 3 x 256 + 231 = 999.
    EXPECT_EQ(G::g_game_gems[6], -1);   // FF FF
    EXPECT_EQ(G::g_game_buff[0] + G::g_game_buff[1] + G::g_game_buff[2], 0);
}

TEST_F(LoaderTest, StageNumberNamesItsMapInDecimal) {
    EXPECT_EQ(G::G_mapAssetName(0), "maps/m0");
    EXPECT_EQ(G::G_mapAssetName(7), "maps/m7");
    EXPECT_EQ(G::G_mapAssetName(120), "maps/m120");
    writeMap(120);
    EXPECT_TRUE(G::G_loadGameMap(GAMEMODE_NORMAL, 120));
    // 12 is the beginning of 120, so this fails if a map is ever found by a partial name.
    EXPECT_FALSE(G::G_loadGameMap(GAMEMODE_NORMAL, 12));  // only m120 exists
}

TEST_F(LoaderTest, MissingOrWrongSizedMapMakesTheStageUnavailableWithAnEmptyBoard) {
    struct Case {
        int length;  // -1: no file
        const char* logged;
    } cases[] = {{-1, "not found"}, {608, "608 bytes"}, {0, "0 bytes"}, {610, "610 bytes"}};
    for (const Case& c : cases) {
        // Gives each case its own stage: 29, 638, 30 and 640. A map written for one case can then
        // not be found by another.
        const int stage = 30 + c.length;
        if (c.length >= 0) writeMap(stage, c.length);
        // Repeated for each case, since the refused load before it has already zeroed these
        // globals.
        spoilGlobals();
        lines_.clear();
        EXPECT_FALSE(G::G_loadGameMap(GAMEMODE_NORMAL, stage)) << c.length;
        // The stage number is set even when the load fails; only the board and its numbers are
        // emptied.
        EXPECT_EQ(G::g_game_stage, stage);
        EXPECT_EQ(G::g_game_maxColorCount, 0);
        EXPECT_EQ(G::g_game_blocks[17], 0);
        EXPECT_EQ(G::g_game_lose_conditions[0], 0);
        EXPECT_EQ(G::g_game_buff[0] + G::g_game_buff[1] + G::g_game_buff[2], 0);
        ASSERT_EQ(lines_.size(), 1u) << c.length;
        EXPECT_NE(lines_[0].find(c.logged), std::string::npos) << lines_[0];
        EXPECT_NE(lines_[0].find("maps/m" + std::to_string(stage)), std::string::npos) << lines_[0];
    }
    // A 3 GiB map (sparse) is refused before it is read.
    std::filesystem::resize_file(dir_.write("maps/m77", ""), 3ull << 30);
    lines_.clear();
    EXPECT_FALSE(G::G_loadGameMap(GAMEMODE_NORMAL, 77));
    ASSERT_EQ(lines_.size(), 1u);
    // 3 x 2^30 = 3221225472 is above the signed 32-bit maximum of 2147483647, so the logged size
    // also shows that the length is not cut to an int.
    EXPECT_NE(lines_[0].find("3221225472 bytes long"), std::string::npos) << lines_[0];
}

// Whoever reads a map (the stage loader, or a record handed over as a map file or the bot's
// level is), the level globals get the same clamped numbers.
TEST_F(LoaderTest, NumbersTheBoardCannotHoldArePlayedClampedAndLoggedWhoeverReadsTheMap) {
    lv::LevelRecord rec;
    rec.colors = 1;
    rec.star2 = INT32_MIN;
    rec.star3 = INT32_MAX;  // the score bar is star3 x 1.04
    rec.goals[WIN_SCORE] = INT32_MAX;
    // The one odd number here that is passed on unchanged and logs nothing.
    rec.goals[WIN_COLOR_1] = -5;  // below 0 means no goal, as before
    rec.limits = {INT32_MAX, INT32_MAX};  // the clock and the step counter
    for (int c = 0; c < lv::kCells; ++c) rec.blocks[c] = lv::makeBlock(c < lv::kCols ? BOTTOM_SPAWNER : BOTTOM_CELL);
    dir_.write("maps/.keep", "");
    ASSERT_TRUE(lv::saveMapFile(dir_.file("maps/m3"), rec));
    for (const bool fromAssets : {true, false}) {
        SCOPED_TRACE(fromAssets ? "G_loadGameMap" : "G_applyLevelRecord");
        lines_.clear();
        // Clears what the first pass left, so that the second way of loading cannot pass on the
        // first one's numbers.
        G::G_resetLevelGlobals();
        if (fromAssets)
            ASSERT_TRUE(G::G_loadGameMap(GAMEMODE_NORMAL, 3));
        else
            G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 3);
        EXPECT_EQ(G::g_game_maxColorCount, lv::kMinColors);
        EXPECT_EQ(G::g_game_star2_score, 0);
        EXPECT_EQ(G::g_game_star_score, lv::kMaxScoreValue);
        EXPECT_EQ(G::g_game_win_conditions[WIN_SCORE], lv::kMaxScoreValue);
        EXPECT_EQ(G::g_game_win_conditions[WIN_COLOR_1], -5);
        EXPECT_EQ(G::g_game_lose_conditions[LOSE_TIME], lv::kMaxLimitValue);
        EXPECT_EQ(G::g_game_lose_conditions[LOSE_STEPS], lv::kMaxLimitValue);
        // The six are colors, star2, star3, the score goal and the two limits.
        ASSERT_EQ(lines_.size(), 6u);  // one line per clamped number
        EXPECT_NE(lines_.front().find("level of stage 3: colors 1 is below 3"), std::string::npos) << lines_.front();
        // The board holds what the loader left: score bar, clock and step counter stay in range.
        BoardDriver driver;
        GameLogic* logic = driver.build(3);
        ASSERT_NE(logic, nullptr);
        driver.frames(120);
        EXPECT_EQ(logic->gameState, GAME_PLAYING);
    }
}

TEST_F(LoaderTest, HoleBoardHasWallsOnlyInTheLowerFourRowsAndSixTreasureWalls) {
    spoilGlobals();
    // The walls are dealt at random, so the rules below are checked for several seeds, not for one
    // known layout.
    for (long seed : {1L, 2L, 99L}) {
        G::G_seedRandom(seed);
        ASSERT_TRUE(G::G_loadGameMap(GAMEMODE_HOLE, G::kHoleStage));
        EXPECT_EQ(G::g_game_mode, GAMEMODE_HOLE);
        EXPECT_EQ(G::g_game_stage, 999);
        EXPECT_EQ(G::g_game_maxColorCount, 5);
        EXPECT_EQ(G::g_game_star2_score, 0);
        EXPECT_EQ(G::g_game_star_score, 100);
        EXPECT_EQ(G::g_game_lose_conditions[LOSE_TIME], 60);
        EXPECT_EQ(G::g_game_lose_conditions[LOSE_STEPS], 0);
        EXPECT_EQ(G::g_game_buff[0] + G::g_game_buff[1] + G::g_game_buff[2], 0);
        int treasure = 0;
        for (int c = 0; c < lv::kCells; ++c) {
            // The bottom kind sits in bits 4 to 7 of a block: 16 is kind 1, the plain cell, and
            // 128 is kind 8, found only in the top row.
            EXPECT_EQ(G::g_game_blocks[c], c < 9 ? 128 : 16) << c;
            // A gem number is type x 10 + colour, so 197 is type 19 with colour 7 and 207 is type
            // 20 with colour 7.
            const int type = G::g_game_gems[c] / 10;
            if (lv::cellRow(c) < 6) {
                EXPECT_EQ(G::g_game_gems[c], 0) << c;
            } else {
                EXPECT_TRUE(type == 19 || type == 20) << c;
                EXPECT_EQ(G::g_game_gems[c] % 10, 7);
            }
            treasure += type == 20;
        }
        EXPECT_EQ(treasure, 6);
        for (int g = 0; g < WIN_CONDITION_COUNT; ++g) EXPECT_EQ(G::g_game_win_conditions[g], 0);
    }
}

TEST(DataInputStream, ReadsBigEndianAndYieldsZeroPastTheEnd) {
    // Exactly five bytes on the heap, so the sanitizer build catches any read beyond them.
    DataInputStream in(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE, 0x80});
    EXPECT_EQ(in.readInt(), -2);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.readInt(), 0);  // only one byte left: refused, nothing consumed
    EXPECT_TRUE(in.failed());
    // A failure sticks: the byte 0x80 at offset 4 is still unread, yet the read gives 0 and the
    // offset stays at 4.
    EXPECT_EQ(in.readChar(), 0);
    EXPECT_EQ(in.offset(), 4);

    DataInputStream bytes(std::vector<uint8_t>{0x03, 0xE7});
    EXPECT_EQ(bytes.readChar(), 3);
    // Bytes are read unsigned: 0xE7 is 231, not -25.
    EXPECT_EQ(bytes.readChar(), 0xE7);
    EXPECT_EQ(bytes.readChar(), 0);
    EXPECT_TRUE(bytes.failed());
    EXPECT_EQ(DataInputStream::loadFileWithPath("no/such/asset"), nullptr);
}
