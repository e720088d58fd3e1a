// Bottom layer of the board logic: the level's goals, limits and score, the level state
// (`gameState`) and the win and loss tests. Root of the layer chain, on eng::Ref.
// Depends on the level globals' enumerations.
#pragma once

#include "board/BoardSettings.h"
#include "engine/Ref.h"
#include "level/LevelGlobals.h"

class BoardEnv;

constexpr int kWinConditionCount = WIN_CONDITION_COUNT;

// gameState values.
enum GAME_STATE {
    GAME_PLAYING = 0,
    GAME_PAUSED = 1,
    GAME_WON = 2,
    GAME_LOST = 3,
    GAME_RESULT = 4,
};

class GameLogic_stage_datas : public eng::Ref {
public:
    ~GameLogic_stage_datas() override = default;

    // What the board asks of the game, handed by whoever built it (board/BoardEnv.h).
    const BoardEnv& env() const { return *env_; }
    // All goals are met.
    bool Win_Condition_Finished() const;

    // Level goals and limits (copied from the settings by LoadMap).
    int winConditions[kWinConditionCount] = {};  // goal targets; 0 = no goal in the slot
    int winProgress[kWinConditionCount] = {};    // counted up to the target, never beyond
    float timeLimit = 0;  // seconds; 0 = none
    float stepLimit = 0;  // moves; 0 = none
    float timeLeft = 0;   // limit plus bonuses, down to 0
    float stepsLeft = 0;
    int score = 0;
    int star3Score = 0;
    int gameState = GAME_PLAYING;

    // The hole mode's dig (both start at 0 for every level).
    int holeScore = 0;  // coins collected from treasure walls
    int holeDepth = 0;  // rises so far
    int holeTreasures[lv::kHoleTreasureCount] = {};  // treasure walls cleared, by type 20 to 24

protected:
    friend class BoardProbe;

    // Hook 1: the progress of goal `slot` rose (before the win test).
    virtual void showWinConditionAnim(int slot);

    void Score_Add(int n);
    void Win_Condition_Add(int slot, int n);
    void Lose_Condition_Add(int kind, float amount);
    bool Lose_Condition_Finished() const;
    void game_win();
    void game_lose();
    // End of the level (win or loss): logs and saves the player's state.
    void checkAchievement();

    // The level's settings, copied from the level globals when the board is built; the
    // board reads only this copy.
    BoardSettings settings;

    int star2Score = 0;
    int scoreBarMax = 0;  // three-star score x 1.04, truncated
    float scoreMultiplier = 1;

    // Turn flags: set once the action was done in this turn. The end-of-level layer's
    // constructor gives them their starting values; NextRound clears them.
    bool timeBombsDone = false;
    bool virusesMoved = false;
    bool dirtDestroyed = false;
    bool dirtSpread = false;

    GameLogic_stage_datas();

    const BoardEnv* env_;
};
