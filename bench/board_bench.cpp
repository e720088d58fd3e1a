// Board benchmarks: building a level, stepping frames of a settled board, and the line test
// that swaps and the planner run on copies of the gem values.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "harness/BoardDriver.h"
#include "level/LevelGlobals.h"
#include "engine/Log.h"
#include "level/Random.h"

namespace {

lv::LevelRecord randomLevel() {
    lv::LevelRecord rec;
    rec.colors = 5;
    rec.limits[1] = 30;
    for (int i = 0; i < lv::kCells; ++i) {
        rec.blocks[i] = lv::makeBlock(BOTTOM_CELL);
        rec.gems[i] = lv::kGemRandom;
    }
    return rec;
}

// The seed is set once, before the loop, so the timed builds are not reseeded between iterations.
void BM_BuildBoard(benchmark::State& state) {
    eng::setLogToStderr(false);
    G::G_seedRandom(1);
    BoardDriver driver;
    G::G_applyLevelRecord(randomLevel(), GAMEMODE_NORMAL, 0);
    for (auto _ : state) benchmark::DoNotOptimize(driver.build(0));
}
BENCHMARK(BM_BuildBoard);

void BM_SettledFrame(benchmark::State& state) {
    eng::setLogToStderr(false);
    G::G_seedRandom(1);
    BoardDriver driver;
    G::G_applyLevelRecord(randomLevel(), GAMEMODE_NORMAL, 0);
    driver.build(0);
    // Runs the board, within a limit of 600, until the fill queue is empty, so that the timed
    // frames do not include the starting fill.
    driver.runUntil([&] { return driver.logic()->fillQueue.empty(); }, 600);
    for (auto _ : state) driver.frame();
}
BENCHMARK(BM_SettledFrame);

void BM_LineTestOnCopy(benchmark::State& state) {
    eng::setLogToStderr(false);
    G::G_seedRandom(1);
    BoardDriver driver;
    G::G_applyLevelRecord(randomLevel(), GAMEMODE_NORMAL, 0);
    GameLogic* l = driver.build(0);
    // Copied once outside the loop, so the timing covers the line tests and not the copying.
    const GemValues v = l->copyGemValues();
    for (auto _ : state) {
        // One iteration tests every cell of the board; handing the sum to DoNotOptimize keeps the
        // compiler from dropping the calls as unused.
        int found = 0;
        for (int i = 0; i < lv::kCells; ++i) found += l->matchColors(i, v);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LineTestOnCopy);

}  // namespace
