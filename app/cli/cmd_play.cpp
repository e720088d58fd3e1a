// tiddok-cli play SCRIPT.json: drives the whole game headless from the logo scene on, as a
// player's finger would, and prints one JSON line per dump on stdout. The game's log goes to
// stderr only with --log. Bad input: one line on stderr, exit 2; a step that cannot be done
// (an until that times out, a widget missing, hidden or not taking touches): one line, exit 3.
#include "app/cli/FileRun.h"
#include "harness/UiScript.h"

namespace {

const char* kUsage = "usage: tiddok-cli play SCRIPT.json [--log] [--data-dir DIR] [--assets DIR] [--window WxH]";

int play(const cli::Invocation& inv) {
    return cli::runFileCommand<UiScript, UiScriptOptions>(inv, "play", "script", kUsage, loadUiScriptFile,
                                                          runUiScript);
}

const cli::CommandRegistrar registrar({"play", "play SCRIPT.json [--log]",
                                       "drive the whole game headless with a UI script, a JSON line per dump",
                                       play});

}  // namespace
