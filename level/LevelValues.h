// Value encodings shared by the map files, the board, the level tools and the scenario runner:
// board geometry, the gem value (type x 10 + colour), the block value (eight 4-bit fields)
// and their enumerations. Header only, no dependencies.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Enumerations (their numbers are stored in map files and compared throughout the board).
// Each has an int underlying type: a map can hold any number in a field, and holding one that
// names no enumerator must stay well defined.

enum GEM_TYPE : int {
    GEM_NORMAL = 0,
    GEM_COLUMN = 1,
    GEM_ROW = 2,
    GEM_AREA = 3,
    GEM_MAGIC = 4,
    GEM_TIME = 5,
    GEM_SURPRISE = 6,
    GEM_BEE = 7,
    GEM_EGG = 8,
    // 9 is not used.
    GEM_CREATURE = 10,
    GEM_GOLD = 11,
    GEM_CROSS = 12,
    GEM_WIDE_CROSS = 13,
    GEM_BIG_AREA = 14,
    GEM_MAGIC_COLOR = 15,
    GEM_MAGIC_LINES = 16,
    GEM_MAGIC_AREAS = 17,
    GEM_MAGIC_ALL = 18,
    GEM_WALL = 19,        // walls are types 19 to 30; 20 to 24 are the hole mode's treasure walls
    GEM_WALL_LAST = 30,
    GEM_TIME_BOMB = 300,  // time bombs are types 300 to 399: type - 300 = moves left
    GEM_TIME_BOMB_LAST = 399,
};

enum GEM_COLOR : int {
    COLOR_NONE = 0,
    COLOR_1 = 1,
    COLOR_2 = 2,
    COLOR_3 = 3,
    COLOR_4 = 4,
    COLOR_5 = 5,
    COLOR_6 = 6,
    COLOR_NEUTRAL = 7,  // never matches, never counts as a colour
};

enum BLOCK_BOTTOM_TYPE : int {
    BOTTOM_NONE = 0,              // a hole in the board shape
    BOTTOM_CELL = 1,
    BOTTOM_ROPE = 2,              // ropes on the sides of the side mask (field 0)
    BOTTOM_DOOR_IN = 3,           // door entrance, door id in field 0
    BOTTOM_DOOR_OUT = 4,          // door exit, door id in field 0
    BOTTOM_DIRT_SOURCE = 5,
    BOTTOM_MAGNET = 6,
    BOTTOM_CREATURE_SPAWNER = 7,
    BOTTOM_SPAWNER = 8,
};

enum BLOCK_MID_TYPE : int {
    MID_NONE = 0,
    MID_JELLY = 1,
};

enum BLOCK_TOP_TYPE : int {
    TOP_NONE = 0,
    TOP_STONE = 1,
    TOP_DIRT = 2,
    TOP_CAGE = 3,
    TOP_ICE = 4,
    TOP_VIRUS = 5,
    TOP_NEST = 6,
    TOP_SEA_WALL = 7,
};

// Sides of a cell; also the bits of the rope side mask.
enum ROPE_DIR : int {
    ROPE_UP = 1,
    ROPE_RIGHT = 2,
    ROPE_DOWN = 4,
    ROPE_LEFT = 8,
};

enum SPECIAL_BOMB_TYPE : int {
    SB_COLUMN = 0,
    SB_ROW = 1,
    SB_AREA = 2,
    SB_BIG_AREA = 3,
    SB_COLOR = 4,
    SB_COLOR_LINES = 5,
    SB_COLOR_AREAS = 6,
    SB_ALL = 7,
};

enum EYE_DIR : int {
    EYE_NONE = 0,
    EYE_UP = 1,
    EYE_DOWN = 2,
    EYE_LEFT = 3,
    EYE_RIGHT = 4,
    EYE_UP_LEFT = 5,
    EYE_UP_RIGHT = 6,
    EYE_DOWN_LEFT = 7,
    EYE_DOWN_RIGHT = 8,
};

namespace lv {

// ---------------------------------------------------------------------------------------------
// Board geometry: 9 columns x 10 rows, cell = row x 9 + column, row 0 at the top.

constexpr int kCols = 9;
constexpr int kRows = 10;
constexpr int kCells = kCols * kRows;

constexpr int cellIndex(int col, int row) { return row * kCols + col; }
constexpr int cellCol(int cell) { return cell % kCols; }
constexpr int cellRow(int cell) { return cell / kCols; }
constexpr bool isCell(int cell) { return cell >= 0 && cell < kCells; }

// The neighbour of a cell across one side, or -1 off the board.
constexpr int neighbourCell(int cell, ROPE_DIR side) {
    const int col = cellCol(cell), row = cellRow(cell);
    switch (side) {
        case ROPE_UP: return row > 0 ? cell - kCols : -1;
        case ROPE_DOWN: return row < kRows - 1 ? cell + kCols : -1;
        case ROPE_LEFT: return col > 0 ? cell - 1 : -1;
        case ROPE_RIGHT: return col < kCols - 1 ? cell + 1 : -1;
    }
    return -1;
}

constexpr ROPE_DIR oppositeSide(ROPE_DIR side) {
    switch (side) {
        case ROPE_UP: return ROPE_DOWN;
        case ROPE_DOWN: return ROPE_UP;
        case ROPE_LEFT: return ROPE_RIGHT;
        case ROPE_RIGHT: return ROPE_LEFT;
    }
    return side;
}

// ---------------------------------------------------------------------------------------------
// Block value: eight 4-bit fields, field 0 the least significant.

enum BLOCK_FIELD : int {
    BF_SIDES = 0,     // rope side mask (BOTTOM_ROPE) or door id (BOTTOM_DOOR_IN / _OUT)
    BF_BOTTOM = 1,    // BLOCK_BOTTOM_TYPE
    BF_MID_NUM = 2,   // jelly layers left
    BF_MID_TYPE = 3,  // BLOCK_MID_TYPE
    BF_TOP_NUM = 4,   // top-layer hit points left
    BF_TOP_TYPE = 5,  // BLOCK_TOP_TYPE
    BF_KEEP = 6,      // 1: the cell's content comes from the level (starting board fill only)
    BF_SPARE = 7,     // ignored by every rule
};

constexpr int blockField(int32_t v, int field) {
    return static_cast<int>((static_cast<uint32_t>(v) >> (4 * field)) & 0xFu);
}

// Replaces one field by the low 4 bits of x.
constexpr int32_t setBlockField(int32_t v, int field, int x) {
    const uint32_t mask = 0xFu << (4 * field);
    const uint32_t bits = (static_cast<uint32_t>(x) & 0xFu) << (4 * field);
    return static_cast<int32_t>((static_cast<uint32_t>(v) & ~mask) | bits);
}

constexpr int blockSides(int32_t v) { return blockField(v, BF_SIDES); }
constexpr int blockDoorId(int32_t v) { return blockField(v, BF_SIDES); }
constexpr int blockBottom(int32_t v) { return blockField(v, BF_BOTTOM); }
constexpr int blockMidNum(int32_t v) { return blockField(v, BF_MID_NUM); }
constexpr int blockMidType(int32_t v) { return blockField(v, BF_MID_TYPE); }
constexpr int blockTopNum(int32_t v) { return blockField(v, BF_TOP_NUM); }
constexpr int blockTopType(int32_t v) { return blockField(v, BF_TOP_TYPE); }
constexpr int blockKeep(int32_t v) { return blockField(v, BF_KEEP); }
constexpr int blockSpare(int32_t v) { return blockField(v, BF_SPARE); }

constexpr int32_t setBlockSides(int32_t v, int x) { return setBlockField(v, BF_SIDES, x); }
constexpr int32_t setBlockBottom(int32_t v, int x) { return setBlockField(v, BF_BOTTOM, x); }
constexpr int32_t setBlockMidNum(int32_t v, int x) { return setBlockField(v, BF_MID_NUM, x); }
constexpr int32_t setBlockMidType(int32_t v, int x) { return setBlockField(v, BF_MID_TYPE, x); }
constexpr int32_t setBlockTopNum(int32_t v, int x) { return setBlockField(v, BF_TOP_NUM, x); }
constexpr int32_t setBlockTopType(int32_t v, int x) { return setBlockField(v, BF_TOP_TYPE, x); }
constexpr int32_t setBlockKeep(int32_t v, int x) { return setBlockField(v, BF_KEEP, x); }

// A block value from its fields (each taken modulo 16).
constexpr int32_t makeBlock(int bottom, int sides = 0, int midType = 0, int midNum = 0,
                            int topType = 0, int topNum = 0, int keep = 0, int spare = 0) {
    int32_t v = 0;
    v = setBlockField(v, BF_SIDES, sides);
    v = setBlockField(v, BF_BOTTOM, bottom);
    v = setBlockField(v, BF_MID_NUM, midNum);
    v = setBlockField(v, BF_MID_TYPE, midType);
    v = setBlockField(v, BF_TOP_NUM, topNum);
    v = setBlockField(v, BF_TOP_TYPE, topType);
    v = setBlockField(v, BF_KEEP, keep);
    v = setBlockField(v, BF_SPARE, spare);
    return v;
}

// Spawners lie outside the playing area; BOTTOM_NONE is no cell at all.
constexpr bool isSpawnerBottom(int bottom) {
    return bottom == BOTTOM_SPAWNER || bottom == BOTTOM_CREATURE_SPAWNER;
}
constexpr bool isPlayingBottom(int bottom) { return bottom != BOTTOM_NONE && !isSpawnerBottom(bottom); }

// A gem may be created in the cell (the block predicate the starting board uses).
constexpr bool blockCanInsertGem(int32_t v) {
    const int b = blockBottom(v), t = blockTopType(v);
    return b != BOTTOM_NONE && b != BOTTOM_DIRT_SOURCE && t != TOP_STONE && t != TOP_DIRT &&
           t != TOP_NEST && t != TOP_SEA_WALL;
}

// ---------------------------------------------------------------------------------------------
// Gem value: type x 10 + colour; a time bomb is 3000 + moves left x 10 + colour. So type is
// value / 10 and colour value % 10 for every gem (C++ division: a negative value keeps its sign).

constexpr int kGemRandom = 0;    // in a level: a random plain gem; on the board: an empty slot
constexpr int kGemEmpty = 999;   // in a level: the cell starts empty
constexpr int kTimeBombBase = 3000;
constexpr int kTimeBombMaxMoves = 99;

constexpr int gemType(int v) { return v / 10; }
constexpr int gemColor(int v) { return v % 10; }
constexpr int makeGem(int type, int color) { return type * 10 + color; }

constexpr bool isTimeBombType(int type) { return type >= GEM_TIME_BOMB && type <= GEM_TIME_BOMB_LAST; }
constexpr bool isTimeBomb(int v) { return v >= kTimeBombBase && v < kTimeBombBase + 1000; }
constexpr int timeBombMoves(int v) { return gemType(v) - GEM_TIME_BOMB; }
constexpr int makeTimeBomb(int moves, int color) { return kTimeBombBase + moves * 10 + color; }

constexpr bool isWallType(int type) { return type >= GEM_WALL && type <= GEM_WALL_LAST; }
constexpr bool isSpecialType(int type) { return type >= GEM_COLUMN && type <= GEM_MAGIC; }

// The hole mode's treasure walls, types 20 to 24, and the coins each one is worth.
constexpr int kHoleTreasureFirst = 20;
constexpr int kHoleTreasureCount = 5;
constexpr int kHoleTreasureValues[kHoleTreasureCount] = {50, 100, 150, 200, 500};
// The coins a gem of type `type` is worth in the hole mode: 0 unless it is a treasure wall.
constexpr int holeTreasureValue(int type) {
    return type >= kHoleTreasureFirst && type < kHoleTreasureFirst + kHoleTreasureCount
               ? kHoleTreasureValues[type - kHoleTreasureFirst]
               : 0;
}

}  // namespace lv
