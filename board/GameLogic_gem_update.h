// Falling: one pass per frame moves every gem that can fall by one cell (straight, then
// diagonally), gems through doors, and gold pieces entering from spawners.
// Depends on GameLogic_gems_special.
#pragma once

#include "board/GameLogic_gems_special.h"

class GameLogic_gem_update : public GameLogic_gems_special {
protected:
    friend class BoardProbe;

    // Frame step 9: one falling pass.
    void updateGemMove();
    void checkGemMove(int cell);
    // First door exit with this id, -1 if none.
    int getDoorOutPosByID(int id) const;
    void checkGoldAsMoveFromGun(int cell);
    // Whether some empty slot could take a falling gem: an empty cell that lets a gem in, or
    // an empty door exit. Every move of the pass ends in such a slot, so without one the
    // pass moves nothing.
    bool hasCellToFill() const;
    // Whether a gem of this row may move in this pass: off a door entrance a gem only moves
    // into an empty cell of the row below that lets a gem in.
    bool rowMayMove(int row) const;

    GameLogic_gem_update() = default;
    // Hands the gem of cell i to cell t and starts its one-cell move.
    void moveGemTo(int i, int t);
};
