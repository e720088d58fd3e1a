#include "board/GameLogic_help.h"

#include "board/BoardEnv.h"

void GameLogic_help::RefreshGems() {}

bool GameLogic_help::isInCustomTime() { return !BoardEnv::S().windowOpen() && isBoardStill(); }

bool GameLogic_help::isBoardStill() const {
    if (hasDelayedCreations()) return false;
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
    if (!(blockFacts(a) & BlockObject::FACT_OUT)) return false;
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
    return (blockFacts(b) & BlockObject::inFrom(side)) != 0;
}

bool GameLogic_help::findHelpSwap(int& a, int& b) {
    // At rest (nothing moves, nothing is bee-targeted) the line test on the exchanged values
    // finds the same swaps as the full search, at a fraction of its cost; the full search then
    // marks the hint. Pairs are tried in order, each cell looked at only when a pair needs it.
    using BO = BlockObject;
    // Walls cannot be swapped: a hint on one would leave the player without a move.
    auto swappable = [this](int i) {
        const int v = gems[i]->value;
        return v != 0 && !lv::isWallType(lv::gemType(v));
    };
    SwapLineTest lines(*this);
    for (int i = 0; i < lv::kCells; ++i) {
        const uint16_t fi = blockFacts(i);
        if (!(fi & BO::FACT_IN) || !swappable(i)) continue;
        // Right neighbour first, then the one below; each gem must leave its cell and enter the
        // other through the side they share.
        const int partners[2] = {lv::cellCol(i) < lv::kCols - 1 ? i + 1 : -1,
                                 lv::cellRow(i) < lv::kRows - 1 ? i + lv::kCols : -1};
        for (int k = 0; k < 2; ++k) {
            const int n = partners[k];
            if (n < 0 || !(fi & BO::FACT_OUT)) continue;
            const uint16_t fn = blockFacts(n);
            const uint16_t need_i = k == 0 ? BO::inFrom(ROPE_RIGHT) : BO::inFrom(ROPE_DOWN);
            const uint16_t need_n = BO::FACT_OUT | (k == 0 ? BO::inFrom(ROPE_LEFT) : BO::inFrom(ROPE_UP));
            if (!(fi & need_i) || (fn & need_n) != need_n || !swappable(n)) continue;
            if (lines.makesLine(i, n)) {
                a = i;
                b = n;
                return true;
            }
        }
    }
    return false;
}

void GameLogic_help::updateHelp() {
    if (isGuideShowing()) return;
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
