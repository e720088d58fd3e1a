// Where the bench binary finds the build tree's files: the first folder at or above the
// binary's own that holds a given file, and the assembled asset folder.
#pragma once

#include <string>

namespace bench {

// The first folder at or above the binary's folder (five levels at most) that holds `rel`;
// "" when none does.
std::string findUp(const std::string& rel);

// The assembled asset folder beside the build (the one holding "maps/m10"); "" when none is.
std::string assetDir();

// Looks files up as the game does: the assembled asset folder as the root, with the game's
// search paths. A benchmark that loads pictures (a score label's digits, an effect's frames)
// then finds them where the game finds them, whatever folder the binary was started from.
// Nothing is set again when it is already so (what was looked up stays remembered); false,
// and nothing changed, when there is no asset folder.
bool useGameAssets();

}  // namespace bench
