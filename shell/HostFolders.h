// Where the game finds its folders on a desktop host, shared by the desktop game and the
// headless tools: the player's data folder and the assembled asset folder.
#pragma once

#include <string>

namespace host {

// The game's own data folder: $XDG_DATA_HOME/tiddok, else ~/.local/share/tiddok, else
// ".tiddok" in the working folder.
std::string defaultDataDir();

// The asset folder: `given` when not empty; else "assets" beside the running binary, else the
// install prefix's "share/tiddok/assets" (the binary in "bin"); else the first of these.
// `argv0` stands in for the binary when /proc/self/exe cannot be read.
std::string findAssetDir(const std::string& given, const char* argv0);

}  // namespace host
