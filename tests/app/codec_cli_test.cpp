// tiddok-cli codec: the alphabet, encode and decode from the command line.
#include <gtest/gtest.h>

#include <string>

#include "data/SaveCodec.h"
#include "support/TempDir.h"

namespace {

// The command line goes through a shell, which strips the quotes in the cases below. Stderr is
// thrown away, so only stdout and the exit status are judged.
int cli(const std::string& args, std::string* out = nullptr) {
    return testsupport::runCommand(std::string(TIDDOK_CLI) + " " + args + " 2>/dev/null", out);
}

// The decode case gives its length of 5 because the text is raw bytes: a, backslash, b, 1 and 255.
// The backslash itself comes back as \x5c, so it can't be mistaken for the start of an escape.
// Refused input must leave stdout empty.
TEST(CodecCli, PrintsAlphabetEncodingsAndEscapedDecodings) {
    struct Case {
        std::string args;
        int rc;
        std::string out;
    } cases[] = {
        {"codec alphabet", 0, std::string(kSaveAlphabet) + "\n"},
        {"codec encode 5", 0, "u9==\n"},
        {"codec encode ''", 0, "\n"},
        {"codec decode G8bB29==", 0, "true\n"},
        {"codec decode " + SaveData(std::string("a\\b\x01\xff", 5)), 0, "a\\x5cb\\x01\\xff\n"},
        {"codec decode '=abc'", 0, "\n"},
        {"codec", 2, ""},
        {"codec encode", 2, ""},
        {"codec decode a b", 2, ""},
        {"codec decode 'u9 =='", 2, ""},  // a space is not codec text
        {"codec decode 'hello!'", 2, ""},
        {"codec decode \"$(printf 'u9\\377')\"", 2, ""},
        {"codec rot13 x", 2, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(cli(c.args, &out), c.rc) << c.args;
        EXPECT_EQ(out, c.out) << c.args;
    }
}

}  // namespace
