// UI scripts: the whole game from the logo on through the touch queue, the player's data
// written before start-up, dumps, and exit statuses 2 (bad input) and 3 (a step not done).
#include "scenes/UiScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

using json = nlohmann::json;

using testsupport::readFile;

using testsupport::splitLines;

class UiScriptTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::setLogToStderr(true); }

    // Runs a script in this process: its status, dumps and error line.
    static int run(const json& script, std::vector<json>& dumps, std::string& error) {
        UiScript sc;
        if (!parseUiScript(script.dump(), "", sc, error)) return 2;
        UiScriptOptions opt;
        opt.assetDir = TIDDOK_ASSET_DIR;
        std::ostringstream out;
        const int rc = runUiScript(sc, opt, out, error);
        for (const std::string& l : splitLines(out.str())) dumps.push_back(json::parse(l));
        return rc;
    }
    static std::string cli(const std::string& args, std::string& err, int& status) {
        return testsupport::runCli("play " + args, err, status);
    }
};

TEST_F(UiScriptTest, FromTheLogoThroughThePreLevelWindowIntoAStage) {
    const json script = {
        {"seed", 5},
        {"start_stage", 2},
        {"player", {{"coins", 1500}, {"stages_open", 3}, {"stars", {3, 1}}}},
        {"actions",
         {{{"dump", "logo"}},
          {{"until", {{"window", "GameStartShow"}}}, {"max_seconds", 10}},
          {{"dump", "menu"}},
          {{"seconds", 1.5}},
          {{"tap", "btn_start"}},
          {{"until", {{"scene", 4}}}, {"max_seconds", 10}},
          {{"dump", "level"}}}}};
    std::vector<json> d;
    std::string error;
    ASSERT_EQ(run(script, d, error), 0) << error;
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["scene"], -1) << "the first frame has not run: the loading scene is asked for";
    EXPECT_EQ(d[1]["scene"], 2);
    EXPECT_EQ(d[1]["windows"], json::array({"GameStartShow"}));
    EXPECT_EQ(d[1]["coins"], 1500);
    EXPECT_EQ(d[1]["stages_open"], 3);
    EXPECT_EQ(d[1]["stars"][0], 3);
    EXPECT_EQ(d[1]["played"][1], true);
    EXPECT_EQ(d[1]["played"][2], false);
    EXPECT_EQ(d[1]["stars"].size(), 200u);
    EXPECT_EQ(d[1]["clouds"].size(), 15u);
    EXPECT_FALSE(d[1].contains("level"));
    EXPECT_EQ(d[2]["scene"], 4);
    ASSERT_TRUE(d[2].contains("level"));
    EXPECT_EQ(d[2]["level"]["gems"].size(), 90u);
}

TEST_F(UiScriptTest, AStepThatCannotBeDoneEndsTheScriptWithStatusThree) {
    const struct {
        const char* name;
        json actions;
        const char* says;
    } cases[] = {
        {"missing widget", {{{"until", {{"scene", 2}}}}, {{"tap", "no_such_button"}}}, "no widget 'no_such_button'"},
        {"hidden widget", {{{"until", {{"scene", 2}}}}, {{"tap", "btn_play"}}}, "is hidden"},
        {"no such window", {{{"tap", {{"window", "GameWin"}, {"widget", "btn_next"}}}}}, "no open window GameWin"},
        {"until times out", {{{"until", {{"scene", 4}}}, {"max_seconds", 0.5}}}, "timed out after 0.5 s"},
        {"cell without a level", {{{"tap_cell", 3}}}, "no level on stage"},
    };
    for (const auto& c : cases) {
        std::vector<json> d;
        std::string error;
        EXPECT_EQ(run({{"actions", c.actions}}, d, error), 3) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("actions["), std::string::npos) << c.name << ": names the action";
    }
}

TEST_F(UiScriptTest, TheMenuButtonsMadeInCodeHaveNames) {
    std::vector<json> d;
    std::string error;
    const json script = {{"actions", {{{"until", {{"scene", 2}}}}, {{"tap", "play"}}, {{"until", {{"scene", 3}}}}}}};
    EXPECT_EQ(run(script, d, error), 0) << error;
}

TEST_F(UiScriptTest, BadScriptsExitTwoWithOneLine) {
    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"missing", "", "cannot read"},
        {"not_json", "{\"actions\": [", "not valid JSON"},
        {"no_actions", "{\"seed\": 1}", "needs actions"},
        {"unknown_key", R"({"actions": [], "sede": 1})", "unknown key 'sede'"},
        {"unknown_action", R"({"actions": [{"jump": 1}]})", "unknown action 'jump'"},
        {"bad_condition", R"({"actions": [{"until": {"weather": 1}}]})", "unknown condition 'weather'"},
        {"max_seconds_alone", R"({"actions": [{"frames": 1, "max_seconds": 2}]})", "belongs to an until"},
        {"stage_too_high", R"({"start_stage": 200, "actions": []})", "start_stage must be from 0 to 199"},
        {"clouds_short", R"({"player": {"clouds": [true]}, "actions": []})", "15 true/false"},
        {"stars_too_many", R"({"player": {"stars": [4]}, "actions": []})", "player.stars[0]"},
        {"cell_outside", R"({"actions": [{"tap_cell": 90}]})", "outside 0..89"},
        {"tap_number_object", R"({"actions": [{"tap": {"window": "GameWin"}}]})", "needs a widget"},
    };
    for (const auto& c : cases) {
        const std::string path = c.text.empty() ? dir.file("absent.json") : dir.write(std::string(c.name) + ".json", c.text);
        std::string err;
        int status = -1;
        const std::string out = cli(path, err, status);
        EXPECT_EQ(status, 2) << c.name;
        EXPECT_EQ(out, "") << c.name;
        EXPECT_EQ(splitLines(err).size(), 1u) << c.name << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
    }
}

}  // namespace
