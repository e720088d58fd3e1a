// Sprites, sheets, labels and placeholders: frame plists, trimmed and rotated frames in the
// draw list, character-map and bitmap-font labels, one log line and one count per
// placeholder.
#include "ResourceTest.h"

using namespace eng;

namespace enginetest {
namespace {

// Three frames cover the three layouts: a plain one, one trimmed from 16 x 14 to 10 x 10 with an
// offset, and one stored turned. For the turned frame the size {8,20} is that of the upright
// picture, so it takes 20 x 8 texels, from x 32 to 52.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>gem_1_1.png</key><dict>
      <key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{20,10}</string></dict>
    <key>gem_trim.png</key><dict>
      <key>frame</key><string>{{20,0},{10,10}}</string><key>offset</key><string>{2,-1}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,14}</string></dict>
    <key>gem_rot.png</key><dict>
      <key>frame</key><string>{{32,0},{8,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{8,20}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

// Small numbers that can be summed by hand: A advances 11, B 9 and the space 5, and the pair A B
// is pulled together by 2. The space has no width or height, so it moves the pen without giving a
// quad.
const char* kFont =
    "info face=\"t\" size=20\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=11 page=0 chnl=15\n"
    "char id=66 x=10 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
    "kerning first=65 second=66 amount=-2\n";

class SpriteTest : public ResourceTest {
protected:
    // Both files have to be on disk before the cache reads the sheet. The 64 x 32 size of the
    // picture is the divisor in the texture coordinates the tests expect.
    void loadSheet() {
        writePng("game/sheet.png", 64, 32);
        dir.write("game/sheet.plist", kSheet);
        SpriteFrameCache::S().addSpriteFramesWithFile("game/sheet.plist");
    }
    // Builds a list on the spot without stepping a frame, so a test can look at the output before
    // any time has passed for its actions.
    DrawList drawn() {
        DrawList list;
        Director::S().buildDrawList(list);
        return list;
    }
};

TEST_F(SpriteTest, SheetFramesAreFoundByNameWithTheTextureTheSheetNames) {
    loadSheet();
    SpriteFrame* f = SpriteFrameCache::S().getSpriteFrameByName("gem_1_1.png");
    ASSERT_NE(f, nullptr);
    // The plist says just "sheet.png"; the texture is keyed by that name in the plist's own
    // folder.
    EXPECT_EQ(f->getTexture(), TextureCache::S().getTextureForKey("game/sheet.png"));
    EXPECT_EQ(f->getRect(), Rect(0, 0, 20, 10));
    EXPECT_TRUE(SpriteFrameCache::S().getSpriteFrameByName("gem_rot.png")->isRotated());
    EXPECT_EQ(placeholderCount(), 0);

    Sprite* s = Sprite::createWithSpriteFrameName("gem_1_1.png");
    scene->addChild(s);
    // Removal takes the names out of the cache. The sprite was made first so that it holds a
    // reference, and f can still be compared below.
    SpriteFrameCache::S().removeSpriteFramesFromFile("game/sheet.plist");
    EXPECT_EQ(SpriteFrameCache::S().getSpriteFrameByName("gem_1_1.png"), nullptr);
    EXPECT_EQ(s->getSpriteFrame(), f);  // the sprite keeps its frame
    EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(SpriteTest, TrimmedAndRotatedFramesLandWhereTheUntrimmedPictureWouldBe) {
    loadSheet();
    Sprite* trim = Sprite::createWithSpriteFrameName("gem_trim.png");
    trim->setPosition(100, 100);
    scene->addChild(trim);
    // The content size is the untrimmed source size. Layout and anchor therefore don't shift when
    // a picture is trimmed.
    EXPECT_EQ(trim->getContentSize(), Size(16, 14));
    DrawList list = drawn();
    ASSERT_EQ(list.size(), 1u);
    // The corners run v[0] bottom-left, v[1] bottom-right, v[2] top-right, v[3] top-left. With the
    // anchor in the middle the origin is 100 - 16 / 2 = 92 and 100 - 14 / 2 = 93; the even margins
    // are (16 - 10) / 2 = 3 and (14 - 10) / 2 = 2.
    const DrawCommand& c = list.commands()[0];
    // Origin (92, 93); the 10 x 10 picture sits 3 + 2 right and 2 - 1 up inside it.
    EXPECT_EQ(c.v[0].pos, Vec2(97, 94));
    EXPECT_EQ(c.v[2].pos, Vec2(107, 104));
    // Texture y counts down from the top row while positions count up, so the top corners have the
    // smaller uv.y.
    EXPECT_FLOAT_EQ(c.v[3].uv.x, 20.f / 64);  // top-left
    EXPECT_FLOAT_EQ(c.v[3].uv.y, 0);
    EXPECT_FLOAT_EQ(c.v[1].uv.x, 30.f / 64);  // bottom-right
    EXPECT_FLOAT_EQ(c.v[1].uv.y, 10.f / 32);

    trim->removeFromParent();
    Sprite* rot = Sprite::createWithSpriteFrameName("gem_rot.png");
    scene->addChild(rot);
    // This replaces the commands that c referred to, so c must not be read from here on.
    list = drawn();
    const DrawCommand& r = list.commands()[0];
    // Stored turned clockwise over 20 x 8 texels: the picture's top-left is the region's top-right.
    EXPECT_FLOAT_EQ(r.v[3].uv.x, 52.f / 64);
    EXPECT_FLOAT_EQ(r.v[3].uv.y, 0);
    // The picture's bottom-left is the region's top-left (32, 0), and its bottom-right is the
    // region's bottom-left, at y = 8.
    EXPECT_FLOAT_EQ(r.v[0].uv.x, 32.f / 64);
    EXPECT_FLOAT_EQ(r.v[0].uv.y, 0);
    EXPECT_FLOAT_EQ(r.v[1].uv.y, 8.f / 32);
}

TEST_F(SpriteTest, EveryMissingAssetGivesOnePlaceholderOneCountAndOneLogLine) {
    // This picture exists, so the late_frame.png case can fail on its frame name alone.
    writePng("map.png", 10, 10);
    struct Case {
        const char* name;
        // The lambdas return different node types. std::function converts each result to Node*,
        // which a plain function pointer would not accept.
        std::function<Node*()> make;
    };
    const Case cases[] = {
        {"nope.png", [] { return Sprite::create("nope.png"); }},
        {"no_frame.png", [] { return Sprite::createWithSpriteFrameName("no_frame.png"); }},
        {"no_font.fnt", [] { return LabelBMFont::create("12", "no_font.fnt"); }},
        {"no_digits.png", [] { return LabelAtlas::create("12", "no_digits.png", 10, 10, '0'); }},
        {"late_frame.png",
         [] {
             Sprite* s = Sprite::create("map.png");
             s->setSpriteFrame("late_frame.png");
             return s;
         }},
        {"anim_frame.png",
         [] {
             // The sprite of this case is empty and the miss comes from the animation. The count
             // is checked before any frame runs, so the miss has to be reported while the objects
             // are being built.
             Animation* a = Animation::create();
             a->addSpriteFrameWithName("anim_frame.png");
             Sprite* s = Sprite::create();
             s->runAction(Animate::create(a));
             return s;
         }},
    };
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case but the placeholder count is not, which is why expected
        // climbs from 1 to 6.
        logs.clear();
        Node* n = c.make();
        ASSERT_NE(n, nullptr);
        scene->addChild(n);
        ++expected;
        EXPECT_EQ(placeholderCount(), expected);
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(c.name), std::string::npos);
    }
    frames(1);
    // Placeholders are drawn, not empty.
    for (const DrawCommand& cmd : Director::S().lastDrawList().commands())
        if (cmd.kind == DrawCommand::Kind::Quad && cmd.texture->isPlaceholder()) --expected;
    // expected was 6 and lost one per placeholder quad, so a value below zero means at least seven
    // such quads were drawn for the six cases.
    EXPECT_LT(expected, 0);
    resetPlaceholderCount();
    EXPECT_EQ(placeholderCount(), 0);
}

TEST_F(SpriteTest, AnimateShowsFramesByTheirDelayUnits) {
    loadSheet();
    Sprite* s = Sprite::createWithSpriteFrameName("gem_1_1.png");
    scene->addChild(s);
    Animation* a = Animation::create();
    // The second argument is a number of delay units. At 0.1 s per unit this frame shows from 0 to
    // 0.1 s and the next one from 0.1 to 0.3 s.
    a->addSpriteFrameWithName("gem_trim.png", 1);
    a->addSpriteFrameWithName("gem_rot.png", 2);
    a->setDelayPerUnit(0.1f);
    // Without this the sprite would be left on the last frame, gem_rot.png, when the action ends.
    a->setRestoreOriginalFrame(true);
    AnimationCache::S().addAnimation(a, "blink");
    s->runAction(Animate::create(AnimationCache::S().getAnimation("blink")));
    auto& frames_ = SpriteFrameCache::S();
    frames(1);
    EXPECT_TRUE(s->isFrameDisplayed(frames_.getSpriteFrameByName("gem_trim.png")));
    frames(6);  // 7/60 > 0.1: the second frame (two units) shows
    EXPECT_TRUE(s->isFrameDisplayed(frames_.getSpriteFrameByName("gem_rot.png")));
    frames(12);  // 19/60 >= 0.3: done, the original frame comes back
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->isFrameDisplayed(frames_.getSpriteFrameByName("gem_1_1.png")));
}

TEST_F(SpriteTest, LabelAtlasPicksCellsFromTheFirstCharacter) {
    writePng("digits.png", 50, 32);  // 5 columns x 2 rows of 10 x 16
    LabelAtlas* l = LabelAtlas::create("17z", "digits.png", 10, 16, '0');
    scene->addChild(l);
    // Three characters of 10 units each: the unmapped 'z' still takes up its cell in the width.
    EXPECT_EQ(l->getContentSize(), Size(30, 16));
    DrawList list = drawn();
    ASSERT_EQ(list.size(), 2u);  // 'z' is outside the map: a gap
    // '7' is 7 cells after '0'. With 5 columns that is row 7 / 5 = 1 and column 7 % 5 = 2, so its
    // texels start at (20, 16).
    const DrawCommand& seven = list.commands()[1];
    EXPECT_FLOAT_EQ(seven.v[3].uv.x, 20.f / 50);  // column 2
    EXPECT_FLOAT_EQ(seven.v[3].uv.y, 0.5f);       // row 1
    EXPECT_EQ(seven.v[0].pos.x, 10);
    // A new string is laid out at once, with no frame between: 4 x 10 wide.
    l->setString("0000");
    EXPECT_EQ(l->getContentSize(), Size(40, 16));
}

TEST_F(SpriteTest, BitmapFontLaysOutLinesWithKerningAndAlignment) {
    writePng("fonts/font.png", 64, 64);
    dir.write("fonts/t.fnt", kFont);
    LabelBMFont* l = LabelBMFont::create("AB A\nB", "fonts/t.fnt", TextAlignment::Center);
    ASSERT_FALSE(l->isPlaceholder());
    EXPECT_EQ(placeholderCount(), 0);
    // The first line is the wider: 11 - 2 + 9 + 5 + 11 = 34. Two lines of 20 make the height.
    EXPECT_EQ(l->getContentSize(), Size(34, 40));
    const auto& g = l->placedGlyphs();
    // The space and the line break have no entry here, so the indexes count drawn letters, not
    // characters of the string.
    ASSERT_EQ(g.size(), 4u);
    // yoffset is measured down from the line's top while quads have y up, so the bottom edge is 40
    // - 2 - 12 = 26. The second line's top is 20, which gives 20 - 2 - 12 = 6.
    EXPECT_EQ(g[0].quad, Rect(1, 26, 10, 12));     // A, line top 40, yoffset 2
    EXPECT_EQ(g[1].quad.origin.x, 9);              // B after A's advance 11 and kerning -2
    EXPECT_EQ(g[2].quad.origin.x, 24);             // space advanced 5
    EXPECT_EQ(g[3].quad, Rect(12.5f, 6, 8, 12));   // second line centred: (34 - 9) / 2
    EXPECT_EQ(g[1].texRect, Rect(10, 0, 8, 12));
}

TEST_F(SpriteTest, BrokenFontFilesAreRefused) {
    BMFont f;
    EXPECT_FALSE(BMFont::parse("", f));
    EXPECT_FALSE(BMFont::parse("common lineHeight=0\npage id=0 file=\"a.png\"\n", f));
    // A fresh object, so that nothing the earlier parses may have left in f can stand in for the
    // missing page line.
    BMFont g;
    EXPECT_FALSE(BMFont::parse("common lineHeight=10\n", g));
    BMFont h;
    // A damaged char line does not cost the whole font: a line height above zero and a page are
    // enough here.
    EXPECT_TRUE(BMFont::parse("common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=x width=-5\n", h));
}

TEST_F(SpriteTest, ClippingStencilAnswersWhatAPointSees) {
    ClippingNode* clip = ClippingNode::create();
    // Position and scale together map a local point p to (100 + 2 * p.x, 50 + 2 * p.y), the same
    // sum the loop uses for its world points.
    clip->setPosition(100, 50);
    clip->setScale(2);
    clip->addStencilSquare(Vec2(0, 0), 10);
    clip->addStencilSquare(Vec2(20, 0), 10);
    scene->addChild(clip);
    struct Case {
        Vec2 local;
        bool shows;
    };
    // The squares cover x 0 to 10 and 20 to 30, with y 0 to 10. So x = 15 falls in the gap, (10,
    // 5) on an edge counts as inside, and (25, 11) is just above.
    const Case cases[] = {{{5, 5}, true}, {{15, 5}, false}, {{10, 5}, true}, {{25, 9}, true}, {{25, 11}, false}};
    // Inverting flips every answer. The loop ends with true, and the stencil checked further down
    // depends on that.
    for (bool inverted : {false, true}) {
        clip->setInverted(inverted);
        for (const Case& c : cases) {
            Vec2 world(100 + 2 * c.local.x, 50 + 2 * c.local.y);
            EXPECT_EQ(clip->showsPoint(world), c.shows != inverted) << c.local.x << "," << c.local.y;
        }
    }
    clip->addChild(Sprite::create());
    clip->addChild(LayerColor::create(Color4B(1, 2, 3, 4), 5, 5));
    DrawList list = drawn();
    ASSERT_EQ(list.size(), 3u);  // the empty sprite draws nothing
    EXPECT_EQ(list.commands()[0].kind, DrawCommand::Kind::StencilBegin);
    EXPECT_EQ(list.commands()[2].kind, DrawCommand::Kind::StencilEnd);
    const StencilShape& st = list.stencils()[0];
    EXPECT_TRUE(st.inverted);
    // Stencil corners are stored in world units. The second square starts at 100 + 2 * 20 = 140
    // and ends at 100 + 2 * 30 = 160, with its top at 50 + 2 * 10 = 70.
    EXPECT_EQ(st.quads[1][0], Vec2(140, 50));
    EXPECT_EQ(st.quads[1][2], Vec2(160, 70));
}

TEST_F(SpriteTest, HeadlessBackendCountsDrawCallsAsTheyWouldBeBatched) {
    writePng("a.png", 4, 4);
    writePng("b.png", 4, 4);
    SpriteBatchNode* batch = SpriteBatchNode::create("a.png");
    scene->addChild(batch);
    for (int i = 0; i < 3; ++i) batch->addChild(Sprite::createWithTexture(batch->getTexture()));
    frames(1);
    // The counters belong to the headless backend, so the test stops here if the director runs
    // another one. They describe the latest frame, hence a frames(1) before each reading.
    auto* headless = dynamic_cast<HeadlessBackend*>(Director::S().getRenderBackend());
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->lastDrawCalls(), 1u);
    EXPECT_EQ(headless->lastQuads(), 3u);
    batch->addChild(Sprite::create("b.png"), 0);                    // another texture after them
    batch->addChild(Sprite::create("a.png"), 0);                    // and back
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 128)), -1);  // below everything
    Sprite* additive = Sprite::create("a.png");
    // Same texture as the sprite drawn just before it, but a change of blend mode also ends a
    // batch.
    additive->setBlendMode(BlendMode::Additive);
    scene->addChild(additive);
    frames(1);
    EXPECT_EQ(headless->lastDrawCalls(), 5u);  // rect | a a a | b | a | a (additive)
}

}  // namespace
}  // namespace enginetest
