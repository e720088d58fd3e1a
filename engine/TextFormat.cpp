#include "engine/TextFormat.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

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
    for (int k = 0; k < i && v > 0; ++k) v /= 10;
    return static_cast<int>(v % 10);
}

std::string strf(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    va_copy(again, ap);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;  // a format the C library refuses
    }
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
