// The GL ES renderer on a real context: colour and blending of sprites and rectangles, the
// transforms the draw list carries, the design area mapped onto the window, batching into
// draw calls, and clipping with the stencil buffer (normal, inverted, nested).
#include "DesktopFixture.h"
#include "engine/headless/HeadlessBackend.h"

namespace desktoptest {
namespace {
using namespace eng;

LayerColor* background(Color4B c) {
    LayerColor* l = LayerColor::create(c);
    return l;
}

// A sprite of a w x h texture in one colour, sized to `size` design units, centred at `pos`.
Sprite* block(Texture* t, Vec2 pos, float size) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setScale(size / float(t->getPixelsWide()), size / float(t->getPixelsHigh()));
    s->setPosition(pos);
    return s;
}

struct BlendCase {
    const char* what;
    Color4B under;    // background
    Color4B texel;    // the texture's one colour
    Color3B tint;
    uint8_t opacity;
    BlendMode blend;
    Color4B expected;
};

TEST_F(DesktopTest, SpriteColourOpacityAndBlendingCombineWithWhatIsBelow) {
    const BlendCase cases[] = {
        {"tint", {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 0, 0}, 255, BlendMode::Normal, {255, 0, 0, 255}},
        {"tint times texel", {0, 0, 0, 255}, {200, 100, 50, 255}, {128, 255, 255}, 255, BlendMode::Normal, {100, 100, 50, 255}},
        {"half opacity", {0, 0, 200, 255}, {255, 255, 255, 255}, {255, 255, 255}, 128, BlendMode::Normal, {128, 128, 228, 255}},
        {"texel alpha", {0, 200, 0, 255}, {255, 0, 0, 64}, {255, 255, 255}, 255, BlendMode::Normal, {64, 150, 0, 255}},
        {"transparent texel", {10, 20, 30, 255}, {255, 255, 255, 0}, {255, 255, 255}, 255, BlendMode::Normal, {10, 20, 30, 255}},
        {"additive", {100, 100, 100, 255}, {255, 255, 255, 255}, {100, 50, 0}, 255, BlendMode::Additive, {200, 150, 100, 255}},
        {"additive, faded", {100, 100, 100, 255}, {255, 255, 255, 255}, {200, 200, 200}, 128, BlendMode::Additive, {200, 200, 200, 255}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        scene->addChild(background(c.under));
        Sprite* s = block(solidTexture(7, 5, c.texel), Vec2(200, 300), 100);  // not a power of two
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->setBlendMode(c.blend);
        scene->addChild(s);
        Image img = frame();
        EXPECT_TRUE(colorNear(at(img, Vec2(200, 300)), c.expected, 3));
        EXPECT_TRUE(colorNear(at(img, Vec2(20, 20)), c.under, 1));
    }
}

// Opaque pictures are drawn without blending: what shows must be what blending gives, for a
// picture with a single see-through texel (its last) and for a call that mixes an opaque
// sprite with a faded one of the same picture.
TEST_F(DesktopTest, OpaquePicturesDrawWhatBlendingWouldGive) {
    std::vector<uint8_t> px(4 * 2 * 4, 255);  // 4 x 2, white, the last texel clear blue
    uint8_t* last = &px[px.size() - 4];
    last[0] = 0, last[1] = 0, last[2] = 255, last[3] = 0;
    RefPtr<Texture> holed(Texture::create(4, 2, std::move(px)));
    RefPtr<Texture> opaque(solidTexture(4, 2, Color4B(255, 255, 255, 255)));
    const Color4B under(0, 160, 0, 255);
    scene->removeAllChildren();
    scene->addChild(background(under));
    Sprite* h = block(holed.get(), Vec2(200, 300), 160);  // 160 x 160 units, 40 x 80 a texel
    scene->addChild(h);
    Sprite* full = block(opaque.get(), Vec2(340, 100), 80);
    Sprite* faded = block(opaque.get(), Vec2(340, 500), 80);
    faded->setOpacity(128);
    scene->addChild(full);
    scene->addChild(faded);
    Image img = frame();
    EXPECT_TRUE(colorNear(at(img, Vec2(140, 340)), Color4B(255, 255, 255, 255), 3)) << "an opaque texel";
    EXPECT_TRUE(colorNear(at(img, Vec2(270, 230)), under, 3)) << "the see-through texel shows what is below";
    EXPECT_TRUE(colorNear(at(img, Vec2(340, 100)), Color4B(255, 255, 255, 255), 3));
    EXPECT_TRUE(colorNear(at(img, Vec2(340, 500)), Color4B(128, 207, 128, 255), 3)) << "the faded one blends";
}

// A texture whose left half is red and right half green shows where the draw list put it.
Texture* halves() {
    std::vector<uint8_t> px(20 * 10 * 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = &px[size_t(y * 20 + x) * 4];
            p[0] = x < 10 ? 255 : 0, p[1] = x < 10 ? 0 : 255, p[2] = 0, p[3] = 255;
        }
    return Texture::create(20, 10, std::move(px));
}

TEST_F(DesktopTest, AnchorScaleRotationAndFlipsPlaceTheTexels) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
    struct Case {
        const char* what;
        Vec2 anchor;
        float rotation;
        bool flipX, flipY;
        Vec2 redAt, greenAt, emptyAt;
    };
    // Sprite at (200, 300), scaled 6: 120 x 60 design units.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 0, false, false, {170, 300}, {230, 300}, {200, 345}},
        {"anchor bottom-left", {0, 0}, 0, false, false, {230, 330}, {290, 330}, {170, 300}},
        {"turned a quarter clockwise", {0.5f, 0.5f}, 90, false, false, {200, 330}, {200, 270}, {150, 300}},
        {"flipped", {0.5f, 0.5f}, 0, true, false, {230, 300}, {170, 300}, {200, 345}},
        {"flipped upside down", {0.5f, 0.5f}, 0, false, true, {170, 300}, {230, 300}, {200, 345}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        scene->addChild(background(black));
        Sprite* s = Sprite::createWithTexture(halves());
        s->setScale(6);
        s->setAnchorPoint(c.anchor);
        s->setRotation(c.rotation);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        s->setPosition(200, 300);
        scene->addChild(s);
        Image img = frame();
        EXPECT_TRUE(colorNear(at(img, c.redAt), red, 8));
        EXPECT_TRUE(colorNear(at(img, c.greenAt), green, 8));
        EXPECT_TRUE(colorNear(at(img, c.emptyAt), black, 8));
    }
}

TEST_F(DesktopTest, TheDesignAreaFillsTheWindowExactly) {
    // 400 x 600 design units on 200 x 300 pixels: the lower-left design quarter is the
    // lower-left window quarter, whose top-left pixel is (0, 150) counted from the top.
    scene->addChild(background(Color4B(0, 0, 0, 255)));
    LayerColor* quarter = LayerColor::create(Color4B(255, 255, 255, 255), 200, 300);
    scene->addChild(quarter);
    Image img = frame();
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 300);
    EXPECT_TRUE(colorNear(pixel(img, 0, 299), Color4B::WHITE, 0));
    EXPECT_TRUE(colorNear(pixel(img, 99, 150), Color4B::WHITE, 0));
    EXPECT_TRUE(colorNear(pixel(img, 100, 150), Color4B::BLACK, 0));
    EXPECT_TRUE(colorNear(pixel(img, 99, 149), Color4B::BLACK, 0));
    EXPECT_TRUE(colorNear(pixel(img, 199, 0), Color4B::BLACK, 0));
}

TEST_F(DesktopTest, ConsecutiveQuadsOfOneTextureAndStateAreOneDrawCall) {
    RefPtr<Texture> keepA(solidTexture(4, 4, Color4B(255, 0, 0, 255)));
    RefPtr<Texture> keepB(solidTexture(4, 4, Color4B(0, 0, 255, 255)));
    Texture* a = keepA.get();
    Texture* b = keepB.get();
    struct Case {
        const char* what;
        std::function<void()> build;
        uint32_t calls;
    };
    const Case cases[] = {
        {"50 sprites of one texture",
         [&] {
             for (int i = 0; i < 50; ++i) scene->addChild(block(a, Vec2(10.0f + i * 7, 100), 6));
         },
         1},
        {"textures alternating",
         [&] {
             for (int i = 0; i < 50; ++i) scene->addChild(block(i % 2 ? a : b, Vec2(10.0f + i * 7, 100), 6));
         },
         50},
        {"blending changes in between",
         [&] {
             for (int i = 0; i < 10; ++i) {
                 Sprite* s = block(a, Vec2(10.0f + i * 7, 100), 6);
                 if (i == 5) s->setBlendMode(BlendMode::Additive);
                 scene->addChild(s);
             }
         },
         3},
        {"colour rectangles in a row",
         [&] {
             for (int i = 0; i < 20; ++i)
                 scene->addChild(LayerColor::create(Color4B(uint8_t(i * 10), 0, 0, 255), 10, 10));
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        c.build();
        frame();
        EXPECT_EQ(renderer->lastDrawCalls(), c.calls);
        EXPECT_EQ(renderer->lastDrawCalls(), HeadlessBackend::countDrawCalls(Director::S().lastDrawList()));
    }
}

TEST_F(DesktopTest, MoreQuadsThanSixteenBitIndicesReachAreSplitAcrossCalls) {
    Texture* t = solidTexture(2, 2, Color4B(255, 255, 255, 255));
    const int n = int(GlRenderer::kMaxQuadsPerCall) + 100;
    for (int i = 0; i < n; ++i) {
        Sprite* s = block(t, Vec2(200, 300), 4);
        if (i == n - 1) s->setScale(50);  // the last one, drawn by the second call, is seen
        s->setColor(i == n - 1 ? Color3B(0, 255, 0) : Color3B(255, 0, 0));
        scene->addChild(s);
    }
    Image img = frame();
    EXPECT_EQ(renderer->lastDrawCalls(), 2u);
    EXPECT_EQ(renderer->lastQuads(), uint32_t(n));
    EXPECT_TRUE(colorNear(at(img, Vec2(200, 300)), Color4B(0, 255, 0, 255), 2));
    EXPECT_TRUE(colorNear(at(img, Vec2(240, 340)), Color4B(0, 255, 0, 255), 2));
}

TEST_F(DesktopTest, ATextureGoneFromTheSceneFreesItsUpload) {
    Sprite* s = block(solidTexture(3, 3, Color4B(255, 0, 0, 255)), Vec2(100, 100), 20);
    scene->addChild(s);
    frame();
    EXPECT_EQ(renderer->liveTextures(), 1u);
    scene->removeChild(s);
    frame();
    EXPECT_EQ(renderer->liveTextures(), 0u);
}

// --- Clipping. ---

// A board of 3 x 2 cells of 71 units with one cell missing, under a cover cut away (inverted
// clipping) over the cells: the cells show what is below, the rest is covered.
TEST_F(DesktopTest, AnInvertedStencilLeavesTheCellSquaresUncovered) {
    const Color4B below(40, 200, 60, 255), coverColor(200, 30, 30, 255);
    scene->addChild(background(below));
    ClippingNode* mask = ClippingNode::create();
    mask->setInverted(true);
    mask->setPosition(60, 150);
    const int missingCol = 1, missingRow = 1;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            if (!(row == missingRow && col == missingCol)) mask->addStencilSquare(Vec2(col * 71.0f, row * 71.0f), 71);
    LayerColor* cover = LayerColor::create(coverColor, 400, 600);
    cover->setPosition(-60, -150);  // the whole design area
    mask->addChild(cover);
    scene->addChild(mask);
    Image img = frame();
    EXPECT_EQ(renderer->glErrors(), 0u);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(col));
            Vec2 c(60 + col * 71.0f + 35.5f, 150 + row * 71.0f + 35.5f);
            bool missing = row == missingRow && col == missingCol;
            for (Vec2 d : {Vec2(0, 0), Vec2(-31, -31), Vec2(31, 31), Vec2(-31, 31)})
                EXPECT_TRUE(colorNear(at(img, c + d), missing ? coverColor : below, 2));
        }
    for (Vec2 outside : {Vec2(50, 150), Vec2(60 + 213 + 6, 200), Vec2(100, 150 + 142 + 6), Vec2(300, 500)})
        EXPECT_TRUE(colorNear(at(img, outside), coverColor, 2));
}

TEST_F(DesktopTest, ClippingKeepsChildrenInsideNestsAndEnds) {
    const Color4B bg(0, 0, 0, 255), blue(0, 0, 255, 255), yellow(255, 255, 0, 255), white(255, 255, 255, 255);
    scene->addChild(background(bg));
    // Outer: a 200-unit square at (100, 100) shows a blue fill; inside it, an inverted node
    // with a 50-unit hole shows a yellow fill everywhere but the hole.
    ClippingNode* outer = ClippingNode::create();
    outer->addStencilSquare(Vec2(100, 100), 200);
    outer->addChild(LayerColor::create(blue, 400, 600));
    ClippingNode* inner = ClippingNode::create();
    inner->setInverted(true);
    inner->addStencilSquare(Vec2(175, 175), 50);
    inner->addChild(LayerColor::create(Color4B(255, 255, 0, 255), 400, 250));
    outer->addChild(inner);
    scene->addChild(outer);
    // Drawn after both closed: clipped by nothing.
    LayerColor* after = LayerColor::create(white, 30, 600);
    after->setPosition(370, 0);
    scene->addChild(after);
    Image img = frame();
    EXPECT_EQ(renderer->glErrors(), 0u);
    struct Probe {
        Vec2 at;
        Color4B expected;
    };
    const Probe probes[] = {
        {{50, 50}, bg},        // outside the outer square
        {{120, 120}, yellow},  // inside outer, outside the hole, below y 250
        {{200, 200}, blue},    // in the hole: only the blue of the outer node
        {{200, 280}, blue},    // above the yellow fill's top
        {{320, 200}, bg},      // right of the outer square
        {{385, 500}, white},   // after the clipping nodes
        {{385, 50}, white},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.at.x) + "," + std::to_string(p.at.y));
        EXPECT_TRUE(colorNear(at(img, p.at), p.expected, 2));
    }
    // A stencil begin is one call (two inverted), an end one.
    EXPECT_EQ(renderer->lastDrawCalls(), 1u + 1u + 1u + 2u + 1u + 1u + 1u + 1u);
}

TEST_F(DesktopTest, ATurnedClippingNodeClipsToItsTurnedSquare) {
    scene->addChild(background(Color4B::BLACK));
    ClippingNode* clip = ClippingNode::create();
    clip->setPosition(200, 300);
    clip->setRotation(45);
    clip->addStencilSquare(Vec2(-50, -50), 100);  // a diamond of half-diagonal 70.7
    LayerColor* fill = LayerColor::create(Color4B::WHITE, 400, 400);
    fill->setPosition(-200, -200);
    clip->addChild(fill);
    scene->addChild(clip);
    Image img = frame();
    EXPECT_TRUE(colorNear(at(img, Vec2(200, 360)), Color4B::WHITE, 2));  // inside the top corner
    EXPECT_TRUE(colorNear(at(img, Vec2(250, 350)), Color4B::BLACK, 2));  // a square's corner, cut off
    EXPECT_TRUE(colorNear(at(img, Vec2(264, 300)), Color4B::WHITE, 2));
}

}  // namespace
}  // namespace desktoptest
