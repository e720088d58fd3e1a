// The queue of gems to create after a delay (made by explosions and tools), each with an
// optional clear once it exists. Depends on GameLogic_init.
#pragma once

#include <vector>

#include "board/GameLogic_init.h"

class GameLogic_delaycreate : public GameLogic_init {
protected:
    friend class BoardProbe;

    // After `delay` seconds cell gets a new gem of `value`; then bombDelay -1 clears it at
    // once, 0 or more schedules its clear, below -1 leaves it.
    void createGem(int cell, int value, float delay, float bombDelay);
    // Frame step 12.
    void updateCreateGems(float dt);
    // Hook 9.
    bool hasDelayedCreations() const override { return !delayCreateQueue.empty(); }

    std::vector<eng::RefPtr<DelayGemCreate>> delayCreateQueue;

    GameLogic_delaycreate() = default;
};
