// The command line of the desktop game `tiddok`: the options, their checks and the help
// text. No dependencies beyond the standard library.
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct Options {
    int windowW = 540;  // --window WxH (portrait by default)
    int windowH = 960;
    std::string dataDir;   // --data-dir DIR ("" = the user's data folder)
    std::string assetDir;  // --assets DIR ("" = beside the binary, then the install prefix)
    std::optional<long> seed;
    bool fixedDt = false;
    bool mute = false;
    long long frames = -1;  // --frames N
    std::string screenshot;
    std::optional<int> stage;  // --stage N, 0-based: opens that level at once
    std::string mapFile;       // --map FILE: opens that map file as stage 0
    bool stats = false;          // --stats: frame figures and the placeholder count at the end
    std::string scriptFile;      // --script FILE: scripted mouse input and state dumps
    bool recordAudio = false;    // --record-audio: SDL_mixer's calls, in dumps and at the end
    bool noIntro = false;                 // --no-intro: levels begin at once (no start windows, no tutorial)
    bool testScene = false;               // --test-scene: the built-in engine test scene
    bool verbose = false;                 // --verbose: the game's log on stderr (else in DATA/tiddok.log)
    long long contextLossAtFrame = -1;    // --debug-context-loss-at-frame N
};

enum class ParseResult { Run, Help, Version, Error };

// Fills `out` from the arguments; on Error, `error` is one line saying what is wrong.
ParseResult parseOptions(int argc, char** argv, Options& out, std::string& error);
std::string helpText();

// Number of stages a --stage index can name.
constexpr int kStageCount = 200;

}  // namespace desktop
