// Texts read from assets that carry a number: the first "%d" of the text is replaced by the
// number and "%%" by "%"; anything else stays as it is, so a text can never read arguments
// that are not there. And the single digits of a count shown one label a digit. Depends on
// nothing.
#pragma once

#include <string>

namespace eng {

std::string formatNumber(const std::string& text, long long number);

// Decimal digit i (0 = units) of `number`; a negative number counts as 0.
int decimalDigit(long long number, int i);

}  // namespace eng
