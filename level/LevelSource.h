// The readable level source format (one text file per stage, see docs/levels.md): parsing it
// into a LevelRecord with the source position of every item, and writing any record back as
// source (raw cells where the readable tokens cannot say it). Depends on MapCodec.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "level/CellToken.h"
#include "level/MapCodec.h"

namespace lv {

struct SourceLoc {
    int line = 0;    // 1-based; 0 = not in the source
    int column = 0;  // 1-based
};

struct Diagnostic {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    std::string text() const;  // "file:line:column: message"
};

// What the parser learnt besides the record: where each item stands, for the design checks.
struct LevelSource {
    LevelRecord rec;
    std::array<SourceLoc, kCells> cellLoc{};  // start of each cell's token
    std::array<SourceLoc, kCells> gemLoc{};   // start of its gem part (the token start if none)
    std::array<bool, kCells> rawCell{};       // the cell was given in raw form
    std::array<SourceLoc, kGoalSlots> goalLoc{};
    SourceLoc colorsLoc, star2Loc, star3Loc, timeLoc, stepsLoc;
    SourceLoc firstRowLoc;  // the line of "row 0"
};

// Names used by the source format.
const char* goalSlotName(int slot);          // "WIN_COLOR_1" ... "WIN_VIRUS"
int goalSlotByName(const std::string& name);  // -1 if unknown

// Parses a source text. Returns false with at least one diagnostic on a syntax error or a value
// that does not fit its field; `out` is then incomplete. `file` only labels the diagnostics.
bool parseLevelSource(const std::string& text, const std::string& file, LevelSource& out,
                      std::vector<Diagnostic>& errors);

// The whole record as source text; parsing it gives the same record back. `title` becomes
// the first comment line.
std::string writeLevelSource(const LevelRecord& rec, const std::string& title);

}  // namespace lv
