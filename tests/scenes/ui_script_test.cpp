// UI scripts: the whole game from the logo on through the touch queue, the player's data
// written before start-up, dumps, and exit statuses 2 (bad input) and 3 (a step not done).
#include "harness/UiScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include <filesystem>

#include "board/BoardFixture.h"
#include "data/HPersistence.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "level/MapCodec.h"
#include "support/TempDir.h"

namespace {

using json = nlohmann::json;

using testsupport::readFile;

using testsupport::splitLines;

// Each test plays a JSON script, either in this process through run or through the command line
// with cli, and then checks the status, the error text and the dumps taken on the way. A dump is
// one JSON line, so its place in the list follows the order of the dump actions in the script.
// Further helpers prepare a stage that one swap wins, an asset folder holding it, a data folder
// with the tutorials seen and the actions that play the stage. The engine's log is silenced for
// each test and switched back on afterwards, as the setting outlives the test.
class UiScriptTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::setLogToStderr(true); }

    // Runs a script in this process: its status, dumps and error line.
    // `assets` and `data`: an asset and a data folder ("": the build's assets, a fresh folder).
    static int run(const json& script, std::vector<json>& dumps, std::string& error, const std::string& assets = "",
                   const std::string& data = "") {
        UiScript sc;
        // A script the parser refuses gives the same 2 the command exits with, and nothing has
        // been played or added to dumps.
        if (!parseUiScript(script.dump(), "", sc, error)) return 2;
        UiScriptOptions opt;
        opt.assetDir = assets.empty() ? TIDDOK_ASSET_DIR : assets;
        opt.dataDir = data;
        std::ostringstream out;
        const int rc = runUiScript(sc, opt, out, error);
        // Dumps are added to what the vector holds, so a caller that runs twice clears it in
        // between. They are parsed whatever the status is, which lets a test look at the dumps
        // taken before a step failed.
        for (const std::string& l : splitLines(out.str())) dumps.push_back(json::parse(l));
        return rc;
    }
    static std::string cli(const std::string& args, std::string& err, int& status) {
        return testsupport::runCli("play " + args, err, status);
    }
};

TEST_F(UiScriptTest, FromTheLogoThroughThePreLevelWindowIntoAStage) {
    // In these braces a list made up only of pairs that begin with a string becomes a JSON object,
    // and other lists become arrays; hence the extra pair of braces around each action.
    // start_stage counts from 0, so 2 is the third stage, the last of the three that are open. The
    // 1.5 seconds give the window time to come in before its button is tapped.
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
    EXPECT_EQ(d[1]["windows"], json::array({"StartQuickGift", "GameStartShow"})) << "the bundle offer of the first visit";
    EXPECT_EQ(d[1]["coins"], 1500);
    EXPECT_EQ(d[1]["stages_open"], 3);
    EXPECT_EQ(d[1]["stars"][0], 3);
    // Stars are given for indexes 0 and 1 only, and a stage with stars counts as played. Index 2
    // is open but has none, so it is still unplayed.
    EXPECT_EQ(d[1]["played"][1], true);
    EXPECT_EQ(d[1]["played"][2], false);
    EXPECT_EQ(d[1]["stars"].size(), 200u);
    EXPECT_EQ(d[1]["clouds"].size(), 15u);
    // The level key is there only while a level is on stage, so its absence matters as much as its
    // content.
    EXPECT_FALSE(d[1].contains("level"));
    EXPECT_EQ(d[2]["scene"], 4);
    ASSERT_TRUE(d[2].contains("level"));
    // One entry for each cell: nine columns by ten rows.
    EXPECT_EQ(d[2]["level"]["gems"].size(), 90u);
}

TEST_F(UiScriptTest, TheCommittedExampleWinsStageOneFromTheLogo) {
    std::string err;
    // Starts at a value no check expects, so a status that was never filled in cannot pass for
    // success.
    int status = -1;
    const std::string out = cli(std::string(TIDDOK_SOURCE_DIR) + "/docs/examples/win_stage1.json", err, status);
    ASSERT_EQ(status, 0) << err;
    const std::vector<std::string> got = splitLines(out);
    ASSERT_FALSE(got.empty());
    // The last dump is taken as the end of the game, so dumps added earlier in the example do not
    // disturb this test.
    const json won = json::parse(got.back());
    EXPECT_EQ(won["label"], "won");
    EXPECT_EQ(won["windows"], json::array({"GameWin"}));
    EXPECT_EQ(won["level"]["gameState"], 4);
    EXPECT_TRUE(won["played"][0].get<bool>());
    EXPECT_GE(won["stars"][0].get<int>(), 1);
    EXPECT_EQ(won["stages_open"], 2) << "stage 2 opened by the win";
    EXPECT_GE(won["coins"].get<int>(), 40);
}

TEST_F(UiScriptTest, AStepThatCannotBeDoneEndsTheScriptWithStatusThree) {
    // In each case the last action is the one that fails. Three of them fail on the very first
    // action: no window GameWin is open, scene 4 is not reached within half a second, and there is
    // no level to tap a cell of. btn_play does exist in the menu's layout, which is why it is
    // reported as hidden and not as missing.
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
        {"swipe without a map", {{{"until", {{"scene", 2}}}}, {{"swipe", -200}}}, "no stage map on stage"},
    };
    for (const auto& c : cases) {
        std::vector<json> d;
        std::string error;
        EXPECT_EQ(run({{"actions", c.actions}}, d, error), 3) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        // The message has to point at the failing entry of the actions list as well as give the
        // reason.
        EXPECT_NE(error.find("actions["), std::string::npos) << c.name << ": names the action";
    }
}

TEST_F(UiScriptTest, TheMenuButtonsMadeInCodeHaveNames) {
    std::vector<json> d;
    std::string error;
    // The name play belongs to the button made in code; btn_play is the layout's hidden one and
    // could not be tapped. Waiting for no_window after the close button matters, because the tap
    // on play must not come while the offer is still up.
    const json script = {{"actions",
                          {{{"until", {{"scene", 2}}}},
                           {{"seconds", 1}},  // the bundle offer of the first visit is in the way
                           {{"tap", {{"window", "StartQuickGift"}, {"widget", "btn_close"}}}},
                           {{"until", {{"no_window", true}}}},
                           {{"tap", "play"}},
                           {{"until", {{"scene", 3}}}}}}};
    EXPECT_EQ(run(script, d, error), 0) << error;
}

// docs/examples/buy_bundle.json: the title menu's bundle bought with {"pay": 1}.
TEST_F(UiScriptTest, TheBundleIsBoughtOnTheTitleMenu) {
    std::string path = TIDDOK_SOURCE_DIR;
    path += "/docs/examples/buy_bundle.json";
    const json script = json::parse(readFile(path));
    std::vector<json> d;
    std::string error;
    ASSERT_EQ(run(script, d, error), 0) << error;
    ASSERT_EQ(d.size(), 2u);
    // The first dump falls between the request and the payment: the purchase is noted as pending,
    // and the coins and tools are looked at only after the pay action.
    EXPECT_EQ(d[0]["pending_purchase"], json::parse(R"({"kind": 1, "id": 9})"));
    EXPECT_EQ(d[0]["events"], json::parse(R"([
        {"method": "paymsg", "args": ["TDK010", "1500", "k9"]},
        {"method": "callumeng", "args": ["event20"]},
        {"method": "callumeng", "args": ["shop10Button", ["tool_use"]]}])"));
    EXPECT_EQ(d[1]["windows"], json::parse(R"(["StartQuickGift", "ShopBuyed"])"));
    EXPECT_EQ(d[1]["coins"], 30100);
    EXPECT_EQ(d[1]["tools"], json::parse("[2, 2, 2, 2, 2, 2]"));
    EXPECT_EQ(d[1]["pending_purchase"]["kind"], 0) << "spent by the credit";
    // Events are those since the previous dump. The three of the request were reported in the
    // first dump and do not come back here.
    EXPECT_EQ(d[1]["events"], json::parse(R"([{"method": "umengBuy", "args": ["shop10", 1, 15]}])"));
}

// docs/examples/stage_map.json: the map's pages turned by a swipe, a cloud's dialog, back.
TEST_F(UiScriptTest, TheStageMapTurnsBySwipesAndItsTreesAndCloudsHaveNames) {
    std::string path = TIDDOK_SOURCE_DIR;
    path += "/docs/examples/stage_map.json";
    std::vector<json> d;
    std::string error;
    ASSERT_EQ(run(json::parse(readFile(path)), d, error), 0) << error;
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["scene"], 3);
    // A page holds 16 stages. The twentieth has index 19, and 19 / 16 is 1, the second page.
    EXPECT_EQ(d[0]["page"], 1) << "20 open stages: the page of stage 17 to 32";
    EXPECT_EQ(d[1]["page"], 0);
    // One entry for each of the 16 trees on the page, in stage order; trees without stars give 0.
    EXPECT_EQ(d[1]["tree_stars"], json::parse("[3, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"));
    EXPECT_EQ(d[2]["windows"], json::array({"CloudOpen"}));
    EXPECT_EQ(d[3]["scene"], 2) << "the back key with no window open";
    // Like level, page is present only while its scene is on stage.
    EXPECT_FALSE(d[3].contains("page"));

    // A drag of exactly 50 turns nothing; a tree of a page not on screen cannot be tapped.
    const json script = {
        {"player", {{"stages_open", 20}}},
        {"actions",
         {{{"until", {{"scene", 2}}}},
          {{"seconds", 1}},  // the bundle offer of the first visit is in the way
          {{"tap", {{"window", "StartQuickGift"}, {"widget", "btn_close"}}}},
          {{"until", {{"no_window", true}}}},
          {{"tap", "play"}},
          {{"until", {{"page", 1}}}, {"max_seconds", 10}},
          {{"swipe", -50}},
          {{"seconds", 0.5}},
          {{"dump", "fifty"}},
          {{"tap", "tree_0"}}}}};
    // run adds to the vector, so the four dumps of the example have to go before the single one of
    // this script is counted.
    d.clear();
    // The 3 comes from the final tap. tree_0 stands on page 0, while the map is still on page 1
    // because the drag turned nothing.
    EXPECT_EQ(run(script, d, error), 3) << error;
    EXPECT_NE(error.find("tree_0"), std::string::npos) << error;
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["page"], 1);
}

// The build's asset folder with stage index `stage` replaced by `level`: every entry linked,
// maps/ a folder of links but for that stage's map.
std::string assetsWithStage(const testsupport::TempDir& dir, int stage, const lv::LevelRecord& level) {
    namespace fs = std::filesystem;
    // The copy lives inside the caller's temporary folder, so that object must outlive the run
    // that uses the returned path.
    const fs::path from(TIDDOK_ASSET_DIR), to = fs::path(dir.path()) / "assets";
    std::string map = "m";
    map += std::to_string(stage);
    // maps has to be a real folder. Were it a link like the other entries, saving the replaced map
    // would write into the build's own assets.
    fs::create_directories(to / "maps");
    for (const auto& e : fs::directory_iterator(from))
        if (e.path().filename() != "maps") fs::create_directory_symlink(e.path(), to / e.path().filename());
    for (const auto& e : fs::directory_iterator(from / "maps"))
        if (e.path().filename() != map)
            fs::create_symlink(e.path(), to / "maps" / e.path().filename());
    EXPECT_TRUE(lv::saveMapFile((to / "maps" / map).string(), level));
    return to.string();
}

// A stage won by one swap: 39 with 48 lines up three of colour 5 in row 4, its only goal.
lv::LevelRecord oneSwapLevel() {
    // Rows have nine cells and count from 0, so row 4 runs from 36 to 44. Cells 37 and 38 already
    // hold colour 5, and 48 lies right below 39 (39 + 9). The swap lifts the third gem to 39,
    // which completes 37, 38, 39 and meets the goal of 3 at once. The first limit is 0, so the
    // stage has no clock.
    lv::LevelRecord rec = boardtest::fillerLevel(5);
    for (int c : {37, 38, 48}) rec.gems[c] = 5;
    rec.goals[WIN_COLOR_5] = 3;
    rec.limits = {0, 10};
    rec.star2 = 1;
    rec.star3 = 2;
    return rec;
}

// A data folder in which the tutorial steps of the first stages are already seen (the levels
// played here are not the tutorial's).
std::string dataWithTutorialsSeen(const testsupport::TempDir& dir) {
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);
    // Order matters: the store has to be open on this folder before the keys are set, and flushed
    // before it is closed. The store is shared by the process, so it is closed here and the run
    // opens the folder anew through its data option.
    eng::Settings::S().open(data);
    // Marks 13 lists of 10 steps, 130 keys in all, so that no tutorial window stands between the
    // start of the level and the swap.
    for (int list = 0; list < 13; ++list)
        for (int step = 0; step < 10; ++step) HPersistence::S().setBoolForKey(HPersistence::helpInfoKey(list, step), true);
    eng::Settings::S().flush();
    eng::Settings::S().close();
    return data;
}

// Into stage `stage` from the map, won by the one swap, up to the win window's buttons.
json playAndWin(int stage) {
    // stage counts from 0, as the tree names do. Its tree must be on the page the map opens with,
    // as it is for 0 and 11, both on page 0. The list takes three dumps (map, level, won), so a
    // caller's own dumps start at index 3. It waits for an idle board before the swap and ends
    // with the tap on the win window's next button; what that leads to is for the caller to check.
    std::string tree = "tree_";
    tree += std::to_string(stage);
    return json::array({{{"until", {{"scene", 2}}}, {"max_seconds", 10}},
                        {{"seconds", 1}},  // the bundle offer of the first visit pops in, and is closed
                        {{"tap", {{"window", "StartQuickGift"}, {"widget", "btn_close"}}}},
                        {{"until", {{"no_window", true}}}},
                        {{"tap", "play"}},
                        {{"until", {{"scene", 3}}}, {"max_seconds", 5}},
                        {{"dump", "map"}},
                        {{"tap", tree}},
                        {{"until", {{"window", "GameStartShow"}}}, {"max_seconds", 2}},
                        {{"seconds", 1.5}},
                        {{"tap", "btn_start"}},
                        {{"until", {{"idle", true}}}, {"max_seconds", 30}},
                        {{"dump", "level"}},
                        {{"swap", {39, 48}}},
                        {{"until", {{"window", "GameWin"}}}, {"max_seconds", 60}},
                        {{"seconds", 3}},
                        {{"dump", "won"}},
                        {{"tap", {{"window", "GameWin"}, {"widget", "btn_next"}}}}});
}

// docs/examples/new_mechanics.json: from the map into stage 6 (its clock tip, then the jelly
// page) and stage 7 (the stones' introduction), and each level then plays.
TEST_F(UiScriptTest, StagesSixAndSevenExplainWhatTheyBring) {
    std::string path = TIDDOK_SOURCE_DIR;
    path += "/docs/examples/new_mechanics.json";
    std::vector<json> d;
    std::string error;
    ASSERT_EQ(run(json::parse(readFile(path)), d, error), 0) << error;
    // Keyed by label, so the checks do not depend on the order of the dumps. Two dumps with the
    // same label would fall together and fail the size check below.
    std::map<std::string, json> at;
    for (const json& x : d) at[x["label"].get<std::string>()] = x;
    ASSERT_EQ(at.size(), 6u);
    EXPECT_EQ(at["stage6-clock-tip"]["windows"], json::array({"GameHelpMaskTips"}));
    EXPECT_GT(at["stage6-clock-tip"]["level"]["timeLeft"].get<double>(), 0) << "stage 6 runs on a clock";
    EXPECT_EQ(at["stage6-jelly"]["windows"], json::array({"GamePreHelp"}));
    EXPECT_EQ(at["stage7-stone"]["windows"], json::array({"GameIntro"}));
    // With the explanations gone, each level must really be in play: no window is left open and
    // the state is the playing one.
    for (const char* playing : {"stage6-playing", "stage7-playing"}) {
        EXPECT_EQ(at[playing]["windows"], json::array()) << playing;
        EXPECT_EQ(at[playing]["level"]["gameState"], GAME_PLAYING) << playing;
    }
}

TEST_F(UiScriptTest, TheWholeFlowFromTheLogoThroughTheMapAStageWonAndTheNextStagesWindowBackToTheMap) {
    testsupport::TempDir dir;
    // Only index 0 is replaced. Stage 2 is the build's own, and the script goes no further than
    // its opening window.
    const std::string assets = assetsWithStage(dir, 0, oneSwapLevel());
    const std::string data = dataWithTutorialsSeen(dir);
    json actions = playAndWin(0);
    // Carries on from the next button of the win window. The last tap, on tree_1, is a check too:
    // its window can only come up if the win has opened stage 2.
    for (const json& a : json::array({{{"until", {{"window", "GameStartShow"}}}, {"max_seconds", 5}},
                                      {{"seconds", 1.5}},
                                      {{"dump", "next"}},
                                      {{"tap", {{"window", "GameStartShow"}, {"widget", "btn_close"}}}},
                                      {{"until", {{"scene", 3}}}, {"max_seconds", 5}},
                                      {{"dump", "home"}},
                                      {{"tap", "tree_1"}},
                                      {{"until", {{"window", "GameStartShow"}}}, {"max_seconds", 2}}}))
        actions.push_back(a);
    const json script = {{"seed", 3}, {"actions", actions}};
    std::vector<json> d;
    std::string error;
    ASSERT_EQ(run(script, d, error, assets, data), 0) << error;
    // Three dumps from playAndWin, then next and home.
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["page"], 0);
    EXPECT_EQ(d[0]["stages_open"], 1);
    EXPECT_EQ(d[1]["scene"], 4);
    EXPECT_EQ(d[2]["windows"], json::array({"GameWin"}));
    // The window of the next stage opens while the level scene is still on stage; it is closing
    // that window that leads to the map.
    EXPECT_EQ(d[3]["scene"], 4);
    EXPECT_EQ(d[3]["windows"], json::array({"GameStartShow"}));
    // Back on the map: stage 2 open, stage 1 won with its stars, which its tree shows.
    const json& home = d[4];
    EXPECT_EQ(home["scene"], 3);
    EXPECT_EQ(home["page"], 0);
    EXPECT_EQ(home["windows"], json::array());
    EXPECT_EQ(home["stages_open"], 2);
    EXPECT_EQ(home["played"][0], true);
    EXPECT_GE(home["stars"][0].get<int>(), 1);
    // Compared with the stored stars and not with a fixed number, so the test holds whatever
    // rating the win earns.
    EXPECT_EQ(home["tree_stars"][0], home["stars"][0]);
    EXPECT_EQ(home["tree_stars"].size(), 16u);
}

TEST_F(UiScriptTest, NextAfterTheTwelfthStageGoesToTheMapWhileTheFirstCloudIsClosed) {
    testsupport::TempDir dir;
    // Index 11 is the twelfth stage, the last one before the first cloud.
    const std::string assets = assetsWithStage(dir, 11, oneSwapLevel());
    const std::string data = dataWithTutorialsSeen(dir);
    json actions = playAndWin(11);
    for (const json& a : json::array({{{"until", {{"scene", 3}}}, {"max_seconds", 5}},
                                      {{"dump", "home"}},
                                      {{"tap", "cloud_0"}},
                                      {{"until", {{"window", "CloudOpen"}}}, {"max_seconds", 2}}}))
        actions.push_back(a);
    // With 12 stages open, index 11 is the last of them, so a 13 afterwards can only come from the
    // win.
    const json script = {{"seed", 3}, {"player", {{"stages_open", 12}}}, {"actions", actions}};
    std::vector<json> d;
    std::string error;
    ASSERT_EQ(run(script, d, error, assets, data), 0) << error;
    ASSERT_EQ(d.size(), 4u);
    // The fourth dump is the first one after the next button. No window is open there, unlike
    // after stage 1, where the next stage's window follows.
    const json& home = d[3];
    EXPECT_EQ(home["windows"], json::array());
    EXPECT_EQ(home["stages_open"], 13) << "stage 13 opens all the same";
    EXPECT_EQ(home["clouds"][0], false);
    // Stage 13 has index 12, and 12 / 16 is 0, so the map stays on its first page.
    EXPECT_EQ(home["page"], 0);
}

// The committed hole game: the "hole" button, the dig against the clock, the continue
// offer refused, the result window paying out, and home to the title menu.
TEST_F(UiScriptTest, TheHoleButtonLeadsToAHoleGameAndItsResultWindow) {
    std::vector<json> dumps;
    std::string error;
    const json script = json::parse(readFile(std::string(TIDDOK_SOURCE_DIR) + "/docs/examples/hole_game.json"));
    ASSERT_EQ(run(script, dumps, error), 0) << error;
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[0]["windows"], json({"HoleModeShow"})) << "instead of the stage banner";
    // Drops the dump of the opening window. From here on index 0 is the dig, 1 the continue offer,
    // 2 the result and 3 the title menu.
    dumps.erase(dumps.begin());
    const json& dig = dumps[0];
    EXPECT_EQ(dig["scene"], 4);
    EXPECT_EQ(dig["level"]["holeDepth"], 0);
    EXPECT_EQ(dig["level"]["treasures"].size(), 5u);
    EXPECT_EQ(dumps[1]["windows"], json({"GameEndBuy"}));
    // The game is only lost while the continue offer is open; it moves on to its result state once
    // the offer is refused.
    EXPECT_EQ(dumps[1]["level"]["gameState"], GAME_LOST);
    EXPECT_EQ(dumps[2]["windows"], json({"HoleModeResult"}));
    EXPECT_EQ(dumps[2]["level"]["gameState"], GAME_RESULT);
    EXPECT_EQ(dumps[2]["level"]["totalDepth"], 0) << "nothing dug, nothing added";
    EXPECT_EQ(dumps[3]["scene"], 2) << "home from a hole game is the title menu";
    EXPECT_EQ(dumps[3]["windows"], json::array());
}

// Stage 2's tutorial with its real guide: the lit hammer button (mask type 17) takes the press,
// which ends the step; the next step lights cell 49 (mask type 14), where the hammer strikes.
TEST_F(UiScriptTest, TheTutorialsHammerStepsArePlayedWithTheGuide) {
    // start_stage 1 is stage 2, as the count starts from 0. No data folder is passed, so the run
    // gets a fresh one in which the tutorial steps are still unseen; with dataWithTutorialsSeen
    // the window waited for here would not come.
    const json script = json::parse(R"({"seed": 2, "start_stage": 1, "actions": [
        {"until": {"window": "GameStartShow"}, "max_seconds": 10},
        {"seconds": 1.5},
        {"tap": "btn_start"},
        {"until": {"window": "GameHelpMaskTips"}, "max_seconds": 20},
        {"dump": "step"},
        {"tap": "BTN_TOOL_BG_02/tool_bg"},
        {"seconds": 1},
        {"dump": "armed"},
        {"tap_cell": 49},
        {"seconds": 1},
        {"dump": "hit"}]})");
    std::vector<json> d;
    std::string error;
    ASSERT_EQ(run(script, d, error), 0) << error;
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["level"]["score"], 0);
    EXPECT_EQ(d[1]["windows"], json::array()) << "the press ended the step and its bubble";
    // The list covers only the time between the first two dumps, so the press on the hammer button
    // reports its use exactly once.
    EXPECT_EQ(d[1]["events"], json::parse(R"([{"method": "callumeng", "args": ["propsUseEvent", ["tool_use_2", "stage_2"]]}])"));
    EXPECT_GT(d[2]["level"]["score"].get<int>(), 0) << "the hammer struck the lit cell";
    // The tools are compared with those before the press, so a hammer taken from the player would
    // show here.
    EXPECT_EQ(d[2]["tools"], d[0]["tools"]) << "free in the first stages";
}

// The player fields reach the data folder, the stages' keys included; a save already there is
// kept beside it (and the run says so) before they replace it.
TEST_F(UiScriptTest, PlayerFieldsAreWrittenToTheDataFolderAndAnOldSaveIsKeptBesideIt) {
    testsupport::TempDir dir;
    const std::string data = dir.file("data");
    // The saved keys count stages from 0: 5 open stages means stage_4 is the last open one and
    // stage_5 is closed. Stars 3 and 2 go to stage_0 and stage_1, which also count as played,
    // while stage_2 does not.
    json script = {{"player", {{"coins", 1234}, {"stages_open", 5}, {"stars", {3, 2}}}}, {"actions", {{{"frames", 1}}}}};
    std::string err, said;
    int status = -1;
    cli(dir.write("first.json", script.dump()) + " --data-dir " + data, err, status);
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(err, "") << "a fresh folder has nothing to keep";
    // Read back by a command of its own, so the values must have reached the folder and not just
    // the memory of the first run.
    const std::string saved = testsupport::runCli("save dump --data-dir " + data, said, status);
    for (const char* kv : {"game_coin=1234", "stage_4_isopen=true", "stage_5_isopen=false", "stage_0_stars=3",
                           "stage_1_stars=2", "stage_1_isplay=true", "stage_2_isplay=false"})
        EXPECT_NE(saved.find(std::string(kv) + "\n"), std::string::npos) << kv << "\n" << saved;
    // Read before the second run replaces the file, to be compared with the backup byte for byte.
    const std::string first = readFile(data + "/settings.json");
    script["player"]["coins"] = 99;
    cli(dir.write("second.json", script.dump()) + " --data-dir " + data, err, status);
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(err, "tiddok-cli: play: the save in " + data + "/settings.json is kept as " + data +
                       "/settings.json.bak; the script's player fields replace it\n");
    EXPECT_EQ(readFile(data + "/settings.json.bak"), first);
    EXPECT_NE(testsupport::runCli("save dump --data-dir " + data, said, status).find("game_coin=99\n"), std::string::npos);
}

TEST_F(UiScriptTest, BadScriptsExitTwoWithOneLine) {
    testsupport::TempDir dir;
    // The name also serves as the file name, and an empty text stands for a file that is not
    // there. Several cases sit just past the end of a range: start_stage 200 of 200 stages, cell
    // 90 of a board of 90, and page 13, since the last stage has index 199 and 199 / 16 is 12.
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
        {"pay_text", R"({"actions": [{"pay": "ok"}]})", "actions[0].pay must be a whole number"},
        {"swipe_not_number", R"({"actions": [{"swipe": "left"}]})", "actions[0].swipe"},
        {"page_too_high", R"({"actions": [{"until": {"page": 13}}]})", "page must be from 0 to 12"},
    };
    for (const auto& c : cases) {
        // The missing case gets a path that is never written; the others are written out and
        // passed by path, as a player of scripts would do.
        const std::string path = c.text.empty() ? dir.file("absent.json") : dir.write(std::string(c.name) + ".json", c.text);
        std::string err;
        int status = -1;
        const std::string out = cli(path, err, status);
        EXPECT_EQ(status, 2) << c.name;
        // Nothing on the output shows that the script was refused before its first dump, and the
        // single error line keeps the message easy to read for other programs.
        EXPECT_EQ(out, "") << c.name;
        EXPECT_EQ(splitLines(err).size(), 1u) << c.name << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
    }
}

}  // namespace
