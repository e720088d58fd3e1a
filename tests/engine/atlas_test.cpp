// Picture atlases: a loose picture named in "picture_atlas.plist" draws from the atlas
// texture with its rectangle's UVs (sprites, UI pictures, char-map labels); other names and
// a root without an index load the loose file.
#include "ResourceTest.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace enginetest {
namespace {

// The rectangles are in texels of a 64 x 64 atlas. The first two fit; the third starts at 60 and
// is 16 wide, so it would end at 76, past the edge.
const char* kIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>hud/icon.png</key><dict><key>texture</key><string>picture_atlas_0.png</string>
    <key>x</key><integer>10</integer><key>y</key><integer>20</integer>
    <key>w</key><integer>16</integer><key>h</key><integer>8</integer></dict>
  <key>hud/digits.png</key><dict><key>texture</key><string>picture_atlas_0.png</string>
    <key>x</key><integer>30</integer><key>y</key><integer>4</integer>
    <key>w</key><integer>20</integer><key>h</key><integer>20</integer></dict>
  <key>hud/outside.png</key><dict><key>texture</key><string>picture_atlas_0.png</string>
    <key>x</key><integer>60</integer><key>y</key><integer>60</integer>
    <key>w</key><integer>16</integer><key>h</key><integer>16</integer></dict>
</dict></plist>)";

// Each test writes its files into the temporary root first and then reads the texture rectangle
// back from the draw list, so it checks what would be drawn and not only what the cache holds.
class AtlasTest : public ResourceTest {
protected:
    // Call this before the first picture is loaded, or reset the texture cache after it, since an
    // index already looked up is not read again.
    void writeAtlas() {
        writePng("picture_atlas_0.png", 64, 64);
        dir.write("picture_atlas.plist", kIndex);
    }
    // The quads drawn for `node`, alone on the scene.
    std::vector<DrawCommand> quadsOf(Node* node) {
        // The node stays on the scene after the call, and the draw list covers the whole scene.
        // Remove it before the next call, or its quads are counted again.
        scene->addChild(node);
        DrawList list;
        Director::S().buildDrawList(list);
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Quad) out.push_back(c);
        return out;
    }
    // Texel rectangle of a quad's UVs (top-left corner, bottom-right corner).
    static Rect texelsOf(const DrawCommand& c) {
        // Corner 3 is the top left and corner 1 the bottom right. Multiplying by the texture size
        // turns a u of 10/64 back into texel 10, so the cases can use the numbers of the index.
        Texture* t = c.texture;
        float w = float(t->getPixelsWide()), h = float(t->getPixelsHigh());
        return Rect(c.v[3].uv.x * w, c.v[3].uv.y * h, (c.v[1].uv.x - c.v[3].uv.x) * w, (c.v[1].uv.y - c.v[3].uv.y) * h);
    }
};

TEST_F(AtlasTest, PicturesNamedInTheIndexDrawFromTheAtlas) {
    writeAtlas();
    writePng("hud/icon.png", 16, 8);  // the loose copy stays unread
    // The nodes are made by functions so that each is built inside the loop, after the files exist
    // and under its own trace. A part of a picture is moved by the picture's place in the atlas:
    // (4, 2) in the icon at (10, 20) becomes (14, 22), with its size kept.
    struct Case {
        const char* what;
        std::function<Node*()> make;
        Rect texels;
    } cases[] = {
        {"sprite", [] { return Sprite::create("hud/icon.png"); }, Rect(10, 20, 16, 8)},
        {"sprite part", [] { return Sprite::create("hud/icon.png", Rect(4, 2, 6, 5)); }, Rect(14, 22, 6, 5)},
        {"image view", [] { return ui::ImageView::create("hud/icon.png"); }, Rect(10, 20, 16, 8)},
        {"button", [] { return ui::Button::create("hud/icon.png", "hud/icon.png", ""); }, Rect(10, 20, 16, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = c.make();
        std::vector<DrawCommand> quads = quadsOf(n);
        // This stops the test on a wrong count, because quads[0] is read next.
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].texture, TextureCache::S().getTextureForKey("picture_atlas_0.png"));
        Rect t = texelsOf(quads[0]);
        EXPECT_FLOAT_EQ(t.origin.x, c.texels.origin.x);
        EXPECT_FLOAT_EQ(t.origin.y, c.texels.origin.y);
        EXPECT_FLOAT_EQ(t.size.width, c.texels.size.width);
        EXPECT_FLOAT_EQ(t.size.height, c.texels.size.height);
        // Without this the next case would find two quads.
        n->removeFromParent();
    }
    // No texture under the loose name means that none of the four ways of drawing loaded the loose
    // file.
    EXPECT_EQ(TextureCache::S().getTextureForKey("hud/icon.png"), nullptr);
    EXPECT_EQ(placeholderCount(), 0);
}

TEST_F(AtlasTest, FramesOfALoosePictureTextureUseTheAtlasTexels) {
    writeAtlas();
    writePng("hud/icon.png", 16, 8);
    // Here the loose file is loaded on purpose, so the redirect has to happen when a frame is made
    // from its texture. The frame at (2, 1) then lands at (12, 21) in the atlas.
    Texture* loose = TextureCache::S().addImage("hud/icon.png");
    SpriteFrame* inside = SpriteFrame::create(loose, Rect(2, 1, 4, 4));
    EXPECT_EQ(inside->getTexture(), TextureCache::S().getTextureForKey("picture_atlas_0.png"));
    EXPECT_EQ(inside->getRect(), Rect(12, 21, 4, 4));
    // A rect reaching past the picture would show its atlas neighbours: it stays on the loose texture.
    SpriteFrame* past = SpriteFrame::create(loose, Rect(10, 0, 10, 8));
    // The rectangle runs from x = 10 to 20 on a picture 16 wide, so neither its texture nor its
    // numbers may change.
    EXPECT_EQ(past->getTexture(), loose);
    EXPECT_EQ(past->getRect(), Rect(10, 0, 10, 8));
}

TEST_F(AtlasTest, CharMapInTheAtlasGetsOffsetGlyphUVs) {
    writeAtlas();
    // A 20 x 20 map of 10 x 10 cells from '0': "3" is cell (1, 1).
    LabelAtlas* label = LabelAtlas::create("03", "hud/digits.png", 10, 10, '0');
    std::vector<DrawCommand> quads = quadsOf(label);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].texture, TextureCache::S().getTextureForKey("picture_atlas_0.png"));
    // The map has two cells per row. "0" is cell 0 and sits at the map's corner (30, 4); "3" is
    // cell 3, one column and one row on, which adds 10 to both.
    Rect zero = texelsOf(quads[0]), three = texelsOf(quads[1]);
    EXPECT_FLOAT_EQ(zero.origin.x, 30);
    EXPECT_FLOAT_EQ(zero.origin.y, 4);
    EXPECT_FLOAT_EQ(three.origin.x, 40);
    EXPECT_FLOAT_EQ(three.origin.y, 14);
    EXPECT_FLOAT_EQ(three.size.width, 10);
    // Cells beyond the map's rectangle are gaps, not the atlas's neighbouring pictures.
    label->setString("9");
    // The label is still on the scene, so an empty node is enough to draw it again. "9" would be
    // in row 4, at y = 40 of a map 20 high, so no quad may come out.
    EXPECT_EQ(quadsOf(Node::create()).size(), 0u);
}

TEST_F(AtlasTest, OtherNamesABadEntryAndNoIndexLoadTheLooseFile) {
    // The three widths differ from each other and from the atlas's 64, so the width alone tells
    // which file was loaded.
    writePng("hud/other.png", 12, 6);
    writePng("hud/icon.png", 16, 8);
    writePng("hud/outside.png", 5, 5);
    // The case without an index must come first, because writeAtlas() leaves the index in the root
    // for the later ones.
    struct Case {
        const char* name;
        bool withIndex;
        int width;
    } cases[] = {{"hud/icon.png", false, 16}, {"hud/other.png", true, 12}, {"hud/outside.png", true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withIndex) writeAtlas();
        TextureCache::S().reset();  // the index is read once per asset root
        Sprite* s = Sprite::create(c.name);
        std::vector<DrawCommand> quads = quadsOf(s);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].texture, TextureCache::S().getTextureForKey(c.name));
        EXPECT_EQ(quads[0].texture->getPixelsWide(), c.width);
        // A right edge at u = 1 means the sprite spans the whole loose texture and not a part of
        // an atlas.
        EXPECT_FLOAT_EQ(quads[0].v[1].uv.x, 1);
        s->removeFromParent();
    }
    // The index is in use for two cases, yet the refused entry is logged once.
    EXPECT_EQ(logsContaining("lies outside"), 1u);
    EXPECT_EQ(placeholderCount(), 0);
}

TEST_F(AtlasTest, AnEntryWithANumberThatIsNotFiniteIsRefused) {
    writePng("picture_atlas_0.png", 64, 64);
    writePng("hud/digits.png", 20, 20);
    // The width of the char map's entry, as a plist may hold it.
    for (const char* width : {"<real>nan</real>", "<real>inf</real>", "<real>1e39</real>", "<string>nan</string>",
                              "<string>-inf</string>"}) {
        SCOPED_TRACE(width);
        // Only the width changes from round to round; the rest of the entry is valid, so a refusal
        // can come only from that number. 1e39 is finite as a double but above the largest float,
        // about 3.4e38, so it is no longer finite once held as a float.
        const std::string index = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>hud/digits.png</key><dict>
  <key>texture</key><string>picture_atlas_0.png</string><key>x</key><integer>30</integer>
  <key>y</key><integer>4</integer><key>w</key>)") + width + "<key>h</key><integer>20</integer></dict></dict></plist>";
        dir.write("picture_atlas.plist", index);
        // The index was rewritten under the same root, so without a reset the one from the round
        // before would still be in use.
        TextureCache::S().reset();
        LabelAtlas* label = LabelAtlas::create("03", "hud/digits.png", 10, 10, '0');
        std::vector<DrawCommand> quads = quadsOf(label);
        // The loose map is 20 x 20 as well, so both digits have a cell and the label draws in
        // full.
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].texture, TextureCache::S().getTextureForKey("hud/digits.png"));  // the loose file
        label->removeFromParent();
    }
    ValueMap m;
    // A real that is not a number fails the whole parse, not just its key. The second call shows
    // that an ordinary real in the same place is accepted.
    EXPECT_FALSE(parsePlistDictionary("<plist><dict><key>x</key><real>nan</real></dict></plist>", m));
    EXPECT_TRUE(parsePlistDictionary("<plist><dict><key>x</key><real>2.5</real></dict></plist>", m));
}

}  // namespace
}  // namespace enginetest
