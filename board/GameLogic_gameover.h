// The end-of-level flow (bonus time, the result windows) comes with its own work; for now
// this layer gives the turn flags their starting values and holds the frame entry points.
// Depends on GameLogic_ui.
#pragma once

#include "board/GameLogic_ui.h"

class GameLogic_gameover : public GameLogic_ui {
public:
    // Frame step 4: counts down the pending step costs of the bonus time.
    void updateDelayCostStep(float dt);
    // Frame step 17: drives the won and lost states.
    void updateGameOver();

    // Scene hooks, bound by the game scene; an unbound hook is skipped.
    using EndBuyOp = void (GameLogic_gameover::*)();
    BoundCall<void(int)> winHook;              // the win window, with the final score
    BoundCall<void()> loseHook;                // the lose window
    BoundCall<void(int, int)> holeResultHook;  // the hole result window
    // The continue offer: the board, its close and its continue operations.
    BoundCall<void(GameLogic_gameover*, EndBuyOp, EndBuyOp)> endBuyHook;

protected:
    // Nothing acts per turn before the first move: the per-turn actions start as done.
    GameLogic_gameover();
};
