// SceneHooks: what the board asks of the scene that shows it, mostly the level windows. Each
// hook is a BoundCall; the game scene binds them all right after it builds the board and
// resets them all at once (reset()) when it leaves the stage, since a board kept alive
// elsewhere must not call a scene that is gone. An unbound hook is skipped. Owned by the board
// (GameLogic_ui::hooks); fired by the HUD, end-of-level and guide layers. Depends on BoundCall.
#pragma once

#include "engine/BoundCall.h"

class GameLogic_gameover;
class GameLogic_guide;

struct SceneHooks {
    // The continue offer's answers: operations of the board.
    using EndBuyOp = void (GameLogic_gameover::*)();

    eng::BoundCall<void(int)> win;              // the win window, with the final score
    eng::BoundCall<void()> lose;                // the lose window
    eng::BoundCall<void(int, int)> holeResult;  // the hole result window
    // The continue offer: the board, its close and its continue operations.
    eng::BoundCall<void(GameLogic_gameover*, EndBuyOp, EndBuyOp)> endBuy;
    eng::BoundCall<void()> startWindow;  // the start window (banner or intro)
    eng::BoundCall<void(int)> ready;     // the ready countdown, with the limit kind
    eng::BoundCall<void(int)> preHelp;   // the special-goal explanation, with its page
    eng::BoundCall<void(int)> intro;     // a mechanic's introduction (MECHANIC_INTRO)
    // A tutorial step's bubble (number, placement); its OK ends the step through closeGuide.
    eng::BoundCall<void(GameLogic_guide*, int, int)> tips;
    eng::BoundCall<void()> closeTips;  // closes the open bubble
    eng::BoundCall<void()> pause;      // the pause window (the HUD's back button)

    // Unbinds every hook.
    void reset() { *this = SceneHooks(); }
};
