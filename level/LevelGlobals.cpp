#include "level/LevelGlobals.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "level/DataInputStream.h"
#include "level/LevelLimits.h"
#include "level/MapCodec.h"
#include "level/Random.h"

namespace G {

int g_game_mode = GAMEMODE_NORMAL;
int g_game_stage = 0;
int g_game_maxColorCount = 0;
int g_game_max_gold_count = 0;
int g_game_max_gem_time_count = 0;
int g_game_max_gem_egg_count = 0;
int g_game_max_gem_timebomb_count = 0;
int g_game_star2_score = 0;
int g_game_star_score = 0;
int g_game_win_conditions[WIN_CONDITION_COUNT] = {};
int g_game_lose_conditions[2] = {};
int g_game_blocks[lv::kCells] = {};
int g_game_gems[lv::kCells] = {};
int g_game_buff[3] = {};

namespace {

void clearLevel() {
    g_game_maxColorCount = 0;
    g_game_max_gold_count = 0;
    g_game_max_gem_time_count = 0;
    g_game_max_gem_egg_count = 0;
    g_game_max_gem_timebomb_count = 0;
    g_game_star2_score = 0;
    g_game_star_score = 0;
    std::memset(g_game_win_conditions, 0, sizeof g_game_win_conditions);
    std::memset(g_game_lose_conditions, 0, sizeof g_game_lose_conditions);
    std::memset(g_game_blocks, 0, sizeof g_game_blocks);
    std::memset(g_game_gems, 0, sizeof g_game_gems);
}

// The hole board: five free rows under a spawner row, then four rows of walls, six of them
// treasure walls.
void makeHoleBoard() {
    g_game_maxColorCount = 5;
    g_game_max_gold_count = 0;
    g_game_max_gem_time_count = 0;
    g_game_max_gem_egg_count = 0;
    g_game_max_gem_timebomb_count = 0;
    g_game_star2_score = 0;
    g_game_star_score = 100;
    std::memset(g_game_win_conditions, 0, sizeof g_game_win_conditions);
    g_game_lose_conditions[LOSE_TIME] = 60;
    g_game_lose_conditions[LOSE_STEPS] = 0;
    for (int c = 0; c < lv::kCells; ++c) {
        g_game_blocks[c] = lv::makeBlock(c < lv::kCols ? BOTTOM_SPAWNER : BOTTOM_CELL);
        g_game_gems[c] = c < 54 ? lv::kGemRandom : lv::makeGem(GEM_WALL, COLOR_NEUTRAL);
    }
    std::vector<int> walls;
    for (int c = 54; c < lv::kCells; ++c) walls.push_back(c);
    for (int i = 0; i < 6; ++i) {
        const int k = G_randomInt(static_cast<int>(walls.size()));
        g_game_gems[walls[k]] = lv::makeGem(GEM_WALL + 1, COLOR_NEUTRAL);
        walls.erase(walls.begin() + k);
    }
}

// Numbers the board cannot hold (a score near 2^31 overflows the score bar, the clock and the
// step counter) are played as the nearest value it holds, each logged.
void clampToGame(const std::string& name) {
    lv::LevelRecord rec;
    rec.colors = g_game_maxColorCount;
    rec.star2 = g_game_star2_score;
    rec.star3 = g_game_star_score;
    for (int i = 0; i < lv::kGoalSlots; ++i) rec.goals[i] = g_game_win_conditions[i];
    for (int i = 0; i < 2; ++i) rec.limits[i] = g_game_lose_conditions[i];
    for (const lv::LevelValueFault& f : lv::clampLevelValues(rec))
        eng::log("map %s: %s; it is played as %d", name.c_str(), f.text().c_str(), f.clamped);
    g_game_maxColorCount = rec.colors;
    g_game_star2_score = rec.star2;
    g_game_star_score = rec.star3;
    for (int i = 0; i < lv::kGoalSlots; ++i) g_game_win_conditions[i] = rec.goals[i];
    for (int i = 0; i < 2; ++i) g_game_lose_conditions[i] = rec.limits[i];
}

}  // namespace

std::string G_mapAssetName(int stage) { return "maps/m" + std::to_string(stage); }

bool G_loadGameMap(GAMEMODE mode, int stage) {
    g_game_mode = mode;
    g_game_stage = stage;
    std::unique_ptr<DataInputStream> in;
    const std::string name = G_mapAssetName(stage);
    std::string why;
    if (mode == GAMEMODE_NORMAL) {
        // Nothing larger than one map is read (a huge or endless file is refused unread).
        in.reset(DataInputStream::loadFileWithPath(name, lv::kMapFileSize + 1, &why));
    } else {
        makeHoleBoard();
    }
    g_game_buff[0] = g_game_buff[1] = g_game_buff[2] = 0;
    if (mode != GAMEMODE_NORMAL) return true;

    // The file must be exactly one map: a missing or short file would leave a half-read level.
    if (!in || in->size() != lv::kMapFileSize) {
        if (!in)
            eng::log("map %s %s: stage %d is unavailable", name.c_str(), why == "not found" ? "not found" : ("cannot be read (" + why + ")").c_str(), stage);
        else
            eng::log("map %s is %zu bytes, not %zu: stage %d is unavailable", name.c_str(), in->size(),
                     lv::kMapFileSize, stage);
        clearLevel();
        return false;
    }
    g_game_maxColorCount = in->readChar();
    g_game_max_gold_count = in->readChar();
    g_game_max_gem_time_count = in->readChar();
    g_game_max_gem_egg_count = in->readChar();
    g_game_max_gem_timebomb_count = in->readChar();
    g_game_star2_score = in->readInt();
    g_game_star_score = in->readInt();
    for (int& g : g_game_win_conditions) g = in->readInt();
    g_game_lose_conditions[LOSE_TIME] = in->readInt();
    g_game_lose_conditions[LOSE_STEPS] = in->readInt();
    for (int& b : g_game_blocks) b = in->readInt();
    for (int& g : g_game_gems) {
        const int high = in->readChar();
        const int low = in->readChar();
        g = static_cast<int16_t>(static_cast<uint16_t>(high * 256 + low));
    }
    clampToGame(name);
    return true;
}

}  // namespace G
