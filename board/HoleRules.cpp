/*
 * Computes a rise from its arguments alone and keeps no state between calls, so equal draws give
 * equal boards. newWallTypes turns the draws into types through wallType, and rise then writes
 * them beneath the gems it shifts up.
 */
#include "board/HoleRules.h"

#include <algorithm>

namespace hole {

int wallRow(int depth) { return std::clamp(depth, 0, 15) / 2; }

int wallType(int depth, int a, bool allow24) {
    const int* row = kWallTable[wallRow(depth)];
    int sum = 0;
    for (int k = 0; k < lv::kHoleTreasureCount; ++k) {
        // Draws in the skipped column's range become plain walls: at depth 15, 12 to 18 give 24
        // only if allowed.
        if (k == lv::kHoleTreasureCount - 1 && !allow24) break;
        sum += row[k];
        if (sum > a) return lv::kHoleTreasureFirst + k;
    }
    return GEM_WALL;
}

void newWallTypes(int depth, const int draws[kNewWalls], int types[kNewWalls]) {
    constexpr int kLast = lv::kHoleTreasureFirst + lv::kHoleTreasureCount - 1;
    bool placedLast = false;
    for (int i = 0; i < kNewWalls; ++i) {
        types[i] = wallType(depth, draws[i], !placedLast);
        if (types[i] == kLast) placedLast = true;
    }
}

int riseSource(int cell) {
    if (!lv::isCell(cell)) return -1;
    if (cell < lv::kCols) return cell;
    if (cell >= kFirstNewWall) return -1;
    return cell + kNewWalls;
}

void rise(int values[lv::kCells], const int types[kNewWalls]) {
    // In cell order each source lies below its target, so it is read before it is written.
    for (int c = lv::kCols; c < kFirstNewWall; ++c) values[c] = values[riseSource(c)];
    // Must follow the shift, which still reads these cells as sources for cells 54 to 71.
    for (int i = 0; i < kNewWalls; ++i) values[kFirstNewWall + i] = lv::makeGem(types[i], COLOR_NEUTRAL);
}

bool upperRowsHaveWall(const int values[lv::kCells]) {
    for (int c = 0; c < kFirstNewWall; ++c)
        if (lv::isWallType(lv::gemType(values[c]))) return true;
    return false;
}

float clockAfterRise(float timeLeft, int depth) {
    // With 3 seconds left at depth 35, 3 - 5 is clamped to 0.
    return std::max(timeLeft + static_cast<float>(kRiseClockBase - depth), 0.0f);
}

}  // namespace hole
