#include "board/GameLogic_help.h"

#include "board/BoardEnv.h"

void GameLogic_help::RefreshGems() {}

bool GameLogic_help::isInCustomTime() { return !BoardEnv::S().windowOpen() && isBoardStill(); }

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

namespace {

// Whether the colour at p (1 to 6) completes a line of three in its row or column, on a board
// of line colours (0 where a cell takes part in no line): the line test on a copy of the gem
// values, on data prepared once per search.
bool completesLine(const int* lc, int p) {
    const int c = lc[p];
    if (c == 0) return false;
    const int row = lv::cellRow(p), col = lv::cellCol(p);
    int n = 1;
    for (int k = 1; k <= 2 && col - k >= 0 && lc[p - k] == c; ++k) ++n;
    for (int k = 1; k <= 2 && col + k < lv::kCols && lc[p + k] == c; ++k) ++n;
    if (n >= 3) return true;
    n = 1;
    for (int k = 1; k <= 2 && row - k >= 0 && lc[p - k * lv::kCols] == c; ++k) ++n;
    for (int k = 1; k <= 2 && row + k < lv::kRows && lc[p + k * lv::kCols] == c; ++k) ++n;
    return n >= 3;
}

}  // namespace

bool GameLogic_help::findHelpSwap(int& a, int& b) {
    // At rest (nothing moves, nothing is bee-targeted) the line test on a copy finds the same
    // swaps as the full search, at a fraction of its cost; the full search then marks the hint.
    // Per cell: the gem's line colour, whether the cell takes part in lines, whether its gem
    // may leave and through which sides a gem may enter.
    int gc[lv::kCells], lc[lv::kCells];
    bool matchable[lv::kCells], swappable[lv::kCells], out[lv::kCells], in[lv::kCells][4];
    static const ROPE_DIR kSides[4] = {ROPE_UP, ROPE_DOWN, ROPE_LEFT, ROPE_RIGHT};
    for (int i = 0; i < lv::kCells; ++i) {
        const GemObject* g = gems[i];
        const BlockObject* bl = blocks[i];
        const int c = g->getColor();
        gc[i] = g->value > 0 && c >= COLOR_1 && c <= COLOR_6 ? c : 0;
        matchable[i] = bl->isMatchColor();
        lc[i] = matchable[i] ? gc[i] : 0;
        // Walls cannot be swapped: a hint on one would leave the player without a move.
        swappable[i] = !g->isEmpty() && !g->isWall();
        out[i] = bl->canMoveOut();
        for (int k = 0; k < 4; ++k) in[i][k] = bl->canMoveInFromDir(kSides[k]);
    }
    enum { UP, DOWN, LEFT, RIGHT };
    for (int i = 0; i < lv::kCells; ++i) {
        if (!swappable[i] || !blocks[i]->canMoveIn()) continue;
        // Right neighbour first, then the one below; each gem must leave its cell and enter the
        // other through the side they share.
        const int partners[2] = {lv::cellCol(i) < lv::kCols - 1 ? i + 1 : -1,
                                 lv::cellRow(i) < lv::kRows - 1 ? i + lv::kCols : -1};
        for (int k = 0; k < 2; ++k) {
            const int n = partners[k];
            if (n < 0 || !swappable[n] || !out[i] || !out[n]) continue;
            if (k == 0 ? !(in[n][LEFT] && in[i][RIGHT]) : !(in[n][UP] && in[i][DOWN])) continue;
            lc[i] = matchable[i] ? gc[n] : 0;
            lc[n] = matchable[n] ? gc[i] : 0;
            const bool line = completesLine(lc, i) || completesLine(lc, n);
            lc[i] = matchable[i] ? gc[i] : 0;
            lc[n] = matchable[n] ? gc[n] : 0;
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
