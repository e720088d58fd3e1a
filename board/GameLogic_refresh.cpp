#include "board/GameLogic_refresh.h"

#include <algorithm>

#include "board/GameLogic.h"
#include "engine/Log.h"
#include "level/Random.h"

// The fill planner and the reshuffle. The planner here is the plain form: updata re-colours
// the free plain gems and fills the flagged empty cells, in cell order, each with a colour
// that completes no line (a bounded try of every colour); it plants no move yet.

void GameLogic_refresh::RefreshGems() {}

GemValues GameLogic_refresh::plannedValues() const {
    GemValues v{};
    for (int i = 0; i < lv::kCells; ++i) v[i] = fillPlan[i] > 0 ? fillPlan[i] : gems[i]->value;
    return v;
}

bool GameLogic_refresh::updata(bool) {
    checkdata();
    // The board as planned so far: cells still to be filled count as empty.
    GemValues values = plannedValues();
    for (int cell : fillPositions) values[cell] = 0;
    const int colors = std::max(1, std::min(static_cast<GameLogic*>(this)->maxColor, 6));
    for (int cell : fillPositions) {
        // Colours in a random order; the first that completes no line is taken, else the last.
        std::vector<int> order;
        for (int c = 1; c <= colors; ++c) order.push_back(c);
        int chosen = 1;
        while (!order.empty()) {
            const int r = G::G_randomInt(static_cast<int>(order.size()));
            chosen = order[r];
            order.erase(order.begin() + r);
            values[cell] = chosen;
            if (!matchColors(cell, values)) break;
        }
        values[cell] = chosen;
        fillPlan[cell] = chosen;
    }
    return true;
}

bool GameLogic_refresh::updateData(int, bool) { return false; }

void GameLogic_refresh::checkdata() {
    fillPositions.clear();
    specialPool.clear();
    for (int& c : colorPool) c = 0;
    for (int i = 0; i < lv::kCells; ++i) {
        fillPlan[i] = -1;
        const int v = gems[i]->value;
        const BlockObject* b = blocks[i];
        const bool free = b->getTopType() == TOP_NONE && !lv::isSpawnerBottom(b->getBottomType());
        if (v == 0) {
            if (b->IsNewWithGem()) {
                fillPositions.push_back(i);
                fillPlan[i] = 0;
            }
        } else if (v / 10 == GEM_NORMAL && v % 10 >= COLOR_1 && v % 10 <= COLOR_6 && free) {
            if (b->IsNewWithGem()) {
                fillPlan[i] = v;
            } else {
                fillPositions.push_back(i);
                ++colorPool[v % 10 - 1];
                fillPlan[i] = 0;
            }
        }
    }
}

void GameLogic_refresh::checkSgem() {}

bool GameLogic_refresh::SearchAddgems(int, int) { return false; }

void GameLogic_refresh::addgem() {}

bool GameLogic_refresh::hasMatchColor() { return false; }

void GameLogic_refresh::getmaxColor() {}

int GameLogic_refresh::getNCAllNum() const { return 0; }

void GameLogic_refresh::insertNgem(int cell, int value) {
    if (!lv::isCell(cell)) return;
    fillPlan[cell] = value;
    const int c = value % 10;
    if (value > 0 && c >= 1 && c <= 6) --colorPool[c - 1];
}

bool GameLogic_refresh::isclear(int cell) const {
    if (!lv::isCell(cell) || fillPlan[cell] != 0) return false;
    const int b = blocks[cell]->getBottomType();
    return b != BOTTOM_NONE && b != BOTTOM_DIRT_SOURCE && !lv::isSpawnerBottom(b);
}

void GameLogic_refresh::updateScaleInAndOutGems(float dt) {
    for (size_t k = 0; k < reshuffleClearQueue.size();) {
        DelayGemClear* r = reshuffleClearQueue[k].get();
        r->delay = std::max(r->delay - dt, 0.0f);
        if (r->delay == 0 && lv::isCell(r->cell)) {
            gems[r->cell]->ScaleOut();
            gems[r->cell]->clear();
            reshuffleClearQueue.erase(reshuffleClearQueue.begin() + static_cast<long>(k));
        } else if (r->delay == 0) {
            reshuffleClearQueue.erase(reshuffleClearQueue.begin() + static_cast<long>(k));
        } else {
            ++k;
        }
    }
    for (size_t k = 0; k < fillQueue.size();) {
        DelayGemCreate* r = fillQueue[k].get();
        r->delay = std::max(r->delay - dt, 0.0f);
        if (r->delay == 0) {
            if (lv::isCell(r->cell)) {
                gems[r->cell]->newGem(r->value);
                gems[r->cell]->ScaleIn();
            }
            fillQueue.erase(fillQueue.begin() + static_cast<long>(k));
        } else {
            ++k;
        }
    }
}
