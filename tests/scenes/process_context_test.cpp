// The process reset: games played one after another in one process see nothing of the games
// before them, so each gives exactly the dumps it gives alone in a fresh process.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/ActionManager.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/ui/LayoutReader.h"
#include "framework/AutoSceneSize.h"
#include "framework/HSceneManager.h"
#include "framework/HWindowsManager.h"
#include "level/LevelGlobals.h"
#include "level/MapCodec.h"
#include "level/Random.h"
#include "harness/ScenarioRunner.h"
#include "scenes/ProcessContext.h"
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
    HSceneManager::setSceneFactory([](M_SCENE) -> HScene* { return nullptr; });
    eng::FileUtils::S().addSearchPath(other.path());
    eng::Director::S().getScheduler()->setTimeScale(2);
}

// What can be seen of every process-wide singleton and of the player and level state, one
// line each.
std::string describeTheProcess() {
    std::ostringstream o;
    eng::Director& d = eng::Director::S();
    o << "director: scene " << (d.getRunningScene() != nullptr) << " paused " << d.isPaused() << " interval "
      << d.getAnimationInterval() << " win " << d.getVisibleSize().width << "x" << d.getVisibleSize().height << "\n";
    o << "scheduler: time scale " << d.getScheduler()->getTimeScale() << " action targets "
      << d.getActionManager()->targetCount() << "\n";
    o << "input: touch delegates " << d.getTouchDispatcher()->delegateCount() << " queued "
      << d.getTouchDispatcher()->queuedEvents() << " keypad delegates " << d.getKeypadDispatcher()->delegateCount()
      << "\n";
    o << "autorelease pool: " << eng::AutoreleasePool::S().size() << "\n";
    eng::TextureCache& textures = eng::TextureCache::S();
    const eng::TextureKey key = textures.getDecryptionKey();
    o << "textures: " << textures.textureCount() << " pending " << textures.pendingAsyncLoads() << " key " << key[0]
      << " " << key[1] << " " << key[2] << " " << key[3] << "\n";
    o << "sprite frames: " << eng::SpriteFrameCache::S().frameCount() << "\n";
    o << "layouts: " << eng::ui::LayoutFileCache::S().size() << "\n";
    eng::FileUtils& files = eng::FileUtils::S();
    o << "files: root '" << files.assetRoot() << "' paths";
    for (const std::string& path : files.searchPaths()) o << " " << path;
    o << "\n";
    eng::Settings& settings = eng::Settings::S();
    o << "settings: '" << settings.path() << "' entries " << settings.size() << "\n";
    eng::Audio& audio = eng::Audio::S();
    o << "audio: music '" << audio.backgroundMusicName() << "' playing " << audio.isBackgroundMusicPlaying()
      << " volumes " << audio.getBackgroundMusicVolume() << " " << audio.getEffectsVolume() << "\n";
    o << "windows: open " << HWindowsManager::S().openCount() << " closing " << HWindowsManager::S().toCloseCount()
      << "\n";
    o << "virtual screen: " << AutoSceneSize::S().size().width << "x" << AutoSceneSize::S().size().height << "\n";
    o << "store: pending saves " << HPersistence::S().pendingSaves() << " flushing " << HPersistence::S().isFlushing()
      << "\n";
    o << "player: coins " << G::G_getCoins() << " stage " << G::g_game_stage << " hole depth " << G::g_hole_total_depth
      << "\n";
    G::Random48 draws = G::G_random();  // a copy: looking does not draw
    o << "random: " << draws.next() << " " << draws.next() << "\n";
    return o.str();
}

// Run in a process of its own (see below), the description of the process as it starts.
TEST(ProcessContext, DescribesTheFreshProcess) {
    const char* file = std::getenv("TIDDOK_DESCRIBE_PROCESS_TO");
    if (!file) GTEST_SKIP() << "run by ResetAfterAGameLeavesEverySingletonAsAFreshProcessHasIt";
    std::ofstream(file) << describeTheProcess();
}

TEST(ProcessContext, ResetAfterAGameLeavesEverySingletonAsAFreshProcessHasIt) {
    testsupport::TempDir dir;
    const std::string file = dir.file("fresh.txt");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();  // this test binary
    ASSERT_EQ(testsupport::runCommand("TIDDOK_DESCRIBE_PROCESS_TO='" + file + "' '" + self +
                                      "' --gtest_filter=ProcessContext.DescribesTheFreshProcess"),
              0);
    const std::string fresh = testsupport::readFile(file);
    ASSERT_FALSE(fresh.empty());

    inThisProcess(kStage2);
    testsupport::TempDir other;
    leaveStateBehind(other);
    ProcessContext::reset();
    EXPECT_EQ(describeTheProcess(), fresh);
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
