// What tiddok-cli says when its output or its files cannot be written, and how its messages
// quote what it read: a stdout whose reader has gone is a failure (exit 4), a file size limit
// is a failed write (never a kill), and control characters of the input are escaped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

struct Outcome {
    int status = -1;  // exit status; -1 if the process was killed
    std::string err;
};

// Runs tiddok-cli with its stdout on a pipe whose read end is already closed and SIGPIPE
// ignored, so every write to stdout fails with EPIPE.
Outcome runWithClosedStdout(const std::vector<std::string>& args) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    ::close(out[0]);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_IGN);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[1]);
        ::close(err[0]);
        ::close(err[1]);
        std::vector<char*> argv;
        std::string cli = TIDDOK_CLI;
        argv.push_back(cli.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(cli.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Outcome r;
    char buf[4096];
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) r.err.append(buf, static_cast<size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(CliOutput, AStdoutThatCannotBeWrittenIsAFailure) {
    const std::string map = std::string(TIDDOK_ASSET_DIR) + "/maps/m0";
    // A long output fails while it is written, a short one when it is flushed at the end.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"level", "dump", map}, std::vector<std::string>{"--version"},
          std::vector<std::string>{"help"}}) {
        const Outcome r = runWithClosedStdout(args);
        SCOPED_TRACE(args.front());
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_EQ(r.err.rfind("tiddok-cli: cannot write the output", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // A command that fails anyway keeps its own status.
    EXPECT_EQ(runWithClosedStdout({"level", "dump", "/no/such/map"}).status, 2);
}

TEST(CliOutput, AFileSizeLimitIsAFailedWriteNotAKill) {
    testsupport::TempDir dir;
    std::string said;
    // The shell reports a process killed by SIGXFSZ as 153; a failed write is an exit of its own.
    const int status = testsupport::runCommand("ulimit -f 0; " + std::string(TIDDOK_CLI) + " save set game_coin 500 --data-dir " +
                                                   dir.file("data") + " 2>&1",
                                               &said);
    EXPECT_NE(status, 153) << said;
    EXPECT_NE(status, 0) << said;
    EXPECT_NE(said.find("cannot"), std::string::npos) << said;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("data")))
        EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
}

TEST(CliOutput, ControlCharactersOfTheInputAreEscapedInMessages) {
    testsupport::TempDir dir;
    const std::string bad = dir.write("bad.level", "colors 5\nsteps 20\nWIN_SCORE 10\nrow 0: \x1b[2J . . . . . . . .\n");
    std::string err;
    int status = -1;
    testsupport::runCli("level check " + bad, err, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    EXPECT_NE(err.find("unknown bottom kind '\\e'"), std::string::npos) << err;
    testsupport::runCli("'frob\x07nicate'", err, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "tiddok-cli: unknown command 'frob\\x07nicate' (try 'tiddok-cli help')\n");
}
