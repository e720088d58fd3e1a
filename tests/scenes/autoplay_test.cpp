// The bot (`tiddok-cli autoplay`): it wins a small fixed level, the same way for the same
// seed; its replay wins again through `tiddok-cli run`; the command's output and bad input.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/GameLogic.h"
#include "engine/Log.h"
#include "level/MapCodec.h"
#include "harness/Autoplay.h"
#include "windows/LevelEndWindows.h"
#include "support/TempDir.h"

namespace {

using json = nlohmann::json;

using testsupport::readFile;
using testsupport::splitLines;

// Spawners over a 9 x 9 field of random gems, five colours: clear 24 gems of colour 2 in 25 moves.
lv::LevelRecord smallLevel() {
    lv::LevelRecord rec;
    rec.colors = 5;
    // Cells are numbered row by row, so i < kCols picks row 0 for the spawners; with nine columns
    // these are cells 0 to 8, and cell 9 is the first ordinary one.
    for (int i = 0; i < lv::kCells; ++i) rec.blocks[i] = lv::makeBlock(i < lv::kCols ? BOTTOM_SPAWNER : BOTTOM_CELL);
    rec.goals[WIN_COLOR_2] = 24;
    // The time limit comes first, then the step limit; 0 leaves that kind of limit out.
    rec.limits = {0, 25};
    rec.star3 = 6000;
    return rec;
}

// No spawners, so nothing is refilled and every game plays the same: colours 1 to 4 laid out
// with no line, and fives placed for three moves. The two 3-lines of fives (1,4) up and (4,4)
// up meet the goal of six in two moves; the 4-line of fives that (3,5) up makes is the best
// single move, but it takes the gems both 3-lines need, and no second move then finishes.
lv::LevelRecord twoMoveLevel() {
    lv::LevelRecord rec;
    rec.colors = 6;
    for (int i = 0; i < lv::kCells; ++i) {
        rec.blocks[i] = lv::makeBlock(BOTTOM_CELL);
        rec.gems[i] = (lv::cellCol(i) + 2 * lv::cellRow(i)) % 4 + 1;
    }
    auto at = [](int col, int row) { return col + row * lv::kCols; };
    for (auto [c, r, g] : {std::array<int, 3>{1, 4, 5}, {2, 4, 5}, {3, 4, 1}, {4, 4, 5}, {3, 5, 5}, {0, 3, 5},
                           {2, 3, 5}, {1, 3, 2}, {5, 3, 5}, {6, 3, 5}, {4, 3, 2}, {6, 8, 6}, {7, 8, 6}, {8, 7, 6}})
        rec.gems[at(c, r)] = g;
    rec.goals[WIN_COLOR_5] = 6;
    rec.limits = {0, 20};
    rec.star3 = 200;
    return rec;
}

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::setLogToStderr(true); }

    static AutoplayResult play(const lv::LevelRecord& rec, long seed,
                               const std::function<void(AutoplayGame&)>& knobs = nullptr) {
        AutoplayGame g;
        g.level = rec;
        g.stage = 30;  // a stage without tutorial steps
        g.seed = seed;
        if (knobs) knobs(g);
        ScenarioRunOptions opt;
        opt.assetDir = TIDDOK_ASSET_DIR;
        AutoplayResult r;
        std::string error;
        EXPECT_EQ(playAutoGame(g, opt, r, error), 0) << error;
        return r;
    }

    static std::string cli(const std::string& args, std::string& err, int& status) {
        return testsupport::runCli(args, err, status);
    }
};

TEST_F(AutoplayTest, WinsASmallLevelTheSameWayForTheSameSeed) {
    const AutoplayResult a = play(smallLevel(), 5);
    EXPECT_TRUE(a.won);
    EXPECT_GE(a.gameState, GAME_WON);
    EXPECT_EQ(a.goalMoves, a.moves);  // a step level ends the moment its goals are met
    // A win on move 18 must report 7 steps left, the value before the bonus time uses them up, and
    // the score must then be at least 7000.
    EXPECT_EQ(a.stepsLeft, 25.0f - static_cast<float>(a.moves));  // when the level was won
    EXPECT_GE(a.score, 1000 * (25 - a.moves)) << "the bonus time turns every step left into points";
    // 6000 is the star3 value of smallLevel(); the two have to change together.
    EXPECT_EQ(a.stars, GameWin::starsFor(a.score, 6000));
    const AutoplayResult b = play(smallLevel(), 5);
    // Comparing the serialised replays covers the whole recorded game at once; score and frame
    // count then show that it also ran the same way.
    EXPECT_EQ(scenarioToJson(b.replay), scenarioToJson(a.replay));
    EXPECT_EQ(b.score, a.score);
    EXPECT_EQ(b.frames, a.frames);
    const AutoplayResult c = play(smallLevel(), 6);
    EXPECT_NE(scenarioToJson(c.replay), scenarioToJson(a.replay)) << "another seed, another game";
}

TEST_F(AutoplayTest, NotesTheMoveAtWhichEachGoalWasFirstMet) {
    // A small score goal is met long before 24 gems of colour 2; the later one ends the level.
    lv::LevelRecord rec = smallLevel();
    rec.goals[WIN_SCORE] = 100;
    AutoplayGame g;
    g.level = rec;
    g.stage = 30;
    g.seed = 5;
    const AutoplayResult won = play(rec, 5);
    ASSERT_TRUE(won.won);
    const json met = json::parse(autoplayResultLine(g, won))["goalsMet"];
    ASSERT_EQ(met.size(), 2u) << met.dump();
    EXPECT_LT(met["WIN_SCORE"].get<int>(), met["WIN_COLOR_2"].get<int>());
    EXPECT_EQ(met["WIN_COLOR_2"].get<int>(), won.goalMoves);
    // Three moves meet the score but not the colour goal: that one is never met.
    rec.limits = {0, 3};
    g.level = rec;
    const AutoplayResult lost = play(rec, 5);
    ASSERT_FALSE(lost.won);
    const json left = json::parse(autoplayResultLine(g, lost))["goalsMet"];
    EXPECT_TRUE(left["WIN_COLOR_2"].is_null()) << left.dump();
    EXPECT_LE(left["WIN_SCORE"].get<int>(), 3) << left.dump();
}

TEST_F(AutoplayTest, ItsReplayWinsAgainThroughTheRunner) {
    lv::LevelRecord timed = smallLevel();
    timed.limits = {40, 0};
    lv::LevelRecord roomy = smallLevel();
    roomy.limits = {0, 60};
    const std::pair<lv::LevelRecord, const char*> games[] = {
        {smallLevel(), ""}, {timed, ""}, {roomy, "expert"}, {roomy, "casual"}, {roomy, "novice"}, {timed, "casual"}};
    for (const auto& game : games) {
        const lv::LevelRecord& rec = game.first;
        const char* persona = game.second;  // a plain name: clang 14 cannot capture a binding
        SCOPED_TRACE(persona);
        const AutoplayResult r = play(rec, 3, [&](AutoplayGame& g) {
            if (const AutoplayPersona* p = findAutoplayPersona(persona)) applyPersona(*p, g);
        });
        ASSERT_TRUE(r.won);
        testsupport::TempDir dir;
        const std::string file = dir.write("replay.json", scenarioToJson(r.replay));
        std::string err;
        int status = -1;
        const std::vector<std::string> out = splitLines(cli("run " + file, err, status));
        ASSERT_EQ(status, 0) << err;
        ASSERT_FALSE(out.empty());
        const json end = json::parse(out.back());
        EXPECT_EQ(end["score"], r.score);
        EXPECT_EQ(end["movesMade"], r.moves);
        EXPECT_EQ(end["frame"], r.frames);
        EXPECT_GE(end["gameState"].get<int>(), GAME_WON);
        EXPECT_EQ(end["progress"][WIN_COLOR_2], 24);
    }
}

TEST_F(AutoplayTest, ThinkTimeSpendsTheClockBeforeEveryMove) {
    lv::LevelRecord timed = smallLevel();
    timed.limits = {30, 0};
    timed.goals[WIN_COLOR_2] = 500;  // plays to the end of the clock
    const AutoplayResult quick = play(timed, 2);
    const AutoplayResult slow = play(timed, 2, [](AutoplayGame& g) { g.think = 5; });
    EXPECT_FALSE(slow.won);
    EXPECT_GT(slow.moves, 0);
    EXPECT_LE(slow.moves, 6) << "30 s at 5 s a move, before the moves' own time";
    EXPECT_GT(quick.moves, 2 * slow.moves);
    // Each swap comes after 5 s of frames, which the replay keeps.
    int swaps = 0;
    const std::vector<ScenarioAction>& acts = slow.replay.actions;
    for (size_t k = 0; k < acts.size(); ++k) {
        if (acts[k].kind != ScenarioAction::Swap) continue;
        ++swaps;
        ASSERT_GE(k, 1u);
        EXPECT_EQ(acts[k - 1].kind, ScenarioAction::Frames);
        EXPECT_EQ(acts[k - 1].frames, 300);
    }
    EXPECT_EQ(swaps, slow.moves);
}

TEST_F(AutoplayTest, LookaheadFindsATwoMoveWinThatTheOneMoveChoiceMisses) {
    auto twoMoves = [](int lookahead) {
        return [lookahead](AutoplayGame& g) {
            g.lookahead = lookahead;
            g.maxMoves = 2;
        };
    };
    const AutoplayResult greedy = play(twoMoveLevel(), 1, twoMoves(1));
    EXPECT_EQ(greedy.moves, 2);
    EXPECT_FALSE(greedy.won);
    for (long seed : {1, 2}) {
        const AutoplayResult ahead = play(twoMoveLevel(), seed, twoMoves(2));
        EXPECT_TRUE(ahead.won) << seed;
        EXPECT_EQ(ahead.goalMoves, 2) << seed;
    }
}

TEST_F(AutoplayTest, PrintsAGameLinePerSeedAndAStageSummaryAndWritesWonReplays) {
    testsupport::TempDir dir;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(lv::encodeMap(smallLevel(), bytes));
    // The string is built from the iterator pair so that zero bytes inside the map are kept; a C
    // string would end at the first one.
    const std::string map = dir.write("small", std::string(bytes.begin(), bytes.end()));
    std::string err;
    int status = -1;
    const std::string args = "autoplay --map " + map + " --games 3 --seed 4 --jobs 2 --replays " + dir.file("replays");
    const std::vector<std::string> out = splitLines(cli(args, err, status));
    ASSERT_EQ(status, 0) << err;
    ASSERT_EQ(out.size(), 4u);
    int wins = 0;
    for (int k = 0; k < 3; ++k) {
        const json g = json::parse(out[static_cast<size_t>(k)]);
        EXPECT_EQ(g["seed"], 4 + k);
        for (const char* f : {"stage", "won", "score", "stars", "moves", "stepsLeft", "goalMoves"})
            EXPECT_TRUE(g.contains(f)) << f;
        // A game started from --map has no stage number of its own, and its replay is filed under
        // stage 0.
        const std::string replay = dir.file("replays/stage0-seed" + std::to_string(4 + k) + ".json");
        // The check works both ways: a won game must have its file and a lost one must not.
        EXPECT_EQ(std::ifstream(replay).good(), g["won"].get<bool>()) << replay;
        wins += g["won"].get<bool>();
    }
    const json s = json::parse(out[3]);
    EXPECT_EQ(s["games"], 3);
    EXPECT_EQ(s["wins"], wins);
    EXPECT_TRUE(s["score"].contains("median"));
    // The same games with one worker print the same lines.
    std::string all, err1;
    // splitLines took the line ends away, so they are put back to compare the complete output as
    // text. This also fails if the order of the lines depends on the number of workers.
    for (const std::string& l : out) all += l + "\n";
    EXPECT_EQ(cli("autoplay --map " + map + " --games 3 --seed 4 --jobs 1", err1, status), all);
    // The yardstick plays the same games by the board's hints: other moves, the same fields.
    const std::vector<std::string> hint = splitLines(cli("autoplay --map " + map + " --games 1 --seed 4 --hint-only", err1, status));
    ASSERT_EQ(hint.size(), 2u) << err1;
    // Seed 4 is also the first game above, so the two lines differ by the way the moves were
    // chosen and not by the board.
    EXPECT_NE(hint[0], out[0]);
    EXPECT_EQ(json::parse(hint[0])["seed"], 4);
}

// One long-lived worker plays game after game; each must end as it does in a fresh process:
// the same line and the same replay, whatever games came before (a loss, a time level, a win,
// the first stage's tutorial) and whatever the worker kept of them (pictures, sprite sheets,
// layouts, fonts).
TEST_F(AutoplayTest, AWarmWorkerPlaysEachGameAsAFreshProcessDoes) {
    testsupport::TempDir dir;
    const struct {
        int stage;
        long seed;
    } games[] = {{199, 1}, {199, 2}, {3, 1}, {3, 2}, {150, 1}, {150, 2}, {44, 1}, {44, 2}, {0, 1}, {0, 2}};
    std::string cold, err;
    int status = -1;
    for (const auto& g : games) {
        const std::vector<std::string> out =
            splitLines(cli("autoplay --stage " + std::to_string(g.stage) + " --games 1 --seed " + std::to_string(g.seed) +
                               " --replays " + dir.file("cold"),
                           err, status));
        ASSERT_EQ(status, 0) << err;
        ASSERT_EQ(out.size(), 2u);
        cold += out[0] + "\n";
    }
    std::string warm;
    for (const std::string& l : splitLines(cli("autoplay --stage 199,3,150,44,0 --games 2 --seed 1 --jobs 1 --replays " +
                                                   dir.file("warm"),
                                               err, status)))
        if (l.find("\"games\"") == std::string::npos) warm += l + "\n";
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(warm, cold);
    int replays = 0;
    for (const auto& g : games) {
        const std::string name = "/stage" + std::to_string(g.stage) + "-seed" + std::to_string(g.seed) + ".json";
        EXPECT_EQ(readFile(dir.file("warm") + name), readFile(dir.file("cold") + name)) << name;
        replays += !readFile(dir.file("cold") + name).empty();
    }
    EXPECT_GE(replays, 4);  // the won games
}

TEST_F(AutoplayTest, BadInputGetsOneLineAndExitStatusTwo) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"autoplay", "either --stage or --map"},
        {"autoplay --stage 3 --map x", "either --stage or --map"},
        {"autoplay --stage 200", "--stage does not take '200'"},
        {"autoplay --stage 9-4", "--stage does not take '9-4'"},
        {"autoplay --stage x", "--stage does not take 'x'"},
        {"autoplay --stage", "--stage needs a value"},
        {"autoplay --stage 1 --games 0", "--games does not take '0'"},
        {"autoplay --stage 1 --jobs -3", "--jobs does not take '-3'"},
        {"autoplay --stage 1 --seed 1.5", "--seed does not take '1.5'"},
        {"autoplay --stage 1 --steps 5 --time 9", "exclude each other"},
        {"autoplay --stage 1 --fast", "unknown argument '--fast'"},
        {"autoplay --map /nowhere/m3", "--map /nowhere/m3"},
        {"autoplay --stage 1 --data-dir /tmp", "--data-dir is not taken"},
        {"autoplay --stage 1 --persona pro", "--persona does not take 'pro'"},
        {"autoplay --stage 1 --think -1", "--think does not take '-1'"},
        {"autoplay --stage 1 --think 2s", "--think does not take '2s'"},
        {"autoplay --stage 1 --mistakes 1.5", "--mistakes does not take '1.5'"},
        {"autoplay --stage 1 --mistakes nan", "--mistakes does not take 'nan'"},
        {"autoplay --stage 1 --lookahead 0", "--lookahead does not take '0'"},
        {"autoplay --stage 1 --lookahead", "--lookahead needs a value"},
    };
    for (const auto& c : cases) {
        std::string err;
        int status = -1;
        const std::string out = cli(c.args, err, status);
        EXPECT_EQ(status, 2) << c.args;
        EXPECT_EQ(out, "") << c.args;
        EXPECT_EQ(splitLines(err).size(), 1u) << c.args << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << ": " << err;
    }
}

}  // namespace
