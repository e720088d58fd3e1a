// The hole mode's rules over plain values: the wall table and the choice of a new wall, what a
// rise does to the 90 gem values, and the clock a rise leaves. No nodes, no actions: the board
// (GameLogic_ui_hole.cpp) calls these and draws what they decide. Depends on level/ only.
#pragma once

#include "level/LevelValues.h"

namespace hole {

// Wall table for a rise: row min(depth, 15) / 2, column k the chance in percent of type 20 + k.
inline constexpr int kWallTable[8][lv::kHoleTreasureCount] = {
    {24, 0, 0, 0, 0}, {12, 12, 0, 0, 1}, {0, 24, 0, 0, 2}, {0, 12, 12, 0, 3},
    {0, 0, 24, 0, 4}, {0, 0, 12, 12, 5}, {0, 0, 0, 24, 6}, {0, 0, 0, 12, 7},
};
// A rise lifts the board by two rows; the two bottom rows get new walls.
inline constexpr int kRiseRows = 2;
inline constexpr int kNewWalls = kRiseRows * lv::kCols;
// The first cell of the new walls (row 8).
inline constexpr int kFirstNewWall = lv::kCells - kNewWalls;
// The clock gains 30 - depth seconds at a rise (from depth 31 on it loses time).
inline constexpr int kRiseClockBase = 30;

// The wall table's row used at `depth`: min(depth, 15) / 2 (0 below depth 0).
int wallRow(int depth);
// The wall type for a draw a (0 to 99) at `depth`: the first treasure column whose running
// percentage exceeds a, else a plain wall (19). Column 4 (type 24) is skipped when `allow24`
// is false.
int wallType(int depth, int a, bool allow24);
// The types of the two new rows of walls from 18 draws (0 to 99) in cell order: at most one
// type 24 per rise.
void newWallTypes(int depth, const int draws[kNewWalls], int types[kNewWalls]);

// What a cell receives in a rise: the cell whose gem moves into it (two rows below), -1 for
// the cells of the new walls, the cell itself for row 0 (the spawner row stays). The gems of
// rows 1 and 2 leave the board.
int riseSource(int cell);
// Whether the gem of `cell` leaves the board upwards in a rise (rows 1 and 2).
constexpr bool leavesInRise(int cell) { return cell >= lv::kCols && cell < (1 + kRiseRows) * lv::kCols; }
// A rise applied to the gem values: rows 1 and 2 leave, everything below moves up two rows,
// the two bottom rows get neutral walls of `types` (from newWallTypes).
void rise(int values[lv::kCells], const int types[kNewWalls]);
// Whether any of the cells 0 to 71 (the upper eight rows) holds a wall: the board rises only
// once none does.
bool upperRowsHaveWall(const int values[lv::kCells]);
// The clock after a rise at `depth`: timeLeft + 30 - depth, never below 0.
float clockAfterRise(float timeLeft, int depth);

}  // namespace hole
