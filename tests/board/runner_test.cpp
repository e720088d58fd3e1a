// The scenario runner: the committed example against its expected dumps, determinism of a
// seeded run with spawners, bad input, and levels won and lost through it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "harness/ScenarioRunner.h"
#include "support/TempDir.h"

namespace {

using json = nlohmann::json;

// This directory is also handed to parseScenario in run(), next to the scenario text.
const std::string kScenarios = std::string(TIDDOK_TEST_DIR) + "/board/scenarios";

using testsupport::readFile;

using testsupport::splitLines;

// Tests reach the runner in two ways. run() and dumps() parse and play a scenario inside the test
// process, which suits checks on the content of dumps; cli() starts the command, which is needed
// to see the exit status and to keep standard output apart from the error text.
class RunnerTest : public ::testing::Test {
protected:
    // The log switch outlives a single test, so TearDown turns it back on. GoogleTest calls
    // TearDown even after a failed ASSERT in the test body.
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::setLogToStderr(true); }

    // The example scenario as JSON, to vary.
    static json example() { return json::parse(readFile(kScenarios + "/example.json")); }

    // Runs a scenario in this process; its dumps, one per line.
    static std::string run(const json& scenario) {
        Scenario sc;
        std::string error;
        // EXPECT is used here because ASSERT macros cannot be used in a function that returns a
        // value. A scenario that fails to parse is therefore recorded as a failure, and the code
        // below still runs.
        EXPECT_TRUE(parseScenario(scenario.dump(), kScenarios, sc, error)) << error;
        ScenarioRunOptions opt;
        opt.assetDir = TIDDOK_ASSET_DIR;
        std::ostringstream out;
        EXPECT_EQ(runScenario(sc, opt, out, error), 0) << error;
        return out.str();
    }
    static std::vector<json> dumps(const json& scenario) {
        std::vector<json> out;
        // The output holds one complete JSON document per line, so it has to be split before
        // parsing; the text as a whole is not valid JSON.
        for (const std::string& l : splitLines(run(scenario))) out.push_back(json::parse(l));
        return out;
    }

    static std::string cli(const std::string& args, std::string& err, int& status) {
        return testsupport::runCli("run " + args, err, status);
    }
};

TEST_F(RunnerTest, TheExamplePrintsItsExpectedDumps) {
    std::string err;
    // No process can exit with -1, so a status that was never filled in cannot pass for success.
    int status = -1;
    const std::string out = cli(kScenarios + "/example.json", err, status);
    EXPECT_EQ(status, 0) << err;
    // The comparison is on the raw text, so a change in key order, number format or line ends
    // fails as much as a changed value.
    EXPECT_EQ(out, readFile(kScenarios + "/example.expected.jsonl"));
    const std::vector<std::string> got = splitLines(out);
    // This has to stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(got.empty());
    const json end = json::parse(got.back());
    EXPECT_EQ(end["label"], "end");
    for (const char* field : {"label", "frame", "settled", "gameState", "score", "gems", "blocks", "progress",
                              "timeLeft", "stepsLeft", "movesMade", "comboCount", "hint", "coins", "tools", "hash"})
        EXPECT_TRUE(end.contains(field)) << field;
    // The board has 90 cells, 10 rows of 9, and progress has one entry for each of the 12 goal
    // slots.
    EXPECT_EQ(end["gems"].size(), 90u);
    EXPECT_EQ(end["blocks"].size(), 90u);
    EXPECT_EQ(end["progress"].size(), 12u);
    EXPECT_EQ(end["tools"], json({1, 2, 3, 0, 0, 1}));
    EXPECT_EQ(end["coins"], 120);
}

// The committed hole game digs through two rises; its dumps carry the dig.
TEST_F(RunnerTest, TheHoleScenarioDigsThroughTwoRises) {
    std::string err;
    int status = -1;
    const std::string out = cli(kScenarios + "/hole.json", err, status);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, readFile(kScenarios + "/hole.expected.jsonl"));
    const std::vector<std::string> got = splitLines(out);
    // A different count must end the test here, because the loop uses the dump index to read the
    // four entries of depths.
    ASSERT_EQ(got.size(), 4u);
    // The depth expected in each dump, in order: both rises are done by the third dump, and the
    // last one adds none.
    const int depths[4] = {0, 1, 2, 2};
    for (size_t i = 0; i < got.size(); ++i) {
        const json d = json::parse(got[i]);
        EXPECT_EQ(d["holeDepth"], depths[i]) << d["label"];
        EXPECT_EQ(d["treasures"].size(), 5u);
        EXPECT_EQ(d["totalDepth"], 0) << "the total grows only when the result window opens";
        int paid = 0;
        // What one treasure of each kind pays. The score must equal the counts times these values:
        // two of the first kind and one of the fourth would make 2 * 50 + 200 = 300.
        const int values[5] = {50, 100, 150, 200, 500};
        for (int k = 0; k < 5; ++k) paid += d["treasures"][k].get<int>() * values[k];
        EXPECT_EQ(d["holeScore"], paid) << d["label"];
        EXPECT_EQ(d["gameState"], 0) << d["label"];
    }
    // The first dump is read from the committed file, not from a new run. The example test ties
    // that file to the real output, so the two stay in step.
    const json normal = json::parse(splitLines(readFile(kScenarios + "/example.expected.jsonl")).front());
    EXPECT_FALSE(normal.contains("holeScore")) << "normal levels print no hole fields";
}

TEST_F(RunnerTest, ASeededRunWithSpawnersRepeatsExactly) {
    // The starting gems are cleared from row 1 down, except for 37, 38 and 48. Cell 48 lies
    // directly below 39, so swapping the two can still line up 37, 38 and 39 on a board that is
    // otherwise dealt at random.
    json sc = example();
    for (int c = 9; c < 90; ++c)
        if (c != 37 && c != 38 && c != 48) sc["level"]["gems"][c] = 0;  // random starting gems
    sc["seed"] = 11;
    sc["actions"] = json::parse(R"([{"settle": true}, {"dump": "start"}, {"swap": [39, 48]}, {"settle": true},
                                    {"frames": 30}, {"drag": [39, 40]}, {"settle": true}])");
    // Both runs happen in one process, so anything the first leaves behind, such as a random
    // generator that is not seeded again, would make the second differ.
    const std::string first = run(sc);
    EXPECT_EQ(run(sc), first);
    sc["seed"] = 12;
    const std::string other = run(sc);
    // The first dump is "start", taken before any swap, so a different hash there comes from the
    // deal and not from the moves.
    EXPECT_NE(json::parse(splitLines(other).front())["hash"], json::parse(splitLines(first).front())["hash"])
        << "another seed deals another starting board";
}

// An inline level of plain cells and gems of colour 1 with arrays of the given lengths.
std::string inlineLevel(size_t blocks, size_t gems, const char* limits, const char* goals = nullptr) {
    // Limits and goals arrive as JSON text so that a case can pass arrays of the wrong length.
    // Without goals the key is left out altogether, which is not the same as an empty array.
    json level = {{"colors", 4}, {"limits", json::parse(limits)}};
    level["blocks"] = json(std::vector<int>(blocks, 16));
    level["gems"] = json(std::vector<int>(gems, 1));
    if (goals) level["goals"] = json::parse(goals);
    return json({{"level", level}}).dump();
}

TEST_F(RunnerTest, BadInputGetsOneLineAndExitStatusTwo) {
    testsupport::TempDir dir;
    // This is a fragment without its outer braces; each case adds them along with the key or
    // action under test.
    const std::string ok = R"("level": {"stage": 0})";
    // `says` is a piece of the message that must appear. Some inputs break more than one rule, and
    // these cases also fix which one is reported: "two_colours" has empty arrays too but must name
    // level.colors, and "blocks_short" must name the blocks although its gems are also too few.
    const struct {
        const char* name;
        std::string text;  // empty: the file does not exist
        const char* says;
    } cases[] = {
        {"missing", "", "cannot read"},
        {"not_json", "{\"level\": ", "not valid JSON"},
        {"not_an_object", "[1, 2]", "must be a JSON object"},
        {"unknown_key", "{\"seeed\": 3, " + ok + "}", "unknown key 'seeed'"},
        {"no_level", "{\"seed\": 3}", "needs a level"},
        {"unknown_action", "{" + ok + ", \"actions\": [{\"jump\": 1}]}", "unknown action 'jump'"},
        {"two_actions", "{" + ok + ", \"actions\": [{\"tap\": 1, \"dump\": \"x\"}]}", "two actions"},
        {"cell_above", "{" + ok + ", \"actions\": [{\"tap\": 90}]}", "outside 0..89"},
        {"cell_below", "{" + ok + ", \"actions\": [{\"swap\": [-1, 3]}]}", "outside 0..89"},
        {"swap_of_one", "{" + ok + ", \"actions\": [{\"swap\": [3]}]}", "two cells"},
        {"settle_false", "{" + ok + ", \"actions\": [{\"settle\": false}]}", "must be true"},
        {"frames_negative", "{" + ok + ", \"actions\": [{\"frames\": -2}]}", "actions[0].frames"},
        {"blocks_short", R"({"level": {"colors": 4, "blocks": [1, 2], "gems": []}})", "level.blocks must hold 90 numbers, not 2"},
        {"gems_long", inlineLevel(90, 91, "[0, 0]"), "level.gems must hold 90 numbers, not 91"},
        {"goals_short", inlineLevel(90, 90, "[0, 5]", "[1]"), "level.goals must hold 12 numbers, not 1"},
        {"limits_long", inlineLevel(90, 90, "[0, 5, 1]"), "level.limits must hold 2 numbers, not 3"},
        {"map_missing", R"({"level": {"map": "nowhere/m3"}})", "level.map"},
        {"tool_off_bar", "{" + ok + ", \"actions\": [{\"tool\": 5, \"cell\": 40}]}", "actions[0].tool must be from 2 to 4"},
        {"tool_no_cell", "{" + ok + ", \"actions\": [{\"tool\": 4}]}", "tool 4 needs a 'cell'"},
        {"refresh_cell", "{" + ok + ", \"actions\": [{\"tool\": 3, \"cell\": 4}]}", "takes no cell"},
        {"tool_cell_out", "{" + ok + ", \"actions\": [{\"tool\": 2, \"cell\": 90}]}", "outside 0..89"},
        {"stray_cell", "{" + ok + ", \"actions\": [{\"tap\": 3, \"cell\": 4}]}", "belongs to a tool action"},
        {"pay_text", "{" + ok + ", \"actions\": [{\"pay\": \"yes\"}]}", "actions[0].pay must be a whole number"},
        {"map_device", R"({"level": {"map": "/dev/zero"}})", "'/dev/zero' is not a regular file"},
        {"star3_huge", R"({"level": {"colors": 4, "star3": 2147483647, "blocks": [], "gems": []}})", "level.star3"},
        {"steps_huge", inlineLevel(90, 90, "[0, 100000]"), "level.limits"},
        {"two_colours", R"({"level": {"colors": 2, "blocks": [], "gems": []}})", "level.colors"},
        {"hole_with_gems", R"({"level": {"mode": 1, "stage": 3}})", "the hole mode (mode 1) takes no other key"},
        {"mode_two", R"({"level": {"mode": 2}})", "level.mode must be from 0 to 1"},
        {"intro_not_bool", "{" + ok + ", \"intro\": 1}", "intro must be true or false"},
        {"tap_bad_widget", "{" + ok + ", \"actions\": [{\"tap\": {\"widget\": 3}}]}", "must be a widget name"},
        {"tap_bad_path", "{" + ok + ", \"actions\": [{\"tap\": \"a//b\"}]}", "not a widget path"},
    };
    for (const auto& c : cases) {
        // The path for an empty text is never written to, so the runner meets a file that does not
        // exist.
        const std::string path = c.text.empty() ? dir.file("absent.json") : dir.write(std::string(c.name) + ".json", c.text);
        std::string err;
        int status = -1;
        const std::string out = cli(path, err, status);
        EXPECT_EQ(status, 2) << c.name;
        EXPECT_EQ(out, "") << c.name;
        // Exactly one line is wanted, so a second message about the same input fails the case even
        // if the first is right.
        EXPECT_EQ(splitLines(err).size(), 1u) << c.name << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
    }
    // A stage whose map file the asset folder lacks.
    const std::string scenario = dir.write("no_map.json", R"({"level": {"stage": 150}})");
    // The command is put together by hand because it needs its own --assets: the temporary
    // directory, which holds the files written above and no maps. Errors go to a file so that they
    // can be read afterwards.
    const std::string cmd = std::string(TIDDOK_CLI) + " run " + scenario + " --assets " + dir.path() + " 2>" +
                            dir.file("no_map.err") + " >/dev/null";
    EXPECT_EQ(testsupport::runCommand(cmd), 2);
    EXPECT_NE(readFile(dir.file("no_map.err")).find("stage 150 has no map file"), std::string::npos);
    // A special file is refused before it is read (/dev/zero would never end).
    std::string err;
    int status = -1;
    cli("/dev/zero", err, status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
}

TEST_F(RunnerTest, ToolsArePressedAndPaymentsReportedThroughTheRunner) {
    json sc = example();
    // The position in the array is the tool number, so the player owns a single tool 2, the
    // hammer, and no wand (tool 4).
    sc["player"] = {{"coins", 500}, {"tools", {0, 0, 1, 0, 0, 0}}};
    // The first dump comes 14 frames after the hammer and before the next settle, so cell 40 can
    // be seen empty before the board comes to rest.
    sc["actions"] = json::parse(R"([{"settle": true}, {"tool": 2, "cell": 40}, {"frames": 14}, {"dump": "hammer"},
                                    {"settle": true}, {"tool": 4, "cell": 41}, {"dump": "short"}, {"pay": 1},
                                    {"dump": "paid"}])");
    const std::vector<json> d = dumps(sc);
    // Three dumps are asked for, and the runner adds the final one.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["gems"][40], 0) << "the hammer cleared 40";
    EXPECT_EQ(d[0]["tools"][2], 0);
    EXPECT_EQ(d[0]["events"], json::parse(R"([{"method": "callumeng", "args": ["propsUseEvent", ["tool_use_2", "stage_11"]]}])"));
    EXPECT_EQ(d[1]["coins"], 500) << "the wand costs 1800: nothing charged";
    // The hammer's event was in the previous dump and is gone from this one: a dump lists what has
    // happened since the dump before it.
    EXPECT_EQ(d[1]["events"], json::array());
    // With too few coins, pressing the tool leaves a pending purchase instead of charging the
    // player.
    EXPECT_EQ(d[1]["pending_purchase"], json::parse(R"({"kind": 0, "id": 0})"));
    // Nothing was requested: the success report credits nothing.
    EXPECT_EQ(d[2]["coins"], 500);
    EXPECT_EQ(d[3]["events"], json::array());
}

TEST_F(RunnerTest, StepAndTimeLevelsAreWonAndLostThroughTheRunner) {
    // In these dumps 0 is a level still in play and 3 a lost one; a win reads 4 in the step case
    // and 2 in the time case. "time_win" shows that meeting the goal does not end a time level:
    // "met" is still 0, and the win comes once the clock has run out.
    const struct {
        const char* name;
        int goal;  // colour-5 gems to clear; one swap clears 3
        int time, steps;
        const char* actions;
        std::vector<std::pair<const char*, int>> states;  // dump label, gameState
    } cases[] = {
        {"step_win", 3, 0, 5, R"([{"settle": true}, {"swap": [39, 48]}, {"settle": true}, {"dump": "a"}])",
         {{"a", 4}}},
        {"step_loss", 9, 0, 1, R"([{"settle": true}, {"swap": [39, 48]}, {"settle": true}, {"dump": "a"}])",
         {{"a", 3}}},
        {"time_win", 3, 3, 0,
         R"([{"settle": true}, {"swap": [39, 48]}, {"settle": true}, {"dump": "met"}, {"seconds": 3}, {"dump": "a"}])",
         {{"met", 0}, {"a", 2}}},
        {"time_loss", 9, 2, 0, R"([{"settle": true}, {"seconds": 1.9}, {"dump": "b"}, {"seconds": 0.2}, {"dump": "a"}])",
         {{"b", 0}, {"a", 3}}},
    };
    for (const auto& c : cases) {
        json sc = example();
        // Goal slots count from zero, so slot 4 is colour 5. One swap clears three, which meets a
        // goal of 3 and falls short of 9.
        sc["level"]["goals"][4] = c.goal;
        // The order is time, then steps, and a 0 leaves that limit out of the level.
        sc["level"]["limits"] = {c.time, c.steps};
        sc["actions"] = json::parse(c.actions);
        const std::vector<json> got = dumps(sc);
        for (const auto& [label, state] : c.states) {
            // Without this flag a label missing from the output would skip the state check and the
            // case would pass.
            bool seen = false;
            for (const json& d : got) {
                if (d["label"] != label) continue;
                seen = true;
                EXPECT_EQ(d["gameState"], state) << c.name << " at " << label;
            }
            EXPECT_TRUE(seen) << c.name << ": no dump " << label;
        }
        // No action list here asks for a dump called "end"; the runner adds it after the last
        // action.
        EXPECT_EQ(got.back()["label"], "end");
    }
}

// Once a result window's button has taken the player to the stage map there is no level to
// dump: the run says so and fails (exit 3, one line), for a dump action and the final dump.
TEST_F(RunnerTest, ADumpAfterTheLevelHasLeftIsAnError) {
    // The list is left open on purpose, without its closing bracket, and each tail below completes
    // it. The swap wins the level, three seconds let the result window come up, and two more after
    // the tap let the stage map take over.
    const char* leave = R"([{"settle": true}, {"swap": [39, 48]}, {"settle": true}, {"seconds": 3},
                            {"tap": {"window": "GameWin", "widget": "btn_home"}}, {"seconds": 2})";
    // The first tail asks for a dump once the level has gone. The second just closes the list, so
    // the runner's own final dump is the one that fails.
    for (const std::string& tail : {std::string(R"(, {"dump": "late"}])"), std::string("]")}) {
        json sc = example();
        sc["level"]["goals"][4] = 3;
        sc["level"]["limits"] = {0, 5};
        sc["actions"] = json::parse(leave + tail);
        testsupport::TempDir dir;
        const std::string file = dir.write("late.json", sc.dump());
        std::string err;
        int status = -1;
        const std::string out = cli(file, err, status);
        // Status 3 sets a run that failed part way apart from bad input, which gives 2.
        EXPECT_EQ(status, 3) << err;
        const std::string label = tail == "]" ? "end" : "late";
        EXPECT_NE(err.find("dump \"" + label + "\": no level on stage"), std::string::npos) << err;
        // The first line break must also be the last character, so the message is a single line
        // and is properly ended.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(out, "") << "nothing was dumped";
    }
}

}  // namespace
