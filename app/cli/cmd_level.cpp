// tiddok-cli level build|dump|check: the level designer's tools over the level source format.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "engine/TextFormat.h"
#include "level/LevelTools.h"

namespace {

// The tool's output on stdout; its messages, one a line, on stderr with the control
// characters of the source they quote escaped.
int finish(int status, const std::string& out, const std::string& err) {
    if (!out.empty()) std::fputs(out.c_str(), stdout);
    // Cuts err at its newlines before escaping, because a newline is itself a control character
    // and must stay a line break here. A last line without a newline is still printed, and a
    // closing newline adds no empty line.
    size_t at = 0;
    while (at < err.size()) {
        size_t end = err.find('\n', at);
        if (end == std::string::npos) end = err.size();
        std::fprintf(stderr, "%s\n", eng::printableText(err.substr(at, end - at)).c_str());
        at = end + 1;
    }
    return status;
}

// Picks the tool by the first argument. Faults in the arguments end in fail; otherwise the tool's
// own status passes through finish unchanged.
int runLevel(const cli::Invocation& inv) {
    const std::vector<std::string>& a = inv.args;
    const std::string usage = "usage: level build SOURCE -o MAPFILE | level dump MAPFILE | level check SOURCE...";
    if (a.empty()) return cli::fail(usage);
    std::string out, err;
    if (a[0] == "build") {
        std::string source, output;
        for (std::size_t i = 1; i < a.size(); ++i) {
            // -o may stand before or after the source, and the last one given wins.
            if (a[i] == "-o") {
                if (i + 1 >= a.size()) return cli::fail("level build: -o needs a file name");
                output = a[++i];
            } else if (source.empty()) {
                source = a[i];
            } else {
                return cli::fail("level build takes one source file; " + usage);
            }
        }
        if (source.empty() || output.empty()) return cli::fail(usage);
        // finish takes out and err by reference, so it sees what the tool wrote whichever argument
        // is evaluated first. Build and check leave out empty, so nothing goes to stdout.
        return finish(lv::levelBuild(source, output, err), out, err);
    }
    if (a[0] == "dump") {
        if (a.size() != 2) return cli::fail(usage);
        return finish(lv::levelDump(a[1], out, err), out, err);
    }
    if (a[0] == "check") {
        if (a.size() < 2) return cli::fail(usage);
        return finish(lv::levelCheck(std::vector<std::string>(a.begin() + 1, a.end()), err), out, err);
    }
    return cli::fail("unknown level tool '" + a[0] + "'; " + usage);
}

const cli::CommandRegistrar registrar({"level", "level build|dump|check ...",
                                       "compile, print and check level sources (docs/levels.md)", runLevel});

}  // namespace
