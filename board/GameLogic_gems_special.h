// Gems that act by themselves: bees sent for destroyed bee gems (every frame) and time
// bombs counting down once per turn. Depends on GameLogic_special_bomb.
#pragma once

#include <vector>

#include "board/GameLogic_special_bomb.h"

class GameLogic_gems_special : public GameLogic_special_bomb {
protected:
    friend class BoardProbe;

    // Frame step 14: carries out the bee queue.
    void updateBees();
    // Sends up to count bees to gems of a colour.
    void DoBee(GEM_COLOR color, int count);
    // Sends up to count bees to plain gems of any colour.
    void DoBee(int count);
    // Frame step 18: once per turn, time bombs count down.
    void updateTimeBombs();

    GameLogic_gems_special() = default;
    // k of the candidates at random: k times one of the remaining ones, removed once drawn.
    static std::vector<int> pickRandom(std::vector<int> candidates, int k);
    // A once-per-turn action whose flag is `done` may act now: not yet done this turn, the
    // level still playing and the board at rest.
    bool mayActThisTurn(bool done);
};
