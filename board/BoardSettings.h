// The level settings one board plays by: the mode, the stage, the colours and caps, the star
// scores, the goals and limits, the map arrays and the boosts bought for the level. The game
// prepares them in the level globals (level/LevelGlobals.h); the board copies them once, when
// it is built, and reads only its copy from then on. Depends on the level globals and data/ (the free-tools rule).
#pragma once

#include "data/G.h"
#include "level/LevelGlobals.h"

struct BoardSettings {
    int mode = GAMEMODE_NORMAL;  // GAMEMODE
    int stage = 0;               // 0 to 199, G::kHoleStage in the hole mode
    int maxColorCount = 0;       // colours 1 to this value are in play
    int maxGoldCount = 0;
    int maxGemTimeCount = 0;
    int maxGemEggCount = 0;
    int maxTimeBombCount = 0;
    int star2Score = 0;
    int star3Score = 0;
    int winConditions[WIN_CONDITION_COUNT] = {};  // goal targets; 0 = no goal
    int loseConditions[2] = {};                   // indexed by LOSE_CONDITION; 0 = no limit
    int blocks[lv::kCells] = {};                  // block values, cell order
    int gems[lv::kCells] = {};                    // gem values; 0 random plain, 999 starts empty
    int buff[3] = {};                             // [0] extra steps, [1] extra time, [2] score bonus

    // The level the globals describe now.
    static BoardSettings fromLevelGlobals();

    bool holeMode() const { return mode == GAMEMODE_HOLE; }
    bool normalMode() const { return mode == GAMEMODE_NORMAL; }
    bool freeTools() const { return G::G_toolsFreeOn(stage); }
};
