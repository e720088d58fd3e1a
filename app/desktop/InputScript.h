// Scripted input of the desktop game (`tiddok --script FILE`): a text file of steps (wait
// for the board, let frames pass, mouse presses at cells or window points, swaps, state
// dumps, quit) and the player that runs them frame by frame, pushing real SDL mouse events
// so they take the window's own input path. Depends on SDL2 events, the director, GameScene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace desktop {

struct ScriptStep {
    enum Kind { Settle, Frames, Down, Move, Up, Click, Swap, SwapHint, Drag, Key, Window, Dump, Quit };
    Kind kind = Frames;
    int line = 0;       // in the script file, from 1
    long long n = 0;    // Frames: how many
    int cellA = -1;     // a cell (0..89), or -1 when the step names a window point
    int cellB = -1;     // Swap, Drag: the second cell
    int x = 0, y = 0;   // a window point (window coordinates, origin top left); Window: the size
    int key = 0;        // Key: the SDL key code
    int keyMod = 0;     // Key: SDL modifier bits (Alt for "alt+enter")
    std::string label;  // Dump
};

// Reads a script. On a fault, `error` is "FILE:LINE: message" (or "FILE: message" for a
// script without steps) and the result is empty.
std::vector<ScriptStep> parseScript(const std::string& text, const std::string& fileName, std::string& error);

// The running game scene's board waits for the player (at rest, a hint set, playing) or the
// level is decided and the board is at rest; false without a game scene.
bool boardWaitsForPlayer();

// Plays a script in the running game. Every frame, after the scene ticks (a scheduler timer),
// it runs steps until one has to wait: `frames N` waits N frames, `settle` until the board
// waits for the player, and a mouse step pushes its SDL events, which the next frame's event
// pump queues as touches, and then waits for that frame. Dumps print one JSON line on stdout.
class ScriptPlayer : public eng::Ref {
public:
    // Frames a settle waits at most.
    static constexpr int kSettleFrames = 6000;

    // `pointsPerPixel*`: window coordinates per drawable pixel (1 unless high-DPI).
    ScriptPlayer(std::vector<ScriptStep> steps, std::string fileName, uint32_t windowId, float pointsPerPixelX,
                 float pointsPerPixelY);
    ~ScriptPlayer() override;

    // Gives the SDL_mixer calls recorded since the last look (for dumps), when recording.
    std::function<std::vector<std::string>()> takeMixerCalls;
    // Gives the keyboard cursor's cell (-1 none), for dumps.
    std::function<int()> keyboardCursor;

    // Runs with the director's scheduler from now on; stop() before it goes away.
    void start();
    void stop();

    bool finished() const { return next_ >= steps_.size(); }
    // A step could not be done (a settle that timed out, a cell without a board): logged,
    // the run is ended, and the game exits with status 1.
    bool failed() const { return failed_; }
    // The line of the step the script stopped at, when it did not finish.
    int pendingLine() const { return finished() ? 0 : steps_[next_].line; }

private:
    void tick();
    // Runs one step; false when it has to wait for later frames.
    bool run(const ScriptStep& s);
    bool cellPoint(int cell, int& x, int& y) const;
    void push(uint32_t type, int x, int y);
    void dump(const std::string& label);
    void fail(const ScriptStep& s, const std::string& what);

    std::vector<ScriptStep> steps_;
    std::string file_;
    uint32_t windowId_;
    float ppx_, ppy_;
    size_t next_ = 0;
    long long waitFrames_ = 0;  // frames the current step still waits
    int settleFrames_ = 0;      // frames the current settle has waited
    bool settled_ = false;      // the last settle ended by its condition
    bool failed_ = false;
    bool running_ = false;
};

}  // namespace desktop
