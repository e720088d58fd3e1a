// The generated asset folder: every name the game asks for exists (as a file, a sheet frame
// or a mapped sound), the sheets' plists parse and point at real textures and frames inside
// them, generated pictures decode with the sizes the code relies on, and every layout finds
// all the pictures it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Label.h"
#include "engine/Placeholder.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/ui/UI.h"
#include "support/FreshProcess.h"
#include "support/TempDir.h"
#include "support/Png.h"

namespace {

namespace fs = std::filesystem;
const std::string kAssets = TIDDOK_ASSET_DIR;
const char* const kSheets[] = {"Gems", "Blocks", "normal_bomb_effect", "special_bomb_effect", "block_bomb_effect"};

using testsupport::readFile;

// A file as the game finds it: below a search path, then at the root.
bool fileFound(const std::string& name) {
    // The first three folders mirror the search paths that EngineOnAssets registers; keep the two
    // lists in step.
    for (const char* dir : {"ccs/", "game/", "sounds/", ""})
        if (fs::is_regular_file(kAssets + "/" + dir + name)) return true;
    return false;
}

eng::ValueMap plist(const std::string& rel) {
    eng::ValueMap m;
    // The parse result is dropped, so callers notice a broken file only through the entries they
    // then look for.
    eng::parsePlistDictionary(readFile(kAssets + "/" + rel), m);
    return m;
}

struct Sheets {
    std::map<std::string, std::string> frameSheet;  // frame name -> sheet
    Sheets() {
        for (const char* s : kSheets) {
            eng::ValueMap m = plist(std::string(s) + ".plist");
            // A frame name found in two sheets is kept once, with the later sheet, so the map's
            // size counts distinct names.
            for (auto& [name, v] : m["frames"].asMap()) frameSheet[name] = s;
        }
    }
};

const Sheets& sheets() {
    // Built at the first call and then kept, so later tests in the same process do not parse the
    // sheets again.
    static Sheets s;
    return s;
}

std::vector<std::string> requiredNames() {
    // A list that cannot be opened yields no names; the check for more than 400 in
    // EveryRequiredNameExists turns that into a failure instead of an empty pass.
    std::ifstream f(std::string(TIDDOK_TEST_DIR) + "/app/required_assets.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(f, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    return names;
}

bool pngSize(const std::string& path, int& w, int& h) {
    eng::Image img;
    // Decodes the whole picture, so a damaged file fails too; w and h keep their old values then.
    if (!testsupport::readPng(path, img)) return false;
    w = img.width;
    h = img.height;
    return true;
}

}  // namespace

// A name passes by any of three routes: a file under the search folders, a frame in a sheet, or a
// sound map entry whose target file exists. Missing names are collected first, so one run reports
// the total and the first ten.
TEST(Assets, EveryRequiredNameExists) {
    auto names = requiredNames();
    ASSERT_GT(names.size(), 400u) << "the list of required names did not load";
    eng::ValueMap soundMap = plist("sounds/sound_map.plist");
    std::vector<std::string> missing;
    for (const auto& n : names) {
        if (fileFound(n) || sheets().frameSheet.count(n)) continue;
        auto it = soundMap.find(n);
        if (it != soundMap.end() && fs::is_regular_file(kAssets + "/sounds/" + it->second.asString())) continue;
        missing.push_back(n);
    }
    std::string list;
    for (size_t i = 0; i < missing.size() && i < 10; ++i) list += " " + missing[i];
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:" << list;
}

TEST(Assets, SheetsParseAndTheirFramesLieInsideTheirTextures) {
    for (const char* s : kSheets) {
        SCOPED_TRACE(s);
        eng::ValueMap m = plist(std::string(s) + ".plist");
        const auto& frames = m["frames"].asMap();
        const auto& meta = m["metadata"].asMap();
        ASSERT_FALSE(frames.empty());
        std::string texture = meta.count("textureFileName") ? meta.at("textureFileName").asString() : "";
        ASSERT_TRUE(fs::is_regular_file(kAssets + "/" + texture)) << texture;
        int tw = 0, th = 0;
        // The size is text such as "{1024,512}"; both numbers must be read before the frames can
        // be checked against them.
        ASSERT_EQ(std::sscanf(meta.at("size").asString().c_str(), "{%d,%d}", &tw, &th), 2);
        EXPECT_LE(tw, 2048);
        EXPECT_LE(th, 2048);
        std::vector<std::array<int, 4>> rects;
        for (auto& [name, f] : frames) {
            int x, y, w, h;
            ASSERT_EQ(std::sscanf(f.asMap().at("frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4)
                << name;
            // Frames may touch the texture's edge: x 1000 with w 24 just fits a width of 1024.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= tw && y + h <= th) << name;
            rects.push_back({x, y, w, h});
        }
        // Starting j at i + 1 compares each pair once and never a frame with itself.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                auto& a = rects[i];
                auto& b = rects[j];
                // Two rectangles are apart when one ends before or where the other begins, on
                // either axis. With 10 x 10 frames at y 0, x 0 and x 10 pass because 0 + 10 <= 10,
                // while x 0 and x 9 overlap.
                bool apart = a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1];
                ASSERT_TRUE(apart) << "frames overlap in " << s;
            }
    }
    // The block batches and the beam batch are made from these textures by name.
    EXPECT_EQ(plist("Blocks.plist")["metadata"].asMap().at("textureFileName").asString(), "Blocks.pvr.ccz");
    EXPECT_EQ(plist("special_bomb_effect.plist")["metadata"].asMap().at("textureFileName").asString(),
              "special_bomb_effect.pvr.ccz");
}

TEST(Assets, PicturesHaveTheSizesTheCodeAssumes) {
    struct Case {
        const char* path;
        // Widths written as 12 * n are strips of twelve cells, each n pixels wide: 12 * 26 is 312.
        // The cell size must agree with what the labels pass, as with the 26 x 35 used for
        // score_num_blue.png in EveryRequiredPictureAndFontDecodes.
        int w, h;
    } cases[] = {
        {"game/score_num_blue.png", 12 * 26, 35}, {"game/score_num_green.png", 12 * 26, 35},
        {"hole/time_num.png", 12 * 25, 26},       {"hole/m_num.png", 12 * 20, 28},
        {"newHoleASea/num_2.png", 12 * 29, 45},   {"newMain/num_tree.png", 12 * 34, 49},
        {"numbers/num3.png", 12 * 20, 28},        {"newMain/tree_effect_0.png", 162, 162},
        {"score_effect_0.png", 55, 55},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(kAssets + "/" + c.path, w, h)) << c.path;
        EXPECT_EQ(w, c.w) << c.path;
        EXPECT_EQ(h, c.h) << c.path;
    }
    for (const char* jpg : {"game/game_bg.jpg", "menu/menu_bg.jpg", "plat_mm/logo.jpg", "hole/middle.jpg", "hole/top.jpg"}) {
        std::string bytes = readFile(kAssets + "/" + jpg);
        ASSERT_GT(bytes.size(), 4u) << jpg;
        // Plain char may be signed, in which case 0xFF would compare as -1; the cast avoids that.
        // FF D8 is the marker every JPEG starts with.
        EXPECT_EQ(uint8_t(bytes[0]), 0xFF) << jpg;
        EXPECT_EQ(uint8_t(bytes[1]), 0xD8) << jpg << " is not a JPEG";
    }
}

TEST(Assets, BitmapFontPageAndGlyphsExist) {
    std::string fnt = readFile(kAssets + "/font/font.fnt");
    ASSERT_NE(fnt.find("common lineHeight="), std::string::npos);
    EXPECT_NE(fnt.find("page id=0 file=\"font.png\""), std::string::npos);
    // Glyphs are listed by character code, so '0' is looked up as "char id=48 ". The trailing
    // space keeps a longer id such as 480 from matching.
    for (char c : std::string("0123456789/:"))
        EXPECT_NE(fnt.find("char id=" + std::to_string(int(c)) + " "), std::string::npos) << c;
    int w = 0, h = 0;
    EXPECT_TRUE(pngSize(kAssets + "/font/font.png", w, h));
}

TEST(Assets, SoundMapPointsAtRealWaveFiles) {
    eng::ValueMap m = plist("sounds/sound_map.plist");
    ASSERT_FALSE(m.empty());
    for (auto& [asked, file] : m) {
        std::string bytes = readFile(kAssets + "/sounds/" + file.asString());
        // A plain PCM wave header takes 44 bytes, so a file must be longer than that to hold any
        // samples.
        ASSERT_GT(bytes.size(), 44u) << asked;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << asked;
        // Bytes 4 to 7 hold the RIFF size and are skipped. Matching eight characters also requires
        // the format chunk to come first.
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ") << asked;
    }
}

namespace {
// The engine looking at the assembled folder as the game does: asset root, the game's search
// paths, the key from the asset set, the loader thread off.
struct EngineOnAssets : ::testing::Test, testsupport::FreshProcess {
    void SetUp() override {
        auto& fu = eng::FileUtils::S();
        fu.setAssetRoot(kAssets);
        for (const char* p : {"ccs", "game", "sounds"}) fu.addSearchPath(p);
        eng::TextureCache::S().setLoaderThreadEnabled(false);
    }
};
}  // namespace

TEST_F(EngineOnAssets, EveryFrameOfEverySheetLoadsWithoutAPlaceholder) {
    // The key has to be in place before any sheet is added, because the encrypted textures do not
    // load without it.
    ASSERT_TRUE(eng::TextureCache::S().loadDecryptionKeyFromAssetSet());
    for (const char* s : kSheets) eng::SpriteFrameCache::S().addSpriteFramesWithFile(std::string(s) + ".plist");
    // Compared with the number of distinct names from the plists, so a sheet that failed to
    // register or lost frames shows up here.
    ASSERT_EQ(eng::SpriteFrameCache::S().frameCount(), sheets().frameSheet.size());
    for (auto& [name, sheet] : sheets().frameSheet) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr) << name;
    }
    // The batches of the board are made straight from the encrypted textures.
    eng::SpriteBatchNode::create("Blocks.pvr.ccz");
    eng::SpriteBatchNode::create("special_bomb_effect.pvr.ccz");
    EXPECT_EQ(eng::placeholderCount(), 0);
}

TEST_F(EngineOnAssets, EncryptedTexturesNeedTheAssetSetKey) {
    // Any key other than the asset set's will do here. The same texture is requested again after
    // the right key is loaded, so this also requires that the failed attempt is not remembered.
    eng::TextureCache::S().setDecryptionKey(1, 2, 3, 4);
    EXPECT_EQ(eng::TextureCache::S().loadImage("Blocks.pvr.ccz"), nullptr);
    ASSERT_TRUE(eng::TextureCache::S().loadDecryptionKeyFromAssetSet());
    eng::Texture* t = eng::TextureCache::S().loadImage("Blocks.pvr.ccz");
    ASSERT_NE(t, nullptr);
    int w = 0, h = 0;
    // If the size cannot be read, w and h stay 0 and the comparisons below fail.
    std::sscanf(plist("Blocks.plist")["metadata"].asMap().at("size").asString().c_str(), "{%d,%d}", &w, &h);
    EXPECT_EQ(t->getPixelsWide(), w);
    EXPECT_EQ(t->getPixelsHigh(), h);
}

TEST_F(EngineOnAssets, EveryRequiredPictureAndFontDecodes) {
    for (const auto& n : requiredNames()) {
        // The length test comes first because size() - 4 would wrap around for names shorter than
        // four characters.
        bool picture = n.size() > 4 && (n.compare(n.size() - 4, 4, ".png") == 0 || n.compare(n.size() - 4, 4, ".jpg") == 0);
        // Sheet frames may carry picture names but have no file of their own;
        // EveryFrameOfEverySheetLoadsWithoutAPlaceholder covers them.
        if (!picture || sheets().frameSheet.count(n)) continue;
        // The result is not checked here: a picture that cannot be loaded raises the placeholder
        // count, which is compared with 0 after the loop.
        eng::TextureCache::S().addImage(n);
    }
    eng::LabelBMFont::create("1234 coins", "font/font.fnt");
    eng::LabelAtlas::create("0123456789", "game/score_num_blue.png", 26, 35, '0');
    EXPECT_EQ(eng::placeholderCount(), 0);
}

namespace {
// Collects the engine's placeholder log lines while alive.
struct PlaceholderLines {
    std::vector<std::string> lines;
    PlaceholderLines() {
        // The sink takes a plain function and a context pointer, so the lambda captures nothing
        // and gets this object through self. The object must therefore stay at one address while
        // it is alive.
        eng::setLogSink(
            [](const char* line, void* self) {
                if (std::string(line).find("using a placeholder") != std::string::npos)
                    static_cast<PlaceholderLines*>(self)->lines.emplace_back(line);
            },
            this);
    }
    // Clears the sink instead of restoring an earlier one, so two of these must not be alive at
    // once.
    ~PlaceholderLines() { eng::setLogSink(nullptr, nullptr); }
    std::string text() const {
        std::string all;
        for (auto& l : lines) all += "\n  " + l;
        return all;
    }
};

// Every layout below ccs/, by the name the game loads it with.
std::vector<std::string> layoutNames() {
    std::vector<std::string> names;
    const fs::path root = kAssets + "/ccs";
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(fs::relative(e.path(), root).generic_string());
    // Directory iteration has no fixed order; sorting makes failures appear in the same order in
    // each run.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

// A layout that names a picture nobody draws fails here, with the missing names.
TEST_F(EngineOnAssets, EveryLayoutFindsAllItsPictures) {
    ASSERT_TRUE(eng::TextureCache::S().loadDecryptionKeyFromAssetSet());
    auto layouts = layoutNames();
    // Without these known names, an empty or half-assembled folder would let the loop below pass
    // with little or nothing checked.
    for (const char* known : {"Loading.json", "GameMenu.json", "Setting.json", "GameQuit.json", "GameMain.json", "CloudOpen.json"})
        EXPECT_NE(std::find(layouts.begin(), layouts.end(), known), layouts.end()) << known << " is not assembled";
    {
        // The check itself sees a missing picture.
        PlaceholderLines seen;
        eng::ui::loadLayoutFromString(
            R"({"root": {"type": "ImageView", "image": "menu/no_such_picture.png"}})", "probe.json");
        // Exactly 1 also requires that nothing was counted before the probe. If this fails, the
        // zero counts below prove nothing.
        EXPECT_EQ(eng::placeholderCount(), 1) << "a missing picture no longer counts as a placeholder";
        eng::resetPlaceholderCount();
    }
    for (const auto& name : layouts) {
        PlaceholderLines seen;
        // Starting from 0 for each layout pins missing pictures on the layout that names them,
        // instead of failing all later ones too.
        eng::resetPlaceholderCount();
        EXPECT_NE(eng::ui::loadLayout(name), nullptr) << name << " does not load";
        // The count decides the result; the collected lines only add the picture names to the
        // message, so rewording the engine's log line would lose the names but not the failure.
        EXPECT_EQ(eng::placeholderCount(), 0) << name << " names missing pictures:" << seen.text();
    }
    eng::ui::purgeUiCaches();
}

// The screens' backgrounds cover the tallest virtual screen (640 x 1136).
TEST_F(EngineOnAssets, BackgroundsCoverTheScreen) {
    for (const char* bg : {"menu/menu_bg.jpg", "game/game_bg.jpg"}) {
        eng::Texture* t = eng::TextureCache::S().addImage(bg);
        // Stops the test at a null texture, since the size checks below dereference it.
        ASSERT_NE(t, nullptr) << bg;
        EXPECT_GE(t->getPixelsWide(), 640) << bg;
        EXPECT_GE(t->getPixelsHigh(), 1136) << bg;
    }
    EXPECT_EQ(eng::placeholderCount(), 0);
}
