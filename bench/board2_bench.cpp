// Board benchmarks: the hint search on a full board and planning a starting board.
// Boards are built with the headless BoardDriver, as in the board tests.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "harness/BoardDriver.h"
#include "level/LevelGlobals.h"
#include "engine/Log.h"
#include "level/Random.h"

namespace {

// Colours 1-4 laid out so that no line and no move exists: the search scans every pair.
int fillerGem(int cell) { return (lv::cellCol(cell) + 2 * lv::cellRow(cell)) % 4 + 1; }

lv::LevelRecord fullLevel(bool random, int colors) {
    lv::LevelRecord rec;
    rec.colors = colors;
    for (int i = 0; i < lv::kCells; ++i) {
        rec.blocks[i] = lv::makeBlock(BOTTOM_CELL);
        rec.gems[i] = random ? lv::kGemRandom : fillerGem(i);
    }
    return rec;
}

GameLogic* buildAtRest(BoardDriver& driver, const lv::LevelRecord& rec) {
    G::G_seedRandom(7);
    G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
    GameLogic* l = driver.build(0);
    l->guideActive = true;  // keeps the board as built: no hint, no reshuffle
    driver.runUntil([l] { return l->fillQueue.empty(); }, 600);
    driver.frames(60);
    return l;
}

// The search of updateHelp over a full board with no move: every pair is tried.
void BM_HintSearchNoMove(benchmark::State& state) {
    eng::setLogToStderr(false);
    BoardDriver driver;
    GameLogic* l = buildAtRest(driver, fullLevel(false, 6));
    for (auto _ : state) {
        int a = -1, b = -1;
        benchmark::DoNotOptimize(l->findHelpSwap(a, b));
    }
    eng::setLogToStderr(true);
}
BENCHMARK(BM_HintSearchNoMove);

// updateHelp on a planned board at rest: the search, then the hint on the line's gems.
void BM_UpdateHelpPlannedBoard(benchmark::State& state) {
    eng::setLogToStderr(false);
    BoardDriver driver;
    GameLogic* l = buildAtRest(driver, fullLevel(true, 5));
    l->guideActive = false;
    for (auto _ : state) {
        l->clearHelp();
        l->updateHelp();
        benchmark::DoNotOptimize(l->hasHelp());
    }
    eng::setLogToStderr(true);
}
BENCHMARK(BM_UpdateHelpPlannedBoard);

// Planning a starting board of random plain gems (every cell re-coloured), with and without
// a planted move.
void BM_PlanStartingBoard(benchmark::State& state) {
    eng::setLogToStderr(false);
    BoardDriver driver;
    GameLogic* l = buildAtRest(driver, fullLevel(true, static_cast<int>(state.range(1))));
    const bool skipPlant = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(l->updata(skipPlant));
    eng::setLogToStderr(true);
}
BENCHMARK(BM_PlanStartingBoard)->ArgsProduct({{0, 1}, {4, 6}})->ArgNames({"skipPlant", "colors"});

}  // namespace
