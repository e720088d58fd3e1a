// Files that a process reads in game after game (sprite sheets and other property lists,
// layouts, fonts) are parsed once for the same bytes: every later read still gives what the
// file holds now, and a file that cannot be used logs each time it is read, as in a fresh
// process.
#include <gtest/gtest.h>

#include <functional>

#include "EngineTest.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Plist.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "scenes/ProcessContext.h"
#include "support/TempDir.h"

namespace enginetest {
namespace {

std::string plist(const std::string& value) {
    return "<plist version=\"1.0\"><dict><key>v</key><string>" + value + "</string></dict></plist>";
}
std::string layout(const std::string& name) {
    return R"({"root": {"type": "Layout", "name": ")" + name + R"("}})";
}
std::string font(int lineHeight) {
    return "info size=20\ncommon lineHeight=" + std::to_string(lineHeight) +
           " base=16\npage id=0 file=\"f.png\"\nchar id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 "
           "page=0\n";
}

class ParsedAgainTest : public EngineTest {
protected:
    testsupport::TempDir dir;
    // A new game in this process: everything reset, the same asset folder.
    void newGame() {
        ProcessContext::reset();
        eng::setLogSink(&EngineTest::sink, this);
        eng::setLogToStderr(false);
        eng::FileUtils::S().setAssetRoot(dir.path());
    }
};

TEST_F(ParsedAgainTest, AFileReadAgainGivesWhatItHoldsNowAndAnUnusableOneLogsEachTime) {
    struct Reader {
        const char* file;
        std::function<std::string(int)> bytes;  // the file's content number k
        std::function<std::string(int)> seen;   // what the game should see of content k
        std::function<std::string()> read;      // what it sees; "" when nothing
        const char* broken;
        const char* logged;  // what reading the broken file logs ("": nothing)
    };
    auto number = [](const char* what) { return [what](int k) { return what + std::to_string(k); }; };
    const Reader readers[] = {
        {"sheet.plist", [](int k) { return plist("value " + std::to_string(k)); }, number("value "),
         [] { return eng::readPlistDictionary("sheet.plist")["v"].asString(); }, "<plist><dict><key>",
         "plist: sheet.plist is not a property-list dictionary"},
        {"shared.plist", [](int k) { return plist("shared " + std::to_string(k)); }, number("shared "),
         [] {
             const auto d = eng::readPlistDictionaryShared("shared.plist");
             auto it = d->find("v");
             return it == d->end() ? std::string() : it->second.asString();
         },
         "not xml", "plist: shared.plist is not a property-list dictionary"},
        {"Panel.json", [](int k) { return layout("panel " + std::to_string(k)); }, number("panel "),
         [] {
             eng::ui::Widget* w = eng::ui::loadLayout("Panel.json");
             return w ? w->getName() : std::string();
         },
         R"({"root": {"type": "Dial"}})", "unknown widget type \"Dial\""},
        {"text.fnt", [](int k) { return font(30 + k); }, [](int k) { return std::to_string(30 + k); },
         [] {
             eng::BMFont* f = eng::BMFont::load("text.fnt");
             return f ? std::to_string(f->lineHeight) : std::string();
         },
         "info size=20\n", ""},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.file);
        // New bytes, bytes seen before, the same bytes again: each in a new game.
        for (int k : {1, 2, 1, 1, 3}) {
            newGame();
            dir.write(r.file, r.bytes(k));
            EXPECT_EQ(r.read(), r.seen(k)) << "content " << k;
        }
        for (int game = 0; game < 2; ++game) {
            newGame();
            dir.write(r.file, r.broken);
            logs.clear();
            EXPECT_EQ(r.read(), "") << "game " << game;
            if (*r.logged) {
                EXPECT_EQ(logsContaining(r.logged), 1u) << "game " << game;
            }
        }
        newGame();
        dir.write(r.file, r.bytes(2));
        EXPECT_EQ(r.read(), r.seen(2)) << "the file mended";
    }
}

}  // namespace
}  // namespace enginetest
