/*
 * Snapshots the level globals into a value of its own, arrays element by element, so later writes
 * to the globals do not reach a board already built. The globals must therefore be filled before
 * the call. star3Score comes from g_game_star_score.
 */
#include "board/BoardSettings.h"

BoardSettings BoardSettings::fromLevelGlobals() {
    BoardSettings s;
    s.mode = G::g_game_mode;
    s.stage = G::g_game_stage;
    s.maxColorCount = G::g_game_maxColorCount;
    s.maxGoldCount = G::g_game_max_gold_count;
    s.maxGemTimeCount = G::g_game_max_gem_time_count;
    s.maxGemEggCount = G::g_game_max_gem_egg_count;
    s.maxTimeBombCount = G::g_game_max_gem_timebomb_count;
    s.star2Score = G::g_game_star2_score;
    s.star3Score = G::g_game_star_score;
    for (int i = 0; i < WIN_CONDITION_COUNT; ++i) s.winConditions[i] = G::g_game_win_conditions[i];
    for (int i = 0; i < 2; ++i) s.loseConditions[i] = G::g_game_lose_conditions[i];
    for (int i = 0; i < lv::kCells; ++i) {
        s.blocks[i] = G::g_game_blocks[i];
        s.gems[i] = G::g_game_gems[i];
    }
    for (int i = 0; i < 3; ++i) s.buff[i] = G::g_game_buff[i];
    return s;
}
