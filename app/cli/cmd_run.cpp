// tiddok-cli run SCENARIO.json: plays one level headless as the game scene plays it and
// prints one JSON object per dump on stdout (the last one labelled "end"). The game's log
// goes to stderr only with --log. Bad input: one line on stderr, exit 2.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/cli/Command.h"
#include "engine/Log.h"
#include "scenes/ScenarioRunner.h"

namespace {

const char* kUsage = "usage: tiddok-cli run SCENARIO.json [--log] [--data-dir DIR] [--assets DIR] [--window WxH]";

int run(const cli::Invocation& inv) {
    std::string file;
    bool log = false;
    for (const std::string& a : inv.args) {
        if (a == "--log") {
            log = true;
        } else if (!a.empty() && a[0] == '-') {
            return cli::fail("run: unknown option '" + a + "'; " + kUsage);
        } else if (file.empty()) {
            file = a;
        } else {
            return cli::fail("run: one scenario at a time ('" + a + "')");
        }
    }
    if (file.empty()) return cli::fail(std::string("run: no scenario given; ") + kUsage);

    Scenario scenario;
    std::string error;
    if (!loadScenarioFile(file, scenario, error)) return cli::fail("run: " + error);

    ScenarioRunOptions options;
    options.assetDir = cli::resolveAssetDir(inv);
    options.dataDir = inv.common.dataDir;
    options.windowW = inv.common.windowW;
    options.windowH = inv.common.windowH;
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assetDir, ec))
        return cli::fail("run: no asset folder at " + options.assetDir + " (see --assets)");

    eng::setLogToStderr(log);
    const int rc = runScenario(scenario, options, std::cout, error);
    eng::setLogToStderr(true);
    std::cout.flush();
    if (rc == cli::kExitBadInput) return cli::fail("run: " + file + ": " + error);
    if (rc != cli::kExitOk) {
        std::cerr << "tiddok-cli: run: " << error << "\n";
        return rc;
    }
    return cli::kExitOk;
}

const cli::CommandRegistrar registrar({"run", "run SCENARIO.json [--log]",
                                       "play a level scenario headless, printing a JSON line per dump", run});

}  // namespace
