// The game's board in the real window, through the `tiddok` binary on the board fixture
// (fixtures/board_fixture.level, compiled into the build tree): its picture once settled
// against a reference with no placeholder drawn, a mouse press selecting a gem, and a mouse
// swap making a line of four: the gems swap, explode, fall, and the effects reach SDL_mixer
// (SDL's dummy audio driver). Also the --script checks.
#include <gtest/gtest.h>

#include <set>

#include "GameBinary.h"
#include "app/desktop/InputScript.h"
#include "level/MapCodec.h"
#include "support/TempDir.h"

namespace desktoptest {
namespace {

// Cells of the fixture: 40 (row 4) holds a 3 above 49 (row 5), whose row reads 3 3 5 3 from
// column 2 on, on jelly.
constexpr int kAbove = 40, kGap = 49;

std::string fixtureRun(const testsupport::TempDir& dir, const std::string& args) {
    return std::string("--map " TIDDOK_BOARD_FIXTURE " --no-intro --seed 1 --fixed-dt --data-dir ") + dir.file("data") + " " +
           args;
}

TEST(DesktopBoard, TheSettledFixtureBoardMatchesItsReferenceWithoutPlaceholders) {
    testsupport::TempDir dir;
    RunResult r = tiddok(fixtureRun(dir, "--mute --frames 200 --stats --screenshot " + dir.file("board.png")));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "placeholders: 0\n")) << r.output;
    expectMatchesReference(dir.file("board.png"), "board_fixture.png");
}

TEST(DesktopBoard, AMousePressOnAGemSelectsIt) {
    testsupport::TempDir dir;
    const std::string script = dir.write("select.script", "settle\ndump before\nclick 40\ndump pressed\nquit\n");
    RunResult r = tiddok(fixtureRun(dir, "--mute --script " + script));
    ASSERT_EQ(r.status, 0) << r.output;
    auto all = dumps(r.output);
    nlohmann::json before = dumpLabelled(all, "before"), pressed = dumpLabelled(all, "pressed");
    ASSERT_TRUE(before.is_object() && pressed.is_object()) << r.output;
    EXPECT_EQ(before["scene"], "GameScene");
    EXPECT_TRUE(before["settled"].get<bool>());
    EXPECT_EQ(before["selectedPos"], -1);
    EXPECT_EQ(pressed["selectedPos"], kAbove);
    EXPECT_EQ(pressed["frame"].get<int>(), before["frame"].get<int>() + 1);  // delivered in the next frame
    EXPECT_EQ(pressed["gems"], before["gems"]);
}

TEST(DesktopBoard, AMouseSwapMakingALineSwapsExplodesFallsAndPlaysItsEffects) {
    testsupport::TempDir dir;
    const std::string script =
        dir.write("swap.script", "settle\ndump before\nclick 40\nclick 49\nsettle\ndump after\nquit\n");
    RunResult r = tiddok(fixtureRun(dir, "--record-audio --script " + script), "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.status, 0) << r.output;
    auto all = dumps(r.output);
    nlohmann::json before = dumpLabelled(all, "before"), after = dumpLabelled(all, "after");
    ASSERT_TRUE(before.is_object() && after.is_object()) << r.output;
    const auto& g0 = before["gems"];
    const auto& g1 = after["gems"];
    ASSERT_EQ(g0[kAbove], 3);
    // Swapped: the gem of 49 went up to 40; the line of four left a striped gem of colour 3.
    EXPECT_EQ(g1[kAbove], g0[kGap]);
    EXPECT_EQ(g1[kGap].get<int>() % 10, 3);
    EXPECT_NE(g1[kGap].get<int>() / 10, 0) << "no special gem at " << kGap;
    // Exploded and fell: the other three cells of the line hold what was above them.
    for (int cell : {47, 48, 50}) EXPECT_EQ(g1[cell], g0[cell - 9]) << "cell " << cell;
    for (int cell = 47; cell <= 50; ++cell) EXPECT_EQ(after["blocks"][cell], 16) << "jelly left on " << cell;
    EXPECT_GT(after["score"].get<int>(), 0);
    EXPECT_EQ(after["movesMade"], 1);
    EXPECT_TRUE(after["settled"].get<bool>());

    std::set<std::string> played;
    for (const auto& d : all)
        for (const auto& call : d["mixer"])
            if (call.get<std::string>().rfind("Mix_PlayChannel ", 0) == 0) played.insert(call.get<std::string>());
    auto playedFile = [&](const std::string& file) {
        for (const std::string& p : played)
            if (contains(p, "sounds/" + file)) return true;
        return false;
    };
    for (const char* effect : {"bomb_0.wav", "create_1.wav", "bomb_4.wav", "gem_collider.wav"})
        EXPECT_TRUE(playedFile(effect)) << effect << " not played\n" << r.output;
    EXPECT_TRUE(before["mixer"].dump().find("Mix_PlayChannel") == std::string::npos) << before["mixer"];
}

// A script's settle ends where a scenario's does: also on a decided level whose continue offer
// is open (the fixture with one move, which its swap spends without meeting the goal).
TEST(DesktopScript, SettleEndsOnADecidedLevelAsTheRunnersDoes) {
    testsupport::TempDir dir;
    lv::LevelRecord rec;
    std::string why;
    ASSERT_TRUE(lv::loadMapFile(TIDDOK_BOARD_FIXTURE, rec, &why)) << why;
    rec.limits = {0, 1};
    ASSERT_TRUE(lv::saveMapFile(dir.file("one_move.map"), rec, &why)) << why;
    const std::string script = dir.write("decided.script", "settle\nclick 40\nclick 49\nsettle\ndump decided\nquit\n");
    RunResult r = tiddok("--map " + dir.file("one_move.map") + " --no-intro --seed 1 --fixed-dt --mute --data-dir " +
                         dir.file("data") + " --script " + script);
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json decided = dumpLabelled(dumps(r.output), "decided");
    ASSERT_TRUE(decided.is_object()) << r.output;
    EXPECT_TRUE(decided["settled"].get<bool>());
    EXPECT_EQ(decided["gameState"], 3) << "lost, its continue offer open";
    EXPECT_EQ(decided["stepsLeft"], 0);
}

TEST(DesktopScript, BadScriptsAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"settle\njump 3\n", "s.script:2: unknown step 'jump'"},
        {"click 90\n", "s.script:1: click: '90' is not a cell (0 to 89)"},
        {"down 10 -1\n", "not a window point"},
        {"frames 0\n", "frames takes a number"},
        {"swap 3\n", "swap takes two cells (0 to 89) or 'hint'"},
        {"drag 3 hint\n", "drag takes two cells"},
        {"dump\n", "dump needs a label"},
        {"settle now\n", "settle takes nothing"},
        {"# only a comment\n\n", "s.script: the script has no steps"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(desktop::parseScript(c.text, "s.script", error).empty()) << c.text;
        EXPECT_TRUE(contains(error, c.says)) << c.text << " -> " << error;
    }
    std::string error;
    auto steps = desktop::parseScript("settle  # wait\nswap hint\ndrag 1 2\nmove 10 20\ndump after the swap  \nquit\n",
                                      "s.script", error);
    ASSERT_EQ(steps.size(), 6u) << error;
    EXPECT_EQ(steps[1].kind, desktop::ScriptStep::SwapHint);
    EXPECT_EQ(steps[2].cellB, 2);
    EXPECT_EQ(steps[3].cellA, -1);
    EXPECT_EQ(steps[3].y, 20);
    EXPECT_EQ(steps[4].label, "after the swap");
    EXPECT_EQ(steps[4].line, 5);

    // The binary: a bad script stops it before a window opens; a step that cannot be done
    // ends the run with status 1.
    testsupport::TempDir dir;
    RunResult bad = tiddok("--script " + dir.write("bad.script", "jump\n"));
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_TRUE(contains(bad.output, "bad.script:1: unknown step 'jump'")) << bad.output;
    RunResult early = tiddok("--mute --fixed-dt --data-dir " + dir.file("data") + " --script " +
                             dir.write("early.script", "click 40\n"));
    EXPECT_EQ(early.status, 1) << early.output;
    EXPECT_TRUE(contains(early.output, "early.script:1: no board to press on")) << early.output;
}

}  // namespace
}  // namespace desktoptest
