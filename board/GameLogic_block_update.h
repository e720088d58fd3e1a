// Block behaviours: spawners and the colour of new gems, magnets, removed layers (goals,
// nests), dirt spreading and viruses moving once per turn. Depends on GameLogic_gem_update.
#pragma once

#include "board/GameLogic_gem_update.h"

class GameLogic_block_update : public GameLogic_gem_update {
protected:
    friend class BoardProbe;

    // Frame step 6: spawners fill their empty slots.
    void updateBlockGun();
    int getCreateGemColor(int cell);
    // Frame step 8: collects gold on magnet cells.
    void updateMagnet();
    void GoldOut(int cell);
    // Frame step 13: removes layers whose count is 0.
    void updateDestroyedBlock();
    void DoBlockEggEffect();
    // Frame step 19: once per turn.
    void updateDirtys();
    void updateVirus();

    GameLogic_block_update() = default;
};
