#include "board/GameLogic_block_update.h"

#include <algorithm>

#include "board/BoardEnv.h"
#include "level/Random.h"

namespace {

// Creatures a creature spawner adds only while fewer than this many are on the board.
constexpr int kMaxCreatures = 10;

bool isPlainGem(const GemObject* g) { return !g->isEmpty() && g->getType() == GEM_NORMAL; }

}  // namespace

// --- Spawners ---------------------------------------------------------------------------------

void GameLogic_block_update::updateBlockGun() {
    // Only an empty spawner makes a gem; the counts are needed only then.
    bool emptySpawner = false;
    for (int i = 0; i < lv::kCells && !emptySpawner; ++i)
        emptySpawner = gems[i]->isEmpty() && lv::isSpawnerBottom(blocks[i]->getBottomType());
    if (!emptySpawner) return;
    int eggs = 0, timeBombs = 0, timeGems = 0, creatures = 0;
    for (const GemObject* g : gems) {
        const int t = g->getType();
        if (g->isEmpty()) continue;
        if (t == GEM_EGG) ++eggs;
        if (lv::isTimeBombType(t)) ++timeBombs;
        if (t == GEM_TIME) ++timeGems;
        if (t == GEM_CREATURE) ++creatures;
    }
    const int creaturesAtStart = creatures;
    for (int i = 0; i < lv::kCells; ++i) {
        GemObject* g = gems[i];
        if (!g->isEmpty()) continue;
        const int bottom = blocks[i]->getBottomType();
        int v;
        if (bottom == BOTTOM_SPAWNER) {
            const int c = getCreateGemColor(i);
            if (eggs < maxGemEggCount && G::G_randomInt(20) == 0) {
                v = lv::makeGem(GEM_EGG, c);
                ++eggs;
            } else if (timeBombs < maxTimeBombCount && G::G_randomInt(30) == 0) {
                v = lv::makeTimeBomb(10, c);
                ++timeBombs;
            } else if (timeGems < maxGemTimeCount && G::G_randomInt(20) == 0) {
                v = lv::makeGem(GEM_TIME, c);
                ++timeGems;
            } else {
                v = c;
            }
        } else if (bottom == BOTTOM_CREATURE_SPAWNER) {
            const int c = getCreateGemColor(i);
            v = G::G_randomInt(3) == 0 && creaturesAtStart < kMaxCreatures ? lv::makeGem(GEM_CREATURE, COLOR_NEUTRAL) : c;
        } else {
            continue;
        }
        g->newGem(v);
        // Spawners lie outside the visible board: the gem shows once it moves out.
        if (g->node) g->node->setVisible(false);
    }
}

int GameLogic_block_update::getCreateGemColor(int s) {
    const int colors = std::clamp(maxColor, 1, 6);
    int count[7] = {};
    for (const GemObject* g : gems) {
        const int c = g->getColor();
        if (!g->isEmpty() && c >= 1 && c <= colors) ++count[c];
    }
    // Colours by count, largest first; equal counts keep the lower colour first.
    int order[6];
    for (int c = 1; c <= colors; ++c) order[c - 1] = c;
    std::stable_sort(order, order + colors, [&](int a, int b) { return count[a] > count[b]; });
    const int m1 = order[0];
    const int m2 = colors >= 2 ? order[1] : 0;
    // A gem of the colour of the two gems below would drop a ready vertical line of three.
    int k = 0;
    if (lv::isCell(s + 2 * lv::kCols)) {
        const GemObject* a = gems[s + lv::kCols];
        const GemObject* b = gems[s + 2 * lv::kCols];
        if (!a->isEmpty() && !b->isEmpty() && a->getColor() == b->getColor() && a->getColor() != COLOR_NONE &&
            a->getColor() != COLOR_NEUTRAL)
            k = a->getColor();
    }
    // With three colours or fewer the exclusions can leave nothing: they are dropped one by
    // one, the second most common colour first, then the most common, the line colour last.
    int excluded[3] = {m1, m2, k};
    std::vector<int> candidates;
    for (int drop = 0; drop <= 3 && candidates.empty(); ++drop) {
        if (drop == 1) excluded[1] = 0;
        if (drop == 2) excluded[0] = 0;
        if (drop == 3) excluded[2] = 0;
        for (int c = 1; c <= colors; ++c)
            if (c != excluded[0] && c != excluded[1] && c != excluded[2]) candidates.push_back(c);
    }
    const int chosen = candidates.empty() ? COLOR_1 : candidates[G::G_randomInt(static_cast<int>(candidates.size()))];
    if (candidates.size() != 1) return chosen;
    // No real choice: with few colours that one colour, dropped by spawners side by side,
    // would make a line again and again and the board would never rest. So a colour that
    // completes a horizontal line with the row's neighbours is left out too, falling back as
    // above (the two commonest colours first, then the row's line colours, the vertical last).
    bool rowLine[7] = {};
    const int row = lv::cellRow(s);
    auto colourAt = [&](int cell) {
        if (cell < 0 || cell >= lv::kCells || lv::cellRow(cell) != row) return 0;
        const GemObject* g = gems[cell];
        const int c = g->isEmpty() ? 0 : g->getColor();
        return c >= 1 && c <= colors ? c : 0;
    };
    auto pair = [&](int x, int y) {
        const int a = colourAt(s + x);
        if (a && a == colourAt(s + y)) rowLine[a] = true;
    };
    pair(-2, -1);
    pair(-1, 1);
    pair(1, 2);
    if (!rowLine[chosen]) return chosen;
    int more[3] = {m1, m2, k};
    for (int drop = 0; drop <= 4; ++drop) {
        if (drop == 1) more[1] = 0;
        if (drop == 2) more[0] = 0;
        const bool withRow = drop < 3;
        if (drop == 4) more[2] = 0;
        std::vector<int> left;
        for (int c = 1; c <= colors; ++c)
            if (c != more[0] && c != more[1] && c != more[2] && !(withRow && rowLine[c])) left.push_back(c);
        if (!left.empty()) return left[G::G_randomInt(static_cast<int>(left.size()))];
    }
    return chosen;
}

// --- Magnets ----------------------------------------------------------------------------------

void GameLogic_block_update::updateMagnet() {
    for (int i = 0; i < lv::kCells; ++i) {
        GemObject* g = gems[i];
        if (g->getType() != GEM_GOLD || g->isEmpty() || g->isMoving || blocks[i]->getBottomType() != BOTTOM_MAGNET)
            continue;
        g->GoldOut();
        GoldOut(i);
    }
}

void GameLogic_block_update::GoldOut(int) {
    Win_Condition_Add(WIN_GOLD, 1);
    env().effect("gold_out.ogg");
}

// --- Removed layers and nests -----------------------------------------------------------------

void GameLogic_block_update::updateDestroyedBlock() {
    for (int i = 0; i < lv::kCells; ++i) {
        BlockObject* b = blocks[i];
        // Most cells have no layer at all: nothing to look at (one test of the two type fields).
        constexpr int32_t kLayerTypes = lv::setBlockField(lv::setBlockField(0, lv::BF_TOP_TYPE, 0xF), lv::BF_MID_TYPE, 0xF);
        if ((b->getValue() & kLayerTypes) == 0) continue;
        const int t = b->getTopType();
        if (t != TOP_NONE && b->getTopNum() == 0) {
            switch (t) {
                case TOP_STONE: Win_Condition_Add(WIN_STONE, 1); break;
                case TOP_DIRT: dirtDestroyed = true; break;
                case TOP_CAGE:
                    Win_Condition_Add(WIN_CAGE, 1);
                    gems[i]->arrived = true;
                    break;
                case TOP_ICE: gems[i]->arrived = true; break;
                case TOP_VIRUS:
                    Win_Condition_Add(WIN_VIRUS, 1);
                    gems[i]->arrived = true;
                    break;
                case TOP_NEST:
                    // A nest never goes away: it grows back at once and hatches creatures.
                    b->newTop(TOP_NEST);
                    DoBlockEggEffect();
                    break;
                default: break;
            }
            if (b->getTopNum() == 0) {
                b->setTopType(TOP_NONE);
                b->resetBlock();
            }
        }
        if (b->getMidType() != MID_NONE && b->getMidNum() == 0) {
            if (b->getMidType() == MID_JELLY) Win_Condition_Add(WIN_JELLY, 1);
            b->setMidType(MID_NONE);
            b->resetBlock();
        }
    }
}

void GameLogic_block_update::DoBlockEggEffect() {
    std::vector<int> candidates;
    for (int i = 0; i < lv::kCells; ++i) {
        const GemObject* g = gems[i];
        const BlockObject* b = blocks[i];
        if (g->beeTargeted || !b->canMoveIn() || b->getTopType() != TOP_NONE) continue;
        if (!isPlainGem(g) || g->isMoving || g->preBombTime >= 0) continue;
        candidates.push_back(i);
    }
    for (int cell : pickRandom(candidates, 3)) gems[cell]->create(lv::makeGem(GEM_CREATURE, COLOR_NEUTRAL));
}

// --- Once per turn: dirt and viruses ----------------------------------------------------------

void GameLogic_block_update::updateDirtys() {
    if (dirtDestroyed || !mayActThisTurn(dirtSpread)) return;
    // A plain gem found by two dirty cells is listed twice: twice the chance to be covered.
    std::vector<int> candidates;
    for (int i = 0; i < lv::kCells; ++i) {
        const BlockObject* b = blocks[i];
        if (b->topNewThisTurn || (b->getTopType() != TOP_DIRT && b->getBottomType() != BOTTOM_DIRT_SOURCE)) continue;
        for (int n : getSidesPosS(i)) {
            if (n < 0) continue;
            const BlockObject* nb = blocks[n];
            if (nb->canMoveIn() && nb->getTopType() == TOP_NONE && isPlainGem(gems[n])) {
                candidates.push_back(n);
                break;
            }
        }
    }
    if (!candidates.empty()) {
        const int n = candidates[G::G_randomInt(static_cast<int>(candidates.size()))];
        gems[n]->clear();
        blocks[n]->newTop(TOP_DIRT);
    }
    dirtSpread = true;
}

void GameLogic_block_update::updateVirus() {
    if (!mayActThisTurn(virusesMoved)) return;
    for (int i = 0; i < lv::kCells; ++i) {
        BlockObject* b = blocks[i];
        if (b->topNewThisTurn || b->topMovedIn || b->getTopType() != TOP_VIRUS) continue;
        for (int n : getSidesPosS(i)) {
            if (n < 0) continue;
            BlockObject* nb = blocks[n];
            if (!nb->canMoveIn() || nb->getTopType() != TOP_NONE || gems[n]->isEmpty()) continue;
            // The target is marked topMovedIn, so this virus is not moved again in the pass.
            b->moveTopToBlockObject(nb);
            gems[i]->arrived = true;
            break;
        }
    }
    virusesMoved = true;
}
