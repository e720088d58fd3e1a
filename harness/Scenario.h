// A scenario for the scenario runner (`tiddok-cli run`): the seed and frame time, the level
// (inline, a map file or a stage of the assets), the player's coins and tools, and the list of
// actions. Parsing checks everything up front and reports the first fault as one line.
// Depends on the map codec (inline levels must fit a map file) and nlohmann-json.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/MapCodec.h"
#include "harness/TapTarget.h"

struct ScenarioAction {
    enum Kind { Settle, Frames, Seconds, Swap, SwapHint, Drag, Tap, Tool, Pay, Dump };
    Kind kind = Settle;
    int a = -1, b = -1;   // cells of swap and drag (a, b); tool: the tool (a) and its cell (b, -1 none)
    int result = 0;       // pay: the result code the Java side reports
    TapTarget target;     // tap: a cell or a widget
    int64_t frames = 0;   // frames
    float seconds = 0;    // seconds
    std::string label;    // dump
};

struct Scenario {
    // Where the level comes from: a level record, a stage of the assets or the generated hole
    // board (mode 1).
    enum LevelSource { Inline, MapFile, AssetStage, Hole };

    long seed = 1;
    float dt = 1.0f / 60.0f;
    LevelSource source = Inline;
    lv::LevelRecord level;           // Inline and MapFile
    int stage = 0;                   // the 0-based index the level is played as (999: the hole)
    std::array<int, 3> buff{};       // extra steps, extra time, score bonus
    bool setCoins = false;
    int coins = 0;
    bool setTools = false;
    std::array<int, 6> tools{};
    bool intro = false;  // the level start (windows, countdown, tutorial steps) runs as in the game
    std::vector<ScenarioAction> actions;
};

// Parses scenario JSON. Relative map paths are resolved against `baseDir` (the scenario
// file's folder). False with a one-line message on bad input.
bool parseScenario(const std::string& text, const std::string& baseDir, Scenario& out, std::string& error);
// Reads and parses a scenario file.
bool loadScenarioFile(const std::string& path, Scenario& out, std::string& error);

// Largest scenario file read (a scenario is a few kilobytes of JSON).
constexpr std::size_t kScenarioMaxFileSize = 4u << 20;

// The scenario as the text parseScenario reads back to the same runs: an inline level (so
// the file does not depend on the map files of the day), one action per line. Map-file and
// asset-stage levels are written inline as well.
std::string scenarioToJson(const Scenario& scenario);

// Longest run one action may ask for.
constexpr int64_t kScenarioMaxFrames = 10'000'000;
