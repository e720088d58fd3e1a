// The assembled asset set against the engine's readers: every sprite sheet in it loads with
// the set's own key and the bitmap font parses, with no placeholder.
#include <filesystem>

#include "EngineTest.h"

using namespace eng;

namespace enginetest {
namespace {

class AssetSet : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::S().setAssetRoot(TIDDOK_ASSET_DIR);
    }
};

TEST_F(AssetSet, EverySheetLoadsWithTheSetsKey) {
    ASSERT_TRUE(TextureCache::S().loadDecryptionKeyFromAssetSet());
    namespace fs = std::filesystem;
    int sheets = 0, encrypted = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TIDDOK_ASSET_DIR)) {
        if (entry.path().extension() != ".plist") continue;
        std::string rel = fs::relative(entry.path(), TIDDOK_ASSET_DIR).string();
        ValueMap dict = readPlistDictionary(rel);
        auto frames = dict.find("frames");
        if (frames == dict.end()) continue;  // a text table or a setting, not a sheet
        SCOPED_TRACE(rel);
        size_t before = SpriteFrameCache::S().frameCount();
        SpriteFrameCache::S().addSpriteFramesWithFile(rel);
        EXPECT_GT(SpriteFrameCache::S().frameCount(), before);
        ++sheets;
        const ValueMap& meta = dict["metadata"].asMap();
        auto tex = meta.find("textureFileName");
        if (tex != meta.end() && tex->second.asString().find(".pvr.ccz") != std::string::npos) ++encrypted;
    }
    EXPECT_GT(sheets, 0);
    EXPECT_GT(encrypted, 0);
    EXPECT_EQ(placeholderCount(), 0);
}

TEST_F(AssetSet, TheBitmapFontParses) {
    LabelBMFont* l = LabelBMFont::create("Stage 12", "font/font.fnt");
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->isPlaceholder());
    EXPECT_EQ(placeholderCount(), 0);
    EXPECT_GT(l->getContentSize().width, 0);
    EXPECT_GE(l->placedGlyphs().size(), 7u);  // every letter and digit has a glyph
}

}  // namespace
}  // namespace enginetest
