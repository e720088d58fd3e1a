// The bot: one whole game of stage 11 (maps/m10: gold to bring down) for a fixed seed, as
// `tiddok-cli autoplay` plays it in each worker (engine set-up, the game scene, every choice
// and frame, teardown), and the bot's choice alone on that stage's starting board.
// The assets are found by walking up from the binary (build tree layout).
#include <benchmark/benchmark.h>

#include "BenchAssets.h"
#include "harness/BoardDriver.h"
#include "harness/SwapChooser.h"
#include "engine/Log.h"
#include "level/MapCodec.h"
#include "harness/Autoplay.h"
#include "level/Random.h"

namespace {

constexpr int kStage = 10;
constexpr long kSeed = 1;

bool loadStage(lv::LevelRecord& rec, benchmark::State& state) {
    const std::string assets = bench::assetDir();
    if (assets.empty() || !lv::loadMapFile(assets + "/maps/m" + std::to_string(kStage), rec)) {
        state.SkipWithError("no assembled assets beside the binary");
        return false;
    }
    return true;
}

void BM_BotGame(benchmark::State& state) {
    AutoplayGame g;
    if (!loadStage(g.level, state)) return;
    g.stage = kStage;
    g.seed = kSeed;
    ScenarioRunOptions opt;
    opt.assetDir = bench::assetDir();
    eng::setLogToStderr(false);
    uint64_t frames = 0, moves = 0;
    for (auto _ : state) {
        AutoplayResult r;
        std::string error;
        if (playAutoGame(g, opt, r, error) != 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        frames += r.frames;
        moves += static_cast<uint64_t>(r.moves);
    }
    eng::setLogToStderr(true);
    state.counters["frames/game"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["moves/game"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotGame)->Unit(benchmark::kMillisecond);

void BM_BotChoice(benchmark::State& state) {
    lv::LevelRecord rec;
    if (!loadStage(rec, state)) return;
    eng::setLogToStderr(false);
    G::G_seedRandom(kSeed);
    BoardDriver driver;
    G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, kStage);
    GameLogic* l = driver.build(kStage);
    driver.settle();
    BotRandom rnd(kSeed);
    for (auto _ : state) benchmark::DoNotOptimize(chooseSwap(*l, rnd));
    eng::setLogToStderr(true);
}
BENCHMARK(BM_BotChoice)->Unit(benchmark::kMicrosecond);

}  // namespace
