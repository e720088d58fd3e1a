// The level tools behind `tiddok-cli level build|dump|check`, callable in-process: each returns
// the exit status (0 ok, 1 faults found, 2 bad input) and appends its messages, one per line,
// to `err` (and what it prints to `out`). Depends on LevelSource, LevelCheck, MapCodec.
#pragma once

#include <string>
#include <vector>

namespace lv {

// Compiles a source file into a 609-byte map file (written to a temporary file, then renamed).
// 1: syntax errors, values that do not fit, or any fault the design checks find (the same
// checks as levelCheck); 2: unreadable source, or an output that cannot be written or is not
// a regular file.
int levelBuild(const std::string& sourcePath, const std::string& mapPath, std::string& err);

// The source form of a map file. 2: unreadable, or not 609 bytes long.
int levelDump(const std::string& mapPath, std::string& out, std::string& err);

// Design checks of source files. 1: a fault in any of them; 2: a file cannot be read.
int levelCheck(const std::vector<std::string>& sourcePaths, std::string& err);

}  // namespace lv
