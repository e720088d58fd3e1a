// The scenario runner: plays one level headless exactly as the game does it. The level
// globals are filled, the scene manager opens the real GameScene (through the loading
// scene), the director runs frame by frame at the scenario's dt, and touches enter the
// engine's touch queue in window pixels at cell centres. Each dump is one JSON line.
// Depends on GameScene, the framework singletons, the engine director and G.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "harness/Scenario.h"

class GameLogic;

struct ScenarioRunOptions {
    std::string assetDir;  // the asset folder (required)
    std::string dataDir;   // the player's data folder; empty: a fresh temporary one
    int windowW = 640;     // headless window in pixels
    int windowH = 1136;
};

// Runs a parsed scenario and writes its dumps (and the final "end" dump) to `out`.
// Returns 0 when the scenario ran, 2 for input found bad only now (a stage without a map
// file), 3 when a step could not be done (a widget to tap missing, hidden or not taking
// touches, or a dump, the final one included, when the game scene has left the stage), 1 when
// the game scene did not come up; `error` gets one line.
//
// Touch actions queue their events and run one frame to deliver them: tap = down and up on
// the cell, swap = tap a then tap b, drag = down on a, move onto b, up on b. The settle
// action runs no frame when the board already waits for the player. tool = tap tool t's
// button (one frame), then for a targeted tool tap the cell (one frame); pay = the Java side
// reports result code r through the real result entry (no frame). Each dump also carries
// "pending_purchase" and "events", the calls made towards the Java side since the last dump.
int runScenario(const Scenario& scenario, const ScenarioRunOptions& options, std::ostream& out,
                std::string& error);

// The board waits for the player (at rest, a hint set, playing) or the level is decided and
// the board at rest: where a settle ends.
bool scenarioWaitsForPlayer(GameLogic& board);
// The fields of a dump after its label and frame (settled as given), as JSON members
// without braces: the level part of a UI script's dump too.
std::string scenarioLevelFields(bool settled, const GameLogic& board);
// A run held open between actions, for a caller that decides each action from the board it
// sees (the bot of `tiddok-cli autoplay`): the same set-up, start, touches and frames as
// runScenario, one action at a time. The scenario's own action list is not run. One session
// at a time per process (the engine is process-wide); it is torn down with the session.
class ScenarioSession {
public:
    ScenarioSession(const Scenario& scenario, const ScenarioRunOptions& options, std::ostream& out);
    ~ScenarioSession();
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    // Sets up and brings up the game scene; the return codes of runScenario.
    int start(std::string& error);
    // Runs one action as runScenario runs it (a dump goes to `out`).
    void act(const ScenarioAction& action);
    // The board of the running game scene, or null.
    GameLogic* board() const;
    // The settle condition: the board waits for the player, or the level is decided and at rest.
    bool waitsForPlayer() const;
    // Whether the last settle ended by its condition.
    bool settled() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// What a dump prints, for one board (label, frame and settled as given); a hole game adds
// holeScore, holeDepth, treasures (5 counts) and the player's totalDepth.
std::string scenarioDumpLine(const std::string& label, uint64_t frame, bool settled, const GameLogic& board);
// The state digest of a dump: 64-bit FNV-1a over gems, blocks, score, goal progress, time
// and steps left (in a hole game also its score, depth and treasure counts), as 16 hex digits.
std::string scenarioStateHash(const GameLogic& board);
