/*
 * Fills a number into asset text by plain copying, without printf, and picks single decimal
 * digits.
 */
#include "engine/TextFormat.h"

namespace eng {

std::string formatNumber(const std::string& text, long long number) {
    std::string out;
    out.reserve(text.size() + 12);
    bool placed = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' at the very end has no partner and is copied. With 7, "%d of %d, 50%%" gives "7 of
        // %d, 50%".
        if (text[i] == '%' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next == 'd' && !placed) {
                out += std::to_string(number);
                placed = true;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

int decimalDigit(long long number, int i) {
    long long v = number > 0 ? number : 0;
    // Digit 1 of 305: 305 / 10 = 30, and 30 % 10 = 0.
    for (int k = 0; k < i && v > 0; ++k) v /= 10;
    return static_cast<int>(v % 10);
}

}  // namespace eng
