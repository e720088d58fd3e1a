// tiddok-cli save: dump, set and reset on a data folder; damaged files are never overwritten.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "support/TempDir.h"

namespace {

// Runs the tool through the shell, so quotes and $(printf ...) in the arguments work, and returns
// its exit status. The error stream is dropped, which leaves only the normal output in `out`;
// tests that check an error message call runCommand themselves with 2>&1.
int cli(const std::string& args, std::string* out = nullptr) {
    return testsupport::runCommand(std::string(TIDDOK_CLI) + " " + args + " 2>/dev/null", out);
}

// Splits each line at its first '=', so a value may itself contain one. Lines without '=' are
// skipped, and a key printed twice keeps its last value.
std::map<std::string, std::string> parseDump(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

using testsupport::readFile;

TEST(SaveCli, ResetThenDumpShowsEveryKeyWithItsDefault) {
    testsupport::TempDir dir;
    // The test never makes the "player" folder, so the reset has to create it.
    const std::string dd = " --data-dir " + dir.path() + "/player";
    ASSERT_EQ(cli("save reset --yes" + dd), 0);
    std::string out;
    ASSERT_EQ(cli("save dump" + dd, &out), 0);

    std::map<std::string, std::string> want = {{"game_coin", "0"}, {"m_bgm", "true"}, {"m_soundEffect", "true"},
                                               {"unlimit_total_dist", "0"}, {"intro_seen", "0"},
                                               {"has_first_saved", "true"}};
    for (int i = 0; i < 6; ++i) {
        want["tool_hold_" + std::to_string(i)] = "1";
        want["tool_new_showed_" + std::to_string(i)] = "false";
    }
    for (int i = 0; i < 15; ++i) want["cloud_open_" + std::to_string(i)] = "false";
    // Only the first stage starts open; the other 199 are locked, and none has been played or has
    // stars.
    for (int i = 0; i < 200; ++i) {
        want["stage_" + std::to_string(i) + "_isopen"] = i == 0 ? "true" : "false";
        want["stage_" + std::to_string(i) + "_isplay"] = "false";
        want["stage_" + std::to_string(i) + "_stars"] = "0";
    }
    // One flag per guide step: stage 1 has five steps, 2 six, 3 seven, 4 six; eight stages one.
    const std::pair<int, int> steps[] = {{0, 5}, {1, 6}, {2, 7}, {3, 6}, {5, 1}, {41, 1}, {46, 1}, {51, 1},
                                         {56, 1}, {60, 1}, {69, 1}, {79, 1}};
    // The first number is the zero-based list and the second its count of steps: {0, 5} gives
    // help_info_0_0 to help_info_0_4.
    for (auto [list, n] : steps)
        for (int j = 0; j < n; ++j) want["help_info_" + std::to_string(list) + "_" + std::to_string(j)] = "false";
    // The whole maps are compared, so a key the dump adds fails the test just as a missing one
    // does.
    EXPECT_EQ(parseDump(out), want);
}

TEST(SaveCli, SetStoresThroughTheCodecAndResetKeepsABackup) {
    testsupport::TempDir dir;
    const std::string dd = " --data-dir " + dir.path();
    ASSERT_EQ(cli("save set game_coin 4321" + dd), 0);  // an absent file is simply created
    // The shell's printf makes a real byte 1 after the 'a'. The dump must show it as the four
    // characters \x01, which keeps one entry on one line.
    ASSERT_EQ(cli("save set --force 'odd key' \"$(printf 'a\\001')\"" + dd), 0);  // a raw write
    std::string out;
    ASSERT_EQ(cli("save dump" + dd, &out), 0);
    // The exact text also shows that setting a key in a new file does not fill in the defaults of
    // the others; only a reset does that.
    EXPECT_EQ(out, "game_coin=4321\nodd key=a\\x01\n");
    const std::string raw = readFile(dir.file("settings.json"));
    EXPECT_EQ(raw.find("4321"), std::string::npos);  // never stored as plain text

    ASSERT_EQ(cli("save reset --yes" + dd), 0);
    // The backup is the earlier file byte for byte, still encoded, so the coins from before the
    // reset can be recovered.
    EXPECT_EQ(readFile(dir.file("settings.json.bak")), raw);
    ASSERT_EQ(cli("save dump" + dd, &out), 0);
    EXPECT_EQ(parseDump(out)["game_coin"], "0");
}

TEST(SaveCli, SetRefusesKeysTheGameDoesNotSaveAndValuesOfTheWrongKind) {
    testsupport::TempDir dir;
    const std::string dd = " --data-dir " + dir.path();
    ASSERT_EQ(cli("save set game_coin 10" + dd), 0);
    const std::string before = readFile(dir.file("settings.json"));
    // Numbers outside what the game reads back: negative coins, uses or depth, stars beyond 0 to 3,
    // counts whose held (biased) form would overflow.
    for (const char* bad : {"game_coins 5", "stage_200_stars 1", "game_coin abc", "game_coin 1.5", "game_coin 99999999999",
                            "game_coin ''", "m_bgm 1", "m_bgm yes", "stage_3_stars true", "stage_3_isopen 2",
                            "tool_hold_9 1", "help_info_0_9 true", "game_coin -3", "game_coin 2147483448",
                            "stage_3_stars -1", "stage_3_stars 4", "tool_hold_2 -2147483648", "tool_hold_2 2147483588",
                            "unlimit_total_dist -1"}) {
        std::string err;
        // Exit status 2 is a refusal. The error stream is joined to the output here because the
        // next check reads the message.
        EXPECT_EQ(testsupport::runCommand(std::string(TIDDOK_CLI) + " save set " + bad + dd + " 2>&1", &err), 2) << bad;
        EXPECT_NE(err.find("nothing was changed"), std::string::npos) << bad << ": " << err;
    }
    // One comparison after the loop is enough: all the refused commands used this file, and a
    // write by one of them would still show.
    EXPECT_EQ(readFile(dir.file("settings.json")), before) << "a refused value changed the file";
    // These are the edges of what is accepted. Coins stop at 2147483447, 200 below the largest
    // int, and tool uses at 2147483587, 60 below it, so one more of either is in the refused list
    // above. The depth may reach the largest int itself.
    for (const char* good : {"game_coin 0", "game_coin 2147483447", "m_bgm false", "stage_199_stars 3", "stage_0_isplay true",
                             "tool_hold_5 2", "tool_hold_0 2147483587", "unlimit_total_dist 2147483647",
                             "help_info_0_4 true", "cloud_open_0 true", "has_first_saved true"})
        EXPECT_EQ(cli(std::string("save set ") + good + dd), 0) << good;
}

// A game holds its data folder for its whole run (this test process stands in for it): the
// save tool refuses to change what the game would write over, unless forced, and a second game
// on the folder says so and quits.
TEST(SaveCli, AFolderInUseByAGameIsNotChangedUnlessForcedAndTakesNoSecondGame) {
    testsupport::TempDir dir;
    const std::string dd = " --data-dir " + dir.path();
    ASSERT_EQ(cli("save set game_coin 10" + dd), 0);
    // The claim is held by this process while each command runs in another one, so the tool meets
    // it as it would meet a running game's.
    eng::FolderClaim game;
    std::string why;
    ASSERT_EQ(game.claim(dir.path(), eng::FolderClaim::Mode::Game, "tiddok", 0, &why), eng::FolderClaim::Result::Claimed)
        << why;
    // The refusal must name the holder, and since the claim was made here, the process number is
    // this test's own.
    const std::string holder = "in use by tiddok (process " + std::to_string(::getpid()) + ")";
    const std::string before = readFile(dir.file("settings.json"));
    for (const char* refused : {"save set game_coin 20", "save reset --yes", "boot --seconds 0.1"}) {
        std::string err;
        EXPECT_EQ(testsupport::runCommand(std::string(TIDDOK_CLI) + " " + refused + dd + " 2>&1", &err), 2) << refused;
        EXPECT_NE(err.find(holder), std::string::npos) << refused << ": " << err;
    }
    EXPECT_EQ(readFile(dir.file("settings.json")), before);
    std::string err;
    // Forcing succeeds with status 0 but still warns, because the running game keeps its own
    // values and will save them later.
    EXPECT_EQ(testsupport::runCommand(std::string(TIDDOK_CLI) + " save set --force game_coin 30" + dd + " 2>&1", &err), 0);
    EXPECT_NE(err.find("its next save writes it over this change"), std::string::npos) << err;
    // --force only gets past the claim; the reset still needs --yes, and ExitCodes below shows
    // that --force alone is refused.
    EXPECT_EQ(cli("save reset --yes --force" + dd), 0);
    // Once the claim is released, a plain set works again without --force, and the dump shows its
    // 40.
    game.release();
    EXPECT_EQ(cli("save set game_coin 40" + dd), 0);
    std::string out;
    ASSERT_EQ(cli("save dump" + dd, &out), 0);
    EXPECT_EQ(parseDump(out)["game_coin"], "40");
}

TEST(SaveCli, DamagedFileIsNeverOverwritten) {
    // Three kinds of damage: JSON cut off inside a string, bytes that are not JSON, and valid JSON
    // whose value is a number where a string is expected. The length 9 is needed because the
    // second text starts with a zero byte and would otherwise be taken as empty.
    for (const std::string& damaged : {std::string("{\"game_coin\": \"u9=="), std::string("\x00\x01garbage", 9),
                                       std::string("{\"game_coin\": 5}")}) {
        testsupport::TempDir dir;
        const std::string file = dir.write("settings.json", damaged);
        const std::string dd = " --data-dir " + dir.path();
        std::string out;
        EXPECT_EQ(cli("save set game_coin 99" + dd), 2);
        EXPECT_EQ(cli("save dump" + dd, &out), 2);
        // A failed dump prints nothing on its normal output, so a script cannot mistake part of a
        // damaged file for a full list.
        EXPECT_EQ(out, "");
        EXPECT_EQ(readFile(file), damaged);
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))  // no copy, no temporary file
            EXPECT_TRUE(e.path().filename() == "settings.json" || e.path().filename() == "game.lock") << e.path();
    }
}

TEST(SaveCli, DumpOnAFreshMachineSaysNothingIsSavedYet) {
    testsupport::TempDir home;
    std::string out;
    // These settings hold for this one command. Without --data-dir the tool looks in the user's
    // default place, which must be inside the empty temporary home and not in the tester's own.
    const std::string env = "HOME=" + home.path() + " XDG_DATA_HOME= ";
    EXPECT_EQ(testsupport::runCommand(env + TIDDOK_CLI + " save dump 2>&1", &out), 0);
    EXPECT_NE(out.find("nothing saved yet"), std::string::npos) << out;
}

TEST(SaveCli, ExitCodes) {
    testsupport::TempDir dir;
    const std::string dd = " --data-dir " + dir.path();
    struct Case {
        std::string args;
        int rc;
    } cases[] = {
        {"save dump" + dd, 0},  // a folder without settings: nothing to list
        {"save dump --data-dir " + dir.path() + "/missing", 2},
        {"save", 2},
        {"save dump extra" + dd, 2},
        {"save set only_key" + dd, 2},
        {"save set '' v" + dd, 2},
        {"save set \"$(printf '\\377')\" v" + dd, 2},  // a key that is not UTF-8
        {"save reset" + dd, 2},
        {"save reset --force" + dd, 2},
        {"save wipe" + dd, 2},
    };
    // The cases share one folder, so the check after the loop covers them all.
    for (const Case& c : cases) EXPECT_EQ(cli(c.args), c.rc) << c.args;
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.json")));  // none of them wrote
}

TEST(SaveCli, TwoWritersAtOnceBothKeepTheirValueAndTellTheTruth) {
    testsupport::TempDir dir;
    const std::string dd = " --data-dir " + dir.path() + "/player";
    // The reset creates the folder and its settings file first, so the writers compete over
    // changing an existing file.
    ASSERT_EQ(cli("save reset --yes" + dd), 0);
    // 24 writers at once, each a different key (raw writes); every exit status is printed.
    const int n = 24;
    std::string statuses;
    // Each writer runs in a background subshell that prints its number and exit status, such as
    // "7:0". The final wait keeps the shell from ending before they have all finished.
    const std::string cmd = "for i in $(seq 1 " + std::to_string(n) + "); do (" + TIDDOK_CLI + " save set --force key_$i value_$i" +
                            dd + " 2>/dev/null; echo \"$i:$?\") & done; wait";
    ASSERT_EQ(testsupport::runCommand(cmd, &statuses), 0);
    std::string out;
    ASSERT_EQ(cli("save dump" + dd, &out), 0);
    const auto dump = parseDump(out);
    for (int i = 1; i <= n; ++i) {
        EXPECT_NE(statuses.find(std::to_string(i) + ":0\n"), std::string::npos) << i << " exited\n" << statuses;
        // A status of 0 promises that the value is stored. If a writer read the file before
        // another's save and wrote its own copy afterwards, the other's key would be lost here.
        auto it = dump.find("key_" + std::to_string(i));
        EXPECT_TRUE(it != dump.end() && it->second == "value_" + std::to_string(i)) << "key_" << i << " lost";
    }
    // No temporary file is left behind; the lock file of the folder stays.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/player")) names.push_back(e.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before the comparison. No
    // settings.json.bak is expected, as the reset found no earlier file to keep.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game.lock", "settings.json"}));
}

}  // namespace
