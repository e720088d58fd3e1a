// The window of any shape, through the `tiddok` binary on the board fixture: the game keeps
// its portrait aspect inside bars, a mouse press at a window point reaches the cell drawn
// there at three window shapes and after a resize, F11 and Alt+Enter toggle fullscreen, and
// keyboard play moves a cursor and swaps through the board's touch rules.
#include <gtest/gtest.h>

#include "GameBinary.h"
#include "engine/gles/Letterbox.h"
#include "support/Png.h"
#include "support/TempDir.h"

namespace desktoptest {
namespace {

std::string fixtureRun(const testsupport::TempDir& dir, const std::string& args) {
    return std::string("--map " TIDDOK_BOARD_FIXTURE " --no-intro --seed 1 --fixed-dt --mute --data-dir ") + dir.file("data") +
           " " + args;
}

std::vector<nlohmann::json> runScript(const std::string& args, const std::string& script) {
    testsupport::TempDir dir;
    RunResult r = tiddok(fixtureRun(dir, args + " --script " + dir.write("s.script", script)));
    EXPECT_EQ(r.status, 0) << r.output;
    return dumps(r.output);
}

nlohmann::json view(int x, int y, int w, int h) { return nlohmann::json::array({x, y, w, h}); }

// Cell 40 of the fixture (column 4, row 4 of nine playing rows) lies at the middle of the
// design's width and 21 units above the middle of its height (640 units wide, portrait).
std::string cell40Point(const nlohmann::json& v) {
    const double x = v[0], y = v[1], w = v[2], h = v[3];
    const double designH = 640 * h / w;
    const double fromTop = (designH / 2 - 21) / designH;
    return std::to_string(int(x + w / 2)) + " " + std::to_string(int(y + h * fromTop));
}

struct ShapeCase {
    const char* window;
    nlohmann::json view;  // the game's area: x, y, w, h
};

TEST(DesktopWindow, TheGamesAreaIsTheLargestRectangleOfItsAspectCentred) {
    EXPECT_DOUBLE_EQ(eng::gameAspectFor(540, 960), 960.0 / 540);
    EXPECT_DOUBLE_EQ(eng::gameAspectFor(960, 540), eng::kWidestAspect);
    EXPECT_DOUBLE_EQ(eng::gameAspectFor(100, 1000), eng::kTallestAspect);
    EXPECT_EQ(eng::fitView(960, 540, 16.0 / 9), (eng::ViewRect{328, 0, 304, 540}));
    EXPECT_EQ(eng::fitView(540, 1200, 16.0 / 9), (eng::ViewRect{0, 120, 540, 960}));
    EXPECT_EQ(eng::fitView(540, 960, 16.0 / 9), (eng::ViewRect{0, 0, 540, 960}));
    EXPECT_EQ(eng::fitView(0, 960, 16.0 / 9), eng::ViewRect{});
}

TEST(DesktopWindow, APressAtAWindowPointReachesTheCellDrawnThereAtEveryShape) {
    const ShapeCase cases[] = {
        {"540x960", view(0, 0, 540, 960)},     // the design's own shape
        {"960x540", view(328, 0, 304, 540)},   // wide: pillarbox at 9:16
        {"720x960", view(90, 0, 540, 960)},    // squarer: pillarbox at 9:16
        {"400x1000", view(0, 60, 400, 880)},   // taller than a phone: letterbox at 1:2.2
    };
    for (const ShapeCase& c : cases) {
        auto d = runScript(std::string("--window ") + c.window,
                           "settle\ndump box\nclick " + cell40Point(c.view) + "\ndump pressed\nquit\n");
        nlohmann::json box = dumpLabelled(d, "box"), pressed = dumpLabelled(d, "pressed");
        ASSERT_TRUE(box.is_object() && pressed.is_object()) << c.window;
        EXPECT_EQ(box["view"], c.view) << c.window;
        EXPECT_EQ(pressed["selectedPos"], 40) << c.window;
    }
}

TEST(DesktopWindow, AResizedWindowKeepsTheGamesAspectAndItsTouches) {
    // Opened portrait (9:16), made wide: the game's area is pillarboxed, the press still hits 40.
    auto d = runScript("--window 540x960",
                       "settle\nwindow 960 540\ndump wide\nclick 480 260\ndump pressed\nquit\n");
    nlohmann::json wide = dumpLabelled(d, "wide"), pressed = dumpLabelled(d, "pressed");
    ASSERT_TRUE(wide.is_object() && pressed.is_object());
    EXPECT_EQ(wide["view"], view(328, 0, 304, 540));
    EXPECT_EQ(pressed["selectedPos"], 40);
}

TEST(DesktopWindow, F11AndAltEnterToggleFullscreen) {
    // The tests' X server is 1280 x 1024: fullscreen, the game's area is 576 x 1024 in the middle.
    auto d = runScript("--window 540x960",
                       "settle\nkey f11\nframes 5\ndump full\nkey f11\nframes 5\ndump windowed\n"
                       "key alt+enter\nframes 5\ndump full again\nquit\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(dumpLabelled(d, "full")["view"], view(352, 0, 576, 1024));
    EXPECT_EQ(dumpLabelled(d, "windowed")["view"], view(0, 0, 540, 960));
    EXPECT_EQ(dumpLabelled(d, "full again")["view"], view(352, 0, 576, 1024));
}

// The tests' X server runs no window manager: fullscreen must still cover the whole screen,
// the game in the middle and the bars beside it (no part of the screen left undrawn, black).
TEST(DesktopWindow, FullscreenFillsTheScreenWithoutAWindowManager) {
    testsupport::TempDir dir;
    RunResult r = tiddok(fixtureRun(dir, "--window 540x960 --frames 400 --screenshot " + dir.file("full.png") +
                                             " --script " + dir.write("s.script", "frames 30\nkey f11\nframes 10\n")));
    ASSERT_EQ(r.status, 0) << r.output;
    eng::Image shot;
    ASSERT_TRUE(testsupport::readPng(dir.file("full.png"), shot));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 1024);
    int black = 0;
    for (int y = 0; y < shot.height; y += 8)
        for (int x = 0; x < shot.width; x += 8) {
            const uint8_t* p = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
            black += p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
    EXPECT_EQ(black, 0) << "parts of the screen are not drawn";
}

TEST(DesktopWindow, KeyboardPlayMovesACursorAndSwapsThroughTheTouchRules) {
    auto d = runScript("",
                       "settle\nkey up\ndump shown\nkey space\ndump selected\nkey down\nkey space\nsettle\n"
                       "dump swapped\nkey left\nkey left\nkey up\ndump moved\nquit\n");
    nlohmann::json shown = dumpLabelled(d, "shown"), selected = dumpLabelled(d, "selected"),
                   swapped = dumpLabelled(d, "swapped"), moved = dumpLabelled(d, "moved");
    ASSERT_TRUE(shown.is_object() && selected.is_object() && swapped.is_object() && moved.is_object());
    EXPECT_EQ(shown["cursor"], 40) << "the first key shows the cursor where it starts";
    EXPECT_EQ(selected["selectedPos"], 40);
    // Down onto 49 and Space: the swap 40 <-> 49 makes the fixture's line of four.
    EXPECT_EQ(swapped["movesMade"], 1);
    EXPECT_EQ(swapped["cursor"], 49);
    EXPECT_EQ(moved["cursor"], 38);
    EXPECT_EQ(moved["selectedPos"], -1) << "moving the cursor selects nothing";
}

}  // namespace
}  // namespace desktoptest
