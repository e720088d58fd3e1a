#include "board/GameLogic_gameover.h"

GameLogic_gameover::GameLogic_gameover() {
    timeBombsDone = true;
    virusesMoved = true;
    dirtDestroyed = false;
    dirtSpread = true;
}

void GameLogic_gameover::updateDelayCostStep(float) {}

void GameLogic_gameover::updateGameOver() {}
