// tiddok-cli: headless tools over the game library.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/cli/Command.h"
#include "engine/TextFormat.h"
#include "shell/HostFolders.h"

namespace cli {

namespace {
// The list is a function-local static, so it is built on first use. A CommandRegistrar constructed
// during static initialisation in another source file can therefore add to it whatever the
// initialisation order.
std::vector<Command>& registry() {
    static std::vector<Command> list;
    return list;
}

// The game's own range for a window side (tiddok --window).
constexpr int kMinWindow = 64, kMaxWindow = 16384;

// Leaves w and h untouched on failure, so the caller's earlier values survive a bad text.
bool parseWindow(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    // Exactly three conversions must succeed. "800x600" gives 3, "800x" gives 2, and "800x600a"
    // gives 4 because the trailing character lands in extra.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (a < kMinWindow || b < kMinWindow || a > kMaxWindow || b > kMaxWindow) return false;
    w = a;
    h = b;
    return true;
}

int printHelp() {
    std::printf("tiddok-cli %s: headless tools for the Tiddok puzzle game\n\n", TIDDOK_VERSION);
    std::printf("usage: tiddok-cli COMMAND [ARGS...] [--data-dir DIR] [--assets DIR] [--window WxH]\n\n");
    std::printf("commands:\n");
    std::printf("  %-40s %s\n", "help", "show this list");
    std::printf("  %-40s %s\n", "--version", "print the version");
    // Sorts a copy, so the registry keeps its registration order for the lookup in main.
    std::vector<Command> sorted = registry();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.usage, b.usage) < 0; });
    for (const Command& c : sorted) std::printf("  %-40s %s\n", c.usage, c.summary);
    return kExitOk;
}
}  // namespace

CommandRegistrar::CommandRegistrar(const Command& command) { registry().push_back(command); }

const std::vector<Command>& commands() { return registry(); }

void printError(const std::string& message) {
    std::fprintf(stderr, "tiddok-cli: %s\n", eng::printableText(message).c_str());
}

int fail(const std::string& message) {
    printError(message);
    return kExitBadInput;
}

std::string defaultDataDir() { return host::defaultDataDir(); }

std::string resolveAssetDir(const Invocation& inv) { return host::findAssetDir(inv.common.assetDir, inv.argv0.c_str()); }

}  // namespace cli

namespace {

// What the command printed must have reached stdout: a write that failed (a full disk, a pipe
// whose reader has gone, with SIGPIPE ignored) turns a success into kExitOutput.
int checkedOutput(int status) {
    // stdout first: cout shares its buffer, and its own flush would hide the error's reason.
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    const int e = errno;
    std::cout.flush();
    if (!flushFailed && !std::ferror(stdout) && std::cout) return status;
    cli::printError(std::string("cannot write the output") + (flushFailed && e ? std::string(": ") + std::strerror(e) : ""));
    return status == cli::kExitOk ? cli::kExitOutput : status;
}

int run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
    // A file size limit makes a write fail (EFBIG) and is reported as any failed write, never
    // a kill that leaves a temporary file behind.
    std::signal(SIGXFSZ, SIG_IGN);
    return checkedOutput(run(argc, argv));
}

namespace {

int run(int argc, char** argv) {
    using namespace cli;
    if (argc < 2) {
        printHelp();
        return kExitBadInput;
    }
    std::string name = argv[1];
    if (name == "--version" || name == "version") {
        std::printf("tiddok-cli %s\n", TIDDOK_VERSION);
        return kExitOk;
    }
    if (name == "help" || name == "--help" || name == "-h") return printHelp();

    Invocation inv;
    inv.command = name;
    inv.argv0 = argv[0];
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* opt) -> const char* {
            if (i + 1 >= argc) {
                fail(std::string(opt) + " needs a value");
                std::exit(kExitBadInput);
            }
            return argv[++i];
        };
        if (a == "--data-dir") {
            inv.common.dataDir = value("--data-dir");
        } else if (a == "--assets") {
            inv.common.assetDir = value("--assets");
        } else if (a == "--window") {
            std::string v = value("--window");
            if (!parseWindow(v, inv.common.windowW, inv.common.windowH))
                return fail("--window takes WxH, each a whole number from 64 to 16384, not '" + v + "'");
        } else {
            inv.args.push_back(a);
        }
    }
    for (const Command& c : commands()) {
        if (name != c.name) continue;
        for (const std::string& a : inv.args)
            if (a == "--help" || a == "-h") {
                std::printf("usage: tiddok-cli %s [--data-dir DIR] [--assets DIR] [--window WxH]\n%s\n", c.usage,
                            c.summary);
                return kExitOk;
            }
        return c.run(inv);
    }
    return fail("unknown command '" + name + "' (try 'tiddok-cli help')");
}

}  // namespace
