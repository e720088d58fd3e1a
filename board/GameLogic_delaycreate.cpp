/*
 * Holds gems back until their delay runs out, then creates each in its cell and hands it to Bomb
 * if a clear was asked for.
 */
#include "board/GameLogic_delaycreate.h"

#include <algorithm>

void GameLogic_delaycreate::createGem(int cell, int value, float delay, float bombDelay) {
    delayCreateQueue.emplace_back(DelayGemCreate::create(cell, value, delay, bombDelay));
}

void GameLogic_delaycreate::updateCreateGems(float dt) {
    for (size_t k = 0; k < delayCreateQueue.size();) {
        eng::RefPtr<DelayGemCreate> r = delayCreateQueue[k];
        r->delay = std::max(r->delay - dt, 0.0f);
        if (r->delay > 0) {
            ++k;
            continue;
        }
        // The erase moves the next entry to k, so k stays; r keeps the record alive.
        delayCreateQueue.erase(delayCreateQueue.begin() + static_cast<long>(k));
        if (!lv::isCell(r->cell)) continue;
        GemObject* g = gems[r->cell];
        g->create(r->value);
        g->isNew = false;
        if (r->bombDelay >= -1) GameLogic_bomb::Bomb(r->cell, r->bombDelay, false);
    }
}
