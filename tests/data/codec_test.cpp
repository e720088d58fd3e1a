// The save-data codec: the pinned alphabet and encodings, round trips, where decoding stops.
#include "data/SaveCodec.h"
#include "level/Random.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// Checks a codec in the manner of base64 with its own order of characters: SaveData writes each
// group of three bytes as four characters and fills a short group with '=', and ParseData reads
// the text back up to the first character it does not know. The tests fix known texts, send random
// bytes both ways and cut or join texts to see where reading ends. The helper here gives the
// character for a six-bit value, 0 to 63, so expected texts can be built from numbers.
std::string sym(int v) { return std::string(1, kSaveAlphabet[v]); }

// The alphabet is a stored format: these texts are in players' saves.
TEST(SaveCodec, AlphabetAndKnownEncodingsArePinned) {
    EXPECT_STREQ(kSaveAlphabet, "pkceEK+8jbCiYudR9ISqnNoZ42g0fGl6hyPAUM1vLF5xWaDHmT/sOBV73wtXJzQr");
    // Sorting shows that the 64 characters are all different, which decoding needs, and that '='
    // is not among them.
    std::string sorted(kSaveAlphabet);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "+/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

    // The explicit length keeps the zero byte, where a C string would end.
    EXPECT_EQ(SaveData(std::string("Tiddok saves \x00\xff", 15)), "N+MU2+zxj8uyG1Nsjper");
    // '5' is 0x35, bits 00110101: the first six make 13, and the last two, filled up with zeros,
    // make 16.
    EXPECT_EQ(SaveData("5"), sym(13) + sym(16) + "==");
    EXPECT_EQ(SaveData("10"), "Yqp=");
    EXPECT_EQ(SaveData("true"), "G8bB29==");
    EXPECT_EQ(SaveData("200"), "YApm");
    EXPECT_EQ(SaveData(""), "");
    EXPECT_EQ(SaveData(nullptr, 0), "");
}

TEST(SaveCodec, RandomByteStringsRoundTrip) {
    G::G_seedRandom(7);
    for (int len = 0; len <= 64; ++len) {
        for (int rep = 0; rep < 8; ++rep) {
            std::string s;
            for (int i = 0; i < len; ++i) s += static_cast<char>(G::G_random().next() & 0xff);
            std::string text = SaveData(s);
            // Lengths round up to whole groups: 0 bytes give 0 characters, 1 to 3 give 4, and 4
            // give 8.
            EXPECT_EQ(text.size(), (static_cast<size_t>(len) + 2) / 3 * 4);
            ASSERT_EQ(ParseData(text), s) << "length " << len;
        }
    }
}

// Concatenation by append (GCC 12 warns falsely on some chains of operator+ at -O3).
std::string cat(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) out.append(p);
    return out;
}

TEST(SaveCodec, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    // Three bytes fill a group without padding, so in the joined texts only the character put
    // between them can end the reading.
    const std::string n200 = SaveData("200"), n999 = SaveData("999");
    struct Case {
        std::string text;
        std::string bytes;
    } cases[] = {
        {cat({"=", SaveData("true")}), ""},
        {SaveData("5"), "5"},
        {SaveData("10"), "10"},
        {cat({n200, " ", n999}), "200"},
        {cat({n200, "\n", n999}), "200"},
        {cat({n200, "-", n999}), "200"},
        {cat({n200, "\xc3\xa9", n999}), "200"},
        {cat({n200, std::string(1, '\0'), n999}), "200"},
        {SaveData("5").substr(0, 1), ""},  // a single leftover character gives nothing
        {cat({SaveData("abc"), sym(5)}), "abc"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseData(c.text), c.bytes) << c.text;
}

}  // namespace
