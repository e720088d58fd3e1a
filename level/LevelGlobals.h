// The level globals of namespace G: what G::G_loadGameMap reads from a stage's map file (or
// generates for the hole mode) before a level starts; the board copies them when it is built.
// Depends on LevelValues (geometry) and, in the .cpp, on the map format, DataInputStream and
// the random rule.
#pragma once

#include <array>
#include <string>

#include "level/LevelValues.h"

namespace lv {
struct LevelRecord;
}

enum GAMEMODE : int {
    GAMEMODE_NORMAL = 0,  // a stage read from its map file
    GAMEMODE_HOLE = 1,    // the generated board played against the clock
};

// Index into the two lose limits; a limit of 0 means the level has no limit of that kind.
enum LOSE_CONDITION : int {
    LOSE_TIME = 0,   // seconds
    LOSE_STEPS = 1,  // moves
};

// The twelve goal slots (index into G::g_game_win_conditions and the board's goal progress).
enum WIN_CONDITION : int {
    WIN_COLOR_1 = 0,
    WIN_COLOR_2 = 1,
    WIN_COLOR_3 = 2,
    WIN_COLOR_4 = 3,
    WIN_COLOR_5 = 4,
    WIN_COLOR_6 = 5,
    WIN_SCORE = 6,
    WIN_GOLD = 7,
    WIN_STONE = 8,
    WIN_JELLY = 9,
    WIN_CAGE = 10,
    WIN_VIRUS = 11,
    WIN_CONDITION_COUNT = 12,
};

namespace G {

constexpr int kHoleStage = 999;

extern int g_game_mode;                    // GAMEMODE of the level being prepared
extern int g_game_stage;                   // 0 to 199 (normal mode), 999 (hole mode)
extern int g_game_maxColorCount;           // colours 1 to this value are in play
extern int g_game_max_gold_count;          // most GEM_GOLD on the board at once
extern int g_game_max_gem_time_count;      // most GEM_TIME at once
extern int g_game_max_gem_egg_count;       // most GEM_EGG at once
extern int g_game_max_gem_timebomb_count;  // most time bombs at once
extern int g_game_star2_score;             // score for two stars
extern int g_game_star_score;              // score for three stars
extern int g_game_win_conditions[WIN_CONDITION_COUNT];  // goal targets; 0 = no goal
extern int g_game_lose_conditions[2];      // indexed by LOSE_CONDITION
extern int g_game_blocks[lv::kCells];      // block values, cell order
extern int g_game_gems[lv::kCells];        // gem values; 0 random plain, 999 starts empty
extern int g_game_buff[3];                 // [0] extra steps, [1] extra time, [2] score bonus

// The asset name of a stage's map file: "maps/m" and the stage in decimal.
std::string G_mapAssetName(int stage);

// Puts the level globals back to their process-start values (normal mode, stage 0, an empty
// board, no boosts); part of the process reset.
void G_resetLevelGlobals();

// Makes a level record the level to play: copies it into the level globals with the mode, the
// stage and the boosts bought for it ([0] extra steps, [1] extra time, [2] score bonus). The one
// step between a record and the board, used by the map loader, the scenario runner (and so the
// bot), the desktop's --map and the tests. Numbers the game cannot hold (lv::clampLevelValues)
// are played clamped, each logged.
void G_applyLevelRecord(const lv::LevelRecord& rec, GAMEMODE mode, int stage,
                        const std::array<int, 3>& buff = {0, 0, 0});

// Fills the level globals for a stage (GAMEMODE_NORMAL) or generates the hole board
// (GAMEMODE_HOLE). A stage whose map file is missing or not 609 bytes long is unavailable:
// it is logged, false is returned, and the globals describe an empty board (every field 0:
// no cells, no gems, no goals, no limits), which builds harmlessly.
bool G_loadGameMap(GAMEMODE mode, int stage);

}  // namespace G
