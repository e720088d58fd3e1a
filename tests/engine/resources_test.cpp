/*
 * Checks how file names below an asset root turn into paths and how property-list text turns into
 * typed values. The file tests write into a temporary folder, make it the asset root, and compare
 * lookups with literal paths or with a lookup done directly through std::filesystem. The settings
 * and remembered lookups sit in the shared FileUtils::S(), so the order of setting the root,
 * clearing and adding search paths, and asking for names matters. The property-list tests feed the
 * parser text from Python's plistlib, from the engine's own writer, and malformed text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "support/TempDir.h"
#include "support/FreshProcess.h"

using testsupport::TempDir;

namespace {
// GoogleTest builds a new fixture object for each test, so no two tests share a folder.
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
    // Both folders hold a.txt; ccs wins because it was added first.
    EXPECT_EQ(fu.getStringFromFile("a.txt"), "from ccs");
    EXPECT_EQ(fu.getStringFromFile("b.txt"), "only game");
    EXPECT_EQ(fu.getStringFromFile("c.txt"), "root");
    EXPECT_EQ(fu.fullPathForFilename("missing.txt"), "");
    EXPECT_TRUE(fu.getDataFromFile("missing.txt").empty());
    EXPECT_EQ(fu.fullPathForFilename("ccs"), "") << "a folder is not a file";
}

TEST_F(FileUtilsFixture, PlistWrittenByPythonReadsStringsIntegersAndNestedDictionaries) {
    // The script is passed to the shell inside double quotes, so its Python strings use single
    // quotes only.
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
    // The list stores v0 as the string "600"; asInt must convert it, and 600 / 100 gives 6.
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
    // In turn: empty text, a dictionary cut off after its key, a root that is an array, and a
    // value with no key before it.
    for (const char* bad : {"", "<plist><dict><key>a</key>", "<plist><array/></plist>",
                            "<plist><dict><string>no key</string></dict></plist>"}) {
        EXPECT_FALSE(eng::parsePlistDictionary(bad, out)) << bad;
        EXPECT_TRUE(out.empty());
    }
    // The characters <, & and > are XML markup, so "x<&>" survives only if the writer escapes them
    // and the parser undoes it.
    eng::ValueMap m{{"a", eng::Value("x<&>")}, {"b", eng::Value(5)},
                    {"c", eng::Value(eng::ValueMap{{"d", eng::Value(true)}})}};
    ASSERT_TRUE(eng::parsePlistDictionary(eng::writePlistDictionary(m), out));
    EXPECT_EQ(out["a"].asString(), "x<&>");
    EXPECT_EQ(out["b"].asInt(), 5);
    EXPECT_TRUE(out["c"].asMap().at("d").asBool());
}

// The file table answers every kind of name as the file system does: files below search paths
// and the root, folders, links to files and folders, dangling links, names with "." or "..",
// absolute names below the root; and it sees files added or removed once told to look again.
TEST_F(FileUtilsFixture, TheFileTableAnswersAsTheFileSystemDoes) {
    namespace fs = std::filesystem;
    dir.write("ccs/a.txt", "a");
    dir.write("game/deep/b.txt", "b");
    dir.write("c.txt", "c");
    dir.write("elsewhere/d.txt", "d");
    fs::create_symlink(dir.file("c.txt"), dir.file("game/link.txt"));
    fs::create_symlink(dir.file("elsewhere"), dir.file("game/linked"));
    fs::create_symlink(dir.file("nothing"), dir.file("game/dangling.txt"));
    // Through this link "ccs/a.txt" resolves to game/ccs/a.txt: the search path game is tried
    // before the root, where ccs/a.txt also exists.
    fs::create_symlink(dir.file("ccs"), dir.file("game/ccs"));  // a folder reached twice
    auto& fu = eng::FileUtils::S();
    fu.setAssetRoot(dir.path());
    fu.clearSearchPaths();
    fu.addSearchPath("ccs");
    fu.addSearchPath("game");
    fu.addSearchPath(dir.file("elsewhere"));  // an absolute search path
    // What the lookup gave before it had a table: every search path in order, then the root.
    auto expected = [&](const std::string& name) -> std::string {
        std::error_code ec;
        if (fs::path(name).is_absolute()) return fs::is_regular_file(name, ec) ? name : "";
        for (const std::string& sp : fu.searchPaths()) {
            const fs::path c = (fs::path(sp).is_absolute() ? fs::path(sp) : fs::path(dir.path()) / sp) / name;
            // The file system judges the raw path before it is normalised. For "deep/../c.txt" the
            // root has no folder deep, so the answer is empty, although the normalised text would
            // name the existing c.txt.
            if (fs::is_regular_file(c, ec)) return c.lexically_normal().string();
        }
        const fs::path c = fs::path(dir.path()) / name;
        return fs::is_regular_file(c, ec) ? c.lexically_normal().string() : "";
    };
    const std::vector<std::string> names = {
        "a.txt", "b.txt", "deep/b.txt", "c.txt", "d.txt", "link.txt", "linked/d.txt", "dangling.txt", "ccs/a.txt",
        "elsewhere/d.txt",
        "deep", "ccs", "./a.txt", "deep/./b.txt", "deep//b.txt", "deep/b.txt/", "deep/../c.txt",
        "../" + fs::path(dir.path()).filename().string() + "/c.txt", "nowhere/../c.txt", "missing.txt",
        dir.file("c.txt"), dir.file("game/deep/b.txt"), dir.file("missing.txt"), dir.file("ccs"), "/"};
    for (int round = 0; round < 2; ++round)  // the second round comes from what was remembered
        for (const std::string& n : names) EXPECT_EQ(fu.fullPathForFilename(n), expected(n)) << n;

    // Changed behind the lookup's back: seen once told, or when the root is set again.
    { std::ofstream(dir.file("ccs/new.txt")) << "new"; }
    // This also leaves game/link.txt dangling, so the final loop expects an empty answer for
    // link.txt as well.
    fs::remove(dir.file("c.txt"));
    fu.recheckFileTables();
    EXPECT_EQ(fu.getStringFromFile("new.txt"), "new");
    EXPECT_EQ(fu.fullPathForFilename("c.txt"), "");
    fs::create_directories(dir.file("game/later"));
    { std::ofstream(dir.file("game/later/e.txt")) << "e"; }
    fu.setAssetRoot(dir.path());
    // Found only through the search path game, so setting the root again must keep the search
    // paths.
    EXPECT_EQ(fu.getStringFromFile("later/e.txt"), "e");
    for (const std::string& n : names) EXPECT_EQ(fu.fullPathForFilename(n), expected(n)) << n;
}

// A folder too large for a table, or with a link back to itself, is searched through the file
// system, as before.
TEST_F(FileUtilsFixture, AFolderTooLargeForATableIsStillSearched) {
    namespace fs = std::filesystem;
    TempDir looped;
    looped.write("sub/x.txt", "x");
    // sub/up points back to the root, so a walk that follows links would not end. The lookup below
    // must return the path as asked, with its links unresolved.
    fs::create_symlink(looped.path(), looped.file("sub/up"));
    eng::FileUtils::S().setAssetRoot(looped.path());
    EXPECT_EQ(eng::FileUtils::S().fullPathForFilename("sub/up/sub/up/sub/x.txt"), looped.file("sub/up/sub/up/sub/x.txt"));
    fs::create_directories(dir.file("many"));
    // Creates f0 to f8199, so f8199 is the last that exists and f8200 is a miss until it is
    // written below.
    for (int i = 0; i < 8200; ++i) std::ofstream(dir.file("many/f" + std::to_string(i)));
    auto& fu = eng::FileUtils::S();
    fu.setAssetRoot(dir.path());
    fu.clearSearchPaths();
    EXPECT_EQ(fu.fullPathForFilename("many/f8199"), dir.file("many/f8199"));
    EXPECT_EQ(fu.fullPathForFilename("many/f8200"), "");
    { std::ofstream(dir.file("many/f8200")); }
    // Unlike the previous test, there is no recheckFileTables call here: the earlier miss for this
    // name must not stick.
    EXPECT_EQ(fu.fullPathForFilename("many/f8200"), dir.file("many/f8200")) << "no table, nothing remembered";
}
