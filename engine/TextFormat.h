// Texts read from assets that carry a number: the first "%d" of the text is replaced by the
// number and "%%" by "%"; anything else stays as it is, so a text can never read arguments
// that are not there. The single digits of a count shown one label a digit. Texts escaped for
// a terminal. And strf, printf formatting into a string for the game's own format strings
// (frame and file names). Depends on nothing.
#pragma once

#include <string>

namespace eng {

std::string formatNumber(const std::string& text, long long number);

// Decimal digit i (0 = units) of `number`; a negative number counts as 0.
int decimalDigit(long long number, int i);

// `text` safe to print on a terminal: control characters (below 0x20, DEL, and the C1
// controls U+0080 to U+009F) become "\n", "\t", "\r", "\e" or "\xNN"; the rest, other
// UTF-8 included, stays. For messages that echo what a file or an argument held.
std::string printableText(const std::string& text);

// printf-style formatting into a string, of any length. Only for format strings of the code
// itself: a text read from an asset goes through formatNumber.
std::string strf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
