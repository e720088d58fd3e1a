#include "board/GameLogic_help.h"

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

void GameLogic_help::updateHelp() {
    if (board(this).guideActive) return;
    if (hasHelp()) {
        // A hint stays until the board moves again.
        if (!isInCustomTime()) clearHelp();
        return;
    }
    if (gameState != GAME_PLAYING || !isInCustomTime()) return;
    for (int i = 0; i < lv::kCells; ++i) {
        if (gems[i]->isEmpty() || !blocks[i]->canMoveIn()) continue;
        const int partners[2] = {lv::cellCol(i) < lv::kCols - 1 ? i + 1 : -1,
                                 lv::cellRow(i) < lv::kRows - 1 ? i + lv::kCols : -1};
        for (int n : partners) {
            if (n < 0 || gems[n]->isEmpty()) continue;
            if (!canGemMoveToBlock(i, n) || !canGemMoveToBlock(n, i)) continue;
            gems[i]->exChangeWithGemObject(gems[n]);
            bool found = matchColors(i, true);
            if (!found) found = matchColors(n, true);
            gems[i]->exChangeWithGemObject(gems[n]);
            if (found) return;
        }
    }
    if (!hasHelp()) RefreshGems();
}
