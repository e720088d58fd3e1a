// Asset texts with one number: the first "%d" takes it, "%%" is a percent sign, and no other
// conversion reads anything. The digits of a count, one at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/TextFormat.h"

TEST(TextFormat, OnlyTheFirstPercentDTakesTheNumber) {
    const struct {
        const char *text, *out;
    } cases[] = {
        {"Stage %d", "Stage 3"}, {"%d coins", "3 coins"}, {"MAX", "MAX"},        {"%d and %d", "3 and %d"},
        {"100%% x %d", "100% x 3"}, {"%s %n %x", "%s %n %x"}, {"ends with %", "ends with %"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::formatNumber(c.text, 3), c.out) << c.text;
    EXPECT_EQ(eng::formatNumber("%d", -12), "-12");
    // A 32-bit int ends at 2147483647, so a number narrowed on the way would come out here as
    // -1294967296.
    EXPECT_EQ(eng::formatNumber("%d m", 3000000000LL), "3000000000 m") << "beyond an int";
}

TEST(TextFormat, DecimalDigitsCountFromTheUnitsAndANegativeNumberIsZero) {
    const struct {
        long long number;
        const char* digits;  // digits 7 down to 0
    } cases[] = {{123456789, "23456789"}, {2147483647, "47483647"}, {-40, "00000000"}, {7, "00000007"}, {0, "00000000"}};
    for (const auto& c : cases) {
        std::string shown;
        // Index 0 is the units digit, so i runs from 7 down to spell the number as it is read. In
        // 123456789 the leading 1 has index 8 and is not asked for, which leaves 23456789; for 7
        // the indices above 0 give zeros.
        for (int i = 7; i >= 0; --i) shown += std::to_string(eng::decimalDigit(c.number, i));
        EXPECT_EQ(shown, c.digits) << c.number;
    }
}

TEST(TextFormat, PrintableTextEscapesControlCharactersAndKeepsTheRest) {
    const struct {
        // std::string keeps the NUL case whole: built with the length 5 it holds n, u, l, NUL and
        // x, where a char pointer would end at the NUL.
        std::string in, out;
    } cases[] = {
        {"plain 'text' 42", "plain 'text' 42"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[31mred", "\\e[31mred"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},  // UTF-8 stays
        {"c1 \xc2\x9b" "2J", "c1 \\xc2\\x9b2J"},                      // U+009B, a control
        {"cut \xc2", "cut \xc2"},
    };
    // The bytes C2 9B are escaped as a pair, while a C2 with nothing after it stays, so the lead
    // byte alone does not decide.
    for (const auto& c : cases) EXPECT_EQ(eng::printableText(c.in), c.out) << c.in;
}

TEST(TextFormat, StrfFormatsNamesOfAnyLength) {
    EXPECT_EQ(eng::strf("gem_%d_%02d.png", 3, 7), "gem_3_07.png");
    EXPECT_EQ(eng::strf("%s", ""), "");
    const std::string longName(300, 'a');
    EXPECT_EQ(eng::strf("%s/%d", longName.c_str(), 12), longName + "/12") << "no cut at a buffer's end";
}
