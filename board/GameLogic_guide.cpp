#include "board/GameLogic_guide.h"

void GameLogic_guide::updateGameStart() {}

void GameLogic_guide::updateGameReady() {}

void GameLogic_guide::updateGuide(float) {}

void GameLogic_guide::updatePreHelp() {}
