/*
 * Splits an address query at each '&', decodes both sides of the first '=' in a pair, and appends
 * the matching command-line words. It stops at the first bad pair, and words from earlier pairs
 * stay in args, so the result must be checked before they are used. For example,
 * "?seed=7&mute=1&stats=0" appends --seed, 7 and --mute.
 */
#include "app/desktop/UrlOptions.h"

#include <set>

namespace desktop {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX and '+' decoded; false on a broken escape or a control character.
bool decode(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            // Both digits must exist before they are read: for "%41" i + 2 is 2 and the size 3,
            // which passes, while "%4" fails.
            if (i + 2 >= in.size()) return false;
            int hi = hexDigit(in[i + 1]), lo = hexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c = char(hi * 16 + lo);
            i += 2;
        }
        // Without the cast, bytes from 0x80 up (UTF-8 text) would be negative where char is signed
        // and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
        out += c;
    }
    return true;
}

// The shown form of a text from the address: at most 40 characters.
std::string shown(const std::string& s) { return s.size() > 40 ? s.substr(0, 40) + "..." : s; }

}  // namespace

bool urlQueryToArgs(const std::string& query, std::vector<std::string>& args, std::string& error) {
    static const std::set<std::string> kNumbers = {"seed", "stage", "frames"};
    static const std::set<std::string> kSwitches = {"mute", "fixed-dt", "no-intro", "stats", "screenshot"};
    std::string q = !query.empty() && query[0] == '?' ? query.substr(1) : query;
    std::set<std::string> seen;
    size_t start = 0;
    // An empty query or a trailing '&' gives an empty last pair, which is skipped; start is then
    // size + 1 and the loop ends.
    while (start <= q.size()) {
        size_t end = q.find('&', start);
        if (end == std::string::npos) end = q.size();
        std::string pair = q.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        std::string key, value;
        if (!decode(pair.substr(0, eq), key) ||
            !decode(eq == std::string::npos ? "" : pair.substr(eq + 1), value)) {
            error = "the address option '" + shown(pair) + "' is not properly encoded";
            return false;
        }
        if (!kNumbers.count(key) && !kSwitches.count(key)) {
            error = "unknown address option '" + shown(key) + "'";
            return false;
        }
        // Compares decoded keys before looking at the value, so "mute=0&mute=1" is refused
        // although mute=0 adds no word.
        if (!seen.insert(key).second) {
            error = "the address option '" + key + "' is given twice";
            return false;
        }
        if (kSwitches.count(key)) {
            if (value != "0" && value != "1") {
                error = "the address option '" + key + "' takes 1 or 0, not '" + shown(value) + "'";
                return false;
            }
            if (value == "0") continue;
            args.push_back("--" + key);
            if (key == "screenshot") args.push_back(kWebScreenshotPath);
        } else {
            args.push_back("--" + key);
            args.push_back(value);  // the desktop's parser checks the number
        }
    }
    return true;
}

}  // namespace desktop
