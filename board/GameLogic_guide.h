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

    bool guideActive = false;  // a tutorial step is on screen; touches are restricted to it
    int guidedCell = 0;
    int guidedPartnerCell = 0;

    // Scene hook: the ready countdown window, with the limit kind (0 time, 1 steps).
    BoundCall<void(int)> readyHook;

protected:
    GameLogic_guide() = default;
};
