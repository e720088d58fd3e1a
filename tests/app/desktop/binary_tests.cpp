// The `tiddok` binary as a player or a reviewer runs it: bad options, the game's first frames,
// the test scene against its reference picture (with and without a lost context), levels
// opened by --stage and --map, the frame figures, a window too large for the screen, no sound
// device. The board's own picture and input are in board_tests.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DesktopFixture.h"
#include "engine/FileUtils.h"
#include "GameBinary.h"
#include "support/TempDir.h"

namespace desktoptest {
namespace {
namespace fs = std::filesystem;

// Compares the three colour bytes of each pixel with those of the first; the end pointer at i + 3
// leaves alpha out. More than one percent must differ, so a few stray pixels do not count: a 540 x
// 960 picture has 518,400 pixels and needs at least 5,185 different ones. An empty image gives
// false.
bool showsMoreThanOneColour(const eng::Image& shot) {
    size_t differentFromFirst = 0;
    for (size_t i = 0; i < shot.rgba.size(); i += 4)
        if (!std::equal(&shot.rgba[i], &shot.rgba[i + 3], &shot.rgba[0])) ++differentFromFirst;
    return differentFromFirst > shot.rgba.size() / 4 / 100;
}

TEST(TiddokBinary, BadOptionsGetAClearMessageAndStatusTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Status 2 and the hint about --help are common to the whole table, so a row holds only its
    // own words. A value of the right form can still be refused: 20x20 gets the same message as
    // 540by960, and stage 200 is one past the last.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"level7", "unexpected argument 'level7'"},
        {"--window", "--window needs a value"},
        {"--window 20x20", "--window takes WxH"},
        {"--window 540by960", "--window takes WxH"},
        {"--frames 0", "--frames takes"},
        {"--frames ten", "--frames takes"},
        {"--screenshot /tmp/x.png", "--screenshot needs --frames"},
        {"--frames 2 --screenshot /no/such/folder/x.png", "--screenshot: cannot write"},
        {"--stage 200", "--stage takes a stage index from 0 to 199"},
        {"--stage -1", "--stage takes"},
        {"--map /no/such/map", "--map: no map file"},
        {"--assets /no/such/folder", "--assets: no folder"},
        {"--seed 12x", "--seed takes a whole number"},
        {"--debug-context-loss-at-frame 0", "--debug-context-loss-at-frame takes"},
        {"--script /no/such/script", "--script: no script file"},
        {"--record-audio --mute", "--record-audio records the sound device's calls"},
    };
    for (const Case& c : cases) {
        RunResult r = tiddok(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_TRUE(contains(r.output, c.says)) << c.args << "\n" << r.output;
        EXPECT_TRUE(contains(r.output, "see tiddok --help")) << r.output;
    }
    // The counterpart of the table: asking for help is no error, so the status is 0.
    RunResult help = tiddok("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.output, "--stage N")) << help.output;
}

TEST(TiddokBinary, TheGameStartsAndDraws) {
    testsupport::TempDir dir;
    RunResult r = tiddok("--fixed-dt --frames 20 --screenshot " + dir.file("start.png") + " --data-dir " + dir.file("data"));
    ASSERT_EQ(r.status, 0) << r.output;
    eng::Image shot;
    ASSERT_TRUE(testsupport::readPng(dir.file("start.png"), shot));
    EXPECT_EQ(shot.width, 540);  // the default window
    EXPECT_EQ(shot.height, 960);
    EXPECT_TRUE(showsMoreThanOneColour(shot)) << "the window shows one colour";
}

TEST(TiddokBinary, TheTestSceneMatchesItsReferencePicture) {
    testsupport::TempDir dir;
    // Ends with "--screenshot " so that each run adds its own file name. Both runs share the other
    // options, which lets one reference picture serve for both.
    const std::string common = "--test-scene --window 360x640 --fixed-dt --frames 30 --mute --stats --data-dir " +
                               dir.file("data") + " --screenshot ";
    RunResult r = tiddok(common + dir.file("scene.png"));
    ASSERT_EQ(r.status, 0) << r.output;
    expectMatchesReference(dir.file("scene.png"), "test_scene.png");
    EXPECT_TRUE(contains(r.output, "stats: 30 frames, frame time median ")) << r.output;
    // An exact figure: a change that adds or saves a draw call shows here even when the picture
    // stays the same.
    EXPECT_TRUE(contains(r.output, "draw calls per frame median 19 (max 19)")) << r.output;

    // The same frame after the context was lost at frame 10 and rebuilt.
    RunResult lost = tiddok("--debug-context-loss-at-frame 10 " + common + dir.file("rebuilt.png"));
    // The context goes at frame 10 of 30, so the picture comes from a frame drawn well after the
    // rebuild.
    ASSERT_EQ(lost.status, 0) << lost.output;
    EXPECT_TRUE(contains(lost.output, "drawing context lost after frame 10")) << lost.output;
    EXPECT_TRUE(contains(lost.output, "drawing state rebuilt")) << lost.output;
    EXPECT_TRUE(contains(lost.output, "test scene: event_come_to_foreground received")) << lost.output;
    expectMatchesReference(dir.file("rebuilt.png"), "test_scene.png");
}

// The terminal stays quiet: the game's log goes to a file of the data folder, made anew each
// run; --verbose puts it on stderr instead. A failed run says where its log is.
TEST(TiddokBinary, TheGameLogsToItsDataFolderAndToStderrOnlyWhenVerbose) {
    testsupport::TempDir dir;
    const std::string data = dir.file("data"), log = data + "/tiddok.log";
    RunResult quiet = runGame(TIDDOK_GAME, "--mute --fixed-dt --frames 30 --data-dir " + data);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_FALSE(contains(quiet.output, "Virtual width")) << quiet.output;
    std::ifstream in(log);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(contains(kept, "Virtual width")) << kept;
    RunResult loud = runGame(TIDDOK_GAME, "--verbose --mute --fixed-dt --frames 30 --data-dir " + data);
    ASSERT_EQ(loud.status, 0);
    EXPECT_TRUE(contains(loud.output, "Virtual width")) << loud.output;
    EXPECT_FALSE(std::filesystem::exists(log)) << "the quiet run's log is not kept beside a verbose one";
    std::ofstream(dir.file("press.script")) << "click 40\n";  // no board to press on at the logo
    RunResult failed = runGame(TIDDOK_GAME, "--mute --fixed-dt --frames 30 --script " + dir.file("press.script") + " --data-dir " + data);
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(contains(failed.output, "its log is in " + log)) << failed.output;
}

// The same loss without --test-scene, so the game's own start-up has to rebuild. Only the status
// and the message are checked, not a picture.
TEST(TiddokBinary, TheGameRebuildsItsDrawingStateThroughTheRendererStart) {
    testsupport::TempDir dir;
    RunResult r = tiddok("--fixed-dt --frames 12 --debug-context-loss-at-frame 6 --data-dir " + dir.file("data"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "drawing state rebuilt")) << r.output;
}

TEST(TiddokBinary, StageAndMapOpenALevelInTheGameScene) {
    testsupport::TempDir dir;
    fs::copy_file(std::string(TIDDOK_ASSET_DIR) + "/maps/m1", dir.file("m1"));
    dir.write("short", std::string(100, '\0'));
    // A map of numbers the game cannot hold (three-star score and step limit near 2^31).
    std::string extreme = testsupport::readFile(dir.file("m1"));
    for (int at : {9, 65}) extreme.replace(static_cast<size_t>(at), 4, "\x7f\xff\xff\xff");
    dir.write("extreme", extreme);
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--stage 1", 0, "opening stage 1"},
        {"--map " + dir.file("m1"), 0, "opening map"},
        {"--map " + dir.file("short"), 2, "--map"},
        {"--map " + dir.file("extreme"), 0, "star3 2147483647 is above 99999999, the most the game holds; it is played as 99999999"},
        {"--stage 0 --map " + dir.file("m1"), 2, "--stage and --map both choose the level"},
        {"--test-scene --stage 1", 2, "--test-scene shows no level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = tiddok(c.args + " --fixed-dt --frames 90 --mute --data-dir " + dir.file("data") +
                             " --screenshot " + dir.file("level.png"));
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_TRUE(contains(r.output, c.says)) << r.output;
        if (c.status != 0) continue;
        eng::Image shot;
        ASSERT_TRUE(testsupport::readPng(dir.file("level.png"), shot));
        EXPECT_TRUE(showsMoreThanOneColour(shot));
        fs::remove(dir.file("level.png"));
    }
}

TEST(TiddokBinary, AWindowTooLargeForTheScreenIsMadeSmaller) {
    testsupport::TempDir dir;
    RunResult r = tiddok("--test-scene --window 2000x4000 --fixed-dt --frames 2 --mute --screenshot " + dir.file("big.png"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "does not fit the screen")) << r.output;
    eng::Image shot;
    ASSERT_TRUE(testsupport::readPng(dir.file("big.png"), shot));
    EXPECT_EQ(shot.width, 512);  // 1280 x 1024 screen
    EXPECT_EQ(shot.height, 1024);
}

TEST(TiddokBinary, WithoutASoundDeviceTheGameRunsSilent) {
    testsupport::TempDir dir;
    // The second argument sets environment variables for this run. SDL knows no driver of that
    // name, so its audio cannot start, and the game must still end with status 0.
    RunResult r = tiddok("--fixed-dt --frames 5 --data-dir " + dir.file("data"), "SDL_AUDIODRIVER=no-such-driver");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "the game runs silent")) << r.output;
    // The ALSA driver without a sound card: one line of ours, none of the sound library's.
    r = tiddok("--fixed-dt --frames 5 --data-dir " + dir.file("data"), "SDL_AUDIODRIVER=alsa AUDIODEV=no-such-card");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "the game runs silent")) << r.output;
    // The sound library begins its own error lines with this prefix.
    EXPECT_FALSE(contains(r.output, "ALSA lib")) << r.output;
}

TEST(TiddokBinary, SigtermEndsTheGameThroughTheQuitRequestWithItsProgressWritten) {
    testsupport::TempDir dir;
    // The game runs on (600,000 frames) until SIGTERM reaches it, sent once the game has saved
    // for the first time (at most 60 s of polling, then the signal all the same).
    const std::string save = dir.file("data/settings.json");
    RunResult r = tiddok("--mute --stage 0 --frames 600000 --data-dir " + dir.file("data") +
                         " 2>&1 & p=$!; i=0; while [ ! -s '" + save + "' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done; "
                         "kill -TERM $p; wait $p; echo \"status $?\"");
    EXPECT_TRUE(contains(r.output, "quit requested")) << r.output;
    EXPECT_TRUE(contains(r.output, "status 0")) << r.output;
    std::string text;
    ASSERT_TRUE(eng::FileUtils::readFile(save, text)) << r.output;
    EXPECT_TRUE(contains(text, "\"has_first_saved\"")) << text;
}

// Two games on one data folder once each wrote their own player over the other's (a bundle
// bought in one was written back by the other) and both exited 0: the second now says so and
// quits, and the first plays on and saves as before.
TEST(TiddokBinary, ASecondGameOnTheSameDataFolderSaysSoAndQuits) {
    testsupport::TempDir dir;
    const std::string data = dir.file("data");
    RunResult r = tiddok("--mute --stage 0 --frames 600000 --data-dir " + data + " >" + dir.file("first.log") +
                         " 2>&1 & p=$!; for i in $(seq 100); do grep -q process " + data +
                         "/game.lock 2>/dev/null && break; sleep 0.1; done; " + TIDDOK_GAME +
                         " --mute --frames 5 --data-dir " + data + " 2>&1; echo \"second $?\"; sleep 1; " +
                         "kill -TERM $p; wait $p; echo \"first $?\"");
    EXPECT_TRUE(contains(r.output, "second 1")) << r.output;
    EXPECT_TRUE(contains(r.output, "the data folder " + data + " is in use by tiddok (process")) << r.output;
    EXPECT_TRUE(contains(r.output, "first 0")) << r.output;
    std::string text;
    EXPECT_TRUE(eng::FileUtils::readFile(data + "/settings.json", text))
        << "the first game saved\n" << testsupport::readFile(dir.file("first.log"));
}

// A stand-in for the game: its first run writes to the data folder, then ends as the given
// text says; later runs print the data folder's file and their ASAN_OPTIONS. Each run adds a
// line to "runs".
TEST(GameRuns, OnlyACrashOfTheLeakCheckerIsRunAgainFromTheDataItStartedFrom) {
    struct Case {
        const char* firstEnd;  // what the first run prints, and its exit status
        int status;            // the status seen
        int runs;
        const char* output;
    };
    const Case cases[] = {
        {"echo 'Tracer caught signal 11: addr=0x1158'; echo '==1==LeakSanitizer has encountered a fatal error.'; "
         "exit 1",
         0, 2, "saved=before"},
        {"echo '==1==ERROR: LeakSanitizer: detected memory leaks'; exit 1", 1, 1, "detected memory leaks"},
        {"echo 'tiddok: no asset folder'; exit 1", 1, 1, "no asset folder"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string data = dir.file("data");
        dir.write("data/save", "saved=before\n");
        const std::string game = dir.write(
            "game.sh", std::string("#!/bin/sh\necho run >> ") + dir.file("runs") + "\n" +
                           "if [ \"$(wc -l < " + dir.file("runs") + ")\" -eq 1 ]; then echo changed >> \"$2/save\"; " +
                           c.firstEnd + "; fi\ncat \"$2/save\"\necho \"options $ASAN_OPTIONS\"\n");
        fs::permissions(game, fs::perms::owner_all);
        const int rerunsBefore = leakCheckerReruns;
        RunResult r = runGame(game, "--data-dir " + data);
        EXPECT_EQ(r.status, c.status) << c.firstEnd << "\n" << r.output;
        EXPECT_EQ(leakCheckerReruns - rerunsBefore, c.runs - 1) << "each repeat is counted";
        EXPECT_EQ(testsupport::splitLines(testsupport::readFile(dir.file("runs"))).size(), size_t(c.runs)) << c.firstEnd;
        EXPECT_TRUE(contains(r.output, c.output)) << c.firstEnd << "\n" << r.output;
        if (c.runs == 2) {
            EXPECT_FALSE(contains(r.output, "changed")) << "the repeat began from the first run's data";
            EXPECT_TRUE(contains(r.output, "detect_leaks=0\n")) << r.output;
        }
    }
}

}  // namespace
}  // namespace desktoptest
