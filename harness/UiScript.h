// UI scripts (`tiddok-cli play SCRIPT.json`): the whole game driven headless from the logo
// scene on, through the engine's touch and key queues, with the tap grammar of the scenario
// runner. A script sets the seed, the frame time, optionally the player's data and a stage to
// open from the title menu, and lists actions: wait (seconds, frames, until a condition),
// tap (a widget or a cell), swap, swipe (the stage map's page), back, pay (the Java side's
// purchase result), dump. docs/ui-scripts.md is the reference.
// Depends on the scenario runner's dump fields, the tap targets, the scenes and windows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/TapTarget.h"

struct UiCondition {
    enum Kind { Scene, Window, NoWindow, Idle, Page };
    Kind kind = Idle;
    int scene = 0;
    int page = 0;  // Page: the stage map shows this page (0..12)
    std::string window;
    std::string describe() const;
};

struct UiAction {
    enum Kind { Seconds, Frames, Until, Tap, Swap, SwapHint, Swipe, Back, Pay, Dump };
    Kind kind = Frames;
    std::string where;  // "actions[3]", for messages
    float seconds = 0;  // Seconds; Until: the most it waits
    int64_t frames = 0;
    UiCondition until;
    TapTarget target;   // Tap (tap_cell is a cell target)
    int a = -1, b = -1; // Swap
    int result = 0;     // Pay: the result code the Java side reports
    float dx = 0;       // Swipe: design units across the stage map's page, negative to the left
    std::string label;  // Dump
};

struct UiScript {
    long seed = 1;
    float dt = 1.0f / 60.0f;
    std::optional<int> startStage;  // stage index whose start window opens on the title menu
    std::optional<int> coins;
    std::optional<std::array<int, 6>> tools;
    std::optional<int> stagesOpen;  // stages 0 .. n-1 open
    std::vector<int> stars;         // stars of stages 0 .. size-1
    std::optional<std::array<bool, 15>> clouds;
    std::string dataDir;            // "" = a fresh temporary folder
    std::vector<UiAction> actions;
};

// False with a one-line message on bad input.
bool parseUiScript(const std::string& text, const std::string& baseDir, UiScript& out, std::string& error);
bool loadUiScriptFile(const std::string& path, UiScript& out, std::string& error);
// Largest UI script file read (a script is a few kilobytes of JSON).
constexpr std::size_t kUiScriptMaxFileSize = 4u << 20;

struct UiScriptOptions {
    std::string assetDir;
    std::string dataDir;  // --data-dir; the script's data_dir wins when both are given
    int windowW = 640, windowH = 1136;
    // Says what the run did to the data folder (the backup of a save that the script's
    // player fields replace); the game's log when empty.
    std::function<void(const std::string&)> note;
};

// Exit statuses of a run: 0 done, 2 bad input found only now, 3 a step could not be done
// (an until timed out; a widget missing, hidden or not taking touches; a cell with no board).
int runUiScript(const UiScript& script, const UiScriptOptions& options, std::ostream& out, std::string& error);
