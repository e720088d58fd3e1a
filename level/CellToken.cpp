/*
 * Translates one map cell between its packed form (a block value and a gem value) and a short text
 * token. Reading splits the token at its first colon: the left side gives a bottom kind and '+'
 * layers, the right side a gem, and the parts are packed into the two numbers. Writing goes the
 * other way and falls back to a raw numeric form when either number has no readable spelling. Both
 * directions share the name tables, and each parse step stops at its first error, giving an offset
 * into the token and a message.
 */
#include "level/CellToken.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace lv {

namespace {

// Top layers: name, type, count when the token gives none.
struct TopName {
    const char* name;
    int type;
    int defaultCount;
};
// Read by name in parseCell and by type in blockText, so one row serves both directions. Names
// must be letters only, since the parser ends a name at the first other character. The
// unknown-layer message in parseCell lists these names by hand and has to be kept in step.
const TopName kTops[] = {
    {"stone", TOP_STONE, 1}, {"dirt", TOP_DIRT, 1},  {"cage", TOP_CAGE, 1},      {"ice", TOP_ICE, 1},
    {"virus", TOP_VIRUS, 1}, {"nest", TOP_NEST, 3}, {"seawall", TOP_SEA_WALL, 3},
};

// Gem types with a name followed by a colour digit. Neutral ones may leave the colour out (7).
struct GemName {
    const char* name;
    int type;
    bool neutral;
};
// Shared by parseGem and gemText. A name must be letters only and must not begin with "bomb" or
// "wall", because parseGem handles those prefixes before it looks here.
const GemName kGems[] = {
    {"col", GEM_COLUMN, false},          {"row", GEM_ROW, false},
    {"area", GEM_AREA, false},           {"magic", GEM_MAGIC, true},
    {"time", GEM_TIME, false},           {"surprise", GEM_SURPRISE, false},
    {"bee", GEM_BEE, false},             {"egg", GEM_EGG, false},
    {"creature", GEM_CREATURE, true},    {"gold", GEM_GOLD, true},
    {"cross", GEM_CROSS, false},         {"widecross", GEM_WIDE_CROSS, false},
    {"bigarea", GEM_BIG_AREA, false},    {"magiccolor", GEM_MAGIC_COLOR, false},
    {"magiclines", GEM_MAGIC_LINES, false}, {"magicareas", GEM_MAGIC_AREAS, false},
    {"magicall", GEM_MAGIC_ALL, false},
};

// Parallel to kSideBits: the letter and the bit at the same index mean the same side. The order
// also fixes how blockText writes a rope, so "Rlu" comes back as "Rul".
const char kSideLetters[4] = {'u', 'r', 'd', 'l'};
const int kSideBits[4] = {ROPE_UP, ROPE_RIGHT, ROPE_DOWN, ROPE_LEFT};

// Errors of one cell token: offset into the token and a message.
bool parseCount(const std::string& t, std::size_t from, std::size_t to, int lo, int hi, int dflt, int& out,
                CellTokenError& err, const char* what) {
    // Must come before the digit test, since isDigits refuses an empty range. This is how "+j"
    // means one jelly and "+nest" a count of three.
    if (from == to) {
        out = dflt;
        return true;
    }
    // At most four digits get through, which keeps atoi within int; the range test then decides.
    // For "j16" the value 16 exceeds 15 and is reported as not fitting.
    if (!isDigits(t, from, to) || to - from > 4) {
        err = {from, std::string("expected a number after '") + what + "'"};
        return false;
    }
    const int v = std::atoi(t.substr(from, to - from).c_str());
    if (v < lo || v > hi) {
        err = {from, std::string(what) + " count " + std::to_string(v) + " does not fit " + std::to_string(lo) +
                         " to " + std::to_string(hi)};
        return false;
    }
    out = v;
    return true;
}

// Reads everything after the colon. Offsets in err count from the start of the whole token, hence
// the added `from`. The fixed spellings and the "bomb" and "wall" prefixes are tried first, the
// name table last.
bool parseGem(const std::string& t, std::size_t from, int& gem, CellTokenError& err) {
    const std::string g = t.substr(from);
    if (g.empty()) {
        err = {from, "missing gem after ':'"};
        return false;
    }
    if (g == "?") {
        gem = kGemRandom;
        return true;
    }
    if (g == "_") {
        gem = kGemEmpty;
        return true;
    }
    if (g.size() == 1 && g[0] >= '1' && g[0] <= '9') {
        gem = g[0] - '0';
        return true;
    }
    if (std::isdigit(static_cast<unsigned char>(g[0]))) {
        err = {from, "a plain gem is one colour digit 1 to 9 (write other gem values as raw:BLOCK:GEM)"};
        return false;
    }
    if (g.rfind("bomb", 0) == 0) {
        // For "bomb8.3" the dot is at 5: the digits in 4 to 5 give 8 moves, and exactly one colour
        // digit must follow, so dot + 2 equals the length 7.
        const std::size_t dot = g.find('.');
        if (dot == std::string::npos || !isDigits(g, 4, dot) || dot + 2 != g.size() ||
            !std::isdigit(static_cast<unsigned char>(g[dot + 1]))) {
            err = {from, "a time bomb is written bombMOVES.COLOUR, e.g. bomb8.3"};
            return false;
        }
        // Caps the digits before atoi sees them. Three digits still pass, so "bomb100.3" is
        // refused by the value test below, with the number in its message.
        if (dot - 4 > 3) {
            err = {from + 4, "time bomb moves do not fit 0 to 99"};
            return false;
        }
        const int moves = std::atoi(g.substr(4, dot - 4).c_str());
        if (moves > kTimeBombMaxMoves) {
            err = {from + 4, "time bomb moves " + std::to_string(moves) + " do not fit 0 to 99"};
            return false;
        }
        gem = makeTimeBomb(moves, g[dot + 1] - '0');
        return true;
    }
    if (g.rfind("wall", 0) == 0) {
        // Six characters are the prefix and two digits, so the number stays small; isWallType then
        // decides whether it is a wall. Walls take no colour and are stored with the neutral one.
        if (!isDigits(g, 4, g.size()) || g.size() > 6) {
            err = {from, "a wall is written wallTYPE with a type 19 to 30, e.g. wall19"};
            return false;
        }
        const int type = std::atoi(g.substr(4).c_str());
        if (!isWallType(type)) {
            err = {from + 4, "wall type " + std::to_string(type) + " does not fit 19 to 30"};
            return false;
        }
        gem = makeGem(type, COLOR_NEUTRAL);
        return true;
    }
    // The whole run of letters is taken before the lookup, so "magiccolor3" is compared as
    // "magiccolor" and cannot match "magic".
    std::size_t end = 0;
    while (end < g.size() && std::isalpha(static_cast<unsigned char>(g[end]))) ++end;
    const std::string name = g.substr(0, end);
    for (const GemName& n : kGems) {
        if (name != n.name) continue;
        // Nothing follows the name: fine for a neutral gem such as "magic", an error for "col".
        // The offset then points just past the last letter, where the digit is due.
        if (end == g.size()) {
            if (!n.neutral) {
                err = {from + end, std::string("'") + n.name + "' needs a colour digit, e.g. " + n.name + "3"};
                return false;
            }
            gem = makeGem(n.type, COLOR_NEUTRAL);
            return true;
        }
        if (end + 1 != g.size() || !std::isdigit(static_cast<unsigned char>(g[end]))) {
            err = {from + end, "expected one colour digit after '" + name + "'"};
            return false;
        }
        gem = makeGem(n.type, g[end] - '0');
        return true;
    }
    err = {from, "unknown gem '" + g + "'"};
    return false;
}

// The caller has already matched "raw:", so the block starts at offset 4. The outputs are set only
// after both numbers pass their range tests.
bool parseRaw(const std::string& t, int32_t& block, int& gem, CellTokenError& err) {
    const std::size_t colon = t.find(':', 4);
    if (colon == std::string::npos) {
        err = {4, "a raw cell is written raw:BLOCK:GEM"};
        return false;
    }
    long long b = 0, g = 0;
    // Accepts the signed and the unsigned spelling of the same 32 bits: "-1" and "0xFFFFFFFF" end
    // up as the same block.
    if (!parseInteger(t.substr(4, colon - 4), b) || b < INT32_MIN || b > 0xFFFFFFFFLL) {
        err = {4, "raw block value must be a 32-bit number (decimal or 0x hexadecimal)"};
        return false;
    }
    if (!parseInteger(t.substr(colon + 1), g)) {
        err = {colon + 1, "raw gem value must be a number"};
        return false;
    }
    if (g < -32768 || g > 32767) {
        err = {colon + 1, "gem value " + std::to_string(g) + " does not fit the signed 16-bit gem field"};
        return false;
    }
    block = static_cast<int32_t>(static_cast<uint32_t>(b & 0xFFFFFFFFLL));
    gem = static_cast<int>(g);
    return true;
}

// Example: "Rud+j2+ice:5" gives a rope with sides up and down, jelly count 2, ice with its default
// count 1, and plain gem 5. On failure the outputs are not meaningful: the block may already be
// set when the gem turns out wrong.
bool parseCell(const std::string& t, int32_t& block, int& gem, bool& raw, std::size_t& gemOffset, CellTokenError& err) {
    raw = false;
    // A token with no colon keeps this value, which is why cellToken can leave a random gem out.
    gem = kGemRandom;
    gemOffset = 0;
    if (t.rfind("raw:", 0) == 0) {
        raw = true;
        const std::size_t colon = t.find(':', 4);
        gemOffset = colon == std::string::npos ? 0 : colon + 1;
        return parseRaw(t, block, gem, err);
    }
    const std::size_t colon = t.find(':');
    const std::size_t blockEnd = colon == std::string::npos ? t.size() : colon;
    if (blockEnd == 0) {
        err = {0, "missing bottom kind before ':'"};
        return false;
    }
    int bottom = 0, sides = 0;
    std::size_t i = 1;
    switch (t[0]) {
        case '-': bottom = BOTTOM_NONE; break;
        case '.': bottom = BOTTOM_CELL; break;
        case 'S': bottom = BOTTOM_SPAWNER; break;
        case 'C': bottom = BOTTOM_CREATURE_SPAWNER; break;
        case 'M': bottom = BOTTOM_MAGNET; break;
        case 'D': bottom = BOTTOM_DIRT_SOURCE; break;
        case 'R':
            bottom = BOTTOM_ROPE;
            while (i < blockEnd && t[i] != '+') {
                int k = 0;
                while (k < 4 && kSideLetters[k] != t[i]) ++k;
                if (k == 4) {
                    err = {i, std::string("rope sides are u, r, d and l, not '") + t[i] + "'"};
                    return false;
                }
                // A repeated side would vanish in the bit mask, so it is reported instead. A bare
                // "R" is accepted and has no sides.
                if (sides & kSideBits[k]) {
                    err = {i, std::string("rope side '") + t[i] + "' given twice"};
                    return false;
                }
                sides |= kSideBits[k];
                ++i;
            }
            break;
        case 'I':
        case 'O': {
            bottom = t[0] == 'I' ? BOTTOM_DOOR_IN : BOTTOM_DOOR_OUT;
            std::size_t j = i;
            while (j < blockEnd && t[j] != '+') ++j;
            if (!isDigits(t, i, j) || j - i > 3) {
                err = {i, "a door needs its id, a number 0 to 15 (e.g. I1 and O1)"};
                return false;
            }
            // Doors reuse the sides field for their id, so "I12" stores 12 there; ropes keep their
            // side bits in the same place.
            sides = std::atoi(t.substr(i, j - i).c_str());
            if (sides > 15) {
                err = {i, "door id " + std::to_string(sides) + " does not fit 0 to 15"};
                return false;
            }
            i = j;
            break;
        }
        default:
            err = {0, std::string("unknown bottom kind '") + t[0] + "' (one of . - S C M D R I O, or raw:)"};
            return false;
    }
    // Ropes and doors have already read up to a '+' or the end, so this catches text after the
    // one-letter kinds, as in ".x".
    if (i < blockEnd && t[i] != '+') {
        err = {i, "expected '+' before a layer"};
        return false;
    }
    int midType = 0, midNum = 0, topType = 0, topNum = 0, keep = 0;
    // Layers may come in any order. Each pass handles the text between one '+' and the next,
    // splitting it into a name and an optional count: "ice2" becomes "ice" and 2.
    while (i < blockEnd) {
        // t[i] == '+'
        const std::size_t from = i + 1;
        std::size_t to = from;
        while (to < blockEnd && t[to] != '+') ++to;
        std::size_t nameEnd = from;
        while (nameEnd < to && std::isalpha(static_cast<unsigned char>(t[nameEnd]))) ++nameEnd;
        const std::string name = t.substr(from, nameEnd - from);
        if (name.empty()) {
            err = {from, "missing layer after '+'"};
            return false;
        }
        if (name == "keep") {
            if (nameEnd != to) {
                err = {nameEnd, "'keep' takes no number"};
                return false;
            }
            if (keep) {
                err = {from, "keep flag given twice"};
                return false;
            }
            keep = 1;
        } else if (name == "j") {
            // The type doubles as the "already given" mark, here and for the top layer, which
            // works only while real layer types are non-zero.
            if (midType) {
                err = {from, "cell has two jelly layers; write one with its count, e.g. j2"};
                return false;
            }
            if (!parseCount(t, nameEnd, to, 1, 15, 1, midNum, err, "j")) return false;
            midType = MID_JELLY;
        } else {
            const TopName* top = nullptr;
            for (const TopName& tn : kTops)
                if (name == tn.name) top = &tn;
            if (!top) {
                err = {from, "unknown layer '" + name + "' (j, stone, dirt, cage, ice, virus, nest, seawall, keep)"};
                return false;
            }
            if (topType) {
                err = {from, "cell has two top layers"};
                return false;
            }
            if (!parseCount(t, nameEnd, to, 1, 15, top->defaultCount, topNum, err, top->name)) return false;
            topType = top->type;
        }
        i = to;
    }
    block = makeBlock(bottom, sides, midType, midNum, topType, topNum, keep, 0);
    if (colon != std::string::npos) {
        // Set before the gem is parsed, so the caller has the gem's position even when parseGem
        // fails.
        gemOffset = colon + 1;
        return parseGem(t, colon + 1, gem, err);
    }
    return true;
}

// Inverse of parseGem; empty when the gem has no readable form.
std::string gemText(int gem) {
    if (gem == kGemRandom) return "?";
    if (gem == kGemEmpty) return "_";
    if (gem < 0) return "";
    if (gem >= 1 && gem <= 9) return std::to_string(gem);
    const int type = gemType(gem), color = gemColor(gem);
    // Time bombs and walls are written before the table is searched, matching the prefixes
    // parseGem reads first. A wall with a colour other than neutral has no spelling and yields an
    // empty string.
    if (isTimeBomb(gem)) return "bomb" + std::to_string(timeBombMoves(gem)) + "." + std::to_string(color);
    if (isWallType(type)) return color == COLOR_NEUTRAL ? "wall" + std::to_string(type) : "";
    for (const GemName& n : kGems) {
        if (n.type != type) continue;
        if (n.neutral && color == COLOR_NEUTRAL) return n.name;
        return n.name + std::to_string(color);
    }
    return "";
}

// Inverse of the block part of parseCell; empty when the block has no readable form.
std::string blockText(int32_t v) {
    const int bottom = blockBottom(v), sides = blockSides(v);
    // The token syntax has no way to write spare bits or a keep value above 1. Returning empty
    // makes cellToken use the raw form, so such bits are not silently dropped.
    if (blockSpare(v) != 0 || blockKeep(v) > 1) return "";
    std::string s;
    switch (bottom) {
        case BOTTOM_NONE: s = "-"; break;
        case BOTTOM_CELL: s = "."; break;
        case BOTTOM_SPAWNER: s = "S"; break;
        case BOTTOM_CREATURE_SPAWNER: s = "C"; break;
        case BOTTOM_MAGNET: s = "M"; break;
        case BOTTOM_DIRT_SOURCE: s = "D"; break;
        case BOTTOM_ROPE:
            s = "R";
            for (int k = 0; k < 4; ++k)
                if (sides & kSideBits[k]) s += kSideLetters[k];
            break;
        case BOTTOM_DOOR_IN: s = "I"; s += std::to_string(sides); break;
        case BOTTOM_DOOR_OUT: s = "O"; s += std::to_string(sides); break;
        default: return "";
    }
    // Only ropes and doors can spell out the sides field, so a value left there on another bottom
    // kind also forces the raw form.
    if (sides != 0 && bottom != BOTTOM_ROPE && bottom != BOTTOM_DOOR_IN && bottom != BOTTOM_DOOR_OUT) return "";
    const int midType = blockMidType(v), midNum = blockMidNum(v);
    if (midType == MID_NONE) {
        // A count without a layer, or below a layer with count 0, cannot be written, because
        // parseCell accepts counts from 1 to 15 only.
        if (midNum != 0) return "";
    } else if (midType == MID_JELLY) {
        if (midNum == 0) return "";
        s += "+j";
        if (midNum != 1) s += std::to_string(midNum);
    } else {
        return "";
    }
    const int topType = blockTopType(v), topNum = blockTopNum(v);
    if (topType == TOP_NONE) {
        if (topNum != 0) return "";
    } else {
        const TopName* top = nullptr;
        for (const TopName& tn : kTops)
            if (tn.type == topType) top = &tn;
        if (!top || topNum == 0) return "";
        s += std::string("+") + top->name;
        // The default count is left out: a nest of 3 is "+nest", a nest of 2 is "+nest2".
        if (topNum != top->defaultCount) s += std::to_string(topNum);
    }
    if (blockKeep(v) == 1) s += "+keep";
    return s;
}

std::string hex8(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

}  // namespace

bool isDigits(const std::string& s, std::size_t from, std::size_t to) {
    // An empty range is not a number. The caller must keep `to` within the string, as only the
    // order of the two bounds is checked here.
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// A decimal integer (optional sign) or 0x hexadecimal, into a 64-bit value; false on junk or
// on more digits than any field can hold.
bool parseInteger(const std::string& s, long long& out) {
    if (s.empty() || s.size() > 20) return false;
    std::size_t i = 0;
    bool neg = false;
    if (s[0] == '-' || s[0] == '+') {
        neg = s[0] == '-';
        i = 1;
    }
    long long v = 0;
    // At least one character must follow the prefix; a bare "0x" goes to the decimal branch and
    // fails there on the 'x'.
    if (s.size() > i + 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        if (i >= s.size()) return false;
        for (; i < s.size(); ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else return false;
            v = v * 16 + d;
            // Tested after each digit, so the value never exceeds 32 bits before the next
            // multiplication and the 64-bit sum cannot overflow. The limit applies to the
            // magnitude; callers narrow the signed result further.
            if (v > 0xFFFFFFFFLL) return false;
        }
    } else {
        if (!isDigits(s, i, s.size())) return false;
        for (; i < s.size(); ++i) {
            v = v * 10 + (s[i] - '0');
            if (v > 0xFFFFFFFFLL) return false;
        }
    }
    out = neg ? -v : v;
    return true;
}

bool parseCellToken(const std::string& token, int32_t& block, int& gem, bool& raw, std::size_t& gemOffset,
                    CellTokenError& err) {
    return parseCell(token, block, gem, raw, gemOffset, err);
}

bool cellIsReadable(int32_t block, int gem) { return !blockText(block).empty() && !gemText(gem).empty(); }

std::string cellToken(int32_t block, int gem) {
    const std::string b = blockText(block), g = gemText(gem);
    // One unreadable half turns the whole cell raw, since the syntax has no mix of a raw block and
    // a named gem. The block is written in hexadecimal, the gem in decimal, both of which parseRaw
    // accepts.
    if (b.empty() || g.empty()) return "raw:" + hex8(static_cast<uint32_t>(block)) + ":" + std::to_string(gem);
    return gem == kGemRandom ? b : b + ":" + g;
}

}  // namespace lv
