// Flushing the stored settings: 300 keys (about the size of a full save with every stage),
// written to a temporary file, synced and renamed over the old one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/SaveCodec.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"

namespace {

void BM_SettingsFlush300Keys(benchmark::State& state) {
    const std::string dir = eng::FileUtils::makeTempDir("tiddok-bench-");
    if (dir.empty()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    eng::Settings& s = eng::Settings::S();
    s.open(dir);
    for (int i = 0; i < 300; ++i) s.setStringForKey("stage_" + std::to_string(i) + "_isopen", SaveData("true"));
    int n = 0;
    for (auto _ : state) {
        s.setStringForKey("game_coin", SaveData(std::to_string(++n)));
        if (!s.flush()) state.SkipWithError("flush failed");
    }
    s.close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SettingsFlush300Keys)->Unit(benchmark::kMicrosecond);

void BM_SettingsSerialize300Keys(benchmark::State& state) {
    eng::Settings& s = eng::Settings::S();
    s.close();
    for (int i = 0; i < 300; ++i) s.setStringForKey("stage_" + std::to_string(i) + "_isopen", SaveData("true"));
    for (auto _ : state) benchmark::DoNotOptimize(s.serialize());
    s.close();
}
BENCHMARK(BM_SettingsSerialize300Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
