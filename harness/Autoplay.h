// The bot's game: one level played to its end through the scenario runner's session (the
// real GameScene, its start, the touch queue and the fixed frame step), the bot choosing each
// swap from the board it sees when the board waits for the player. Its moves are kept as a
// scenario that `tiddok-cli run` replays to the same end. A player model sets how it plays:
// game time spent thinking before each move (the clock runs), mistakes (random legal swaps)
// and how many moves it looks ahead. Depends on the runner and the swap chooser.
#pragma once

#include <cstdint>
#include <string>

#include "harness/Scenario.h"
#include "harness/ScenarioRunner.h"

struct AutoplayGame {
    lv::LevelRecord level;  // what is played (a stage's map, or any map file)
    int stage = 0;          // the 0-based index it is played as
    long seed = 1;          // the game's random source; the bot's tie-breaks follow it too
    int maxMoves = 500;     // a game that is still going after this many moves is given up
    bool stopAtGoals = false;  // end the game once every goal is met (time levels play on)
    bool hintOnly = false;     // play the board's own hint instead of the bot's choice (a yardstick)
    float think = 0;           // game seconds that pass (frames run) before each move
    double mistakes = 0;       // chance of a uniformly random legal swap instead of the chosen one
    int lookahead = 1;         // moves searched ahead over the real rules (1: the one-move choice)
};

// The player models of `tiddok-cli autoplay --persona`: names and the knobs they set.
struct AutoplayPersona {
    const char* name;
    float think;
    double mistakes;
    int lookahead;
    bool hintOnly;
};
// expert, casual, novice; null for another name.
const AutoplayPersona* findAutoplayPersona(const std::string& name);
void applyPersona(const AutoplayPersona& p, AutoplayGame& g);

struct AutoplayResult {
    bool won = false;
    int score = 0;
    int stars = 0;         // by the win window's rule (GameWin::starsFor); 0 for a loss
    int moves = 0;         // moves the board accepted
    float stepsLeft = 0;   // when the level was decided (before the win's bonus time)
    float timeLeft = 0;
    bool timeLevel = false;
    int goalMoves = -1;    // moves made when every goal was first met; -1 never
    float goalClock = -1;  // time levels: most clock used when a move was made, up to goalMoves
    // Each goal slot's own: moves made when that goal was first met; -1 never (or no goal).
    int slotMoves[lv::kGoalSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int gameState = 0;     // the board's state at the end
    uint64_t frames = 0;   // frames the game ran, its start included
    Scenario replay;       // the game as a scenario: seed, level, settles, swaps and end frames
};

// Plays one game. Returns 0, or the runner's codes (1 the game scene did not come up, 2 bad
// input) with `error` set. The session is the process's only one while it runs.
int playAutoGame(const AutoplayGame& game, const ScenarioRunOptions& options, AutoplayResult& out,
                 std::string& error);

// The game's JSON line: stage, seed, won, score, stars, moves, stepsLeft or timeLeft (by the
// kind of limit), goalMoves (null for never), goalClock (time levels), goalsMet (each goal of the
// level by its slot name: the moves when it was first met, null for never), frames.
std::string autoplayResultLine(const AutoplayGame& game, const AutoplayResult& result);
