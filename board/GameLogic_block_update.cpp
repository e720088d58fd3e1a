#include "board/GameLogic_block_update.h"

void GameLogic_block_update::updateBlockGun() {}

int GameLogic_block_update::getCreateGemColor(int) { return 1; }

void GameLogic_block_update::updateMagnet() {}

void GameLogic_block_update::GoldOut(int) {}

void GameLogic_block_update::updateDestroyedBlock() {}

void GameLogic_block_update::DoBlockEggEffect() {}

void GameLogic_block_update::updateDirtys() {}

void GameLogic_block_update::updateVirus() {}
