// The virtual screen from the window size: tall screens keep the width 640, wide ones the
// height 960; the design size follows.
#include "shell/AutoSceneSize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "scenes/ProcessContext.h"

namespace {

// Collects the log lines in a member while keeping stderr quiet. The process context is reset on
// both sides of a test, since the Director and AutoSceneSize are shared singletons.
class AutoSceneSizeTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    void SetUp() override {
        ProcessContext::reset();
        eng::setLogToStderr(false);
        eng::setLogSink([](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->emplace_back(l); },
                        &lines);
    }
    void TearDown() override {
        ProcessContext::reset();
        // The sink holds a pointer to lines, so it is unhooked before the fixture is destroyed.
        eng::setLogSink(nullptr, nullptr);
        eng::setLogToStderr(true);
    }
};

// From an aspect of 1.5 up, the scale is pw / 640 and the height ph / scale. Below that, the scale
// is ph / 960 and the width pw / scale: 768x1024 has aspect 1.33, scale 1.067 and width 720.
TEST_F(AutoSceneSizeTest, VirtualScreenFollowsTheWindowsAspect) {
    struct Case {
        int pw, ph;
        float width, height, scale;
    } cases[] = {
        {720, 1280, 640, 1280 / 1.125f, 1.125f},  // tall
        {640, 960, 640, 960, 1},                  // exactly 1.5: still tall
        {768, 1024, 720, 960, 1024 / 960.0f},     // wide: the height is 960
        {640, 1136, 640, 1136, 1},
        {1280, 720, 1280 / 0.75f, 960, 0.75f},    // landscape: the same formulas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pw) + "x" + std::to_string(c.ph));
        // The window size comes first, because setVirtualScreenWidth computes from it. The same
        // instance serves all the cases, so each call must replace every value of the one before.
        eng::Director::S().setWindowSizeInPixels(c.pw, c.ph);
        AutoSceneSize& s = AutoSceneSize::S();
        s.setVirtualScreenWidth(640);
        EXPECT_FLOAT_EQ(s.width, c.width);
        EXPECT_FLOAT_EQ(s.height, c.height);
        EXPECT_FLOAT_EQ(s.scale, c.scale);
        EXPECT_FLOAT_EQ(s.centerX, c.width / 2);
        EXPECT_FLOAT_EQ(s.centerY, c.height / 2);
        EXPECT_EQ(s.top, s.height);
        EXPECT_EQ(s.right, s.width);
        EXPECT_EQ(s.bottom, 0);
        EXPECT_EQ(s.left, 0);
        EXPECT_EQ(eng::Director::S().getVisibleSize(), eng::Size(s.width, s.height));
    }
}

TEST_F(AutoSceneSizeTest, LogsTheResult) {
    eng::Director::S().setWindowSizeInPixels(768, 1024);
    AutoSceneSize::S().setVirtualScreenWidth(640);
    // The scale 1024 / 960 = 1.0667 is printed with two decimals, hence 1.07.
    EXPECT_EQ(lines, (std::vector<std::string>{"Virtual width: 720.00, Virtual height: 960.00, scale: 1.07",
                                               "center x: 360.00, center y: 480.00",
                                               "top: 960.00, right: 720.00, bottom: 0.00, left: 0.00"}));
}

TEST_F(AutoSceneSizeTest, BeforeAdaptationEverythingIsZeroAndTheScaleOne) {
    AutoSceneSize& s = AutoSceneSize::S();
    for (float v : {s.width, s.height, s.centerX, s.centerY, s.top, s.right, s.bottom, s.left}) EXPECT_EQ(v, 0);
    // A scale of 1, not 0, keeps a division by it defined before the screen is adapted.
    EXPECT_EQ(s.scale, 1);
}

}  // namespace
