// tiddok-cli run SCENARIO.json: plays one level headless as the game scene plays it and
// prints one JSON object per dump on stdout (the last one labelled "end"). The game's log
// goes to stderr only with --log. Bad input: one line on stderr, exit 2.
#include "app/cli/FileRun.h"
#include "harness/ScenarioRunner.h"

namespace {

const char* kUsage = "usage: tiddok-cli run SCENARIO.json [--log] [--data-dir DIR] [--assets DIR] [--window WxH]";

int run(const cli::Invocation& inv) {
    return cli::runFileCommand<Scenario, ScenarioRunOptions>(inv, "run", "scenario", kUsage, loadScenarioFile,
                                                             runScenario);
}

const cli::CommandRegistrar registrar({"run", "run SCENARIO.json [--log]",
                                       "play a level scenario headless, printing a JSON line per dump", run});

}  // namespace
