#include "engine/TextFormat.h"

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

}  // namespace eng
