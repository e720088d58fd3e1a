// The game's flow in the real window with the mouse alone, through the `tiddok` binary: the
// title menu's bundle offer closed and its Play button, the stage map turned by mouse drags, a
// tree that opens the level start window, whose Play button starts the stage, and the pause
// window's home button that leads back to the map.
// Window points are those of the default 540 x 960 window (0.84375 pixels a design unit).
#include <gtest/gtest.h>

#include "GameBinary.h"
#include "support/TempDir.h"

namespace desktoptest {
namespace {

// Design (x, y) of the 640-wide virtual screen to a point of the 540 x 960 window.
constexpr double kScale = 540.0 / 640.0;
constexpr double kHeight = 960.0 / kScale;  // the virtual height
std::string at(double x, double y) {
    return std::to_string(int(x * kScale + 0.5)) + " " + std::to_string(int((kHeight - y) * kScale + 0.5));
}
// A point of the map's page (600 x 700, its lower left 870 below the top, centred).
std::string onPage(double x, double y) { return at(20 + x, kHeight - 870 + y); }

TEST(DesktopFlow, TheMouseGoesFromTheTitleMenuToTheMapIntoAStageAndBackToTheMap) {
    testsupport::TempDir dir;
    const std::string script = dir.write("flow.script",
                                         "frames 200\ndump menu\n"
                                         // the bundle offer of the first visit: its close button
                                         "click " + at(320 + 230, kHeight / 2 + 250) + "\nframes 40\n"
                                         "click " + at(320, kHeight / 2) + "\nframes 60\ndump map\n"
                                         // a drag to the left between the trees: the next page
                                         "down " + onPage(330, 345) + "\nmove " + onPage(280, 345) +
                                         "\nmove " + onPage(200, 345) + "\nup " + onPage(130, 345) +
                                         "\nframes 40\ndump next\n"
                                         // a drag to the right that begins on a tree: back again
                                         "down " + onPage(230, 260) + "\nmove " + onPage(300, 260) +
                                         "\nup " + onPage(430, 260) + "\nframes 40\ndump back\n"
                                         // stage 1's tree, then the level start window's Play
                                         "click " + onPage(90, 600) + "\nframes 90\ndump start\n"
                                         "click " + at(320, kHeight / 2 - 262) + "\nsettle\ndump level\n"
                                         // the HUD's pause button, then the pause window's home button
                                         "click " + at(600, kHeight - 65) + "\nframes 90\ndump paused\n"
                                         "click " + at(320 + 130, kHeight / 2 - 120) + "\nframes 120\ndump home\nquit\n");
    // Stage 1's tutorial already seen, so nothing stands between the start and the board.
    for (int step = 0; step < 5; ++step)
        ASSERT_EQ(testsupport::runCommand(std::string(TIDDOK_CLI) + " save set help_info_0_" + std::to_string(step) +
                                          " true --data-dir " + dir.file("data") + " >/dev/null"),
                  0);
    RunResult r = tiddok("--seed 1 --fixed-dt --mute --data-dir " + dir.file("data") + " --script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    auto all = dumps(r.output);
    const struct {
        const char* label;
        const char* scene;
        int page;  // -1: not on the map
    } steps[] = {{"menu", "MenuScene", -1}, {"map", "MainScene", 0}, {"next", "MainScene", 1},
                 {"back", "MainScene", 0},  {"start", "MainScene", 0}, {"level", "GameScene", -1},
                 {"paused", "GameScene", -1}, {"home", "MainScene", 0}};
    for (const auto& s : steps) {
        nlohmann::json d = dumpLabelled(all, s.label);
        ASSERT_TRUE(d.is_object()) << s.label << "\n" << r.output;
        EXPECT_EQ(d["scene"], s.scene) << s.label;
        if (s.page >= 0) {
            EXPECT_EQ(d["page"], s.page) << s.label;
        }
    }
    EXPECT_TRUE(dumpLabelled(all, "level").contains("gems")) << "no board in the level";
}

// Escape closes the dialog on top first, as its close button would: the bundle offer, then
// Settings; only over no dialog does it ask the title menu's quit question.
TEST(DesktopFlow, EscapeClosesTheTopDialogBeforeTheScenesBackKey) {
    testsupport::TempDir dir;
    const std::string script = dir.write("escape.script",
                                         "frames 240\nkey escape\nframes 40\ndump offer closed\n"
                                         // the settings button in the lower left corner
                                         "click " + at(60, 60) + "\nframes 60\ndump settings\n"
                                         "key escape\nframes 40\ndump settings closed\n"
                                         "key escape\nframes 40\ndump quit asked\nquit\n");
    RunResult r = tiddok("--seed 1 --fixed-dt --mute --data-dir " + dir.file("data") + " --script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    auto all = dumps(r.output);
    const struct {
        const char* label;
        const char* windows;
    } steps[] = {{"offer closed", "[]"}, {"settings", R"(["Setting"])"}, {"settings closed", "[]"}, {"quit asked", R"(["GameQuit"])"}};
    for (const auto& s : steps) {
        nlohmann::json d = dumpLabelled(all, s.label);
        ASSERT_TRUE(d.is_object()) << s.label << "\n" << r.output;
        EXPECT_EQ(d["windows"], nlohmann::json::parse(s.windows)) << s.label;
    }
}

}  // namespace
}  // namespace desktoptest
