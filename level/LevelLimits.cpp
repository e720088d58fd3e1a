#include "level/LevelLimits.h"

#include <algorithm>
#include <climits>

#include "level/LevelSource.h"

namespace lv {

namespace {

// Visits every limited number of a record with its name and range.
template <class Rec, class Fn>
void forEachLimited(Rec& rec, Fn fn) {
    fn("colors", rec.colors, kMinColors, kMaxColors);
    fn("star2", rec.star2, 0, kMaxScoreValue);
    fn("star3", rec.star3, 0, kMaxScoreValue);
    for (int g = 0; g < kGoalSlots; ++g) fn(std::string("goal ") + goalSlotName(g), rec.goals[g], 0, kMaxScoreValue);
    fn("time", rec.limits[0], 0, kMaxLimitValue);
    fn("steps", rec.limits[1], 0, kMaxLimitValue);
}

}  // namespace

std::string LevelValueFault::text() const {
    return field + " " + std::to_string(value) + " is " + (value < clamped ? "below " : "above ") +
           std::to_string(clamped) + ", the " + (value < clamped ? "least" : "most") + " the game holds";
}

std::vector<LevelValueFault> levelValueFaults(const LevelRecord& rec) {
    std::vector<LevelValueFault> out;
    forEachLimited(rec, [&](const std::string& name, const auto& v, int32_t lo, int32_t hi) {
        const int32_t held = std::clamp<int32_t>(v, lo, hi);
        if (held != v) out.push_back({name, static_cast<int32_t>(v), held});
    });
    return out;
}

std::vector<LevelValueFault> clampLevelValues(LevelRecord& rec) {
    std::vector<LevelValueFault> out;
    forEachLimited(rec, [&](const std::string& name, auto& v, int32_t lo, int32_t hi) {
        // A goal below 0 only means "none"; a star score or limit near -2^31 overflows as
        // the high ones do.
        if (name.rfind("goal ", 0) == 0) lo = INT32_MIN;
        const int32_t held = std::clamp<int32_t>(v, lo, hi);
        if (held == v) return;
        out.push_back({name, static_cast<int32_t>(v), held});
        v = held;
    });
    return out;
}

}  // namespace lv
