/*
 * Turns the command line into an Options value in one pass from left to right, stopping at the
 * first fault. Each value is checked as it is read, by parseWhole(), parseWindow() or a look at
 * the file system. Rules between options wait until the loop is over, so the order of the
 * arguments does not matter to them. After an error the Options may be partly filled, so the
 * caller should use it only on ParseResult::Run.
 */
#include "app/desktop/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace desktop {
namespace {
namespace fs = std::filesystem;

// The whole text has to be the number: "12abc" and "5 " are refused because strtoll stops before
// the end. Leading blanks and a sign are accepted, as strtoll allows them. `out` changes only on
// success, and errno is cleared first so that an earlier error is not taken for an overflow.
bool parseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Leaves w and h as they were unless the whole text is good.
bool parseWindow(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    // Exactly three conversions must succeed. "540x960" gives three; "540" gives one; "540x960px"
    // gives four, because the last %c picks up the trailing p.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    // The same limits as the `window` step of an input script.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}
}  // namespace

// The pieces are joined at compile time, so TIDDOK_VERSION has to be a string literal. Defaults
// and ranges are typed out by hand: a change to the window size in Options or to kStageCount needs
// the same change here.
std::string helpText() {
    return "tiddok " TIDDOK_VERSION ": the Tiddok puzzle game\n"
           "\n"
           "usage: tiddok [OPTIONS]\n"
           "\n"
           "The mouse is the finger; Escape or Backspace is the back key; closing the window quits.\n"
           "\n"
           "options:\n"
           "  --window WxH        window size in pixels (default 540x960, made smaller to fit the screen)\n"
           "  --data-dir DIR      where progress is kept (default $XDG_DATA_HOME/tiddok or\n"
           "                      ~/.local/share/tiddok)\n"
           "  --assets DIR        the asset folder (default: beside the binary, then the install prefix)\n"
           "  --seed N            seed every random choice with N (repeatable runs)\n"
           "  --fixed-dt          step every frame by exactly 1/60 s, as fast as it can\n"
           "  --mute              no sound (the game also runs silent without a sound device)\n"
           "  --no-intro          levels begin at once: no banner, countdown or tutorial steps\n"
           "  --frames N          run N frames, then exit\n"
           "  --screenshot FILE   with --frames: write what the window shows after the last frame (PNG)\n"
           "  --stage N           open stage N (0 to 199) in the game scene straight away\n"
           "  --map FILE          open a map file (609 bytes) as stage 0 in the game scene\n"
           "  --stats             at the end, print the median and 99th-percentile frame time\n"
           "                      (update plus drawing submission, without the swap) and the draw\n"
           "                      calls per frame, then the number of placeholders drawn for\n"
           "                      missing pictures, frames or fonts\n"
           "  --script FILE       play scripted mouse input and print state dumps (docs/desktop.md)\n"
           "  --record-audio      record the calls made into SDL_mixer; print them in the script's\n"
           "                      dumps and, for the rest, when the run ends\n"
           "  --test-scene        show the engine's built-in test scene instead of the game\n"
           "  --verbose           the game's log on stderr (without it, in tiddok.log in the data folder)\n"
           "  --debug-context-loss-at-frame N\n"
           "                      after frame N, lose the drawing context and rebuild it\n"
           "  --help, --version\n"
           "\n"
           "With --fixed-dt or --frames, pictures load on the frame thread in a fixed order, so\n"
           "screenshots are repeatable.\n";
}

// Options are compared whole, so a value must be its own argument: "--seed 5" works, "--seed=5" is
// an unknown option. When an option is repeated the last value wins, and options not given keep
// what `o` held before.
ParseResult parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string v;
        // Takes the next argument whatever it looks like and moves `i` past it. That is what lets
        // "--seed -5" work; it also means "--frames --mute" reads "--mute" as the value, which the
        // number check then refuses.
        auto value = [&]() {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        long long n = 0;
        // Returns at once, so arguments after --help or --version are not checked.
        if (a == "--help" || a == "-h") return ParseResult::Help;
        if (a == "--version") return ParseResult::Version;
        if (a == "--fixed-dt") {
            o.fixedDt = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--no-intro") {
            o.noIntro = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--record-audio") {
            o.recordAudio = true;
        } else if (a == "--test-scene") {
            o.testScene = true;
        } else if (a == "--window") {
            if (!value()) return ParseResult::Error;
            if (!parseWindow(v, o.windowW, o.windowH)) {
                error = "--window takes WxH, each from 64 to 16384 pixels, not '" + v + "'";
                return ParseResult::Error;
            }
        } else if (a == "--data-dir") {
            if (!value()) return ParseResult::Error;
            // An empty name is refused because an empty dataDir stands for the default folder.
            // Whether the folder exists is not asked here.
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return ParseResult::Error;
            }
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value()) return ParseResult::Error;
            // With an error_code the file system calls return false instead of throwing, so a path
            // that cannot be examined ends in the message below.
            std::error_code ec;
            if (!fs::is_directory(v, ec)) {
                error = "--assets: no folder at '" + v + "'";
                return ParseResult::Error;
            }
            o.assetDir = v;
        } else if (a == "--seed") {
            if (!value()) return ParseResult::Error;
            // The range is that of a 32-bit signed integer, so the cast to long below keeps the
            // value even where long has 32 bits.
            if (!parseWhole(v, -2147483648LL, 2147483647LL, n)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return ParseResult::Error;
            }
            o.seed = long(n);
        } else if (a == "--frames") {
            if (!value()) return ParseResult::Error;
            // Starting at 1 keeps the default of -1 free to mean "not given", which the
            // --screenshot check below relies on.
            if (!parseWhole(v, 1, 1000000000LL, n)) {
                error = "--frames takes a number of frames from 1 to 1000000000, not '" + v + "'";
                return ParseResult::Error;
            }
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!value()) return ParseResult::Error;
            std::error_code ec;
            // A bare name such as "shot.png" has an empty parent and means the current folder, so
            // it passes. "out/shot.png" needs the folder "out" to exist already.
            fs::path parent = fs::path(v).parent_path();
            if (v.empty() || fs::is_directory(v, ec) || (!parent.empty() && !fs::is_directory(parent, ec))) {
                error = "--screenshot: cannot write a file at '" + v + "'";
                return ParseResult::Error;
            }
            o.screenshot = v;
        } else if (a == "--stage") {
            if (!value()) return ParseResult::Error;
            if (!parseWhole(v, 0, kStageCount - 1, n)) {
                error = "--stage takes a stage index from 0 to " + std::to_string(kStageCount - 1) + ", not '" + v + "'";
                return ParseResult::Error;
            }
            o.stage = int(n);
        } else if (a == "--map") {
            if (!value()) return ParseResult::Error;
            std::error_code ec;
            // Asks only whether this is a regular file; the size and content of the map are not
            // looked at here.
            if (!fs::is_regular_file(v, ec)) {
                error = "--map: no map file at '" + v + "'";
                return ParseResult::Error;
            }
            o.mapFile = v;
        } else if (a == "--script") {
            if (!value()) return ParseResult::Error;
            std::error_code ec;
            if (!fs::is_regular_file(v, ec)) {
                error = "--script: no script file at '" + v + "'";
                return ParseResult::Error;
            }
            o.scriptFile = v;
        } else if (a == "--debug-context-loss-at-frame") {
            if (!value()) return ParseResult::Error;
            if (!parseWhole(v, 1, 1000000000LL, n)) {
                error = "--debug-context-loss-at-frame takes a frame number from 1, not '" + v + "'";
                return ParseResult::Error;
            }
            o.contextLossAtFrame = n;
        } else {
            // rfind with position 0 can match only at the start, which makes it a "begins with"
            // test: "-x" is reported as an unknown option, "foo" as an unexpected argument.
            error = (a.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + a + "'";
            return ParseResult::Error;
        }
    }
    // Checked after the loop so that --frames may come before or after --screenshot.
    if (!o.screenshot.empty() && o.frames < 0) {
        error = "--screenshot needs --frames N (the screenshot is taken after the last frame)";
        return ParseResult::Error;
    }
    // o.stage is an optional, so this tests whether it was given, not its value: "--stage 0"
    // conflicts with --map as well.
    if (o.stage && !o.mapFile.empty()) {
        error = "--stage and --map both choose the level; give one";
        return ParseResult::Error;
    }
    if (o.testScene && (o.stage || !o.mapFile.empty())) {
        error = "--test-scene shows no level; leave out --stage and --map";
        return ParseResult::Error;
    }
    if (o.recordAudio && o.mute) {
        error = "--record-audio records the sound device's calls; --mute opens none";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

}  // namespace desktop
