/*
 * Checks the text form of a level in three ways: cells and numbers survive parsing and writing,
 * bad text is refused at the right place, and levels that parse but play badly are reported by the
 * design checks. Each part runs a table of cases through one loop. The round trip puts its whole
 * table on a single board, one token per cell, while the other two build a small source per case.
 * Lines and columns count from 1, and a finding points at the exact piece of text at fault, often
 * in the middle of a cell token.
 */
#include <gtest/gtest.h>

#include "level/LevelCheck.h"
#include "level/LevelSource.h"
#include "LevelTestUtil.h"

using namespace lv;

namespace {

// One spelling of a cell and the two numbers it stands for. The token must be the exact text that
// cellToken writes, because the test compares it in both directions; a second valid spelling of
// the same cell would fail.
struct CellCase {
    const char* token;  // canonical source token
    int32_t block;
    int gem;
};

// Entry i is placed in cell i of one board, so the table may not outgrow kCells. A layer's number
// is left out when it is the default: 1 for stone, 3 for nest and sea wall, which is why nest1
// needs its digit. A block is eight 4-bit fields, as the raw rows show: 0x13 has the sides in the
// lowest hex digit and the bottom kind in the next, 0x210 has a layer count in the third,
// 0x02000010 has the keep flag in the seventh. Raw tokens are for numbers that would not come back
// unchanged from the readable form.
const CellCase kCells_[] = {
    {"-", makeBlock(BOTTOM_NONE), 0},
    {".", makeBlock(BOTTOM_CELL), 0},
    {"S", makeBlock(BOTTOM_SPAWNER), 0},
    {"C", makeBlock(BOTTOM_CREATURE_SPAWNER), 0},
    {"M", makeBlock(BOTTOM_MAGNET), 0},
    {"D", makeBlock(BOTTOM_DIRT_SOURCE), 0},
    {"R", makeBlock(BOTTOM_ROPE, 0), 0},
    {"Rurdl", makeBlock(BOTTOM_ROPE, ROPE_UP | ROPE_RIGHT | ROPE_DOWN | ROPE_LEFT), 0},
    {"Rrd", makeBlock(BOTTOM_ROPE, ROPE_RIGHT | ROPE_DOWN), 0},
    {"Rl", makeBlock(BOTTOM_ROPE, ROPE_LEFT), 0},
    {"I0", makeBlock(BOTTOM_DOOR_IN, 0), 0},
    {"I1", makeBlock(BOTTOM_DOOR_IN, 1), 0},
    {"O15", makeBlock(BOTTOM_DOOR_OUT, 15), 0},
    {".+j", makeBlock(BOTTOM_CELL, 0, MID_JELLY, 1), 0},
    {".+j2", makeBlock(BOTTOM_CELL, 0, MID_JELLY, 2), 0},
    {".+j15", makeBlock(BOTTOM_CELL, 0, MID_JELLY, 15), 0},
    {".+stone", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 1), 0},
    {".+stone3", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 3), 0},
    {".+dirt", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_DIRT, 1), 0},
    {".+cage", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_CAGE, 1), 0},
    {".+cage2", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_CAGE, 2), 0},
    {".+ice", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_ICE, 1), 0},
    {".+virus", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_VIRUS, 1), 0},
    {".+nest", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_NEST, 3), 0},
    {".+nest1", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_NEST, 1), 0},
    {".+seawall", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_SEA_WALL, 3), 0},
    {".+keep", makeBlock(BOTTOM_CELL, 0, 0, 0, 0, 0, 1), 0},
    {"Rd+j2+cage+keep:3", makeBlock(BOTTOM_ROPE, ROPE_DOWN, MID_JELLY, 2, TOP_CAGE, 1, 1), 3},
    {".:1", makeBlock(BOTTOM_CELL), 1},
    {".:7", makeBlock(BOTTOM_CELL), 7},
    {".:_", makeBlock(BOTTOM_CELL), kGemEmpty},
    {".:col1", makeBlock(BOTTOM_CELL), makeGem(GEM_COLUMN, 1)},
    {".:row2", makeBlock(BOTTOM_CELL), makeGem(GEM_ROW, 2)},
    {".:area3", makeBlock(BOTTOM_CELL), makeGem(GEM_AREA, 3)},
    {".:magic", makeBlock(BOTTOM_CELL), makeGem(GEM_MAGIC, COLOR_NEUTRAL)},
    {".:magic3", makeBlock(BOTTOM_CELL), makeGem(GEM_MAGIC, 3)},
    {".:time4", makeBlock(BOTTOM_CELL), makeGem(GEM_TIME, 4)},
    {".:surprise5", makeBlock(BOTTOM_CELL), makeGem(GEM_SURPRISE, 5)},
    {".:bee6", makeBlock(BOTTOM_CELL), makeGem(GEM_BEE, 6)},
    {".:egg1", makeBlock(BOTTOM_CELL), makeGem(GEM_EGG, 1)},
    {".:creature", makeBlock(BOTTOM_CELL), makeGem(GEM_CREATURE, COLOR_NEUTRAL)},
    {".:gold", makeBlock(BOTTOM_CELL), makeGem(GEM_GOLD, COLOR_NEUTRAL)},
    {".:cross1", makeBlock(BOTTOM_CELL), makeGem(GEM_CROSS, 1)},
    {".:widecross2", makeBlock(BOTTOM_CELL), makeGem(GEM_WIDE_CROSS, 2)},
    {".:bigarea3", makeBlock(BOTTOM_CELL), makeGem(GEM_BIG_AREA, 3)},
    {".:magiccolor4", makeBlock(BOTTOM_CELL), makeGem(GEM_MAGIC_COLOR, 4)},
    {".:magiclines5", makeBlock(BOTTOM_CELL), makeGem(GEM_MAGIC_LINES, 5)},
    {".:magicareas6", makeBlock(BOTTOM_CELL), makeGem(GEM_MAGIC_AREAS, 6)},
    {".:magicall7", makeBlock(BOTTOM_CELL), makeGem(GEM_MAGIC_ALL, 7)},
    {".:wall19", makeBlock(BOTTOM_CELL), 197},
    {".:wall20", makeBlock(BOTTOM_CELL), 207},
    {".:wall30", makeBlock(BOTTOM_CELL), 307},
    {".:bomb0.1", makeBlock(BOTTOM_CELL), makeTimeBomb(0, 1)},
    {".:bomb10.3", makeBlock(BOTTOM_CELL), 3103},
    {".:bomb99.6", makeBlock(BOTTOM_CELL), makeTimeBomb(99, 6)},
    {"M:gold", makeBlock(BOTTOM_MAGNET), 117},
    // What the readable tokens cannot say.
    {"raw:0x10000010:5", makeBlock(BOTTOM_CELL, 0, 0, 0, 0, 0, 0, 1), 5},     // field 7 set
    {"raw:0x00000090:0", makeBlock(9), 0},                                   // unknown bottom
    {"raw:0x00000013:0", makeBlock(BOTTOM_CELL, 3), 0},                      // sides on a plain cell
    {"raw:0x00000210:0", makeBlock(BOTTOM_CELL, 0, 0, 2), 0},                // layers without a type
    {"raw:0x00100010:0", makeBlock(BOTTOM_CELL, 0, 0, 0, TOP_STONE, 0), 0},  // stone with no hit points
    {"raw:0x02000010:0", makeBlock(BOTTOM_CELL, 0, 0, 0, 0, 0, 2), 0},       // keep flag 2
    {"raw:0x00000010:95", makeBlock(BOTTOM_CELL), 95},                      // gem type 9
    {"raw:0x00000010:-1", makeBlock(BOTTOM_CELL), -1},
    {"raw:0x00000010:4000", makeBlock(BOTTOM_CELL), 4000},
    {"raw:0x00000010:190", makeBlock(BOTTOM_CELL), 190},                    // wall of colour 0
    {"raw:0xFFFFFFFF:-32768", -1, -32768},
};

// Lays a flat list of tokens out as the row lines of a source, top row first. The list must hold
// kCells entries, since nothing here checks its length. cellIndex takes the column before the row:
// column 4 of row 4 is entry 4 x 9 + 4 = 40.
std::string rowsOf(const std::vector<std::string>& tokens) {
    std::string s;
    for (int r = 0; r < kRows; ++r) {
        s += "row " + std::to_string(r) + ":";
        for (int c = 0; c < kCols; ++c) s += " " + tokens[cellIndex(c, r)];
        s += "\n";
    }
    return s;
}

}  // namespace

TEST(LevelSource, EveryCellTokenRoundTripsThroughParseWriteAndParse) {
    const int n = static_cast<int>(sizeof kCells_ / sizeof kCells_[0]);
    // An ASSERT and not an EXPECT, because the loop below would write past the end of tokens if
    // the table had more entries than the board has cells.
    ASSERT_LE(n, kCells);
    std::vector<std::string> tokens(kCells, ".");
    for (int i = 0; i < n; ++i) tokens[i] = kCells_[i].token;
    LevelSource src;
    std::vector<Diagnostic> errors;
    // Uses the ends of the ranges on purpose: 255 is the largest cap, star3 and WIN_VIRUS are the
    // 32-bit extremes, and steps is given in hex. Only some of the colour goals are named, so that
    // the others show what a missing goal becomes.
    const std::string header =
        "colors 6\ncap_gold 1\ncap_time_gem 2\ncap_egg 3\ncap_time_bomb 255\nstar2 -5\nstar3 2147483647\n"
        "WIN_COLOR_1 1\nWIN_COLOR_6 6\nWIN_SCORE 7\nWIN_GOLD 8\nWIN_STONE 9\nWIN_JELLY 10\nWIN_CAGE 11\n"
        "WIN_VIRUS -2147483648\ntime 61\nsteps 0x1F\n";
    // The text after << is evaluated only when the check fails, so errors[0] is not touched while
    // the list is empty. The same holds for the second parse below.
    ASSERT_TRUE(parseLevelSource(header + rowsOf(tokens), "t.level", src, errors)) << errors[0].text();
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(src.rec.blocks[i], kCells_[i].block) << kCells_[i].token;
        EXPECT_EQ(src.rec.gems[i], kCells_[i].gem) << kCells_[i].token;
        // The way back from numbers to text: the writer has to choose the raw form for just those
        // cells that the table spells raw.
        EXPECT_EQ(cellToken(kCells_[i].block, kCells_[i].gem), kCells_[i].token);
        // rfind with start 0 can match only at the beginning, so this asks whether the token
        // starts with "raw:".
        EXPECT_EQ(src.rawCell[i], std::string(kCells_[i].token).rfind("raw:", 0) == 0) << kCells_[i].token;
    }
    const LevelRecord& r = src.rec;
    EXPECT_EQ(r.colors, 6);
    EXPECT_EQ(r.caps, (std::array<int, 4>{1, 2, 3, 255}));
    EXPECT_EQ(r.star2, -5);
    EXPECT_EQ(r.star3, 2147483647);
    // Colours 2 to 5 were not named in the header and must read as 0. The slots follow the order
    // of the goals in the header, from colour 1 to the virus goal.
    EXPECT_EQ(r.goals, (std::array<int32_t, 12>{1, 0, 0, 0, 0, 6, 7, 8, 9, 10, 11, INT32_MIN}));
    // Time comes first, then steps: 0x1F is 31.
    EXPECT_EQ(r.limits, (std::array<int32_t, 2>{61, 31}));

    LevelSource again;
    // The written text is judged by the record it parses to, not by its characters, so the writer
    // may lay the header out differently from the one above.
    const std::string written = writeLevelSource(src.rec, "round trip");
    ASSERT_TRUE(parseLevelSource(written, "w.level", again, errors)) << errors[0].text();
    EXPECT_EQ(again.rec, src.rec);
}

TEST(LevelSource, OneCellEditChangesOneLineOfTheWrittenSource) {
    LevelRecord rec;
    for (int c = 0; c < kCells; ++c) rec.blocks[c] = makeBlock(c < 9 ? BOTTOM_SPAWNER : BOTTOM_CELL);
    const std::string before = writeLevelSource(rec, "t");
    // Cell 40 is column 4 of row 4. It goes from a single dot to about the longest token there is,
    // with rope sides, jelly, a top layer, the keep flag and a time bomb, so a writer that lined
    // its columns up across rows would change other lines too.
    rec.blocks[40] = makeBlock(BOTTOM_ROPE, ROPE_UP | ROPE_RIGHT | ROPE_DOWN | ROPE_LEFT, MID_JELLY, 15, TOP_SEA_WALL, 15, 1);
    rec.gems[40] = makeTimeBomb(99, 6);
    const std::string after = writeLevelSource(rec, "t");
    // Splits at line ends without keeping them. Text after the last newline would be dropped, so a
    // source has to end with one to be compared whole.
    auto lines = [](const std::string& s) {
        std::vector<std::string> v;
        std::size_t p = 0, e;
        while ((e = s.find('\n', p)) != std::string::npos) v.push_back(s.substr(p, e - p)), p = e + 1;
        return v;
    };
    const auto a = lines(before), b = lines(after);
    // Has to stop the test when it fails, since the loop below uses the index of one list in the
    // other.
    ASSERT_EQ(a.size(), b.size());
    int changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i];
    EXPECT_EQ(changed, 1);
}

TEST(LevelSource, RefusesSyntaxErrorsAndValuesThatDoNotFitWithTheirPosition) {
    struct Case {
        std::string text;
        int line, column;
        const char* message;
    } cases[] = {
        {"colours 4\n" + leveltest::plainRows(), 1, 1, "unknown key 'colours'"},
        {"colors 256\n" + leveltest::plainRows(), 1, 8, "does not fit 0 to 255"},
        {"steps 2147483648\n" + leveltest::plainRows(), 1, 7, "signed 32-bit"},
        {"steps 1\nsteps 2\n" + leveltest::plainRows(), 2, 1, "given twice"},
        {"steps x\n" + leveltest::plainRows(), 1, 7, "whole number"},
        {leveltest::plainRows(3, "row 3: . . . . . . . ."), 4, 23, "has 8 cells"},
        {leveltest::plainRows(3, "row 3: . . . . . . . . . ."), 4, 26, "has 10 cells"},
        {leveltest::plainRows(3, "row 12: . . . . . . . . ."), 4, 5, "row number"},
        {leveltest::plainRows(3, "row 3: . . X . . . . . ."), 4, 12, "unknown bottom kind 'X'"},
        {leveltest::plainRows(3, "row 3: . . .:12 . . . . . ."), 4, 14, "one colour digit"},
        {leveltest::plainRows(3, "row 3: . . .:bomb100.2 . . . . . ."), 4, 18, "do not fit 0 to 99"},
        {leveltest::plainRows(3, "row 3: . . .:wall18 . . . . . ."), 4, 18, "does not fit 19 to 30"},
        {leveltest::plainRows(3, "row 3: . . .:col . . . . . ."), 4, 17, "needs a colour digit"},
        {leveltest::plainRows(3, "row 3: . . .:pearl2 . . . . . ."), 4, 14, "unknown gem"},
        {leveltest::plainRows(3, "row 3: . . .+j16 . . . . . ."), 4, 15, "does not fit 1 to 15"},
        {leveltest::plainRows(3, "row 3: . . .+stone+ice . . . . . ."), 4, 20, "two top layers"},
        {leveltest::plainRows(3, "row 3: . . .+moss . . . . . ."), 4, 14, "unknown layer"},
        {leveltest::plainRows(3, "row 3: . . Rx . . . . . ."), 4, 13, "rope sides"},
        {leveltest::plainRows(3, "row 3: . . I16 . . . . . ."), 4, 13, "door id 16"},
        {leveltest::plainRows(3, "row 3: . . raw:0x10:32768 . . . . . ."), 4, 21, "signed 16-bit gem field"},
        {leveltest::plainRows(3, "row 3: . . raw:0x100000000:0 . . . . . ."), 4, 16, "32-bit number"},
        {leveltest::plainRows(3, "row 2: . . . . . . . . ."), 4, 1, "given twice"},
        {leveltest::plainRows(3, "# row 3 is missing"), 11, 1, "no row 3"},
    };
    for (const Case& c : cases) {
        LevelSource src;
        std::vector<Diagnostic> errors;
        EXPECT_FALSE(parseLevelSource(c.text, "bad.level", src, errors)) << c.message;
        ASSERT_FALSE(errors.empty()) << c.message;
        // Only the first error is compared, so the parser is free to report more after it. What
        // counts is that the first one names the real cause.
        EXPECT_EQ(errors[0].line, c.line) << c.message << ": " << errors[0].text();
        EXPECT_EQ(errors[0].column, c.column) << c.message << ": " << errors[0].text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].text();
        // The file name handed to the parser has to open the printed line, before the position.
        EXPECT_EQ(errors[0].text().rfind("bad.level:", 0), 0u);
    }
}

TEST(LevelCheck, ReportsEachKindOfDesignFaultAtItsLineAndColumn) {
    using leveltest::plainRows;
    using leveltest::sourceWithRows;
    // The default header takes lines 1-5, so row r is on line 6 + r; in "row r: a b c ..."
    // the cell of column k starts at column 8 + 2k.
    const std::string h = "colors 4\nstar2 100\nstar3 200\nWIN_SCORE 500\nsteps 20\n";
    // Holes at the start of row 5 over a row 6 with jelly on cells 54 to 56.
    auto waist = [](const std::string& holes) {
        // The two hole tokens and seven dots make the nine cells of row 5.
        std::string rows = plainRows(5, "row 5: " + holes + " . . . . . . .");
        // plainRows swaps a single row, so row 6 is replaced in the finished text. The cut stops
        // before the newline, which keeps every later row on its line.
        const size_t at = rows.find("row 6:");
        return rows.replace(at, rows.find('\n', at) - at, "row 6: .+j .+j .+j . . . . . .");
    };
    // A null message marks a level that must pass without any finding; its line and column are
    // then not looked at. Such cases stand next to a faulty twin that differs in little, for
    // example one hole instead of two, to show where the check draws its limit.
    struct Case {
        std::string text;
        int line, column;
        const char* message;
    } cases[] = {
        {sourceWithRows(plainRows(4, "row 4: . . Rr . . . . . .")), 10, 12, "no rope on its left side"},
        {sourceWithRows(plainRows(4, "row 4: . . Rd . . . . . .")), 10, 12, "no rope on its upper side"},
        {sourceWithRows(plainRows(4, "row 4: . . I3 . . . . . .")), 10, 12, "has no exit O3"},
        {sourceWithRows(plainRows(4, "row 4: . . .+stone:2 . . . . . .")), 10, 20, "where no gem can be"},
        {sourceWithRows(plainRows(0, "row 0: S S S:2 S S S S S S")), 6, 14, "where no gem can be"},
        {sourceWithRows(plainRows(4, "row 4: . . -:2 . . . . . .")), 10, 14, "where no gem can be"},
        {sourceWithRows(plainRows(4, "row 4: . . .+j2 .+j . . . . ."), h + "WIN_JELLY 3\n"), 6, 1, "only 2 cells have jelly"},
        {sourceWithRows(plainRows(), h + "WIN_CAGE 3\n"), 6, 1, "the board has 0 cages"},
        {sourceWithRows(plainRows(), h + "WIN_VIRUS 3\n"), 6, 1, "the board has 0 viruses"},
        {sourceWithRows(plainRows(), h + "WIN_STONE 3\n"), 6, 1, "no eggs"},
        {sourceWithRows(plainRows(), h + "WIN_GOLD 3\n"), 6, 1, "needs a magnet"},
        {sourceWithRows(plainRows(9, "row 9: M . . . . . . . ."), h + "WIN_GOLD 3\n"), 6, 1, "cap_gold is 0"},
        {sourceWithRows(plainRows(), h + "WIN_COLOR_5 9\n"), 6, 1, "asks for colour 5"},
        // Goals of 1 or 2, the last colour (dealt least), jelly left over where the help says "every".
        {sourceWithRows(plainRows(), h + "WIN_COLOR_1 1\n"), 6, 1, "a goal of 1 or 2"},
        {sourceWithRows(plainRows(), h + "WIN_COLOR_2 2\n"), 6, 1, "a goal of 1 or 2"},
        {sourceWithRows(plainRows(), h + "WIN_COLOR_4 20\n"), 6, 1, "colour 4, the last in play"},
        {sourceWithRows(plainRows(4, "row 4: . .+j .+j .+j .+j . . . ."), h + "WIN_JELLY 3\n"), 6, 1, "every bit of it"},
        // Gold dropped into column 4 comes to rest above the hole, beside magnets it cannot reach.
        {sourceWithRows(plainRows(9, "row 9: M M M M - M M M M"), h + "cap_gold 1\nWIN_GOLD 3\n"), 7, 1,
         "8 cells with no way down to a magnet, the first cell 13 (column 4, row 1)"},
        {sourceWithRows(plainRows(9, "row 9: M M M M M M M M M"), h + "cap_gold 1\nWIN_GOLD 3\n"), 0, 0, nullptr},
        // The waist of an hourglass: nothing falls to cell 54 from above or down a diagonal, so
        // its jelly outlives the gem it starts with. One hole fewer and a gem slides in.
        {sourceWithRows(waist("- -"), h + "WIN_JELLY 3\n"), 13, 8,
         "jelly on 1 cell that no gem can come to once cleared, the first cell 54 (column 0, row 6)"},
        {sourceWithRows(waist("- ."), h + "WIN_JELLY 3\n"), 0, 0, nullptr},
        {sourceWithRows(plainRows(0, "row 0: . . . . . . . . .")), 6, 1, "no spawner feeds"},
        {sourceWithRows(plainRows(4, "row 4: . . raw:0x10:0 . . . . . .")), 10, 12, "raw cell"},
        {sourceWithRows(plainRows(), "colors 2\nstar2 1\nstar3 2\nWIN_SCORE 5\nsteps 9\n"), 1, 1, "3 to 6 colours"},
        {sourceWithRows(plainRows(), "colors 4\nsteps 9\n"), 1, 1, "can never be won"},
        {sourceWithRows(plainRows(), "colors 4\nWIN_SCORE 5\n"), 1, 1, "never ends"},
        {sourceWithRows(plainRows(4, "row 4: . . . .:bomb5.1 . . . . ."), h + "cap_egg 0\n"), 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<Diagnostic> found;
        const bool clean = checkLevelText(c.text, "stage.level", found);
        // Has to come before the checks below, which read the message and the first finding.
        if (!c.message) {
            EXPECT_TRUE(clean) << (found.empty() ? "" : found[0].text());
            continue;
        }
        EXPECT_FALSE(clean) << c.message;
        // Stricter than the parser test: exactly one finding is allowed. A new case therefore has
        // to be sound in all other respects, with a goal, a limit and a spawner unless one of
        // these is its subject.
        ASSERT_EQ(found.size(), 1u) << c.message << ": " << (found.empty() ? "" : found[0].text() + " ...");
        EXPECT_EQ(found[0].line, c.line) << found[0].text();
        EXPECT_EQ(found[0].column, c.column) << found[0].text();
        EXPECT_NE(found[0].message.find(c.message), std::string::npos) << found[0].text();
    }
}
