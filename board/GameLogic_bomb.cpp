#include "board/GameLogic_bomb.h"

#include "engine/Node.h"
#include "level/Random.h"

namespace {
// An egg that hatches a time bomb gives it ten moves.
constexpr int kEggTimeBombMoves = 10;
}  // namespace

GameLogic_bomb::GameLogic_bomb() {
    for (auto& g : gems) g = GemObject::create();
    for (auto& b : blocks) b = BlockObject::create();
}

void GameLogic_bomb::setEnv(const BoardEnv& env) {
    env_ = &env;
    for (auto& g : gems) g->setEnv(&env);
    for (auto& b : blocks) b->setEnv(&env);
}

GameLogic_bomb::~GameLogic_bomb() {
    // The elements may outlive the board for a moment (an action's call-back holds them):
    // cut their ties to the board first.
    for (auto& g : gems) {
        g->posProvider.reset();
        g->bombHandler.reset();
        g->setEnv(nullptr);
    }
    for (auto& b : blocks) {
        b->posProvider.reset();
        b->setEnv(nullptr);
    }
}

void GameLogic_bomb::showScore(GEM_TYPE, GEM_COLOR, int) {}

void GameLogic_bomb::showHoleScore(GEM_TYPE, int) {}

std::array<int, 4> GameLogic_bomb::getSidesPosS(int pos) {
    const int row = lv::cellRow(pos), col = lv::cellCol(pos);
    std::array<int, 4> candidates = {
        row < lv::kRows - 1 ? pos + lv::kCols : -1,
        row > 0 ? pos - lv::kCols : -1,
        col > 0 ? pos - 1 : -1,
        col < lv::kCols - 1 ? pos + 1 : -1,
    };
    // Drawn one by one from the ones left, in the order that is left (one draw each).
    std::array<int, 4> out{};
    int left = 4;
    for (int k = 0; k < 4; ++k) {
        const int r = G::G_randomInt(left);
        out[k] = candidates[r];
        for (int j = r; j + 1 < left; ++j) candidates[j] = candidates[j + 1];
        --left;
    }
    return out;
}

void GameLogic_bomb::Bomb(int pos, float delay, bool noSides) {
    if (!lv::isCell(pos)) return;
    BlockObject* block = blocks[pos];
    GemObject* gem = gems[pos];
    // 1. The block takes the hit first; a top layer (or a cell that is no playing cell) keeps
    //    it from the gem.
    if (!block->Bomb()) return;
    // 2. A scheduled clear: the block has had its hit already.
    if (delay != -1) {
        gem->Bomb(delay);
        gem->noSideEffects = noSides;
        return;
    }
    // 3. Destroy the gem now.
    const int v = gem->getValue();
    const int c = lv::gemColor(v);
    const int t = lv::gemType(v);
    if (!gem->Bomb()) return;
    // 4. Colour goals.
    if (c >= COLOR_1 && c <= COLOR_6 && winConditions[c - 1] > 0) Win_Condition_Add(c - 1, 1);
    // 5. Points (and hole treasures).
    showHoleScore(static_cast<GEM_TYPE>(t), pos);
    showScore(static_cast<GEM_TYPE>(t), static_cast<GEM_COLOR>(c), pos);
    // 6. What the type leaves behind.
    switch (t) {
        case GEM_TIME:
            timeLeft += 5;
            break;
        case GEM_SURPRISE: {
            static const int kLeft[3] = {GEM_ROW, GEM_COLUMN, GEM_AREA};
            gem->create(lv::makeGem(kLeft[G::G_randomInt(3)], c));
            break;
        }
        case GEM_BEE:
            beeQueue.emplace_back(BeeInfos::create(3, c));
            break;
        case GEM_EGG:
            switch (G::G_randomInt(6)) {
                case 0: gem->create(lv::makeGem(GEM_SURPRISE, c)); break;
                case 1: gem->create(lv::makeTimeBomb(kEggTimeBombMoves, c)); break;
                case 2: block->newTop(TOP_STONE, 3); block->topHatched = true; break;
                case 3: block->newTop(TOP_STONE, 4); block->topHatched = true; break;
                case 4: block->newTop(TOP_DIRT); block->topHatched = true; break;
                default: block->newTop(TOP_ICE); block->topHatched = true; break;
            }
            return;
        case GEM_CREATURE:
            return;
        default:
            if (lv::isWallType(t)) return;
            break;
    }
    // 7. One jelly layer per gem cleared in the cell.
    if (block->getMidType() == MID_JELLY) block->BombMid();
    // 8-9. Neighbour hits.
    if (noSides) return;
    for (int n : getSidesPosS(pos)) {
        if (n < 0) continue;
        const int b = blocks[n]->getBottomType();
        if (b == BOTTOM_NONE || lv::isSpawnerBottom(b)) continue;
        const int nt = gems[n]->getType();
        if (nt == GEM_CREATURE || lv::isWallType(nt)) {
            Bomb(n, -1, false);
        }
        switch (blocks[n]->getTopType()) {
            case TOP_STONE:
            case TOP_DIRT:
            case TOP_ICE:
            case TOP_VIRUS:
            case TOP_NEST:
            case TOP_SEA_WALL:
                blocks[n]->BombTop();
                break;
            default:
                break;  // a cage is not hit from the side
        }
    }
}

void GameLogic_bomb::updatePreBomb(float dt) {
    for (int i = 0; i < lv::kCells; ++i) {
        GemObject* gem = gems[i];
        if (gem->preBombTime < 0) continue;  // nothing scheduled
        gem->updatePreBomb(dt);
        if (gem->preBombTime == 0 && !gem->isMoving) {
            Bomb(i, -1, gem->noSideEffects);
            gem->noSideEffects = false;
            // A top layer that took the hit spends the schedule; left at 0 it would hit again every frame.
            if (gem->preBombTime == 0) gem->preBombTime = -1;
        }
    }
}
