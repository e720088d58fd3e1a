// tiddok-cli boot: the headless start, pinned by a golden list of the scenes that come on
// stage in three seconds on a fresh data folder; data folders and bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/FileUtils.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// Runs tiddok-cli with its temporary folders below `tmp`; stdout into `out`, stderr into `err`.
int boot(const std::string& args, const std::string& tmp, std::string* out, std::string* err = nullptr) {
    const std::string errFile = tmp + "/stderr.txt";
    int rc = testsupport::runCommand("TMPDIR=" + tmp + " " + std::string(TIDDOK_CLI) + " boot " + args + " 2>" + errFile,
                                     out);
    if (err) eng::FileUtils::readFile(errFile, *err);
    fs::remove(errFile);
    return rc;
}

std::string golden(const char* name) {
    std::string text;
    eng::FileUtils::readFile(std::string(TIDDOK_TEST_DIR) + "/app/golden/" + name, text);
    return text;
}

TEST(BootCli, ThreeSecondsOnAFreshInstallShowTheLogoThenTheMenu) {
    testsupport::TempDir tmp;
    std::string out, err;
    ASSERT_EQ(boot("--seconds 3", tmp.path(), &out, &err), 0) << err;
    EXPECT_EQ(out, golden("boot_3s.txt"));
    EXPECT_NE(err.find("Virtual width: 640.00, Virtual height: 1136.00, scale: 1.00"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(tmp.path()));  // the temporary data folder is gone
    // A seed gives the same scenes; so does the default of three seconds.
    std::string seeded;
    ASSERT_EQ(boot("--seed 12345", tmp.path(), &seeded), 0);
    EXPECT_EQ(seeded, out);
}

TEST(BootCli, AGivenDataFolderIsReadAndLeftAsItWas) {
    testsupport::TempDir tmp;
    const std::string file = tmp.write("player/settings.json", "{ not a settings file");
    std::string out, err;
    ASSERT_EQ(boot("--data-dir " + tmp.path() + "/player", tmp.path(), &out, &err), 0);
    EXPECT_EQ(out, golden("boot_3s.txt"));  // a damaged store reads as a fresh install
    EXPECT_NE(err.find(file), std::string::npos);  // it was the store the game read
    std::string kept;
    ASSERT_TRUE(eng::FileUtils::readFile(file, kept));
    EXPECT_EQ(kept, "{ not a settings file");
}

TEST(BootCli, BadInputIsRefusedWithStatusTwo) {
    testsupport::TempDir tmp;
    for (const char* args : {"--seconds", "--seconds abc", "--seconds -1", "--seconds nan", "--seconds 1e9",
                             "--seed x", "--seed 1.5", "extra", "--window 63x960", "--window 540x16385",
                             "--window 0x0", "--window 540"}) {
        std::string out, err;
        EXPECT_EQ(boot(args, tmp.path(), &out, &err), 2) << args;
        EXPECT_TRUE(out.empty()) << args;
        EXPECT_EQ(err.rfind("tiddok-cli: ", 0), 0u) << args;
    }
    std::string out, err;
    EXPECT_EQ(boot("--assets " + tmp.path() + "/nowhere", tmp.path(), &out, &err), 2);
    EXPECT_NE(err.find("no asset folder"), std::string::npos);
    EXPECT_EQ(boot("--seconds 0 --window 64x64 --data-dir " + tmp.path(), tmp.path(), &out, &err), 0)
        << "the game's smallest window: " << err;
}

TEST(Cli, EverySubcommandAnswersHelp) {
    std::string list;
    ASSERT_EQ(testsupport::runCommand(std::string(TIDDOK_CLI) + " help", &list), 0);
    std::istringstream in(list);
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        // "  NAME ARGS...   summary" lines after "commands:"; help and --version are not subcommands.
        if (line.rfind("  ", 0) != 0) continue;
        const std::string name = line.substr(2, line.find_first_of(" ", 2) - 2);
        if (name == "help" || name == "--version") continue;
        std::string out;
        EXPECT_EQ(testsupport::runCommand(std::string(TIDDOK_CLI) + " " + name + " --help", &out), 0) << name;
        EXPECT_EQ(out.rfind("usage: tiddok-cli " + name, 0), 0u) << name << ": " << out;
        ++checked;
    }
    EXPECT_GE(checked, 5) << list;
}

}  // namespace
