// Running the `tiddok` binary from the desktop tests: its output and exit status, the JSON
// state lines its input scripts dump, and screenshots held against the reference pictures in
// tests/app/desktop/reference/. Depends on the desktop fixture's PNG helpers, nlohmann-json.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace desktoptest {

struct RunResult {
    int status;
    std::string output;  // stdout and stderr
};

// Runs TIDDOK_GAME with `args` (a shell command line) after --verbose, `env` put before it
// ("A=1 B=2").
RunResult tiddok(const std::string& args, const std::string& env = "");
// The same for any program. When LeakSanitizer's tracer crashed at the program's exit (it
// checked nothing, and the status is its own), the run is repeated once without the leak
// check, its "--data-dir" folder first put back as it was before the run.
RunResult runGame(const std::string& program, const std::string& args, const std::string& env = "");
// The runs repeated so far by this test process because the leak checker crashed (each one
// also printed, and recorded as the test's "leak_checker_reruns").
extern int leakCheckerReruns;

bool contains(const std::string& text, const std::string& part);

// The dump lines of a --script run (lines starting with '{'), in order.
std::vector<nlohmann::json> dumps(const std::string& output);
// The dump with that label; a null json value when there is none.
nlohmann::json dumpLabelled(const std::vector<nlohmann::json>& dumps, const std::string& label);

// Compares a screenshot with tests/app/desktop/reference/<name>: at most 0.5 % of the pixels
// may differ, edges that moved by one pixel not counted. TIDDOK_UPDATE_REFERENCES=1 writes
// the screenshot as the new reference instead. On a mismatch the screenshot and a map of
// the differences (magenta) are left in the build tree.
void expectMatchesReference(const std::string& shotPath, const std::string& name);

}  // namespace desktoptest
