// The numbers of a level that the game can hold: colours 3 to 6, star scores and goal
// targets 0 to 99,999,999, time and step limits 0 to 99,999. A map file can store more (a
// 32-bit score near 2^31 overflows the score bar, the clock and the step counter when they
// turn it into a float and back). The game plays such a map with its numbers clamped, and
// `level check` and the scenario runner refuse it. Depends on MapCodec.
#pragma once

#include <string>
#include <vector>

#include "level/MapCodec.h"

namespace lv {

constexpr int kMinColors = 3;
constexpr int kMaxColors = 6;
constexpr int32_t kMaxScoreValue = 99'999'999;  // star scores and goal targets
constexpr int32_t kMaxLimitValue = 99'999;      // seconds or moves

// One number of a record outside what the game holds.
struct LevelValueFault {
    std::string field;  // "colors", "star2", "star3", "goal WIN_SCORE", "time", "steps"
    int32_t value = 0;
    int32_t clamped = 0;  // the nearest value the game holds
    std::string text() const;  // "star3 2147483647 is above 99999999, the most the game holds"
};

// Every number of `rec` outside what the game holds, in record order.
std::vector<LevelValueFault> levelValueFaults(const LevelRecord& rec);
// What the game does with a map: every number outside what it holds is brought to the
// nearest held value, except a negative goal (it means none, as 0 does). Returns what was
// changed.
std::vector<LevelValueFault> clampLevelValues(LevelRecord& rec);

}  // namespace lv
