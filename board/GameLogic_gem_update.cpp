#include "board/GameLogic_gem_update.h"

void GameLogic_gem_update::updateGemMove() {}

void GameLogic_gem_update::checkGemMove(int) {}

int GameLogic_gem_update::getDoorOutPosByID(int id) const {
    for (int i = 0; i < lv::kCells; ++i)
        if (blocks[i]->getBottomType() == BOTTOM_DOOR_OUT && blocks[i]->getSides() == id) return i;
    return -1;
}

void GameLogic_gem_update::checkGoldAsMoveFromGun(int) {}

void GameLogic_gem_update::moveGemTo(int i, int t) {
    checkGoldAsMoveFromGun(i);
    gems[i]->toGemObject(gems[t]);
    gems[t]->Move(0.06f);
    blocks[i]->playCoilGunAnimation();
}
