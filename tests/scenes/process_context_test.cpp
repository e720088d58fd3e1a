// The process reset: games played one after another in one process see nothing of the games
// before them, so each gives exactly the dumps it gives alone in a fresh process.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/BoardEnv.h"
#include "data/G.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/HSceneManager.h"
#include "level/MapCodec.h"
#include "level/Random.h"
#include "harness/ScenarioRunner.h"
#include "support/TempDir.h"

namespace {

const std::string kExample = std::string(TIDDOK_TEST_DIR) + "/board/scenarios/example.json";  // seed 7, inline
const std::string kStage2 = std::string(TIDDOK_TEST_DIR) + "/level/scenarios/m1.json";       // seed 1, maps/m1

// The scenario's dumps from a fresh tiddok-cli process.
std::string aloneInAFreshProcess(const std::string& file) {
    std::string out;
    EXPECT_EQ(testsupport::runCommand(std::string(TIDDOK_CLI) + " run " + file + " --assets " + TIDDOK_ASSET_DIR, &out), 0);
    return out;
}

// The scenario's dumps from a run in this process.
std::string inThisProcess(const std::string& file) {
    Scenario sc;
    std::string error;
    const std::string dir = file.substr(0, file.rfind('/'));
    EXPECT_TRUE(parseScenario(testsupport::readFile(file), dir, sc, error)) << error;
    ScenarioRunOptions opt;
    opt.assetDir = TIDDOK_ASSET_DIR;
    std::ostringstream out;
    EXPECT_EQ(runScenario(sc, opt, out, error), 0) << error;
    return out.str();
}

// What a game leaves behind, and what code around games may change: draws, coins, the board's
// hooks, a replaced scene factory (no scene would come up), a search path with another map.
void leaveStateBehind(const testsupport::TempDir& other) {
    for (int i = 0; i < 17; ++i) G::G_random().next();
    G::G_setCoins(9999);
    G::g_hole_total_depth = 40;
    BoardEnv::S().isAnyWindowOpen = [] { return true; };
    HSceneManager::setSceneFactory([](M_SCENE) -> HScene* { return nullptr; });
    eng::FileUtils::S().addSearchPath(other.path());
    eng::Director::S().getScheduler()->setTimeScale(2);
}

TEST(ProcessContext, SeededGamesOneAfterAnotherGiveTheDumpsOfFreshProcesses) {
    eng::setLogToStderr(false);
    const std::string example = aloneInAFreshProcess(kExample);
    const std::string stage2 = aloneInAFreshProcess(kStage2);
    ASSERT_FALSE(example.empty());
    ASSERT_FALSE(stage2.empty());
    ASSERT_NE(example, stage2);

    testsupport::TempDir other;
    std::vector<uint8_t> map;
    ASSERT_TRUE(lv::readWholeFile(std::string(TIDDOK_ASSET_DIR) + "/maps/m5", map));
    other.write("maps/m1", std::string(map.begin(), map.end()));

    EXPECT_EQ(inThisProcess(kExample), example);
    leaveStateBehind(other);
    EXPECT_EQ(inThisProcess(kStage2), stage2);
    leaveStateBehind(other);
    EXPECT_EQ(inThisProcess(kExample), example) << "the first game again, after the second";
    eng::setLogToStderr(true);
}

}  // namespace
