/*
 * Plays a layout's animations through real engine frames and checks the widgets they change, then
 * checks key-frame sampling on its own. The fixture loads one layout, hangs it under the UI layer
 * and looks up its arrow; the tests then address an animation by layout file and animation name.
 * Time passes through frame() and frames(), 1/60 s a step, so the expected values follow from the
 * number of steps. The sampling test builds its track by hand and needs no fixture.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutAnimation.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// "MOVE": arrow goes up 30 over 30 frames (0.5 s at 60 fps) relative to where it stands,
// and is hidden from frame 15; "FADE": opacity 0 -> 255 in 6 frames at 12 fps (0.5 s);
// "NOW": length 0.
const char* kHelpMask = R"({"root": {"type": "Layout", "size": [640, 1136], "children": [
    {"type": "Layout", "name": "ARROW_CONTAINER", "position": [100, 100], "children": [
      {"type": "ImageView", "name": "arrow", "position": [0, 0], "image": "pics/img.png"}]}]},
  "animations": [
    {"name": "MOVE", "tracks": [
      {"widget": "arrow", "property": "position", "relative": true,
       "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [0, 30]}]},
      {"widget": "arrow", "property": "visible", "keys": [{"frame": 0, "value": true}, {"frame": 15, "value": false}]},
      {"widget": "nobody", "property": "rotation", "keys": [{"frame": 0, "value": 90}]}]},
    {"name": "FADE", "fps": 12, "tracks": [
      {"widget": "ARROW_CONTAINER", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 6, "value": 255}]}]},
    {"name": "NOW", "tracks": [{"widget": "arrow", "property": "scale", "keys": [{"frame": 0, "value": [2, 3]}]}]}
  ]})";

}  // namespace

class LayoutAnimationTest : public uitest::UiFixture {
protected:
    // Plain pointers into the tree. The layer keeps the tree alive once SetUp has added it, so
    // both dangle after a test removes root and runs a frame.
    Widget* root = nullptr;
    Widget* arrow = nullptr;
    void SetUp() override {
        // Has to come first: load() writes into the asset folder and addWidget() needs the layer,
        // and the base class sets up both.
        UiFixture::SetUp();
        root = load("HELP_MASK.json", kHelpMask);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null root.
        ASSERT_TRUE(root);
        layer->addWidget(root);
        arrow = seekWidgetByName(root, "arrow");
    }
};

TEST_F(LayoutAnimationTest, PlayedOnceEndsAtItsLastValuesAndCallsBackOnce) {
    auto& m = LayoutAnimationManager::S();
    int done = 0;
    ASSERT_TRUE(m.play("HELP_MASK.json", "MOVE", false, [&] { ++done; }));
    // A track whose widget is not in the tree costs that track alone: play() has still returned
    // true and the arrow's tracks run.
    EXPECT_TRUE(logged("no widget \"nobody\"; track skipped"));
    EXPECT_EQ(arrow->getPosition(), Vec2(0, 0)) << "the first values apply at once";
    frames(15);  // 0.25 s
    EXPECT_NEAR(arrow->getPositionY(), 15.0f, 1e-3);
    EXPECT_FALSE(arrow->isVisible()) << "visible switches at its key";
    EXPECT_TRUE(m.isPlaying("HELP_MASK.json", "MOVE"));
    frames(14);
    EXPECT_TRUE(m.isPlaying("HELP_MASK.json", "MOVE"));
    EXPECT_EQ(done, 0);
    frames(1);  // 30 frames of 1/60: the float sum reaches 0.5
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m.isPlaying("HELP_MASK.json", "MOVE"));
    EXPECT_EQ(arrow->getPosition(), Vec2(0, 30));
    frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(arrow->getPosition(), Vec2(0, 30)) << "nothing moves after the end";
}

TEST_F(LayoutAnimationTest, LoopedStartsOverUntilStopped) {
    auto& m = LayoutAnimationManager::S();
    Widget* container = seekWidgetByName(root, "ARROW_CONTAINER");
    // Six frames at 12 fps last 0.5 s, which is 30 engine frames. After 15 of them the timeline
    // stands at frame 3, so the opacity is 255 * 3 / 6 = 127.5; the tolerance of 1 allows for
    // rounding either way.
    ASSERT_TRUE(m.play("HELP_MASK.json", "FADE", true));
    EXPECT_EQ(container->getOpacity(), 0);
    frames(15);
    EXPECT_NEAR(container->getOpacity(), 128, 1);
    frames(30);  // one round later: half-way again
    EXPECT_NEAR(container->getOpacity(), 128, 1);
    EXPECT_TRUE(m.isPlaying("HELP_MASK.json", "FADE"));
    m.stop("HELP_MASK.json", "FADE");
    EXPECT_FALSE(m.isPlaying("HELP_MASK.json", "FADE"));
    // Stopping holds the widget at its current value; it does not go back to the first key or on
    // to the last.
    uint8_t held = container->getOpacity();
    frames(10);
    EXPECT_EQ(container->getOpacity(), held);

    // Playing again restarts; a zero-length animation applies and ends, also when looped.
    ASSERT_TRUE(m.play("HELP_MASK.json", "FADE", true));
    EXPECT_EQ(container->getOpacity(), 0);
    ASSERT_TRUE(m.play("HELP_MASK.json", "NOW", true));
    EXPECT_EQ(arrow->getScaleX(), 2.0f);
    EXPECT_EQ(arrow->getScaleY(), 3.0f);
    frame();
    EXPECT_FALSE(m.isPlaying("HELP_MASK.json", "NOW"));
    EXPECT_TRUE(m.isPlaying("HELP_MASK.json", "FADE")) << "animations of one layout run side by side";
}

TEST_F(LayoutAnimationTest, AnimationStopsWithItsTreeAndUnknownNamesAreRefused) {
    auto& m = LayoutAnimationManager::S();
    EXPECT_FALSE(m.play("HELP_MASK.json", "SPIN", true));
    EXPECT_TRUE(logged("no animation \"SPIN\""));
    EXPECT_FALSE(m.play("Other.json", "MOVE", true));
    EXPECT_TRUE(logged("layout Other.json: not loaded"));

    ASSERT_TRUE(m.play("HELP_MASK.json", "MOVE", true));
    int64_t live = Ref::liveCount();
    layer->removeWidget(root);  // removed from the display: its actions stop, the tree goes
    frame();
    EXPECT_LT(Ref::liveCount(), live);
    EXPECT_EQ(m.rootOf("HELP_MASK.json"), nullptr) << "a freed tree is forgotten";
    EXPECT_FALSE(m.play("HELP_MASK.json", "MOVE", true));
    // Further frames with the tree gone, so that an action left behind would have its chance to
    // run.
    frames(5);
}

TEST(LayoutTimelineSample, ClampsBeforeAndAfterAndInterpolatesBetweenKeys) {
    TrackDesc t;
    t.property = TrackProperty::Position;
    // Two keys share frame 20: the later one wins at that frame and starts the next stretch. Frame
    // 15 is half-way from (0, 0) to (100, -50), which gives (50, -25); frame 25 is half-way from
    // (7, 7) to (0, 0), which gives 3.5. Frames 0 and 99 lie outside the keys and take the first
    // and the last one.
    t.keys = {{10, 0, 0, true}, {20, 100, -50, true}, {20, 7, 7, false}, {30, 0, 0, true}};
    struct Case {
        float frame, x, y;
    };
    for (Case c : {Case{0, 0, 0}, Case{10, 0, 0}, Case{15, 50, -25}, Case{20, 7, 7}, Case{25, 3.5f, 3.5f},
                   Case{99, 0, 0}}) {
        KeyFrameDesc k = LayoutTimeline::sample(t, c.frame);
        EXPECT_FLOAT_EQ(k.x, c.x) << c.frame;
        EXPECT_FLOAT_EQ(k.y, c.y) << c.frame;
    }
    EXPECT_FALSE(LayoutTimeline::sample(t, 22).visible) << "visible holds the key at or before the frame";
}
