#include "board/GameLogic_refresh.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "level/Random.h"

// The fill planner. A plan gives every cell -1 (leave it), 0 (to be filled) or the value the
// cell will get. Plain gems taken off the board go to the colour pool and are spent first,
// the colours with most gems left preferred, so a reshuffle keeps the board's colour mix;
// special gems go to the special pool and are placed again. Every choice avoids completing a
// line of three on the planned board, and a move is planted where the board has none.
//
// Every retry is bounded: a colour or cell draw tries each choice at most once and then takes
// a fallback, and an attempt whose board still has a line or no move fails. updata keeps the
// best plan of its attempts (no line before having a move), so even a board that cannot be
// planned gets every cell filled.

namespace {

constexpr float kReshuffleRowTime = 0.2f;

// Plant patterns: the cells that must be clear, relative to p, and the three gem cells in the
// order they are planned.
struct PlantPattern {
    int maxCol;  // column of p at most
    int maxPos;  // p at most
    int clear[6];
    int clearCount;
    int gems[3];
};
const PlantPattern kPatterns[4] = {
    {6, 80, {0, 1, 2, 9, 10, 11}, 6, {0, 2, 10}},  // the gem at p+10 swapped upwards
    {7, 71, {0, 1, 9, 10, 18, 19}, 6, {0, 9, 19}},  // the gem at p+19 swapped to the left
    {5, 89, {0, 1, 2, 3}, 4, {0, 1, 3}},           // the lone gem swapped into the gap
    {8, 62, {0, 9, 18, 27}, 4, {0, 9, 27}},
};

}  // namespace

int GameLogic_refresh::planColors() const {
    return std::clamp(colorsInPlay(), 1, 6);
}

GemValues GameLogic_refresh::plannedValues() const {
    GemValues v{};
    for (int i = 0; i < lv::kCells; ++i) v[i] = fillPlan[i] > 0 ? fillPlan[i] : gems[i]->getValue();
    return v;
}

void GameLogic_refresh::setPlan(int cell, int value) {
    fillPlan[cell] = value;
    planBoard[cell] = value > 0 ? value : 0;
}

bool GameLogic_refresh::planHasLine() {
    for (int i = 0; i < lv::kCells; ++i)
        if (planBoard[i] > 0 && matchColors(i, planBoard)) return true;
    return false;
}

// --- Planning ---------------------------------------------------------------------------------

bool GameLogic_refresh::updata(bool skipPlant) {
    int order[5];
    std::vector<int> left = {0, 1, 2, 3};
    for (int k = 0; k < 4; ++k) {
        const int r = G::G_randomInt(static_cast<int>(left.size()));
        order[k] = left[r];
        left.erase(left.begin() + r);
    }
    order[4] = order[3];

    int best[lv::kCells];
    int bestScore = -1;
    auto attempt = [&](int pattern, bool skip) {
        if (updateData(pattern, skip)) return true;
        // No line counts before having a move: a board with a line would clear by itself.
        const int quality = (lastAttemptHasLine ? 0 : 2) + (lastAttemptHasMove ? 1 : 0);
        if (quality > bestScore) {
            bestScore = quality;
            std::copy(fillPlan, fillPlan + lv::kCells, best);
        }
        return false;
    };
    for (int pattern : order)
        if (attempt(pattern, skipPlant)) return true;
    // A board that had a move before it was re-coloured may have lost it: plant one.
    if (skipPlant)
        for (int pattern : order)
            if (attempt(pattern, false)) return true;
    std::copy(best, best + lv::kCells, fillPlan);
    return false;
}

bool GameLogic_refresh::updateData(int pattern, bool skipPlant) {
    checkdata();
    getmaxColor();
    checkSgem();
    if (!skipPlant) {
        eng::log("updateDataStart");
        eng::log("maxColor %d", planColors());
        const int k = plantColor();
        eng::log("updateDataOver");
        if (!SearchAddgems(pattern, k + 1)) eng::log("noInsertPlace!!");
    }
    addgem();
    lastAttemptHasLine = planHasLine();
    lastAttemptHasMove = hasMatchColor();
    return !lastAttemptHasLine && lastAttemptHasMove;
}

int GameLogic_refresh::plantColor() {
    // A colour with three pooled gems, so the plant spends gems taken off the board; without
    // one, the colour with most pooled gems (the plant then adds gems of that colour).
    const int colors = planColors();
    std::vector<int> eligible;
    for (int k = 0; k < colors; ++k)
        if (colorPool[k] >= 3) eligible.push_back(k);
    if (!eligible.empty()) return eligible[G::G_randomInt(static_cast<int>(eligible.size()))];
    int k = 0;
    for (int c = 1; c < colors; ++c)
        if (colorPool[c] > colorPool[k]) k = c;
    return k;
}

void GameLogic_refresh::checkdata() {
    fillPositions.clear();
    specialPool.clear();
    for (int& c : colorPool) c = 0;
    for (int i = 0; i < lv::kCells; ++i) {
        fillPlan[i] = -1;
        const int v = gems[i]->getValue();
        planBoard[i] = v;
        const BlockObject* b = blocks[i];
        const int top = b->getTopType();
        const bool keep = b->IsNewWithGem();
        const bool free = top == TOP_NONE && !lv::isSpawnerBottom(b->getBottomType());
        const int type = lv::gemType(v), color = lv::gemColor(v);
        if (v == 0) {
            // An empty cell is filled only when the level asks for a gem there.
            if (keep) {
                fillPositions.push_back(i);
                setPlan(i, 0);
            }
        } else if (type == GEM_NORMAL && color != COLOR_NEUTRAL) {
            if (free) {
                if (keep) {
                    setPlan(i, v);
                } else {
                    fillPositions.push_back(i);
                    if (color >= COLOR_1 && color <= COLOR_6) ++colorPool[color - 1];
                    setPlan(i, 0);
                }
            } else if (top == TOP_CAGE) {
                setPlan(i, v);
            }
        } else if (type != GEM_GOLD && color != COLOR_NEUTRAL) {
            if (free) {
                if (lv::isTimeBombType(type) || keep) {
                    setPlan(i, v);
                } else {
                    fillPositions.push_back(i);
                    specialPool.push_back(v);
                    setPlan(i, 0);
                }
            } else if (top == TOP_CAGE) {
                fillPositions.push_back(i);
                setPlan(i, v);
            }
        }
    }
}

void GameLogic_refresh::checkSgem() {
    // Each special gem goes to a random clear fill position where it completes no line; every
    // clear position is tried at most once. If each of them would complete a line the gem
    // still goes to the first one drawn (the attempt then fails its line check), so no
    // special gem is ever lost. Each pooled gem left a clear position, so one is always free.
    for (int v : specialPool) {
        std::vector<int> cells;
        for (int p : fillPositions)
            if (isclear(p)) cells.push_back(p);
        int first = -1;
        bool placed = false;
        while (!cells.empty()) {
            const int r = G::G_randomInt(static_cast<int>(cells.size()));
            const int cell = cells[r];
            cells.erase(cells.begin() + r);
            if (first < 0) first = cell;
            setPlan(cell, v);
            if (!matchColors(cell, planBoard)) {
                placed = true;
                break;
            }
            setPlan(cell, 0);
        }
        if (!placed && first >= 0) setPlan(first, v);
    }
    specialPool.clear();
}

bool GameLogic_refresh::SearchAddgems(int pattern, int color) {
    if (pattern < 0 || pattern > 3) return false;
    const PlantPattern& pp = kPatterns[pattern];
    for (int p = lv::kCols; p < lv::kCells; ++p) {
        if (lv::cellCol(p) > pp.maxCol || p > pp.maxPos) continue;
        bool fits = true;
        for (int k = 0; k < pp.clearCount && fits; ++k) fits = lv::isCell(p + pp.clear[k]) && isclear(p + pp.clear[k]);
        if (!fits) continue;
        int planned = 0;
        for (; planned < 3; ++planned) {
            const int cell = p + pp.gems[planned];
            insertNgem(cell, color);
            if (matchColors(cell, planBoard)) break;
        }
        if (planned == 3) return true;
        for (int k = 0; k <= planned; ++k) takeBack(p + pp.gems[k]);
    }
    return false;
}

void GameLogic_refresh::addgem() {
    // Every row is filled, the top row included, so no cell keeps a gem that was never
    // checked against the new board.
    const int colors = planColors();
    // First pass: spend the pooled gems, the colours with most gems left first.
    for (int cell = lv::kCells - 1; cell >= 0; --cell) {
        if (getNCAllNum() <= 0 || !isclear(cell)) continue;
        getmaxColor();
        const int r = G::G_randomInt(colors / 2);
        for (int idx = r; idx < colorRankingCount; ++idx) {
            insertNgem(cell, colorRanking[idx]);
            if (!matchColors(cell, planBoard)) break;
            takeBack(cell);
        }
    }
    // Second pass: random colours for what is left. Each colour is tried once; if all of them
    // complete a line, the last one tried stays (the attempt then fails its line check).
    if (fillPositions.empty()) return;
    for (int cell = lv::kCells - 1; cell >= 0; --cell) {
        if (!isclear(cell)) continue;
        std::vector<int> left;
        for (int c = 1; c <= colors; ++c) left.push_back(c);
        while (!left.empty()) {
            const int r = G::G_randomInt(static_cast<int>(left.size()));
            const int c = left[r];
            left.erase(left.begin() + r);
            insertNgem(cell, c);
            if (!matchColors(cell, planBoard) || left.empty()) break;
            takeBack(cell);
        }
    }
}

bool GameLogic_refresh::hasMatchColor() {
    GemValues v = plannedValues();
    // The planned rows go to the log; with the log off they are not even formatted.
    if (eng::logEnabled()) {
        for (int row = 0; row < lv::kRows; ++row) {
            char line[128];
            int at = 0;
            for (int col = 0; col < lv::kCols && at < static_cast<int>(sizeof line); ++col)
                at += std::snprintf(line + at, sizeof line - static_cast<size_t>(at), col ? " %d" : "%d",
                                    v[row * lv::kCols + col]);
            eng::log("%s", line);
        }
    }
    return findMove(v);
}

bool GameLogic_refresh::findMove(GemValues& v) {
    // The pairs the player could swap, with the planned values in place of the gems.
    return forEachSwappablePair(
        [&](int i, int n) {
            std::swap(v[i], v[n]);
            const bool line = matchColors(i, v) || matchColors(n, v);
            std::swap(v[i], v[n]);
            return line;
        },
        [&v](int i) { return v[i]; });
}

void GameLogic_refresh::getmaxColor() {
    colorRankingCount = planColors() - 1;  // the level's last colour is not ranked
    for (int k = 0; k < colorRankingCount; ++k) colorRanking[k] = k + 1;
    for (int a = 0; a < colorRankingCount; ++a)
        for (int b = a + 1; b < colorRankingCount; ++b)
            if (colorPool[colorRanking[b] - 1] >= colorPool[colorRanking[a] - 1])
                std::swap(colorRanking[a], colorRanking[b]);
}

int GameLogic_refresh::getNCAllNum() const {
    int n = 0;
    for (int k = 0; k < colorRankingCount; ++k) n += colorPool[colorRanking[k] - 1];
    return n;
}

void GameLogic_refresh::insertNgem(int cell, int value) {
    if (!lv::isCell(cell)) return;
    setPlan(cell, value);
    const int c = lv::gemColor(value);
    if (value > 0 && c >= COLOR_1 && c <= COLOR_6) --colorPool[c - 1];
}

void GameLogic_refresh::takeBack(int cell) {
    const int c = lv::gemColor(fillPlan[cell]);
    if (fillPlan[cell] > 0 && c >= COLOR_1 && c <= COLOR_6) ++colorPool[c - 1];
    setPlan(cell, 0);
}

bool GameLogic_refresh::isclear(int cell) const {
    if (!lv::isCell(cell) || fillPlan[cell] != 0) return false;
    const int b = blocks[cell]->getBottomType();
    return b != BOTTOM_NONE && b != BOTTOM_DIRT_SOURCE && !lv::isSpawnerBottom(b);
}

// --- Reshuffle --------------------------------------------------------------------------------

void GameLogic_refresh::RefreshGems() {
    clearHelp();
    if (!updata(false)) {
        game_lose();
        return;
    }
    // The planned cells shrink away row by row from the top, 0.2 s apart; after the last row
    // the new gems grow in row by row in the same rhythm.
    float d = 0;
    for (int row = 0; row < lv::kRows; ++row) {
        bool any = false;
        for (int col = 0; col < lv::kCols; ++col) {
            const int cell = row * lv::kCols + col;
            if (fillPlan[cell] <= 0) continue;
            reshuffleClearQueue.emplace_back(DelayGemClear::create(cell, d));
            any = true;
        }
        if (any) d += kReshuffleRowTime;
    }
    float e = 0;
    for (int row = 0; row < lv::kRows; ++row) {
        bool any = false;
        for (int col = 0; col < lv::kCols; ++col) {
            const int cell = row * lv::kCols + col;
            if (fillPlan[cell] <= 0) continue;
            fillQueue.emplace_back(DelayGemCreate::create(cell, fillPlan[cell], d + e, -1));
            any = true;
        }
        if (any) e += kReshuffleRowTime;
    }
}

void GameLogic_refresh::updateScaleInAndOutGems(float dt) {
    for (size_t k = 0; k < reshuffleClearQueue.size();) {
        DelayGemClear* r = reshuffleClearQueue[k].get();
        r->delay = std::max(r->delay - dt, 0.0f);
        if (r->delay > 0) {
            ++k;
            continue;
        }
        if (lv::isCell(r->cell)) {
            gems[r->cell]->ScaleOut();
            gems[r->cell]->clear();
        }
        reshuffleClearQueue.erase(reshuffleClearQueue.begin() + static_cast<long>(k));
    }
    for (size_t k = 0; k < fillQueue.size();) {
        DelayGemCreate* r = fillQueue[k].get();
        r->delay = std::max(r->delay - dt, 0.0f);
        if (r->delay > 0) {
            ++k;
            continue;
        }
        if (lv::isCell(r->cell)) {
            gems[r->cell]->newGem(r->value);
            gems[r->cell]->ScaleIn();
        }
        fillQueue.erase(fillQueue.begin() + static_cast<long>(k));
    }
}
