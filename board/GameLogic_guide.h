// Level start windows and the tutorial guide come with their own work; for now this layer
// holds the guide state the touch rules read and the frame entry points.
// Depends on GameLogic_gameover.
#pragma once

#include "board/GameLogic_gameover.h"

class GameLogic_guide : public GameLogic_gameover {
public:
    // Frame step 16, in this order.
    void updateGameStart();
    void updateGameReady();
    void updateGuide(float dt);
    void updatePreHelp();
    // Hook 10.
    bool isGuideShowing() const override { return guideActive; }

    // The level begins at once: the start window, the countdown and the special-goal help
    // count as shown (tools that skip the level start).
    void skipLevelStart() { startShown = readyShown = preHelpShown = true; }

    bool startShown = false;    // the stage banner (or the mode's intro window) was opened
    bool readyShown = false;    // the ready countdown was asked for
    bool preHelpShown = false;  // the special-goal explanation was considered
    bool guideActive = false;  // a tutorial step is on screen; touches are restricted to it
    int guidedCell = 0;
    int guidedPartnerCell = 0;

    // Scene hook: the ready countdown window, with the limit kind (0 time, 1 steps).
    BoundCall<void(int)> readyHook;

protected:
    GameLogic_guide() = default;
};
