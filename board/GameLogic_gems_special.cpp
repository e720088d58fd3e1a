#include "board/GameLogic_gems_special.h"

void GameLogic_gems_special::updateBees() { beeQueue.clear(); }

void GameLogic_gems_special::DoBee(GEM_COLOR, int) {}

void GameLogic_gems_special::DoBee(int) {}

void GameLogic_gems_special::updateTimeBombs() {}
