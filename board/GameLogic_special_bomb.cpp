#include "board/GameLogic_special_bomb.h"

void GameLogic_special_bomb::DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos, float delay) {
    specialBombQueue.emplace_back(SpecialBomb::create(type, color, pos, delay));
}

void GameLogic_special_bomb::DoSpecialBomb(SPECIAL_BOMB_TYPE, GEM_COLOR, int) {}

void GameLogic_special_bomb::updateSpecialBombs(float) {}

float GameLogic_special_bomb::FlyNodeTo(eng::Node*, const eng::Vec2&, const eng::Vec2&, float, bool, float) {
    return 0;
}

void GameLogic_special_bomb::DestroyOnCB(eng::Node* n) {
    if (n) n->removeFromParent();
}
