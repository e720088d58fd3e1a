// tiddok-cli play SCRIPT.json: drives the whole game headless from the logo scene on, as a
// player's finger would, and prints one JSON line per dump on stdout. The game's log goes to
// stderr only with --log. Bad input: one line on stderr, exit 2; a step that cannot be done
// (an until that times out, a widget missing, hidden or not taking touches): one line, exit 3.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/cli/Command.h"
#include "engine/Log.h"
#include "scenes/UiScript.h"

namespace {

const char* kUsage = "usage: tiddok-cli play SCRIPT.json [--log] [--data-dir DIR] [--assets DIR] [--window WxH]";

int play(const cli::Invocation& inv) {
    std::string file;
    bool log = false;
    for (const std::string& a : inv.args) {
        if (a == "--log") {
            log = true;
        } else if (!a.empty() && a[0] == '-') {
            return cli::fail("play: unknown option '" + a + "'; " + kUsage);
        } else if (file.empty()) {
            file = a;
        } else {
            return cli::fail("play: one script at a time ('" + a + "')");
        }
    }
    if (file.empty()) return cli::fail(std::string("play: no script given; ") + kUsage);

    UiScript script;
    std::string error;
    if (!loadUiScriptFile(file, script, error)) return cli::fail("play: " + error);

    UiScriptOptions options;
    options.assetDir = cli::resolveAssetDir(inv);
    options.dataDir = inv.common.dataDir;
    options.windowW = inv.common.windowW;
    options.windowH = inv.common.windowH;
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetDir, ec))
        return cli::fail("play: no asset folder at " + options.assetDir + " (see --assets)");

    eng::setLogToStderr(log);
    const int rc = runUiScript(script, options, std::cout, error);
    eng::setLogToStderr(true);
    std::cout.flush();
    if (rc == cli::kExitBadInput) return cli::fail("play: " + file + ": " + error);
    if (rc != cli::kExitOk) std::cerr << "tiddok-cli: play: " << file << ": " << error << "\n";
    return rc;
}

const cli::CommandRegistrar registrar({"play", "play SCRIPT.json [--log]",
                                       "drive the whole game headless with a UI script, a JSON line per dump",
                                       play});

}  // namespace
