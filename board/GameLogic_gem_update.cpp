#include "board/GameLogic_gem_update.h"

#include "level/Random.h"

// Gems fall one cell per move of 0.06 s: a gem that moved is `isMoving` until its move ends,
// so one pass moves every gem at most once, and the bottom-up order lets a column follow its
// lowest gem one cell behind.

namespace {
constexpr float kMoveTime = 0.06f;
// The block rules are read from the board's kept cell facts (BlockObject::facts).
using BO = BlockObject;
}

void GameLogic_gem_update::updateGemMove() {
    // The column order is drawn every frame, even when nothing can fall.
    const bool rightToLeft = G::G_randomInt(2) == 1;
    if (!hasCellToFill()) return;
    for (int row = lv::kRows - 1; row >= 0; --row) {
        if (!rowMayMove(row)) continue;
        for (int k = 0; k < lv::kCols; ++k) {
            const int col = rightToLeft ? lv::kCols - 1 - k : k;
            checkGemMove(row * lv::kCols + col);
        }
    }
}

bool GameLogic_gem_update::rowMayMove(int row) const {
    // Moves out of this row only fill cells of the row below, so the rows below it are settled
    // for this pass by the time the row is reached.
    if (row < lv::kRows - 1)
        for (int c = (row + 1) * lv::kCols, end = c + lv::kCols; c < end; ++c)
            if (gems[c]->isEmpty() && (blockFacts(c) & BO::FACT_IN)) return true;
    for (int c = row * lv::kCols, end = c + lv::kCols; c < end; ++c)
        if (blocks[c]->getBottomType() == BOTTOM_DOOR_IN) return true;
    return false;
}

bool GameLogic_gem_update::hasCellToFill() const {
    for (int t = 0; t < lv::kCells; ++t) {
        if (gems[t]->getValue() > 0) continue;
        const uint16_t f = blockFacts(t);
        if ((f & BO::FACT_IN) || ((f & BO::FACT_DOOR_IN) && blocks[t]->getBottomType() == BOTTOM_DOOR_OUT)) return true;
    }
    return false;
}

void GameLogic_gem_update::checkGemMove(int i) {
    if (!lv::isCell(i)) return;
    GemObject* gem = gems[i];
    BlockObject* block = blocks[i];
    if (gem->isEmpty() || gem->isMoving || gem->beeTargeted || block->isBusy) return;
    const bool door = block->getBottomType() == BOTTOM_DOOR_IN;
    const int row = lv::cellRow(i), col = lv::cellCol(i);
    // Off a door entrance a gem can only move into one of the three cells below it, and only
    // into an empty one: in the bottom row, or with all three full (the usual case), nothing
    // can move it, and the block rules below are not asked.
    if (!door) {
        if (row == lv::kRows - 1) return;
        const int b = i + lv::kCols;
        if (!gems[b]->isEmpty() && (col == 0 || !gems[b - 1]->isEmpty()) &&
            (col == lv::kCols - 1 || !gems[b + 1]->isEmpty()))
            return;
    }
    const uint16_t f = blockFacts(i);
    if (!(f & BO::FACT_OUT)) return;

    // Doors: the gem leaves through the door as soon as the exit is free.
    if (door) {
        const int e = getDoorOutPosByID(block->getSides());
        if (e < 0 || !(blockFacts(e) & BO::FACT_DOOR_IN) || gems[e]->isBusy || gems[e]->getValue() > 0) return;
        block->playDoorAnimation();
        blocks[e]->playDoorAnimation();
        gem->toGemObject(gems[e]);
        gems[e]->DoorMove();
        return;
    }

    const bool outDown = f & BO::outFrom(ROPE_DOWN);
    const bool outLeft = f & BO::outFrom(ROPE_LEFT);
    const bool outRight = f & BO::outFrom(ROPE_RIGHT);
    if (!outDown && !outLeft && !outRight) return;

    // Straight down. Both sides of the shared edge count: a rope on the lower side of this
    // cell holds the gem even where the level did not mirror it on the cell below.
    const int below = i + lv::kCols;
    if (gems[below]->isEmpty()) {
        if (blocks[below]->isBusy) return;
        if (outDown && (blockFacts(below) & BO::inFrom(ROPE_UP)) && !gems[below]->isBusy) {
            moveGemTo(i, below);
            return;
        }
    }

    // Gems never leave a spawner sideways.
    if (lv::isSpawnerBottom(block->getBottomType())) return;

    // Down-left, only where the cell to the left cannot feed the target from above.
    if (col > 0 && !(blockFacts(i - 1) & BO::outFrom(ROPE_DOWN))) {
        const int t = below - 1;
        BlockObject* tb = blocks[t];
        if (!gems[t]->isEmpty() || gems[t]->isBusy || tb->getBottomType() == BOTTOM_DOOR_OUT || (!outLeft && !outDown)) {
            // fall through to down-right
        } else {
            if (tb->isBusy) return;
            const bool inRight = blockFacts(t) & BO::inFrom(ROPE_RIGHT), inUp = blockFacts(t) & BO::inFrom(ROPE_UP);
            if ((inRight || inUp) && (outDown || inUp) && (outLeft || inRight)) {
                moveGemTo(i, t);
                return;
            }
        }
    }

    // Down-right, on the same condition for the cell to the right.
    if (col >= lv::kCols - 1 || (blockFacts(i + 1) & BO::outFrom(ROPE_DOWN))) return;
    const int t = below + 1;
    BlockObject* tb = blocks[t];
    if (!gems[t]->isEmpty() || tb->isBusy || gems[t]->isBusy || tb->getBottomType() == BOTTOM_DOOR_OUT) return;
    const bool inLeft = blockFacts(t) & BO::inFrom(ROPE_LEFT), inUp = blockFacts(t) & BO::inFrom(ROPE_UP);
    if ((outRight || outDown) && (inLeft || inUp) && (outDown || inUp) && (outRight || inLeft)) moveGemTo(i, t);
}

int GameLogic_gem_update::getDoorOutPosByID(int id) const {
    for (int i = 0; i < lv::kCells; ++i)
        if (blocks[i]->getBottomType() == BOTTOM_DOOR_OUT && blocks[i]->getSides() == id) return i;
    return -1;
}

void GameLogic_gem_update::checkGoldAsMoveFromGun(int i) {
    if (!lv::isCell(i) || blocks[i]->getBottomType() != BOTTOM_SPAWNER) return;
    int n = 0;
    for (const GemObject* g : gems)
        if (g->getType() == GEM_GOLD) ++n;
    if (n >= maxGoldCount || n + winProgress[WIN_GOLD] >= winConditions[WIN_GOLD]) return;
    if (n == 0 || G::G_randomInt(2) == 1) gems[i]->create(lv::makeGem(GEM_GOLD, COLOR_NEUTRAL));
}

void GameLogic_gem_update::moveGemTo(int i, int t) {
    checkGoldAsMoveFromGun(i);
    gems[i]->toGemObject(gems[t]);
    gems[t]->Move(kMoveTime);
    blocks[i]->playCoilGunAnimation();
}
