/*
 * Runs the command-line tool as a separate process and compares its exit status and stderr with a
 * table of cases. The input files are made first in a temporary folder, and the cases name them by
 * quoted path. Status 0 goes with a silent stderr, 1 with a fault in a source's contents, and 2
 * with a wrong command or a file that cannot be used. After the loop the folder is listed to see
 * what the runs left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "LevelTestUtil.h"
#include "support/TempDir.h"

namespace {

// The order of the redirections matters: stderr is pointed at the pipe first, then stdout is
// dropped. Swapped, both would go to /dev/null and err would stay empty.
int runCli(const std::string& args, std::string* err) {
    // stderr goes to the pipe, stdout is dropped.
    return testsupport::runCommand(std::string(TIDDOK_CLI) + " " + args + " 2>&1 >/dev/null", err);
}

}  // namespace

TEST(LevelCli, ExitStatusAndOneLineMessagesForBadInput) {
    testsupport::TempDir dir;
    const std::string good = dir.write("good.level", leveltest::sourceWithRows(leveltest::plainRows()));
    const std::string bad = dir.write("bad.level", leveltest::sourceWithRows(leveltest::plainRows(2, "row 2: . . . . Q . . . .")));
    const std::string faulty = dir.write("faulty.level", leveltest::sourceWithRows(leveltest::plainRows(2, "row 2: . . . . I1 . . . .")));
    // One byte short of the 609 a map needs.
    const std::string shortMap = leveltest::writeFixtureMap(dir, "short", 608);
    const std::string map = leveltest::writeFixtureMap(dir, "m0");
    // Numbers a map can store but the game cannot hold.
    const std::string extreme = dir.write("extreme.level", leveltest::sourceWithRows(leveltest::plainRows(),
        "colors 4\nstar2 100\nstar3 2147483647\nWIN_SCORE 500\nsteps 20\n"));
    // An output that is not a regular file (a pipe here) is refused, never replaced.
    const std::string fifo = dir.file("fifo");
    // Without the pipe, the case below would only test a path that does not exist.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A 3 GiB source (sparse: it takes no room) is refused before it is read.
    const std::string huge = dir.write("huge.level", "");
    // 3 * 2^30 = 3221225472, the length quoted in the message. The ull suffix is needed because
    // the value does not fit a 32-bit int.
    std::filesystem::resize_file(huge, 3ull << 30);
    struct Case {
        std::string args;
        int status;
        std::string stderrStart;  // "" = no message
    } cases[] = {
        {"level build '" + good + "' -o '" + dir.file("out") + "'", 0, ""},
        {"level build '" + bad + "' -o '" + dir.file("bad_out") + "'", 1, bad + ":8:16: unknown bottom kind 'Q'"},
        {"level build '" + dir.file("none.level") + "' -o '" + dir.file("x") + "'", 2, "cannot open"},
        {"level build '" + good + "'", 2, "tiddok-cli: usage"},
        {"level dump '" + shortMap + "'", 2, "'" + shortMap + "' is 608 bytes long"},
        {"level dump '" + dir.file("none") + "'", 2, "cannot open"},
        {"level dump '" + map + "'", 0, ""},
        {"level check '" + good + "'", 0, ""},
        {"level check '" + good + "' '" + faulty + "'", 1, faulty + ":8:16: door entrance I1 has no exit O1"},
        {"level check '" + bad + "'", 1, bad + ":8:16:"},
        {"level check '" + good + "' '" + dir.file("none.level") + "'", 2, "cannot open"},
        {"level frobnicate", 2, "tiddok-cli: unknown level tool"},
        {"level check '" + extreme + "'", 1, extreme + ":3:1: star3 2147483647 is above 99999999, the most the game holds"},
        // The build refuses what the check refuses.
        {"level build '" + extreme + "' -o '" + dir.file("extreme_out") + "'", 1, extreme + ":3:1: star3 2147483647 is above"},
        {"level build '" + faulty + "' -o '" + dir.file("faulty_out") + "'", 1, faulty + ":8:16: door entrance I1 has no exit O1"},
        {"level build '" + good + "' -o '" + fifo + "'", 2, "'" + fifo + "' is not a regular file"},
        {"level build '" + good + "' -o '" + dir.path() + "'", 2, "'" + dir.path() + "' is not a regular file"},
        {"level check /dev/zero", 2, "'/dev/zero' is not a regular file"},
        {"level dump /dev/zero", 2, "'/dev/zero' is not a regular file"},
        {"level check '" + huge + "'", 2, "'" + huge + "' is 3221225472 bytes long, more than"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(runCli(c.args, &err), c.status) << c.args << "\n" << err;
        if (c.stderrStart.empty()) {
            EXPECT_EQ(err, "") << c.args;
        } else {
            // Searching backwards from position 0 can match only at the start, so this compares
            // the beginning and leaves the rest of the message free.
            EXPECT_EQ(err.rfind(c.stderrStart, 0), 0u) << c.args << "\n" << err;
            // The first line break must also be the last character.
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        }
    }
    // A refused build leaves no output behind, not even a partial one.
    std::string listing;
    testsupport::runCommand("ls '" + dir.path() + "'", &listing);
    EXPECT_EQ(listing.find("bad_out"), std::string::npos);
    EXPECT_EQ(listing.find("extreme_out"), std::string::npos);
    EXPECT_EQ(listing.find("faulty_out"), std::string::npos);
    EXPECT_EQ(listing.find(".tmp."), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";
    // The names ending in _out were ruled out above, so this match is the output of the good
    // build. It also proves that the listing was not simply empty.
    EXPECT_NE(listing.find("out"), std::string::npos);
}
