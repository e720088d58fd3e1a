#include "board/GameLogic_block_update.h"

#include <vector>

#include "level/Random.h"

void GameLogic_block_update::updateBlockGun() {}

int GameLogic_block_update::getCreateGemColor(int) { return 1; }

void GameLogic_block_update::updateMagnet() {}

void GameLogic_block_update::GoldOut(int) {}

void GameLogic_block_update::updateDestroyedBlock() {
    for (int i = 0; i < lv::kCells; ++i) {
        BlockObject* b = blocks[i];
        const int t = b->getTopType();
        if (t != TOP_NONE && b->getTopNum() == 0) {
            switch (t) {
                case TOP_STONE: Win_Condition_Add(WIN_STONE, 1); break;
                case TOP_DIRT: dirtDestroyed = true; break;
                case TOP_CAGE:
                    Win_Condition_Add(WIN_CAGE, 1);
                    gems[i]->arrived = true;  // the freed gem may complete a line in place
                    break;
                case TOP_ICE: gems[i]->arrived = true; break;
                case TOP_VIRUS:
                    Win_Condition_Add(WIN_VIRUS, 1);
                    gems[i]->arrived = true;
                    break;
                case TOP_NEST:
                    b->newTop(TOP_NEST);  // a nest grows back at once and hatches creatures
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
        if (g->isEmpty() || g->getType() != GEM_NORMAL || g->isMoving || g->preBombTime >= 0) continue;
        candidates.push_back(i);
    }
    for (int k = 0; k < 3 && !candidates.empty(); ++k) {
        const int r = G::G_randomInt(static_cast<int>(candidates.size()));
        gems[candidates[r]]->create(107);
        candidates.erase(candidates.begin() + r);
    }
}

void GameLogic_block_update::updateDirtys() {}

void GameLogic_block_update::updateVirus() {}
