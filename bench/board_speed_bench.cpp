// Board speed: the searches and frames of a settled board, each with the heap allocations it
// makes ("allocs", per search or per frame; see AllocCount.h).
//
// The boards: the 9 x 10 board, 6 colours, every cell a plain floor with a random gem, planned
// and settled from seeds 1..200 (the starting board has appeared, nothing moves, no line, the
// hint is shown and the board waits for the player), with the HUD from the build's asset
// folder. One engine runs one board at a time, so the board benchmarks rotate: each
// iteration builds and settles the next seed's board
// (untimed), then times a fixed number of runs of the measured work on it, in several passes,
// and keeps the fastest pass: a pass that the machine interrupted does not count. The reported
// time (manual time) is the mean over all 200 boards of one run in each board's fastest pass;
// the CPU column includes the set-up and means nothing here.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <optional>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "AllocCount.h"
#include "BenchAssets.h"
#include "harness/BoardDriver.h"
#include "harness/SwapChooser.h"
#include "engine/Log.h"
#include "level/LevelGlobals.h"
#include "level/Random.h"

namespace {

constexpr int kBoards = 200;  // seeds 1..200
constexpr int kRuns = 64;     // timed runs of the work in one pass
constexpr int kPasses = 7;    // passes on each board; the fastest one counts

lv::LevelRecord plainLevel(bool randomGems) {
    lv::LevelRecord rec;
    rec.colors = 6;
    rec.limits[1] = 99;         // steps: a move never ends the level
    rec.goals[6] = 10000000;    // a score goal no move reaches
    for (int i = 0; i < lv::kCells; ++i) {
        rec.blocks[i] = lv::makeBlock(BOTTOM_CELL);
        // Without random gems: colours 1-4 laid out so that no line and no move exists.
        rec.gems[i] = randomGems ? lv::kGemRandom : (lv::cellCol(i) + 2 * lv::cellRow(i)) % 4 + 1;
    }
    return rec;
}

// What the board's settle waits for: at rest, nothing appearing, the hint shown.
bool waitsForPlayer(GameLogic& l) {
    return l.fillQueue.empty() && l.reshuffleClearQueue.empty() && l.isInCustomTime() &&
           l.gameState == GAME_PLAYING && l.hasHelp();
}

// One board of the plain level, built with the game's log off. The random board is settled
// from its seed; the board without a move is kept as laid out (a tutorial step is marked on,
// so it is neither reshuffled nor given a hint).
class SettledBoard {
public:
    SettledBoard(long seed, bool randomGems = true) {
        bench::useGameAssets();  // pictures found as the game finds them, from any folder
        eng::setLogToStderr(false);
        G::G_seedRandom(seed);
        G::G_applyLevelRecord(plainLevel(randomGems), GAMEMODE_NORMAL, 0);
        logic_ = driver_.build(0);
        if (randomGems) {
            ok_ = driver_.settle() && waitsForPlayer(*logic_);
        } else {
            logic_->guideActive = true;
            ok_ = driver_.runUntil([this] { return logic_->fillQueue.empty(); }, 600);
            driver_.frames(60);
        }
    }
    ~SettledBoard() { eng::setLogToStderr(true); }
    SettledBoard(const SettledBoard&) = delete;
    SettledBoard& operator=(const SettledBoard&) = delete;

    bool ok() const { return ok_; }
    GameLogic& logic() { return *logic_; }
    BoardDriver& driver() { return driver_; }

private:
    BoardDriver driver_;
    GameLogic* logic_ = nullptr;
    bool ok_ = false;
};

using Clock = std::chrono::steady_clock;

// The board benchmarks' loop: each iteration settles the board of the next seed in `seeds`
// and hands it to `measure`, which returns the time of one run of its work (in seconds) and
// adds that run's allocations to its second argument. Registered with
// ->Iterations(seeds.size())->UseManualTime(): one pass over the boards.
template <class Seeds, class Measure>
void overBoards(benchmark::State& state, const Seeds& seeds, Measure&& measure) {
    std::optional<SettledBoard> board;
    double allocs = 0;
    size_t next = 0;
    for (auto _ : state) {
        board.reset();
        const long seed = seeds[next++ % seeds.size()];
        board.emplace(seed);
        if (!board->ok()) {
            state.SkipWithError(("the board of seed " + std::to_string(seed) + " does not settle").c_str());
            break;
        }
        const double seconds = measure(*board, allocs);
        if (seconds < 0) {
            state.SkipWithError(("the board of seed " + std::to_string(seed) + " is not as expected").c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["allocs"] = benchmark::Counter(allocs, benchmark::Counter::kAvgIterations);
}

// Marks the start and the end of measured work for callgrind: run under
// `valgrind --tool=callgrind --collect-atstart=no`, it collects only the measured work, not the
// boards' set-up (docs/performance.md). Outside valgrind it does nothing.
inline void toggleProfile() {
#if __has_include(<valgrind/callgrind.h>)
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

// `kPasses` passes of `kRuns` runs of `work` on the board: the mean time of one run in the
// fastest pass; the allocations of one run (of the first pass) added to `allocs`.
template <class Work>
double timeRuns(Work&& work, double& allocs) {
    double best = -1;
    for (int pass = 0; pass < kPasses; ++pass) {
        const uint64_t a0 = bench::allocCount();
        const auto t0 = Clock::now();
        toggleProfile();
        for (int r = 0; r < kRuns; ++r) work();
        toggleProfile();
        const auto t1 = Clock::now();
        if (pass == 0) allocs += static_cast<double>(bench::allocCount() - a0) / kRuns;
        const double seconds = std::chrono::duration<double>(t1 - t0).count() / kRuns;
        if (best < 0 || seconds < best) best = seconds;
    }
    return best;
}

const std::array<long, kBoards>& allSeeds() {
    static const std::array<long, kBoards> seeds = [] {
        std::array<long, kBoards> s{};
        for (int i = 0; i < kBoards; ++i) s[static_cast<size_t>(i)] = i + 1;
        return s;
    }();
    return seeds;
}

// The line search the frame runs when a gem arrives, from every cell; on a settled board it
// finds nothing and changes nothing.
void BM_EveryLine(benchmark::State& state) {
    overBoards(state, allSeeds(), [](SettledBoard& b, double& allocs) {
        GameLogic& l = b.logic();
        int found = 0;
        const double t = timeRuns(
            [&] {
                for (int i = 0; i < lv::kCells; ++i) found += l.matchColors(i, true);
            },
            allocs);
        return found ? -1.0 : t;
    });
}
BENCHMARK(BM_EveryLine)->Iterations(kBoards)->UseManualTime();

// The hint search: the first swap, in cell order, that makes a line.
void BM_FirstMove(benchmark::State& state) {
    overBoards(state, allSeeds(), [](SettledBoard& b, double& allocs) {
        GameLogic& l = b.logic();
        bool found = true;
        const double t = timeRuns(
            [&] {
                int a = -1, c = -1;
                found = l.findHelpSwap(a, c) && found;
            },
            allocs);
        return found ? t : -1.0;
    });
}
BENCHMARK(BM_FirstMove)->Iterations(kBoards)->UseManualTime();

// The hint search on a board without any move: every pair is tried. One board, timed as the
// others are (each iteration the fastest of its passes).
void BM_FirstMoveNoMove(benchmark::State& state) {
    SettledBoard b(7, false);
    GameLogic& l = b.logic();
    int a = -1, c = -1;
    if (!b.ok() || l.findHelpSwap(a, c)) {
        state.SkipWithError("the board without a move does not build as laid out");
        return;
    }
    double allocs = 0;
    for (auto _ : state)
        state.SetIterationTime(timeRuns([&] { benchmark::DoNotOptimize(l.findHelpSwap(a, c)); }, allocs));
    state.counters["allocs"] = benchmark::Counter(allocs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstMoveNoMove)->Iterations(kBoards)->UseManualTime();

// Every legal move, as the bot lists them.
void BM_AllMoves(benchmark::State& state) {
    overBoards(state, allSeeds(), [](SettledBoard& b, double& allocs) {
        GameLogic& l = b.logic();
        size_t moves = 0;
        const double t = timeRuns([&] { moves += legalSwaps(l).size(); }, allocs);
        return moves ? t : -1.0;
    });
}
BENCHMARK(BM_AllMoves)->Iterations(kBoards)->UseManualTime();

// One frame of the board at rest, waiting for the player (the game playing, no tutorial step,
// the hint shown).
void BM_FrameAtRest(benchmark::State& state) {
    overBoards(state, allSeeds(), [](SettledBoard& b, double& allocs) {
        const double t = timeRuns([&] { b.driver().frame(); }, allocs);
        return waitsForPlayer(b.logic()) ? t : -1.0;
    });
}
BENCHMARK(BM_FrameAtRest)->Iterations(kBoards)->UseManualTime();

// The hint move made by the player's two taps (untimed), then every frame until the board
// waits for the player again, each frame timed with its allocations. A cascade: a line cleared
// in a later frame than the move's own lines, after gems have fallen.
struct MoveFrames {
    bool ok = false;  // the board took the move and came to rest again
    bool cascade = false;
    int frames = 0;
    double seconds = 0;
    double allocs = 0;
};

MoveFrames playHintMove(SettledBoard& b) {
    MoveFrames m;
    GameLogic& l = b.logic();
    int a = -1, c = -1;
    if (!l.findHelpSwap(a, c)) return m;
    const int moves = l.movesMade;
    b.driver().swap(a, c);
    int firstCombo = -1, combos = 0;
    while (m.frames < 6000) {
        const uint64_t a0 = bench::allocCount();
        const auto t0 = Clock::now();
        toggleProfile();
        b.driver().frame();
        toggleProfile();
        const auto t1 = Clock::now();
        m.allocs += static_cast<double>(bench::allocCount() - a0);
        m.seconds += std::chrono::duration<double>(t1 - t0).count();
        ++m.frames;
        if (l.comboCount > combos) {
            if (firstCombo < 0) firstCombo = m.frames;
            m.cascade = m.cascade || m.frames > firstCombo;
            combos = l.comboCount;
        }
        if (waitsForPlayer(l)) break;
    }
    m.ok = l.movesMade == moves + 1 && waitsForPlayer(l);
    return m;
}

// The seeds whose board's hint move sets off at least one further wave: all 34 of 1..1000
// (only 5 of 1..200 do; the hint move is the first in cell order, near the top, where few gems
// fall).
constexpr std::array<long, 34> kCascadeSeeds{6,   9,   23,  61,  77,  231, 275, 320, 322, 335, 346, 350,
                                             353, 394, 434, 478, 492, 630, 678, 682, 683, 684, 685, 734,
                                             755, 768, 787, 827, 840, 871, 873, 943, 963, 982};

// What a game fills in its first moves and then reuses (frame names formatted once, the
// engine's block pool, the drawing lists of each gem): one untimed pass over the moves before
// the first measured one, so the figures are those of a game in progress.
void warmUpCascades() {
    static bool done = false;
    if (done) return;
    done = true;
    for (long seed : kCascadeSeeds) {
        SettledBoard b(seed);
        if (b.ok()) playHintMove(b);
    }
}

// The mean frame of a move with a cascade (the mean over the moves of each move's mean
// frame); "frames/move" counts a move's frames, "allocs" are per frame. A move cannot be made
// twice on one board: each seed's board is built and its move played `kPasses` times, and the
// fastest of those plays counts (the frames are the same each time).
void BM_CascadeFrame(benchmark::State& state) {
    warmUpCascades();
    double frames = 0, allocs = 0;
    size_t next = 0;
    for (auto _ : state) {
        const long seed = kCascadeSeeds[next++ % kCascadeSeeds.size()];
        double best = -1;
        for (int pass = 0; pass < kPasses; ++pass) {
            SettledBoard b(seed);
            const MoveFrames m = b.ok() ? playHintMove(b) : MoveFrames{};
            if (!m.ok || !m.cascade) {
                state.SkipWithError(("the board of seed " + std::to_string(seed) + " is not as expected").c_str());
                return;
            }
            if (pass == 0) {
                frames += m.frames;
                allocs += m.allocs / m.frames;
            }
            const double seconds = m.seconds / m.frames;
            if (best < 0 || seconds < best) best = seconds;
        }
        state.SetIterationTime(best);
    }
    state.counters["allocs"] = benchmark::Counter(allocs, benchmark::Counter::kAvgIterations);
    state.counters["frames/move"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CascadeFrame)->Iterations(kCascadeSeeds.size())->UseManualTime();

}  // namespace
