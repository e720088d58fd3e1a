// The browser page's address options: turned into the desktop game's command line and checked
// by its parser, so a bad value is refused with the same one-line message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/Options.h"
#include "app/desktop/UrlOptions.h"

namespace desktop {
namespace {

// What the page does with its address: the words, then the desktop's parser.
ParseResult parseUrl(const std::string& query, Options& o, std::string& error) {
    // The first word fills the program name's place in argv[0]; the words made from the query
    // follow it, as on a real command line.
    std::vector<std::string> words{"tiddok"};
    if (!urlQueryToArgs(query, words, error)) return ParseResult::Error;
    // The pointers lead into the strings' own buffers, so they are taken only once the query has
    // been turned into words: a string added later could move the buffers.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return parseOptions(int(argv.size()), argv.data(), o, error);
}

TEST(UrlOptions, TheTestPagesAddressSetsWhatTheCommandLineWould) {
    Options o;
    std::string error;
    ASSERT_EQ(parseUrl("?seed=7&stage=4&mute=1&fixed-dt=1&frames=300&screenshot=1", o, error), ParseResult::Run)
        << error;
    EXPECT_EQ(o.seed, 7);
    EXPECT_EQ(o.stage, 4);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.fixedDt);
    EXPECT_EQ(o.frames, 300);
    EXPECT_EQ(o.screenshot, kWebScreenshotPath);

    Options plain;
    ASSERT_EQ(parseUrl("", plain, error), ParseResult::Run);
    // The same Options object is parsed into again. A switch given as 0 stays off, and the empty
    // pairs left by "&&" are skipped rather than refused.
    ASSERT_EQ(parseUrl("?mute=0&no-intro=1&&", plain, error), ParseResult::Run) << error;
    EXPECT_FALSE(plain.mute);
    EXPECT_TRUE(plain.noIntro);
    EXPECT_FALSE(plain.seed.has_value());
}

TEST(UrlOptions, BadAddressesAreRefusedWithOneLine) {
    struct Case {
        const char* query;
        const char* says;
    };
    const Case cases[] = {
        {"?seed=abc", "--seed takes a whole number, not 'abc'"},
        {"?seed=2147483648", "--seed takes a whole number"},  // a seed must fit 32 bits everywhere
        {"?seed=", "--seed takes a whole number, not ''"},
        {"?stage=200", "--stage takes a stage index from 0 to 199"},
        {"?frames=0", "--frames takes"},
        {"?screenshot=1", "--screenshot needs --frames"},
        {"?mute=yes", "the address option 'mute' takes 1 or 0, not 'yes'"},
        {"?data-dir=/etc", "unknown address option 'data-dir'"},
        {"?assets=x", "unknown address option 'assets'"},
        {"?seed=1&seed=2", "the address option 'seed' is given twice"},
        {"?seed=%4", "is not properly encoded"},
        {"?seed=%0a1", "is not properly encoded"},
    };
    // Both steps of parseUrl report the same Error, so the text is what tells the refusals apart.
    // It is searched for inside the message, which lets a row give only its beginning. "%4" lacks
    // its second hex digit; "%0a" is complete but stands for a line break.
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_EQ(parseUrl(c.query, o, error), ParseResult::Error) << c.query;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.query << " said: " << error;
    }
}

TEST(UrlOptions, EscapesAreDecodedBeforeTheCheck) {
    Options o;
    std::string error;
    // %61 is 'a' and %31%32 is "12", so this reads as stage=12: names are decoded as well as
    // values.
    ASSERT_EQ(parseUrl("?st%61ge=%31%32", o, error), ParseResult::Run) << error;
    EXPECT_EQ(o.stage, 12);
}

}  // namespace
}  // namespace desktop
