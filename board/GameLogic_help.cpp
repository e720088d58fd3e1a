#include "board/GameLogic_help.h"

#include <utility>

#include "board/BoardEnv.h"
#include "board/GameLogic.h"

// Every board-logic object is a GameLogic (the only concrete layer), so this layer reads the
// guide flag and the delayed-creation queue of the layers above through it; it calls upwards
// only through the virtual hooks.
static GameLogic& board(GameLogic_help* self) { return *static_cast<GameLogic*>(self); }

void GameLogic_help::RefreshGems() {}

bool GameLogic_help::isInCustomTime() {
    if (BoardEnv::S().windowOpen()) return false;
    if (!board(this).delayCreateQueue.empty()) return false;
    for (int i = 0; i < lv::kCells; ++i) {
        const GemObject* g = gems[i];
        if (g->isMoving || g->isBusy || g->preBombTime >= 0 || g->beeTargeted) return false;
        if (blocks[i]->isBusy) return false;
        if (g->hasGameWinAnim()) return false;
    }
    return true;
}

bool GameLogic_help::hasHelp() const {
    for (const GemObject* g : gems)
        if (g->hasHelpAnim()) return true;
    return false;
}

void GameLogic_help::clearHelp() {
    for (GemObject* g : gems) g->clearHelpAnim();
}

bool GameLogic_help::canGemMoveToBlock(int a, int b) const {
    if (!lv::isCell(a) || !lv::isCell(b)) return false;
    if (!blocks[a]->canMoveOut()) return false;
    const int ra = lv::cellRow(a), ca = lv::cellCol(a), rb = lv::cellRow(b), cb = lv::cellCol(b);
    ROPE_DIR side;
    if (ca == cb && ra == rb - 1)
        side = ROPE_UP;
    else if (ca == cb && ra == rb + 1)
        side = ROPE_DOWN;
    else if (ra == rb && ca == cb - 1)
        side = ROPE_LEFT;
    else if (ra == rb && ca == cb + 1)
        side = ROPE_RIGHT;
    else
        return false;
    return blocks[b]->canMoveInFromDir(side);
}

bool GameLogic_help::findHelpSwap(int& a, int& b) {
    // The line test on a copy finds the same swaps as the full search at rest (nothing moves,
    // nothing is bee-targeted), at a fraction of its cost; the full search then marks the hint.
    GemValues v = copyGemValues();
    for (int i = 0; i < lv::kCells; ++i) {
        // Walls cannot be swapped: a hint on one would leave the player without a move.
        if (v[i] == 0 || gems[i]->isWall() || !blocks[i]->canMoveIn()) continue;
        const int partners[2] = {lv::cellCol(i) < lv::kCols - 1 ? i + 1 : -1,
                                 lv::cellRow(i) < lv::kRows - 1 ? i + lv::kCols : -1};
        for (int n : partners) {
            if (n < 0 || v[n] == 0 || gems[n]->isWall()) continue;
            if (!canGemMoveToBlock(i, n) || !canGemMoveToBlock(n, i)) continue;
            std::swap(v[i], v[n]);
            const bool line = matchColors(i, v) || matchColors(n, v);
            std::swap(v[i], v[n]);
            if (line) {
                a = i;
                b = n;
                return true;
            }
        }
    }
    return false;
}

void GameLogic_help::updateHelp() {
    if (board(this).guideActive) return;
    if (hasHelp()) {
        // A hint stays until the board moves again.
        if (!isInCustomTime()) clearHelp();
        return;
    }
    if (gameState != GAME_PLAYING || !isInCustomTime()) return;
    int i = -1, n = -1;
    if (findHelpSwap(i, n)) {
        // Mark the line the swap would make; after the exchange back the gem to move is drawn
        // in its own cell, next to the gems it would join.
        gems[i]->exChangeWithGemObject(gems[n]);
        if (!matchColors(i, true)) matchColors(n, true);
        gems[i]->exChangeWithGemObject(gems[n]);
    }
    if (!hasHelp()) RefreshGems();
}
