// How many frames of `dt` seconds a wait of `seconds` runs: the frames until the float sum of
// dt reaches the wait, as the game's clocks add it up. Where that sum stops growing (a dt
// below the sum's precision: 1e-7 s stops near 2 s) the rest is counted exactly, and no wait
// runs more than `cap` frames, so every wait ends whatever dt is.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

inline int64_t framesForSeconds(float seconds, float dt, int64_t cap) {
    if (!(dt > 0) || !(seconds > 0) || cap <= 0) return 0;
    float sum = 0;
    int64_t n = 0;
    while (sum < seconds && n < cap) {
        const float next = sum + dt;
        if (next == sum) {
            const double rest = std::ceil((double(seconds) - double(sum)) / double(dt));
            return rest >= double(cap - n) ? cap : n + static_cast<int64_t>(rest);
        }
        sum = next;
        ++n;
    }
    return n;
}

}  // namespace eng
