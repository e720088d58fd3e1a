// One board cell of the level source format as a token: bottom kind, layers after '+', gem
// after ':' (e.g. "Rd+j2+cage:3"), or the raw form "raw:BLOCK:GEM". Parsing, and writing any
// block and gem value back (raw where the readable tokens cannot say it). Depends on LevelValues.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "level/LevelValues.h"

namespace lv {

struct CellTokenError {
    std::size_t offset = 0;  // where in the token the problem starts
    std::string message;
};

// Parses one token into its block and gem values; `raw` tells the raw form, gemOffset where
// the gem part starts (0 when there is none). False, with `err` filled, on a syntax error or
// a value that does not fit its field.
bool parseCellToken(const std::string& token, int32_t& block, int& gem, bool& raw, std::size_t& gemOffset,
                    CellTokenError& err);

// The canonical token of a cell: readable when the tokens can say it exactly, else raw.
std::string cellToken(int32_t block, int gem);
bool cellIsReadable(int32_t block, int gem);

// A decimal integer with an optional sign, or 0x hexadecimal, up to 32 bits of magnitude.
bool parseInteger(const std::string& s, long long& out);
bool isDigits(const std::string& s, std::size_t from, std::size_t to);

}  // namespace lv
