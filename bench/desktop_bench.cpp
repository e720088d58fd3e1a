// Desktop frames of a full board: the game in its real window (GL ES 2 renderer, the stage's
// board with its HUD), once at rest and once played (a hint swap whenever the board waits,
// through SDL mouse events), each frame stepped by 1/60 s. Reports the frame time (the
// director's frame plus glFinish, so the drawing itself counts), the submission alone (what
// `tiddok --stats` measures) and the draw calls per frame. Needs a display: run it under
// `xvfb-run -a`; without one it is skipped with a message.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/InputScript.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/desktop/FrameStats.h"
#include "engine/gles/GlRenderer.h"
#include "scenes/GameScene.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStage = 9;  // a 9 x 9 board filled to the edges, two time bombs, two goals
constexpr const char* kStageMap = "m9";

// The build tree's asset folder, found by walking up from the binary; "" when none is.
std::string assetDir() {
    std::error_code ec;
    fs::path dir = fs::canonical("/proc/self/exe", ec).parent_path();
    const fs::path map = fs::path("assets") / "maps" / kStageMap;
    for (int i = 0; i < 5 && !dir.empty(); ++i, dir = dir.parent_path())
        if (fs::exists(dir / map, ec)) return (dir / "assets").string();
    return "";
}

bool haveDisplay() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* s = std::getenv(v);
        if (s && *s) return true;
    }
    return false;
}

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// One benchmark run: the game opened on the stage, settled, then one frame per iteration.
void fullBoard(benchmark::State& state, bool play) {
    if (!haveDisplay()) {
        state.SkipWithError("no display: run it under xvfb-run -a (e.g. xvfb-run -a build/release/bench/tiddok-bench "
                            "--benchmark_filter=Desktop)");
        return;
    }
    const std::string assets = assetDir();
    if (assets.empty()) {
        state.SkipWithError("no assembled assets beside the benchmark binary");
        return;
    }
    std::string folder = "tiddok-desktop-bench-";
    folder += std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / folder;
    eng::setLogToStderr(false);
    desktop::Options o;
    o.assetDir = assets;
    o.dataDir = data.string();
    o.stage = kStage;
    o.seed = 1;
    o.fixedDt = true;
    o.mute = true;
    desktop::GameRun run;
    if (run.open(o, "tiddok-bench") != 0) {
        eng::setLogToStderr(true);
        state.SkipWithError("the game window could not be opened (see above)");
        return;
    }
    eng::Director& director = eng::Director::S();
    auto step = [&] {
        run.input().pump();
        director.mainLoop(eng::DesktopLoop::kFixedDt);
    };
    for (int i = 0; i < 6000 && !desktop::boardWaitsForPlayer(); ++i) {
        step();
        run.window().swap();
    }
    eng::RefPtr<desktop::ScriptPlayer> player;
    if (play) {  // a hint swap each time the board waits, for as long as the level lasts
        std::vector<desktop::ScriptStep> steps;
        for (int i = 0; i < 200; ++i) {
            desktop::ScriptStep settle, swap;
            settle.kind = desktop::ScriptStep::Settle;
            swap.kind = desktop::ScriptStep::SwapHint;
            steps.push_back(settle);
            steps.push_back(swap);
        }
        player = eng::autoreleased(new desktop::ScriptPlayer(
            steps, "bench", run.window().id(), float(run.window().width()) / float(run.window().pixelWidth()),
            float(run.window().height()) / float(run.window().pixelHeight())));
        player->start();
    }

    eng::FrameStats finished, submitted;
    std::vector<uint32_t> calls;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        step();
        Clock::time_point t1 = Clock::now();
        glFinish();
        Clock::time_point t2 = Clock::now();
        run.window().swap();
        finished.add(ms(t0, t2), run.renderer().lastDrawCalls());
        submitted.add(ms(t0, t1), run.renderer().lastDrawCalls());
        calls.push_back(run.renderer().lastDrawCalls());
    }
    std::sort(calls.begin(), calls.end());
    auto* scene = dynamic_cast<GameScene*>(director.getRunningScene());
    if (player) player->stop();
    player.reset();
    state.counters["frame_p50_ms"] = finished.medianFrameMs();
    state.counters["frame_p99_ms"] = finished.frameMsPercentile(99);
    state.counters["submit_p99_ms"] = submitted.frameMsPercentile(99);
    state.counters["draw_calls_p50"] = finished.medianDrawCalls();
    state.counters["draw_calls_p99"] = calls.empty() ? 0 : calls[(calls.size() * 99 + 99) / 100 - 1];
    state.counters["draw_calls_max"] = finished.maxDrawCalls();
    state.counters["moves"] = scene && scene->getLogic() ? scene->getLogic()->movesMade : -1;
    run.close();
    eng::setLogToStderr(true);
    std::error_code ec;
    fs::remove_all(data, ec);
}

void BM_DesktopFullBoardAtRest(benchmark::State& state) { fullBoard(state, false); }
void BM_DesktopFullBoardPlayed(benchmark::State& state) { fullBoard(state, true); }

}  // namespace

BENCHMARK(BM_DesktopFullBoardAtRest)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopFullBoardPlayed)->Iterations(1200)->Unit(benchmark::kMillisecond);
