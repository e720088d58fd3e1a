/*
 * Turns level text into a LevelSource and a LevelRecord back into text. The parser goes line by
 * line, splits each into tokens, and treats it as a board row or as a key with one number; a bad
 * line or cell adds an error and parsing goes on, so one run can report many. Locations are kept
 * beside the values, and a location whose line is 0 marks something not given yet. The writer uses
 * the goal names the parser matches.
 */
#include "level/LevelSource.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace lv {

namespace {

const char* const kGoalNames[kGoalSlots] = {
    "WIN_COLOR_1", "WIN_COLOR_2", "WIN_COLOR_3", "WIN_COLOR_4", "WIN_COLOR_5", "WIN_COLOR_6",
    "WIN_SCORE",   "WIN_GOLD",    "WIN_STONE",   "WIN_JELLY",   "WIN_CAGE",    "WIN_VIRUS",
};

// Header keys other than the goal slots, in the order the writer puts them.
enum HeaderKey { KEY_COLORS, KEY_CAP_GOLD, KEY_CAP_TIME, KEY_CAP_EGG, KEY_CAP_BOMB, KEY_STAR2, KEY_STAR3,
                 KEY_TIME, KEY_STEPS, KEY_COUNT };
// Indexed by HeaderKey, so both lists must keep the same order; the 0 to 255 range test also
// relies on colors and the four caps standing first and together.
const char* const kHeaderNames[KEY_COUNT] = {"colors", "cap_gold", "cap_time_gem", "cap_egg",
                                             "cap_time_bomb", "star2", "star3", "time", "steps"};

struct Token {
    std::string text;
    int column;  // 1-based
};

// Splits a line at white space and stops at '#', even inside a word: "row 0: Rd#x" gives "row" at
// column 1, "0:" at 5 and "Rd" at 8.
std::vector<Token> splitLine(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '#') break;
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j])) && line[j] != '#') ++j;
        out.push_back({line.substr(i, j - i), static_cast<int>(i) + 1});
        i = j;
    }
    return out;
}

}  // namespace

std::string Diagnostic::text() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

const char* goalSlotName(int slot) { return slot >= 0 && slot < kGoalSlots ? kGoalNames[slot] : ""; }

int goalSlotByName(const std::string& name) {
    for (int i = 0; i < kGoalSlots; ++i)
        if (name == kGoalNames[i]) return i;
    return -1;
}

bool parseLevelSource(const std::string& text, const std::string& file, LevelSource& out,
                      std::vector<Diagnostic>& errors) {
    out = LevelSource{};
    // errors may hold entries from before the call, so success means that this call added none.
    const std::size_t errorsBefore = errors.size();
    auto error = [&](int line, int column, const std::string& message) {
        errors.push_back({file, line, column, message});
    };
    std::array<SourceLoc, KEY_COUNT> keyLoc{};
    std::array<SourceLoc, kRows> rowLoc{};

    int lineNo = 0;
    std::size_t pos = 0;
    // The test allows pos to equal the size so that empty text, or the part after a final newline,
    // still counts as a line; pos then becomes size + 1 and the loop ends.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = eol + 1;
        ++lineNo;
        const std::vector<Token> toks = splitLine(line);
        if (toks.empty()) {
            if (eol == text.size()) break;
            continue;
        }
        const std::string& key = toks[0].text;
        // Any key starting with "row" comes here, so "rows" is reported as a bad row number, not
        // an unknown key. "row 3:", "row3:", "row 3 :" and a row without the colon are all
        // accepted.
        if (key == "row" || key.rfind("row", 0) == 0) {
            // "row N:" followed by nine cell tokens.
            std::size_t next = 1;
            std::string num;
            int numCol = toks[0].column + 3;
            if (key == "row") {
                if (toks.size() < 2) {
                    error(lineNo, toks[0].column, "expected a row number after 'row'");
                    continue;
                }
                num = toks[1].text;
                numCol = toks[1].column;
                next = 2;
            } else {
                num = key.substr(3);
            }
            if (!num.empty() && num.back() == ':') num.pop_back();
            else if (next < toks.size() && toks[next].text == ":") ++next;
            // Digits and length are tested before atoi, so it never sees a sign or an overflowing
            // number; "07" passes as row 7 and "10" is refused.
            if (!isDigits(num, 0, num.size()) || num.size() > 2 || std::atoi(num.c_str()) >= kRows) {
                error(lineNo, numCol, "row number must be 0 to 9");
                continue;
            }
            const int row = std::atoi(num.c_str());
            if (rowLoc[row].line) {
                error(lineNo, toks[0].column,
                      "row " + std::to_string(row) + " given twice (first on line " + std::to_string(rowLoc[row].line) + ")");
                continue;
            }
            // Marked before the cells are counted, so a row of the wrong length is not also
            // reported as absent at the end.
            rowLoc[row] = {lineNo, toks[0].column};
            const std::size_t cells = toks.size() - next;
            if (cells != static_cast<std::size_t>(kCols)) {
                // Points at the tenth cell when there are too many, else just past the end of the
                // line.
                const int col = cells > static_cast<std::size_t>(kCols) ? toks[next + kCols].column
                                                                        : static_cast<int>(line.size()) + 1;
                error(lineNo, col, "row " + std::to_string(row) + " has " + std::to_string(cells) +
                                       " cells, a row has 9");
                continue;
            }
            for (int c = 0; c < kCols; ++c) {
                const Token& tk = toks[next + c];
                const int cell = cellIndex(c, row);
                int32_t block = 0;
                int gem = 0;
                bool raw = false;
                std::size_t gemOffset = 0;
                CellTokenError ce;
                if (!parseCellToken(tk.text, block, gem, raw, gemOffset, ce)) {
                    // The offset counts from 0 and the column from 1: a fault at offset 3 of a
                    // token in column 9 is shown at column 12. The other cells of the row are
                    // still parsed.
                    error(lineNo, tk.column + static_cast<int>(ce.offset), ce.message);
                    continue;
                }
                out.rec.blocks[cell] = block;
                out.rec.gems[cell] = gem;
                out.rawCell[cell] = raw;
                out.cellLoc[cell] = {lineNo, tk.column};
                out.gemLoc[cell] = {lineNo, tk.column + static_cast<int>(gemOffset)};
            }
            continue;
        }
        // "key value" header lines.
        int keyIndex = -1;
        for (int k = 0; k < KEY_COUNT; ++k)
            if (key == kHeaderNames[k]) keyIndex = k;
        const int slot = goalSlotByName(key);
        if (keyIndex < 0 && slot < 0) {
            error(lineNo, toks[0].column, "unknown key '" + key + "'");
            continue;
        }
        if (toks.size() != 2) {
            error(lineNo, toks.size() < 2 ? static_cast<int>(line.size()) + 1 : toks[2].column,
                  "'" + key + "' takes one number");
            continue;
        }
        // One reference serves both kinds of key. It is set only after the value has passed, so a
        // key with a refused number may be given again without a duplicate error.
        SourceLoc& loc = slot >= 0 ? out.goalLoc[slot] : keyLoc[keyIndex];
        if (loc.line) {
            error(lineNo, toks[0].column, "'" + key + "' given twice (first on line " + std::to_string(loc.line) + ")");
            continue;
        }
        long long v = 0;
        // For a goal keyIndex is -1, which makes this false and gives the goal the 32-bit range.
        const bool small = keyIndex >= KEY_COLORS && keyIndex <= KEY_CAP_BOMB;
        if (!parseInteger(toks[1].text, v)) {
            error(lineNo, toks[1].column, "'" + key + "' takes a whole number, not '" + toks[1].text + "'");
            continue;
        }
        // v is wider than 32 bits, so 4294967295 is still seen as too large here; the cast below
        // would otherwise change it.
        if (small ? (v < 0 || v > 255) : (v < INT32_MIN || v > INT32_MAX)) {
            error(lineNo, toks[1].column, "'" + key + "' value " + std::to_string(v) + " does not fit " +
                                               (small ? "0 to 255" : "a signed 32-bit number"));
            continue;
        }
        loc = {lineNo, toks[0].column};
        const int32_t iv = static_cast<int32_t>(v);
        if (slot >= 0) {
            out.rec.goals[slot] = iv;
            continue;
        }
        switch (keyIndex) {
            case KEY_COLORS: out.rec.colors = iv; break;
            case KEY_CAP_GOLD: out.rec.caps[CAP_GOLD] = iv; break;
            case KEY_CAP_TIME: out.rec.caps[CAP_GEM_TIME] = iv; break;
            case KEY_CAP_EGG: out.rec.caps[CAP_GEM_EGG] = iv; break;
            case KEY_CAP_BOMB: out.rec.caps[CAP_TIME_BOMB] = iv; break;
            case KEY_STAR2: out.rec.star2 = iv; break;
            case KEY_STAR3: out.rec.star3 = iv; break;
            case KEY_TIME: out.rec.limits[0] = iv; break;
            case KEY_STEPS: out.rec.limits[1] = iv; break;
            default: break;
        }
    }
    // All ten rows are required, while a header key left out is no error and keeps the default of
    // LevelRecord.
    for (int r = 0; r < kRows; ++r)
        if (!rowLoc[r].line) error(lineNo, 1, "the board has no row " + std::to_string(r));
    out.colorsLoc = keyLoc[KEY_COLORS];
    out.star2Loc = keyLoc[KEY_STAR2];
    out.star3Loc = keyLoc[KEY_STAR3];
    out.timeLoc = keyLoc[KEY_TIME];
    out.stepsLoc = keyLoc[KEY_STEPS];
    out.firstRowLoc = rowLoc[0];
    return errors.size() == errorsBefore;
}

std::string writeLevelSource(const LevelRecord& rec, const std::string& title) {
    std::string s;
    s += "# " + title + "\n";
    s += "# Level source; the format is described in docs/levels.md.\n\n";
    auto kv = [&](const char* key, long long v, const char* note) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%-14s %lld", key, v);
        s += buf;
        if (note && *note) {
            // Characters already on the current line: "colors" with value 6 takes 14 + 1 + 1 = 16,
            // so 10 spaces follow and the note starts at column 27. A line of 26 or more gets one
            // space.
            const std::size_t pad = s.size() - s.rfind('\n') - 1;
            s += std::string(pad < 26 ? 26 - pad : 1, ' ') + "# " + note;
        }
        s += "\n";
    };
    kv("colors", rec.colors, "colours 1 to N are in play");
    kv("cap_gold", rec.caps[CAP_GOLD], "most gold pieces on the board at once");
    kv("cap_time_gem", rec.caps[CAP_GEM_TIME], "most +5 s gems at once");
    kv("cap_egg", rec.caps[CAP_GEM_EGG], "most eggs at once");
    kv("cap_time_bomb", rec.caps[CAP_TIME_BOMB], "most time bombs at once");
    kv("star2", rec.star2, "two-star score (stored first)");
    kv("star3", rec.star3, "three-star score");
    s += "\n";
    for (int g = 0; g < kGoalSlots; ++g) kv(kGoalNames[g], rec.goals[g], nullptr);
    s += "\n";
    kv("time", rec.limits[0], "seconds, 0 = no time limit");
    kv("steps", rec.limits[1], "moves, 0 = no step limit");
    s += "\n#       col 0   col 1   col 2   col 3   col 4   col 5   col 6   col 7   col 8\n";
    for (int r = 0; r < kRows; ++r) {
        std::string line = "row " + std::to_string(r) + ":  ";
        for (int c = 0; c < kCols; ++c) {
            const int cell = cellIndex(c, r);
            std::string tok = cellToken(rec.blocks[cell], rec.gems[cell]);
            // Shorter tokens are filled to 8, the width of the row label and of the column
            // headings; one of 8 or more gets a single space, without which it would join the next
            // token. The last cell gets no padding.
            if (c + 1 < kCols) tok += std::string(tok.size() < 8 ? 8 - tok.size() : 1, ' ');
            line += tok;
        }
        s += line + "\n";
    }
    return s;
}

}  // namespace lv
