// Subcommands of tiddok-cli. Each subcommand lives in its own cmd_*.cpp file and registers
// itself with a static CommandRegistrar, so adding one touches no other file.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Options that every subcommand accepts after its name.
struct CommonOptions {
    std::string dataDir;   // --data-dir DIR (empty: the subcommand's default)
    std::string assetDir;  // --assets DIR (empty: found beside the binary / install prefix)
    int windowW = 640;     // --window WxH
    int windowH = 1136;
};

struct Invocation {
    std::string command;            // the subcommand's name
    std::vector<std::string> args;  // its arguments, with the common options taken out
    CommonOptions common;
    std::string argv0;              // path of the running binary
};

struct Command {
    const char* name;
    const char* usage;    // e.g. "level build SOURCE -o MAPFILE"
    const char* summary;  // one line for `tiddok-cli help`
    int (*run)(const Invocation& inv);
};

struct CommandRegistrar {
    explicit CommandRegistrar(const Command& command);
};

const std::vector<Command>& commands();

// Exit codes: 0 success, 1 a check or build found faults, 2 bad input or usage (3, a step of
// a scenario or script that could not be done, belongs to run and play), 4 the output could
// not be written (a full disk, a closed pipe) although the command itself succeeded.
constexpr int kExitOk = 0;
constexpr int kExitFaults = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitOutput = 4;

// Prints "tiddok-cli: <message>" on stderr, control characters escaped (messages echo what
// files and arguments hold).
void printError(const std::string& message);
// printError, then kExitBadInput.
int fail(const std::string& message);

// The game's own data folder: $XDG_DATA_HOME/tiddok, else ~/.local/share/tiddok.
std::string defaultDataDir();

// The asset folder: --assets, else "assets" beside the binary, else the install prefix's
// share/tiddok/assets.
std::string resolveAssetDir(const Invocation& inv);

}  // namespace cli
