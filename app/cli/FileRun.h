// The shape shared by `run` and `play`: one JSON file of actions, --log, the common folder and
// window options, a load step that reports bad input, and a run that prints dumps on stdout.
#pragma once

#include <filesystem>
#include <iostream>
#include <string>

#include "app/cli/Command.h"
#include "engine/Log.h"

namespace cli {

// `name` is the subcommand, `noun` what the file holds ("scenario", "script"). `load(file, doc,
// error)` reads it; `run(doc, options, out, error)` plays it and returns an exit status. Options
// is a struct with assetDir, dataDir, windowW and windowH.
template <class Doc, class Options, class Load, class Run>
int runFileCommand(const Invocation& inv, const std::string& name, const std::string& noun, const char* usage,
                   Load load, Run run) {
    std::string file;
    bool log = false;
    for (const std::string& a : inv.args) {
        if (a == "--log") {
            log = true;
        } else if (!a.empty() && a[0] == '-') {
            return fail(name + ": unknown option '" + a + "'; " + usage);
        } else if (file.empty()) {
            file = a;
        } else {
            return fail(name + ": one " + noun + " at a time ('" + a + "')");
        }
    }
    if (file.empty()) return fail(name + ": no " + noun + " given; " + usage);

    Doc doc;
    std::string error;
    if (!load(file, doc, error)) return fail(name + ": " + error);

    Options options;
    options.assetDir = resolveAssetDir(inv);
    options.dataDir = inv.common.dataDir;
    options.windowW = inv.common.windowW;
    options.windowH = inv.common.windowH;
    // What the run did to the data folder, said on stderr.
    if constexpr (requires { options.note; }) options.note = [&name](const std::string& text) { printError(name + ": " + text); };
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetDir, ec))
        return fail(name + ": no asset folder at " + options.assetDir + " (see --assets)");

    eng::setLogToStderr(log);
    const int rc = run(doc, options, std::cout, error);
    eng::setLogToStderr(true);
    std::cout.flush();
    if (rc == kExitBadInput) return fail(name + ": " + file + ": " + error);
    if (rc != kExitOk) printError(name + ": " + file + ": " + error);
    return rc;
}

}  // namespace cli
