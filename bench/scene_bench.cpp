// Level benchmarks over the example scenario's level with the whole HUD: one board frame at
// rest, the average frame of a whole move with its cascade, and one match evaluation.
// The assets and the scenario are found by walking up from the binary (build tree layout).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "BenchAssets.h"
#include "harness/BoardDriver.h"
#include "level/LevelGlobals.h"
#include "engine/Log.h"
#include "harness/Scenario.h"
#include "level/Random.h"

namespace {

// The example scenario's level, or the same planted board built here when the scenario is
// not beside the build: spawners in row 0; swapping 39 and 48 lines up three of colour 5 in
// row 4, after which the gems above fall into a second line of colour 6.
lv::LevelRecord benchLevel() {
    Scenario sc;
    std::string error;
    const std::string root = bench::findUp("tests/board/scenarios/example.json");
    lv::LevelRecord rec;
    if (!root.empty() && loadScenarioFile(root + "/tests/board/scenarios/example.json", sc, error)) {
        rec = sc.level;
    } else {
        rec.colors = 5;
        rec.limits[1] = 20;
        for (int c = 0; c < lv::kCells; ++c) {
            rec.blocks[c] = lv::makeBlock(c < 9 ? BOTTOM_SPAWNER : BOTTOM_CELL);
            rec.gems[c] = c < 9 ? 0 : (lv::cellCol(c) + 2 * lv::cellRow(c)) % 4 + 1;
        }
        for (int c : {37, 38, 48}) rec.gems[c] = 5;
    }
    rec.colors = 6;
    for (int c : {29, 30, 40}) rec.gems[c] = 6;  // the cascade
    return rec;
}

// A board of the bench level with the HUD from the assembled assets, drawn and at rest.
struct Bench {
    BoardDriver driver;
    GameLogic* board = nullptr;

    Bench() {
        eng::setLogToStderr(false);
        bench::useGameAssets();
        G::G_seedRandom(1);
        G::G_applyLevelRecord(benchLevel(), GAMEMODE_NORMAL, 0);
        board = driver.build(0);
        driver.settle();
    }
};

void BM_GameUpdateAtRest(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.board->GameUpdate(1.0f / 60);
    state.counters["hint"] = b.board->hasHelp();
}
BENCHMARK(BM_GameUpdateAtRest);

// Each iteration plays the swap on a fresh board and times only the frames from the swap until
// the board waits again; the reported time is the average of those frames.
void BM_MoveWithCascadeAverageFrame(benchmark::State& state) {
    int frames = 0, combos = 0;
    for (auto _ : state) {
        Bench b;
        const uint64_t start = b.driver.frameCount();
        const auto t0 = std::chrono::steady_clock::now();
        b.driver.swap(39, 48);
        b.driver.settle();
        const auto t1 = std::chrono::steady_clock::now();
        frames = static_cast<int>(b.driver.frameCount() - start);
        combos = b.board->comboCount;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / std::max(frames, 1));
    }
    state.counters["frames"] = frames;
    state.counters["matches"] = combos;
}
BENCHMARK(BM_MoveWithCascadeAverageFrame)->UseManualTime()->Iterations(20);

void BM_MatchColorsEvaluation(benchmark::State& state) {
    Bench b;
    int cell = 9;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.board->matchColors(cell, false));
        cell = cell == lv::kCells - 1 ? 9 : cell + 1;
    }
}
BENCHMARK(BM_MatchColorsEvaluation);

}  // namespace
