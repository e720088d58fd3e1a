/*
 * Checks that assets are found and that property lists are read. The fixture points the shared
 * file utilities at a temporary folder; one test puts files of the same name in two places to see
 * which wins, the other reads a list made by Python's own writer through that same lookup. The
 * last test needs no files: it feeds text straight to the parser, then sends a map through writer
 * and parser and compares.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "support/TempDir.h"
#include "support/FreshProcess.h"

using testsupport::TempDir;

namespace {
struct FileUtilsFixture : ::testing::Test, testsupport::FreshProcess {
    TempDir dir;
};
}  // namespace

TEST_F(FileUtilsFixture, SearchPathsAreTriedInOrderThenTheRoot) {
    dir.write("ccs/a.txt", "from ccs");
    dir.write("game/a.txt", "from game");
    dir.write("game/b.txt", "only game");
    dir.write("c.txt", "root");
    auto& fu = eng::FileUtils::S();
    fu.setAssetRoot(dir.path());
    fu.clearSearchPaths();
    fu.addSearchPath("ccs");
    fu.addSearchPath("game");
    fu.addSearchPath("ccs");  // not added twice
    EXPECT_EQ(fu.searchPaths().size(), 2u);
    // a.txt exists in both folders, so the first path added wins; b.txt falls through to the
    // second and c.txt to the root.
    EXPECT_EQ(fu.getStringFromFile("a.txt"), "from ccs");
    EXPECT_EQ(fu.getStringFromFile("b.txt"), "only game");
    EXPECT_EQ(fu.getStringFromFile("c.txt"), "root");
    EXPECT_EQ(fu.fullPathForFilename("missing.txt"), "");
    EXPECT_TRUE(fu.getDataFromFile("missing.txt").empty());
    EXPECT_EQ(fu.fullPathForFilename("ccs"), "") << "a folder is not a file";
}

TEST_F(FileUtilsFixture, PlistWrittenByPythonReadsStringsIntegersAndNestedDictionaries) {
    // The command wraps this in double quotes for the shell, so the Python text uses single quotes
    // only.
    std::string script =
        "import plistlib,sys; sys.stdout.buffer.write(plistlib.dumps({'k0':'PAY0','v0':'600',"
        "'n':42,'neg':-7,'r':1.5,'yes':True,'frames':{'gem_1.png':{'frame':'{{0,0},{71,71}}',"
        "'rotated':False}},'list':[1,'two']}, fmt=plistlib.FMT_XML))";
    std::string xml;
    ASSERT_EQ(testsupport::runCommand("python3 -c \"" + script + "\"", &xml), 0);
    dir.write("pay.plist", xml);
    eng::FileUtils::S().setAssetRoot(dir.path());
    eng::ValueMap m = eng::readPlistDictionary("pay.plist");
    EXPECT_EQ(m["k0"].asString(), "PAY0");
    // The file holds the text 600, not a number; asInt converts it.
    EXPECT_EQ(m["v0"].asInt() / 100, 6);
    EXPECT_EQ(m["n"].asInt(), 42);
    EXPECT_EQ(m["neg"].asInt(), -7);
    EXPECT_DOUBLE_EQ(m["r"].asDouble(), 1.5);
    EXPECT_TRUE(m["yes"].asBool());
    const eng::ValueMap& frame = m["frames"].asMap().at("gem_1.png").asMap();
    EXPECT_EQ(frame.at("frame").asString(), "{{0,0},{71,71}}");
    EXPECT_FALSE(frame.at("rotated").asBool());
    ASSERT_EQ(m["list"].asVector().size(), 2u);
    EXPECT_EQ(m["list"].asVector()[1].asString(), "two");
    EXPECT_TRUE(m["absent"].isNull());
}

TEST(Plist, BrokenOrForeignTextYieldsNothingAndRoundTripKeepsValues) {
    eng::ValueMap out;
    for (const char* bad : {"", "<plist><dict><key>a</key>", "<plist><array/></plist>",
                            "<plist><dict><string>no key</string></dict></plist>"}) {
        EXPECT_FALSE(eng::parsePlistDictionary(bad, out)) << bad;
        EXPECT_TRUE(out.empty());
    }
    eng::ValueMap m{{"a", eng::Value("x<&>")}, {"b", eng::Value(5)},
                    {"c", eng::Value(eng::ValueMap{{"d", eng::Value(true)}})}};
    // The writer must escape the angle brackets and ampersand of the first value, or they would
    // not come back as plain text.
    ASSERT_TRUE(eng::parsePlistDictionary(eng::writePlistDictionary(m), out));
    EXPECT_EQ(out["a"].asString(), "x<&>");
    EXPECT_EQ(out["b"].asInt(), 5);
    EXPECT_TRUE(out["c"].asMap().at("d").asBool());
}
