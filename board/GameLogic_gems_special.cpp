/*
 * Turns queued bee requests into random picks among matching gems, and counts the time bombs down.
 * The bee side gathers the cells that qualify, lets pickRandom draw from them and starts a bee on
 * each drawn gem. The bomb side waits for the board to rest and leaves a flag behind so that it
 * acts once a turn.
 */
#include "board/GameLogic_gems_special.h"

#include "level/Random.h"

std::vector<int> GameLogic_gems_special::pickRandom(std::vector<int> candidates, int k) {
    std::vector<int> out;
    while (k-- > 0 && !candidates.empty()) {
        const int r = G::G_randomInt(static_cast<int>(candidates.size()));
        out.push_back(candidates[r]);
        // Erasing the drawn entry keeps it from being drawn twice. From 4, 9, 12 with k = 2, r = 1
        // takes 9 and leaves 4, 12 for the second draw; a k above the list size returns them all.
        candidates.erase(candidates.begin() + r);
    }
    return out;
}

bool GameLogic_gems_special::mayActThisTurn(bool done) {
    return !done && gameState == GAME_PLAYING && isInCustomTime();
}

// --- Bees -------------------------------------------------------------------------------------

void GameLogic_gems_special::updateBees() {
    // Sending bees only schedules clears, so the queue cannot grow while it is carried out;
    // it is still run from a copy.
    const std::vector<eng::RefPtr<BeeInfos>> queue = beeQueue;
    beeQueue.clear();
    for (const auto& b : queue) {
        if (b->color == COLOR_NEUTRAL)
            DoBee(b->count);
        else
            DoBee(static_cast<GEM_COLOR>(b->color), b->count);
    }
}

void GameLogic_gems_special::DoBee(GEM_COLOR color, int count) {
    std::vector<int> candidates;
    for (int i = 0; i < lv::kCells; ++i) {
        const GemObject* g = gems[i];
        if (g->beeTargeted || g->isEmpty() || !blocks[i]->canMoveIn() || !blocks[i]->isMatchColor()) continue;
        if (g->getColor() == color) candidates.push_back(i);
    }
    for (int cell : pickRandom(candidates, count)) gems[cell]->PlayBee();
}

void GameLogic_gems_special::DoBee(int count) {
    std::vector<int> candidates;
    for (int i = 0; i < lv::kCells; ++i) {
        const GemObject* g = gems[i];
        if (g->beeTargeted || g->isEmpty() || !blocks[i]->canMoveIn() || !blocks[i]->isMatchColor()) continue;
        // The type decides here, so special gems stay out, whereas the colour overload takes a gem
        // of its colour whatever the type.
        if (g->getType() == GEM_NORMAL) candidates.push_back(i);
    }
    for (int cell : pickRandom(candidates, count)) gems[cell]->PlayBee();
}

// --- Time bombs -------------------------------------------------------------------------------

void GameLogic_gems_special::updateTimeBombs() {
    if (!mayActThisTurn(timeBombsDone)) return;
    for (int i = 0; i < lv::kCells; ++i) {
        const BlockObject* b = blocks[i];
        GemObject* g = gems[i];
        if (b->topNewThisTurn || lv::isSpawnerBottom(b->getBottomType()) || !lv::isTimeBomb(g->getValue())) continue;
        // The test below reads the value again, so a bomb cut to zero loses the level in this same
        // pass.
        g->cutTimeBomb();
        // The pass goes on over the remaining cells: every bomb counts down in this turn.
        if (lv::timeBombMoves(g->getValue()) == 0) game_lose();
    }
    timeBombsDone = true;
}
