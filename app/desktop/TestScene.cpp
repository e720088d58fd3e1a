/*
 * Builds a scene that puts the engine's drawing, clipping, actions and touch input on show without
 * needing picture files. The textures are computed into a Canvas, moved into Texture objects and
 * put in the texture cache. createTestScene() registers the sheet's frames before it makes any
 * sprite, because ball() and the arrows find their pictures by frame name. TestLayer then moves
 * one marker to wherever a touch is, and the back key ends the director.
 */
#include "app/desktop/TestScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace desktop {
namespace {
using namespace eng;

// --- Pictures drawn in code (pure arithmetic, so every run draws the same texels). ---

struct Canvas {
    int w, h;
    // Four bytes per texel in the order red, green, blue, alpha, row after row. It starts as
    // zeros, so whatever is not drawn stays transparent.
    std::vector<uint8_t> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * size_t(h_) * 4, 0) {}
    // There is no bounds check, so callers must stay inside the canvas. In the 264-wide sheet,
    // texel (1, 1) starts at byte (264 + 1) * 4 = 1060. Channels are clamped to 0..1 and rounded,
    // so 0.5 is stored as 128.
    void set(int x, int y, float r, float g, float b, float a) {
        uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        auto c = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        p[0] = c(r), p[1] = c(g), p[2] = c(b), p[3] = c(a);
    }
};

// Two more than the frame size: each frame sits one texel inside its cell, and the clear border
// keeps texture filtering from picking up a neighbour's colour at the edge.
constexpr int kCell = 66;   // frame pitch in the sheet
constexpr int kFrame = 64;  // frame size
const Color3B kBallColors[6] = {{230, 60, 60}, {250, 170, 40}, {250, 230, 70},
                                {70, 200, 90}, {60, 130, 235}, {170, 80, 220}};

// Works from each texel centre's distance to the middle of the frame at (32, 32); ox and oy are
// the frame's corner in the sheet.
void drawBall(Canvas& c, int ox, int oy, Color3B base) {
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame; ++x) {
            float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            float d = std::sqrt(dx * dx + dy * dy);
            // A soft edge one texel wide: full cover up to 28.5 from the middle, half at 29, none
            // from 29.5 on.
            float cover = std::clamp(29.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // The light sits 10 texels towards the frame's origin on both axes. Shade is 1 there
            // and falls to 0.55 at a distance of 42; the ball's middle, about 14 away, gets
            // roughly 0.85.
            float lx = dx + 10, ly = dy + 10;
            float shade = 0.55f + 0.45f * std::clamp(1 - std::sqrt(lx * lx + ly * ly) / 42, 0.0f, 1.0f);
            if (d > 26) shade *= 0.6f;  // outline
            float gx = dx + 9, gy = dy + 11;
            // A highlight at full strength within 6 texels of its own centre, gone at 7. It blends
            // the shaded colour towards white below, so no channel can pass 1.
            float gloss = 0.65f * std::clamp(7 - std::sqrt(gx * gx + gy * gy), 0.0f, 1.0f);
            float r = base.r / 255.0f * shade, g = base.g / 255.0f * shade, b = base.b / 255.0f * shade;
            c.set(ox + x, oy + y, r + (1 - r) * gloss, g + (1 - g) * gloss, b + (1 - b) * gloss, cover);
        }
}

void drawArrow(Canvas& c, int ox, int oy) {  // points right: shows flips and turns
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame; ++x) {
            bool body = x >= 6 && x < 38 && y >= 24 && y < 40;
            // t is 0 at x = 38 and 0.95 at x = 57, so the half height shrinks from 20 to 1.
            float t = (x - 38) / 20.0f;  // the head narrows from 40 px tall to a point
            bool head = x >= 38 && x < 58 && std::fabs(y + 0.5f - 32) < 20 * (1 - t);
            if (body || head) c.set(ox + x, oy + y, 0.95f, 0.88f, 0.35f, 1);
            // Repaints the shaft's first four rows lighter, which makes its two long sides differ,
            // so a vertical flip shows too.
            if (body && y < 28) c.set(ox + x, oy + y, 1, 0.97f, 0.7f, 1);
        }
}

Texture* sheetTexture() {
    Canvas c(4 * kCell, 2 * kCell);  // 264 x 132: not a power of two on purpose
    // Four cells to a row: ball 5 lands in column 1, row 1, with its corner at (67, 67).
    // registerFrames() repeats this arithmetic, so the two have to change together.
    for (int i = 0; i < 6; ++i) drawBall(c, (i % 4) * kCell + 1, (i / 4) * kCell + 1, kBallColors[i]);
    drawArrow(c, 2 * kCell + 1, kCell + 1);
    // Hands the pixels over without a copy; the canvas is not used afterwards.
    return Texture::create(c.w, c.h, std::move(c.px), "test_sheet");
}

Texture* patternTexture(bool checker) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Either squares of 16 texels or diagonal bands: x + y from 0 to 7 is on, 8 to 15 is
            // off, and so on.
            bool on = checker ? ((x / 16 + y / 16) % 2 == 0) : (((x + y) / 8) % 2 == 0);
            if (checker)
                c.set(x, y, on ? 0.93f : 0.75f, on ? 0.93f : 0.82f, on ? 0.97f : 0.95f, 1);
            else
                c.set(x, y, on ? 0.2f : 0.95f, on ? 0.75f : 0.95f, on ? 0.85f : 0.95f, 1);
        }
    // Each pattern has its own key, because createTestScene() stores both in the texture cache
    // under it.
    return Texture::create(c.w, c.h, std::move(c.px), checker ? "test_checker" : "test_stripes");
}

// Has to run before the first ball() or arrow sprite, which look these names up.
void registerFrames(Texture* sheet) {
    SpriteFrameCache& frames = SpriteFrameCache::S();
    for (int i = 0; i < 6; ++i)
        frames.addSpriteFrame(
            SpriteFrame::create(sheet, Rect(float((i % 4) * kCell + 1), float((i / 4) * kCell + 1), kFrame, kFrame)),
            "test_ball_" + std::to_string(i) + ".png");
    frames.addSpriteFrame(SpriteFrame::create(sheet, Rect(2 * kCell + 1, kCell + 1, kFrame, kFrame)),
                          "test_arrow.png");
}

Sprite* ball(int i) { return Sprite::createWithSpriteFrameName("test_ball_" + std::to_string(i) + ".png"); }

// The 64 is the side of patternTexture()'s canvas, so w and h are the size wanted on screen. With
// the anchor at (0, 0) the position names a corner, as the clipping layout expects.
Sprite* pattern(Texture* t, float w, float h) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint(Vec2(0, 0));
    s->setScale(w / 64, h / 64);
    return s;
}

// --- The scene. ---

class TestLayer : public Layer {
public:
    static TestLayer* create() { return createWith(new TestLayer()); }

    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        // Paired with the removal in onExit(), so the layer is registered only while it is on
        // stage.
        NotificationCenter::S().addObserver(this, "event_come_to_foreground", [](Ref*) {
            log("test scene: event_come_to_foreground received");
        });
    }
    void onExit() override {
        NotificationCenter::S().removeObserver(this, "event_come_to_foreground");
        Layer::onExit();
    }
    bool onTouchBegan(Touch* t) override {
        if (marker) marker->setPosition(t->getLocation());
        return true;
    }
    void onTouchMoved(Touch* t) override {
        if (marker) marker->setPosition(t->getLocation());
    }
    void keyBackClicked() override { Director::S().end(); }

    // A plain pointer that does not keep the node alive; the layer's child list does that. It is
    // null until createTestScene() sets it, hence the checks in the touch methods.
    Node* marker = nullptr;  // a child of this layer
};

// Heights are measured down from `top`, while x positions are fixed: the six balls run from 70 to
// 570.
void addRows(Node* root, float top) {
    for (int i = 0; i < 6; ++i) {  // one of each colour
        Sprite* s = ball(i);
        s->setPosition(70 + i * 100.0f, top - 80);
        root->addChild(s);
    }
    float y = top - 200;
    Sprite* tinted = ball(0);
    tinted->setColor(Color3B(140, 255, 140));
    tinted->setPosition(70, y);
    root->addChild(tinted);
    Sprite* faded = ball(4);
    faded->setOpacity(110);
    faded->setPosition(170, y);
    root->addChild(faded);
    Sprite* turned = Sprite::createWithSpriteFrameName("test_arrow.png");
    turned->setRotation(30);
    turned->setPosition(270, y);
    root->addChild(turned);
    Sprite* flipped = Sprite::createWithSpriteFrameName("test_arrow.png");
    flipped->setFlipX(true);
    flipped->setPosition(370, y);
    root->addChild(flipped);
    Sprite* big = ball(3);
    // With the corner as anchor, the uneven scale grows the ball away from its position, to about
    // 90 by 70 units.
    big->setAnchorPoint(Vec2(0, 0));
    big->setScale(1.4f, 1.1f);
    big->setPosition(420, y - 40);
    root->addChild(big);
    // An 80-unit square centred on the additive ball at (570, y). It is added first so that the
    // ball is drawn over it and has a colour to add to.
    LayerColor* under = LayerColor::create(Color4B(200, 90, 20, 255), 80, 80);
    under->setPosition(530, y - 40);
    root->addChild(under);
    Sprite* glow = ball(5);
    glow->setBlendMode(BlendMode::Additive);
    glow->setPosition(570, y);
    root->addChild(glow);

    for (int row = 0; row < 4; ++row)  // one texture, drawn in one call
        for (int col = 0; col < 10; ++col) {
            // Each row starts one colour further on. All forty sprites use the one sheet, which is
            // what lets them share a draw call.
            Sprite* s = ball((row + col) % 6);
            s->setScale(0.5f);
            s->setPosition(50 + col * 60.0f, top - 300 - row * 40.0f);
            root->addChild(s);
        }

    // Neighbouring rectangles overlap by 70 by 80 units (220 - 150 and 110 - 30), and at alpha 150
    // the overlap shows both colours.
    const Color4B rects[3] = {{230, 50, 50, 150}, {50, 220, 70, 150}, {60, 90, 240, 150}};
    for (int i = 0; i < 3; ++i) {
        LayerColor* r = LayerColor::create(rects[i], 220, 110);
        r->setPosition(60 + i * 150.0f, top - 560 + i * 30.0f);
        root->addChild(r);
    }
}

void addClipping(Node* root, Texture* stripes, Texture* checker) {
    // A turned clipping node of two squares; inside it, an inverted one with a square hole.
    ClippingNode* clip = ClippingNode::create();
    clip->setPosition(40, 300);
    clip->setRotation(-10);
    // The two squares leave a gap of 20 units between x = 120 and 140, where the stripes must not
    // appear.
    clip->addStencilSquare(Vec2(0, 0), 120);
    clip->addStencilSquare(Vec2(140, 20), 100);
    clip->addChild(pattern(stripes, 260, 150));
    // Nested in the first clip, so both apply: the yellow layer covers the two squares except for
    // a 40-unit hole in the first, where the stripes show untinted.
    ClippingNode* hole = ClippingNode::create();
    hole->setInverted(true);
    hole->addStencilSquare(Vec2(40, 40), 40);
    hole->addChild(LayerColor::create(Color4B(250, 220, 40, 170), 260, 150));
    clip->addChild(hole);
    root->addChild(clip);

    // A board mask: a 4 x 3 block of 71-unit cells with two missing; the cover is cut away
    // over the cells, so they show the picture below while the rest is dimmed.
    constexpr float kBoardCell = 71;
    // Used for both the picture and its mask, so the two stay aligned.
    const Vec2 board(330, 120);
    Sprite* below = pattern(checker, 4 * kBoardCell, 3 * kBoardCell);
    below->setPosition(board);
    root->addChild(below);
    ClippingNode* mask = ClippingNode::create();
    mask->setInverted(true);
    mask->setPosition(board);
    // Ten of the twelve cells get a stencil square. As the mask is inverted, the cover is dropped
    // there and stays over the two left out, which look dimmed.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if (!((row == 1 && col == 1) || (row == 0 && col == 3)))
                mask->addStencilSquare(Vec2(col * kBoardCell, row * kBoardCell), kBoardCell);
    // Larger than the 284 by 213 block by 40 each way and shifted by -20 below, which leaves a
    // dimmed rim of 20 units on each side.
    LayerColor* cover = LayerColor::create(Color4B(10, 10, 20, 200), 4 * kBoardCell + 40, 3 * kBoardCell + 40);
    cover->setPosition(-20, -20);
    mask->addChild(cover);
    root->addChild(mask);
}

}  // namespace

Scene* createTestScene() {
    Size size = Director::S().getVisibleSize();
    Texture* sheet = sheetTexture();
    TextureCache::S().addTexture(sheet, sheet->getKey());
    registerFrames(sheet);
    Texture* stripes = patternTexture(false);
    Texture* checker = patternTexture(true);
    TextureCache::S().addTexture(stripes, stripes->getKey());
    TextureCache::S().addTexture(checker, checker->getKey());

    Scene* scene = Scene::create();
    TestLayer* layer = TestLayer::create();
    scene->addChild(layer);
    // Added before the other children so that it lies behind them.
    layer->addChild(LayerColor::create(Color4B(28, 32, 56, 255), size.width, size.height));
    addRows(layer, size.height);
    addClipping(layer, stripes, checker);

    // The turn and the move run side by side on one node. The two moves cancel out (+140, then
    // -140), so the sprite does not drift however long the scene runs.
    Sprite* spinner = ball(2);  // two actions that run for ever
    spinner->setPosition(80, 90);
    spinner->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    spinner->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1, Vec2(140, 0)), MoveBy::create(1, Vec2(-140, 0))})));
    layer->addChild(spinner);

    Sprite* marker = Sprite::createWithSpriteFrameName("test_arrow.png");
    marker->setScale(0.6f);
    marker->setPosition(size.width / 2, 40);
    // The higher order of 10 keeps the marker in front of the layer's other children while it is
    // dragged over them.
    layer->addChild(marker, 10);
    layer->marker = marker;
    return scene;
}

}  // namespace desktop
