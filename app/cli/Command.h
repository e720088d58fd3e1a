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

// Exit codes: 0 success, 1 a check or build found faults, 2 bad input or usage.
constexpr int kExitOk = 0;
constexpr int kExitFaults = 1;
constexpr int kExitBadInput = 2;

// Prints "tiddok-cli: <message>" on stderr and returns kExitBadInput.
int fail(const std::string& message);

// The game's own data folder: $XDG_DATA_HOME/tiddok, else ~/.local/share/tiddok.
std::string defaultDataDir();

// The asset folder: --assets, else "assets" beside the binary, else the install prefix's
// share/tiddok/assets.
std::string resolveAssetDir(const Invocation& inv);

}  // namespace cli
