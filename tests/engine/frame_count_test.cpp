// Waits of the scenario runner, the UI scripts and the board driver (`seconds`, `until`'s
// max_seconds) count frames: the same count as the float sum of dt where that sum grows, and
// an end whatever dt is.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/FrameCount.h"

namespace {

// The frames of the old wait: until the float sum of dt reaches `seconds` (at most `cap`).
int64_t floatSumFrames(float seconds, float dt, int64_t cap) {
    float sum = 0;
    int64_t n = 0;
    while (sum < seconds && n < cap) {
        sum += dt;
        ++n;
    }
    return n;
}

}  // namespace

TEST(FrameCount, CountsTheFramesOfTheFloatSumWhereItGrows) {
    const struct {
        float seconds, dt;
    } cases[] = {{2.0f, 1.0f / 60}, {0.5f, 1.0f / 60}, {10.0f, 1.0f / 30}, {1.0f, 1.0f}, {0.001f, 0.25f}, {100.0f, 0.1f}};
    for (const auto& c : cases)
        EXPECT_EQ(eng::framesForSeconds(c.seconds, c.dt, 1'000'000), floatSumFrames(c.seconds, c.dt, 1'000'000))
            << c.seconds << " s at " << c.dt;
    EXPECT_EQ(eng::framesForSeconds(0, 1.0f / 60, 100), 0);
    EXPECT_EQ(eng::framesForSeconds(-1, 1.0f / 60, 100), 0);
    EXPECT_EQ(eng::framesForSeconds(1, 0, 100), 0);
    EXPECT_EQ(eng::framesForSeconds(1000, 1.0f / 60, 100), 100) << "no wait runs past the cap";
}

TEST(FrameCount, AWaitEndsWhereTheFloatSumStopsGrowing) {
    // At 1e-7 s a frame the float sum stops near 1.7 s and never reaches 3 s: the old wait
    // ran forever (here it stops at the 30-million cap, 10 million frames later).
    const float dt = 1e-7f;
    EXPECT_EQ(floatSumFrames(3.0f, dt, 30'000'000), 30'000'000);
    const int64_t n = eng::framesForSeconds(3.0f, dt, 100'000'000);
    EXPECT_GT(n, 25'000'000);  // 3 s of 1e-7 s frames, give or take the sum's rounding
    EXPECT_LT(n, 35'000'000);
    EXPECT_EQ(eng::framesForSeconds(3.0f, dt, 20'000'000), 20'000'000);
}
