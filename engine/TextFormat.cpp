/*
 * Independent text helpers without shared state: number substitution that scans the text itself
 * instead of handing it to printf, digit extraction, escaping of control characters, and printf
 * formatting into a string.
 */
#include "engine/TextFormat.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

// "Level %d of %d, 50%%" with 7 gives "Level 7 of %d, 50%". A percent sign at the end of the text
// is copied.
std::string formatNumber(const std::string& text, long long number) {
    std::string out;
    out.reserve(text.size() + 12);
    bool placed = false;
    for (size_t i = 0; i < text.size(); ++i) {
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
    // Stops once nothing is left, so places beyond the number read as 0: for 407, digit 2 is 4 and
    // digit 3 is 0.
    for (int k = 0; k < i && v > 0; ++k) v /= 10;
    return static_cast<int>(v % 10);
}

std::string printableText(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    auto hex = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == 0x1b) {
            out += "\\e";
        } else if (c < 0x20 || c == 0x7f) {
            hex(c);
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            hex(c);  // a C1 control in UTF-8
            // Takes the second byte along with the first, so U+0085 becomes \xc2\x85, while the
            // pair c2 a9 stays text.
            hex(static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string strf(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    // The first vsnprintf uses up ap, so the second pass for a long result needs its own copy.
    va_copy(again, ap);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;  // a format the C library refuses
    }
    // The count leaves out the terminator: 255 characters fit the buffer, 256 need the second
    // pass.
    if (static_cast<size_t>(n) < sizeof buf) {
        out.assign(buf, static_cast<size_t>(n));
    } else {
        out.resize(static_cast<size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    }
    va_end(again);
    return out;
}

}  // namespace eng
