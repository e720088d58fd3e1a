/*
 * Turns bytes into printable text and back, six bits per symbol, through one fixed alphabet.
 * SaveData indexes the alphabet directly, and ParseData uses a reverse table built from the same
 * array, so the two directions cannot disagree. EscapeBytes is separate and only formats bytes for
 * display.
 */
#include "data/SaveCodec.h"

#include <array>
#include <cstdint>

// Fixed for all builds: stored settings written with one order cannot be read with another.
const char kSaveAlphabet[65] = "pkceEK+8jbCiYudR9ISqnNoZ42g0fGl6hyPAUM1vLF5xWaDHmT/sOBV73wtXJzQr";

namespace {

// Symbol -> value, -1 for characters outside the alphabet.
std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> r{};
    // Zero is a valid symbol value, so unused entries need -1 to be told apart.
    r.fill(-1);
    for (int v = 0; v < 64; ++v) r[static_cast<unsigned char>(kSaveAlphabet[v])] = static_cast<int8_t>(v);
    return r;
}

const std::array<int8_t, 256>& reverseTable() {
    static const std::array<int8_t, 256> table = makeReverse();
    return table;
}

}  // namespace

std::string SaveData(const unsigned char* data, unsigned length) {
    std::string out;
    if (!data || length == 0) return out;
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    unsigned i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes become four six-bit values: 77, 97, 110 give 19, 22, 5, 46.
        unsigned b0 = data[i], b1 = data[i + 1], b2 = data[i + 2];
        out += kSaveAlphabet[b0 >> 2];
        out += kSaveAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += kSaveAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
        out += kSaveAlphabet[b2 & 63];
    }
    unsigned left = length - i;
    if (left > 0) {
        // A missing second byte counts as 0. The single byte 49 gives the values 12 and 16,
        // followed by "==".
        unsigned b0 = data[i], b1 = left > 1 ? data[i + 1] : 0;
        out += kSaveAlphabet[b0 >> 2];
        out += kSaveAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        if (left == 2) {
            out += kSaveAlphabet[(b1 & 15) << 2];
            out += '=';
        } else {
            out += "==";
        }
    }
    return out;
}

std::string SaveData(const std::string& bytes) {
    return SaveData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

std::string ParseData(const std::string& text) {
    const auto& rev = reverseTable();
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned p[4] = {0, 0, 0, 0};
    int k = 0;
    for (char ch : text) {
        // The cast keeps characters above 127 from becoming a negative index.
        int v = rev[static_cast<unsigned char>(ch)];
        if (v < 0) break;  // "=" and every character outside the alphabet end the text
        p[k++] = static_cast<unsigned>(v);
        if (k == 4) {
            out += static_cast<char>((p[0] << 2) | ((p[1] & 48) >> 4));
            out += static_cast<char>(((p[1] & 15) << 4) | ((p[2] & 60) >> 2));
            out += static_cast<char>(((p[2] & 3) << 6) | p[3]);
            k = 0;
        }
    }
    // A final group of k characters gives k - 1 bytes; the missing ones count as 0.
    if (k >= 2) out += static_cast<char>((p[0] << 2) | ((p[1] & 48) >> 4));
    // Each test reads only slots filled in the current group, so values left in p by an earlier
    // group do no harm.
    if (k >= 3) out += static_cast<char>(((p[1] & 15) << 4) | ((p[2] & 60) >> 2));
    return out;
}

std::string EscapeBytes(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, which keeps the output unambiguous. A byte of 10 becomes
        // "\x0a".
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
