// A small headless driver of one board, shared by the board tests, the scenario runner and
// the benchmarks: builds GameLogic from the level globals on a running scene whose tick calls
// GameUpdate (as the game scene does), steps frames at a fixed dt and delivers touches at cell
// centres. Depends on GameLogic, the engine director, the level globals.
#pragma once

#include <array>
#include <functional>

#include "board/BoardEnv.h"
#include "board/GameLogic.h"
#include "level/LevelGlobals.h"
#include "level/MapCodec.h"

namespace eng {
class Scene;
}

class BoardDriver {
public:
    // Starts from a clean engine (Director::reset), a fresh running scene, the board's
    // default environment without saving (`env`), and the texture loader on the frame thread.
    BoardDriver();
    ~BoardDriver();
    BoardDriver(const BoardDriver&) = delete;
    BoardDriver& operator=(const BoardDriver&) = delete;

    // The level to play comes from G::G_applyLevelRecord (level/LevelGlobals.h); this name
    // stays for callers written before it.
    static void applyLevel(const lv::LevelRecord& rec, int mode = GAMEMODE_NORMAL, int stage = 0,
                           const std::array<int, 3>& buff = {0, 0, 0}) {
        G::G_applyLevelRecord(rec, static_cast<GAMEMODE>(mode), stage, buff);
    }

    // Creates the board logic and builds it from the level globals. Board is GameLogic or a
    // class derived from it that adds no state (a test's view of the board).
    template <class Board = GameLogic>
    Board* build(int stage = 0) {
        dropBoard();
        Board* board = eng::makeAutoreleased<Board>(env);
        install(board, stage);
        return board;
    }
    GameLogic* logic() const { return logic_.get(); }

    // One frame of the engine (input, actions, the scene tick with GameUpdate, ...).
    void frame();
    void frames(int n);
    // Frames until the float sum of dt reaches `seconds` (eng::framesForSeconds: at most an
    // hour's frames).
    void seconds(float seconds);
    // Frames until the board waits for the player (at rest, a hint set, gameState 0) or the
    // level is decided and the board is at rest; at most maxFrames. True if the condition held.
    bool settle(int maxFrames = 6000);
    // Frames until `done` holds (checked after each frame), at most maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

    // Touches at cell centres, delivered as the game scene delivers them (relative to the
    // screen centre). tap = down and up; swap = tap a, then tap b; drag = down on a, move to b.
    eng::Vec2 cellPoint(int cell) const;
    bool tap(int cell);
    void swap(int a, int b);
    void drag(int a, int b);

    uint64_t frameCount() const { return frames_; }
    float dt = 1.0f / 60.0f;
    // What the boards built here ask of the game; a test sets a hook to stand in for the
    // rest of the game (an open window, a counted save). Outlives every board built.
    BoardEnv env;

private:
    // Lets go of the driven board (the scene's tick stops driving it), then drives `board`
    // and builds it.
    void dropBoard();
    void install(GameLogic* board, int stage);

    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<GameLogic> logic_;
    uint64_t frames_ = 0;
};
