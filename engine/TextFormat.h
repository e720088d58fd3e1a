// Texts read from assets that carry a number: the first "%d" of the text is replaced by the
// number and "%%" by "%"; anything else stays as it is, so a text can never read arguments
// that are not there. Depends on nothing.
#pragma once

#include <string>

namespace eng {

std::string formatNumber(const std::string& text, long long number);

}  // namespace eng
