#include "board/GameLogic_help.h"

#include "board/BoardEnv.h"

void GameLogic_help::RefreshGems() {}

bool GameLogic_help::isInCustomTime() { return !env().windowOpen() && isBoardStill(); }

bool GameLogic_help::isBoardStill() const {
    if (hasDelayedCreations()) return false;
    auto busy = [this](int i) {
        const GemObject* g = gems[i];
        return g->isMoving || g->isBusy || g->preBombTime >= 0 || g->beeTargeted || blocks[i]->isBusy ||
               g->hasGameWinAnim();
    };
    const int start = lastBusyCell;
    for (int i = start; i < lv::kCells; ++i)
        if (busy(i)) {
            lastBusyCell = i;
            return false;
        }
    for (int i = 0; i < start; ++i)
        if (busy(i)) {
            lastBusyCell = i;
            return false;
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
    // marks the hint.
    SwapLineTest lines(*this);
    return forEachSwappablePair([&](int i, int n) {
        if (!lines.makesLine(i, n)) return false;
        a = i;
        b = n;
        return true;
    });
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
