// The end-of-level flow: from the moment a level is won or lost to the result window. A win
// runs the bonus time (every special gem left explodes, every step left becomes a line gem and
// 1000 points, 0.5 s apart, then the victory wave) before the win hook fires; a loss from an
// exhausted limit first offers a paid continue (+20 s or +5 steps), else the mode's result.
// Depends on GameLogic_ui (the HUD's pop-up layer, showScore) and the board environment.
#pragma once

#include <vector>

#include "board/GameLogic_ui.h"

class GameLogic_gameover : public GameLogic_ui {
public:
    // The continue offer's answers (hooks.endBuy).
    using EndBuyOp = SceneHooks::EndBuyOp;

protected:
    friend class BoardProbe;

    // Frame step 4: counts down the pending step costs of the bonus time; each that runs out
    // takes one step and adds 1000 points.
    void updateDelayCostStep(float dt);
    // Frame step 17: drives the won and lost states, each only while the board is at rest.
    void updateGameOver();

    // Explodes every special gem on the board; true if there was any.
    bool ClearAllSpecialBomb();
    // Turns up to the remaining steps into line gems on plain gems; true if any was converted.
    bool CostAllStep();
    void BonusTimeEffect();
    // The victory wave, from the left column to the right.
    void showGameWinAnim();
    // Fires the win hook with the final score, then saves.
    void GameWin(int score);
    void GameLose();
    void HoleResult(int score, int depth);
    // Fires the continue-offer hook with this board and its two answers.
    void showGameEndBuy();
    // The offer was bought: +20 s in a time level, else +5 steps; play goes on.
    void onGameEndContiue();
    // The offer was refused or timed out.
    void onGameEndLose();
    // The lose or the mode's result, then saves.
    void showLoseResult();

    bool winWaveShown = false;
    std::vector<float> pendingStepCosts;  // seconds until each converted step is taken off

    // Each converted step: its points (times the multiplier) and the time between two.
    static constexpr int kBonusStepPoints = 1000;
    static constexpr float kBonusStepInterval = 0.5f;

    // Nothing acts per turn before the first move: the per-turn actions start as done.
    GameLogic_gameover();
};
