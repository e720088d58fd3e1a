/*
 * Turns goal progress and the remaining time and steps into a won or lost state. Score gains feed
 * the goal counters through Win_Condition_Add, while spent time and steps go through
 * Lose_Condition_Add. Both consult the same two tests, and goals met on the last step give a win.
 */
#include "board/GameLogic_stage_datas.h"

#include <algorithm>

#include "board/BoardEnv.h"
#include "engine/Log.h"

GameLogic_stage_datas::GameLogic_stage_datas() : env_(&BoardEnv::defaults()) {}

void GameLogic_stage_datas::showWinConditionAnim(int) {}

void GameLogic_stage_datas::Score_Add(int n) {
    score += n;
    Win_Condition_Add(WIN_SCORE, n);
}

void GameLogic_stage_datas::Win_Condition_Add(int slot, int n) {
    if (slot < 0 || slot >= kWinConditionCount) return;
    if (winProgress[slot] < winConditions[slot]) {
        // Progress never overshoots its target (and never goes down).
        winProgress[slot] = std::min(winProgress[slot] + std::max(n, 0), winConditions[slot]);
        showWinConditionAnim(slot);
    }
    // A time level is never won before its time (or steps) have run out.
    if (Win_Condition_Finished() && (timeLimit <= 0 || Lose_Condition_Finished())) game_win();
}

bool GameLogic_stage_datas::Win_Condition_Finished() const {
    // Without goals the loop finds nothing unmet, so this flag stops such a level counting as won.
    bool anyGoal = false;
    for (int i = 0; i < kWinConditionCount; ++i) {
        if (winConditions[i] > 0) anyGoal = true;
        if (winProgress[i] < winConditions[i]) return false;
    }
    return anyGoal;
}

void GameLogic_stage_datas::Lose_Condition_Add(int kind, float amount) {
    if (kind != LOSE_TIME && kind != LOSE_STEPS) return;
    float& left = kind == LOSE_TIME ? timeLeft : stepsLeft;
    if (left > 0) left = std::max(left - amount, 0.0f);
    if (Lose_Condition_Finished()) {
        if (Win_Condition_Finished())
            game_win();
        else
            game_lose();
    }
}

bool GameLogic_stage_datas::Lose_Condition_Finished() const {
    // Counters without a limit also start at 0, so testing the limit first keeps them from ending
    // the level.
    return (timeLimit > 0 && timeLeft <= 0) || (stepLimit > 0 && stepsLeft <= 0);
}

void GameLogic_stage_datas::game_win() {
    if (gameState == GAME_WON || gameState == GAME_RESULT) return;
    gameState = GAME_WON;
    eng::log("game_win");
}

void GameLogic_stage_datas::game_lose() {
    // Relies on the enum order: won, lost and result all return here.
    if (gameState >= GAME_WON) return;
    gameState = GAME_LOST;
    eng::log("game_lose");
}

void GameLogic_stage_datas::checkAchievement() {
    eng::log("checkAchievement");
    env().save();
}
