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

}  // namespace

std::string G_mapAssetName(int stage) { return "maps/m" + std::to_string(stage); }

namespace {

// The globals as a record says, unchanged.
void setLevelGlobals(const lv::LevelRecord& rec, GAMEMODE mode, int stage, const std::array<int, 3>& buff) {
    g_game_mode = mode;
    g_game_stage = stage;
    g_game_maxColorCount = rec.colors;
    g_game_max_gold_count = rec.caps[lv::CAP_GOLD];
    g_game_max_gem_time_count = rec.caps[lv::CAP_GEM_TIME];
    g_game_max_gem_egg_count = rec.caps[lv::CAP_GEM_EGG];
    g_game_max_gem_timebomb_count = rec.caps[lv::CAP_TIME_BOMB];
    g_game_star2_score = rec.star2;
    g_game_star_score = rec.star3;
    for (int i = 0; i < WIN_CONDITION_COUNT; ++i) g_game_win_conditions[i] = rec.goals[i];
    for (int i = 0; i < lv::kLimitCount; ++i) g_game_lose_conditions[i] = rec.limits[i];
    for (int c = 0; c < lv::kCells; ++c) {
        g_game_blocks[c] = rec.blocks[c];
        g_game_gems[c] = rec.gems[c];
    }
    for (int i = 0; i < 3; ++i) g_game_buff[i] = buff[i];
}

}  // namespace

// No level: the empty board, every field 0.
void G_resetLevelGlobals() { setLevelGlobals(lv::LevelRecord(), GAMEMODE_NORMAL, 0, {0, 0, 0}); }

void G_applyLevelRecord(const lv::LevelRecord& given, GAMEMODE mode, int stage, const std::array<int, 3>& buff) {
    // Numbers the board cannot hold (a score near 2^31 overflows the score bar, the clock and
    // the step counter) are played as the nearest value it holds, each logged: whoever read
    // the record (a stage's map, a map file, a scenario) gets the same level.
    lv::LevelRecord rec = given;
    for (const lv::LevelValueFault& f : lv::clampLevelValues(rec))
        eng::log("level of stage %d: %s; it is played as %d", stage, f.text().c_str(), f.clamped);
    setLevelGlobals(rec, mode, stage, buff);
}

bool G_loadGameMap(GAMEMODE mode, int stage) {
    if (mode != GAMEMODE_NORMAL) {
        g_game_mode = mode;
        g_game_stage = stage;
        makeHoleBoard();
        g_game_buff[0] = g_game_buff[1] = g_game_buff[2] = 0;
        return true;
    }
    const std::string name = G_mapAssetName(stage);
    std::string why;
    // Nothing larger than one map is read (a huge or endless file is refused unread).
    std::unique_ptr<DataInputStream> in(DataInputStream::loadFileWithPath(name, lv::kMapFileSize + 1, &why));
    lv::LevelRecord rec;
    // The file must be exactly one map: a missing or short file would leave a half-read level.
    const bool ok = in && lv::decodeMap(in->bytes(), rec);
    if (!ok) {
        if (!in && why == "not found")
            eng::log("map %s not found: stage %d is unavailable", name.c_str(), stage);
        else if (!in)
            eng::log("map %s cannot be read (%s): stage %d is unavailable", name.c_str(), why.c_str(), stage);
        else
            eng::log("map %s is %zu bytes, not %zu: stage %d is unavailable", name.c_str(), in->size(),
                     lv::kMapFileSize, stage);
        // An empty board: no cells, no gems, no goals, no limits.
        setLevelGlobals(lv::LevelRecord(), mode, stage, {0, 0, 0});
        return false;
    }
    G_applyLevelRecord(rec, mode, stage);
    return ok;
}

}  // namespace G
