// Design checks on a parsed level source: what a map file can store but a stage should not
// have (one-sided ropes, doors without exits, gems where no gem can be, goals the board cannot
// provide, no spawner, raw cells, ...). Depends on LevelSource.
#pragma once

#include <string>
#include <vector>

#include "level/LevelSource.h"

namespace lv {

// Every design fault of a parsed source, in source order.
std::vector<Diagnostic> checkLevel(const LevelSource& src, const std::string& file);

// The cells a gold piece can fall to (from the board's gold pieces, or the spawners when the
// stage drops gold) from which the falls lead to no magnet: the bottoms, ropes and doors
// decide, tops count as broken. Empty when every piece has a way down.
std::vector<int> strandedGoldCells(const LevelRecord& rec);

// The playing cells that no spawner's gem can ever fall to (by the same falls: bottoms, ropes
// and doors, tops broken): once the gem such a cell starts with is cleared, nothing refills it.
std::vector<int> unfedCells(const LevelRecord& rec);

// Parses and checks one source text: the syntax errors, or (when it parses) the design faults.
// True when there is nothing to report.
bool checkLevelText(const std::string& text, const std::string& file, std::vector<Diagnostic>& out);

}  // namespace lv
