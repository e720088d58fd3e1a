// HPersistence over the stored settings: defaults, round trips, the spread-out first save,
// values that do not decode.
#include "data/HPersistence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/G.h"
#include "data/SaveCodec.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/FreshProcess.h"
#include "support/TempDir.h"
#include "support/LogCapture.h"

namespace {
using eng::Settings;

// Guide lists as the configuration builds them: 200 lists, a few with steps.
void makeHelpLists() {
    // Replaces all lists, so flags set on earlier steps are gone as well.
    G::g_help_infos.assign(G::HELP_LIST_COUNT, {});
    // List 0 gets three steps and lists 1 and 41 one each. These five steps are the five guide
    // keys counted in the round trip test.
    for (int list : {0, 0, 0, 1, 41})
        G::g_help_infos[static_cast<size_t>(list)].emplace_back(HELP_INFO::create());
}

using testsupport::LogCapture;

// Each test gets its own temporary directory, in which Settings is opened before anything is
// loaded. The tests change the global game state, save it through P(), and then look either at the
// stored entries or, after opening the directory again, at what comes back from the file.
class PersistenceTest : public ::testing::Test, protected testsupport::FreshProcess {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        Settings::S().open(dir.path());
    }
    // The log switch is global, so it is turned on again for the tests that follow.
    void TearDown() override { eng::setLogToStderr(true); }
    // Asks for the instance on every call, so no test holds on to a store that destroyInstance()
    // has removed.
    HPersistence& P() { return HPersistence::S(); }
    std::string settingsFile() const { return dir.file(Settings::kFileName); }
    testsupport::TempDir dir;
};

TEST_F(PersistenceTest, FreshInstallLoadsTheDefaults) {
    makeHelpLists();
    P().LoadGameData();
    EXPECT_EQ(G::G_getCoins(), 0);
    // The variable holds the coins plus a bias of 200, so a player with no coins has 200 here. The
    // tool counts below are kept the same way, with 61 standing for none.
    EXPECT_EQ(G::g_mCoin, 200);
    EXPECT_TRUE(G::g_mIsBackgroundMusicOn);
    EXPECT_TRUE(G::g_mIsEffectVolumeOn);
    ASSERT_EQ(G::g_stageInfos.size(), 200u);
    ASSERT_EQ(G::g_toolinfos.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(G::g_toolinfos[i]->count, 61);
        EXPECT_EQ(G::g_toolinfos[i]->price, G::TOOL_PRICES[i]);
        EXPECT_FALSE(G::g_toolinfos[i]->isNewShowed);
    }
    EXPECT_EQ(G::G_getCurrentStage(), 1);
    EXPECT_TRUE(G::g_stageInfos[0]->isOpen);
    EXPECT_EQ(G::G_getTotalStar(), 0);
    for (bool c : G::g_cloud_isOpened) EXPECT_FALSE(c);
    EXPECT_FALSE(G::g_has_first_saved);
    EXPECT_FALSE(G::g_help_infos[0][0]->isShowed);
    EXPECT_EQ(Settings::S().size(), 0u);  // loading writes nothing
}

TEST_F(PersistenceTest, EverySavedKeyRoundTripsThroughTheFile) {
    makeHelpLists();
    P().LoadGameData();
    G::G_setCoins(12345);
    G::g_mIsBackgroundMusicOn = false;
    G::g_mIsEffectVolumeOn = false;
    for (int i = 0; i < 6; ++i) {
        // A different count for each tool, so two keys that were mixed up would show after
        // loading.
        G::G_setToolCount(i, 10 + i);
        G::g_toolinfos[i]->isNewShowed = i % 2 == 1;
    }
    G::g_help_infos[0][1]->isShowed = true;
    G::g_help_infos[41][0]->isShowed = true;
    G::g_hole_total_depth = 987;
    // A value wider than 16 bits, so a flag stored too narrowly would lose its upper part.
    G::g_intro_seen = 0x10005;
    G::g_cloud_isOpened[3] = G::g_cloud_isOpened[14] = true;
    G::g_stageInfos[7]->isOpen = true;
    G::g_stageInfos[7]->isPlay = true;
    G::g_stageInfos[7]->stars = 3;
    P().SaveToFile();
    // SaveToFile() does not write the stages. Each one is stored by its own call, and stage 7 adds
    // three keys.
    P().SaveStage(7);
    EXPECT_TRUE(G::g_has_first_saved);

    // Memory is wiped, the guide lists are built anew because the loaded flags are kept in their
    // steps, and the file is opened again. Without all three, old values could pass for loaded
    // ones.
    G::G_resetPlayerState();
    makeHelpLists();
    Settings::S().open(dir.path());
    ASSERT_EQ(Settings::S().fileState(), Settings::FileState::Read);
    P().LoadGameData();
    EXPECT_EQ(G::G_getCoins(), 12345);
    EXPECT_FALSE(G::g_mIsBackgroundMusicOn);
    EXPECT_FALSE(G::g_mIsEffectVolumeOn);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(G::G_getToolCount(i), 10 + i);
        EXPECT_EQ(G::g_toolinfos[i]->isNewShowed, i % 2 == 1);
    }
    EXPECT_FALSE(G::g_help_infos[0][0]->isShowed);
    EXPECT_TRUE(G::g_help_infos[0][1]->isShowed);
    EXPECT_TRUE(G::g_help_infos[41][0]->isShowed);
    EXPECT_EQ(G::g_hole_total_depth, 987);
    EXPECT_EQ(G::g_intro_seen, 0x10005);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(G::g_cloud_isOpened[i], i == 3 || i == 14);
    EXPECT_TRUE(G::g_stageInfos[7]->isPlay);
    EXPECT_EQ(G::g_stageInfos[7]->stars, 3);
    // Stage 0 is open by default and stage 7 by the save. The result is 2 and not 8, so open
    // stages are counted and the highest one does not matter.
    EXPECT_EQ(G::G_getCurrentStage(), 2);
    EXPECT_TRUE(G::g_has_first_saved);

    // Stored values are codec text, never a plain number or word.
    EXPECT_EQ(Settings::S().getStringForKey("game_coin"), SaveData("12345"));
    EXPECT_EQ(Settings::S().getStringForKey("m_bgm"), SaveData("false"));
    EXPECT_EQ(Settings::S().getStringForKey("help_info_41_0"), SaveData("true"));
    // 3 + 12 tool keys + 5 guide steps + depth + introductions + 15 clouds + has_first_saved
    // + 3 stage keys.
    EXPECT_EQ(Settings::S().size(), 41u);
}

TEST_F(PersistenceTest, SpreadOutSaveStoresWhatTheFullSaveStores) {
    makeHelpLists();
    P().LoadGameData();
    G::G_setCoins(777);
    G::g_help_infos[1][0]->isShowed = true;
    G::g_cloud_isOpened[0] = true;
    P().SaveToFile();
    // A copy, since the settings are cleared next and filled a second time by the queued save.
    const std::map<std::string, std::string> full = Settings::S().entries();
    Settings::S().clear();
    // The full save has set this flag, so it is taken back to let the check below see the queued
    // save set it.
    G::g_has_first_saved = false;

    P().AsynchSaveToFile();
    EXPECT_TRUE(G::g_has_first_saved);
    // One queue entry for each key. Nothing is written until update() runs, so flushing has not
    // begun.
    EXPECT_EQ(P().pendingSaves(), full.size());
    EXPECT_FALSE(P().isFlushing());
    int frames = 0;
    // The limit ends the test if the queue never empties.
    while (P().pendingSaves() > 0 && frames < 1000) {
        P().update(1.0f / 60);
        ++frames;
        if (P().pendingSaves() > 0) {
            EXPECT_TRUE(P().isFlushing());
        }
    }
    EXPECT_FALSE(P().isFlushing());
    EXPECT_EQ(Settings::S().entries(), full);
    // Opening again reads the file, so equal entries now prove that the last update also wrote to
    // disk.
    Settings::S().open(dir.path());  // and it was flushed
    EXPECT_EQ(Settings::S().entries(), full);
}

TEST_F(PersistenceTest, UpdateWithEmptyQueuesWritesNothing) {
    P().update(0.016f);
    EXPECT_FALSE(P().isFlushing());
    EXPECT_EQ(Settings::S().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(PersistenceTest, ValuesThatDoNotDecodeToNumbersOrWords) {
    // P() encodes what it stores, while Settings takes the text as it is. Only the second way can
    // plant a value that does not decode.
    P().setStringForKey("k_abc", "abc");
    Settings::S().setStringForKey("k_nothing", "=abc");  // decodes to nothing: missing
    P().setStringForKey("k_big", "99999999999");
    P().setStringForKey("k_lead", " -42xyz");
    // Text that decodes but holds no number gives 0 and not the default of 5. The default is only
    // for keys that are missing or do not decode.
    EXPECT_EQ(P().getIntForKey("k_abc", 5), 0);
    EXPECT_FALSE(P().getBoolForKey("k_abc", true));
    EXPECT_EQ(P().getIntForKey("k_nothing", 5), 5);
    EXPECT_TRUE(P().getBoolForKey("k_nothing", true));
    EXPECT_EQ(P().getIntForKey("absent", 9), 9);
    // Too large for 32 bits, so the value stops at the upper limit and does not wrap around.
    EXPECT_EQ(P().getIntForKey("k_big", 0), INT32_MAX);
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    EXPECT_EQ(P().getIntForKey("k_lead", 0), -42);
}

TEST_F(PersistenceTest, HandEditedGarbageLoadsDefaultsWithOneLogLine) {
    dir.write(Settings::kFileName,
              "{\"game_coin\": \"!!!!\", \"m_bgm\": 5, \"m_soundEffect\": \"" + SaveData("no") +
                  "\", \"tool_hold_2\": \"" + SaveData("4") + "\", \"stage_0_isopen\": \"\", \"cloud_open_1\": [1]}");
    // The capture starts before the file is opened, so lines from both opening and loading are
    // counted.
    LogCapture log;
    Settings::S().open(dir.path());
    P().LoadGameData();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(G::G_getCoins(), 0);
    // The file holds a bare number where a string belongs, so the default applies.
    EXPECT_TRUE(G::g_mIsBackgroundMusicOn);
    EXPECT_FALSE(G::g_mIsEffectVolumeOn);  // decodes to "no": not "true"
    EXPECT_EQ(G::G_getToolCount(2), 4);
    // An empty string counts as missing, and stage 0 is open by default.
    EXPECT_TRUE(G::g_stageInfos[0]->isOpen);
    EXPECT_FALSE(G::g_cloud_isOpened[1]);
}

// Hand-edited extremes: adding the bias or summing stars must stay within int32.
TEST_F(PersistenceTest, ExtremeStoredCountsLoadWithoutOverflow) {
    P().setIntForKey("game_coin", INT32_MAX);
    P().setIntForKey("tool_hold_0", INT32_MAX);
    P().setIntForKey("tool_hold_1", INT32_MIN);
    for (int i = 0; i < 3; ++i) P().setIntForKey(HPersistence::stageStarsKey(i), INT32_MAX);
    P().LoadGameData();
    // Adding the bias would pass the upper limit, so the sum is held there. The smallest tool
    // count has room for its bias and is added exactly.
    EXPECT_EQ(G::g_mCoin, INT32_MAX);
    EXPECT_EQ(G::g_toolinfos[0]->count, INT32_MAX);
    EXPECT_EQ(G::g_toolinfos[1]->count, INT32_MIN + G::TOOL_BIAS);
    EXPECT_EQ(G::G_getTotalStar(), INT32_MAX);
    P().SaveToFile();
    // Saving subtracts the bias from the held value, so a count at the limit comes back 200 lower:
    // 2147483647 becomes 2147483447.
    EXPECT_EQ(P().getIntForKey("game_coin", 0), INT32_MAX - G::COIN_BIAS);
}

TEST_F(PersistenceTest, KeysOfAnyLengthAreStoredWhole) {
    const std::string key(200, 'k');
    P().AsynchSaveInt(key, 31);
    // The two keys differ only after 200 equal characters. If keys were cut short, the second
    // value would overwrite the first.
    P().AsynchSaveBool(key + "_b", true);
    while (P().pendingSaves() > 0) P().update(0.016f);
    EXPECT_EQ(P().getIntForKey(key, 0), 31);
    EXPECT_TRUE(P().getBoolForKey(key + "_b", false));
}

TEST_F(PersistenceTest, SaveStageOfAMissingStageDoesNothing) {
    P().SaveStage(3);  // no stages loaded
    P().LoadGameData();
    P().SaveStage(-1);
    // 200 stages are loaded, so this is the first index past the end.
    P().SaveStage(200);
    EXPECT_EQ(Settings::S().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    P().SaveStage(0);
    // The same three keys for one stage, and the file is there at once, without any update().
    EXPECT_EQ(Settings::S().size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
}

TEST_F(PersistenceTest, DestroyingTheStoreDropsItsQueues) {
    P().AsynchSaveInt("a", 1);
    // Until the pool is drained it holds a reference too, and destroying the store would not lower
    // the live count.
    eng::AutoreleasePool::S().drain();  // the queue is now its only owner
    int64_t live = eng::Ref::liveCount();
    HPersistence::destroyInstance();
    EXPECT_EQ(eng::Ref::liveCount(), live - 1);
    // S() makes a new store here, and the value queued in the old one must not turn up in it.
    EXPECT_EQ(HPersistence::S().pendingSaves(), 0u);
}

}  // namespace
