// A desktop at rest: the loop runs the game every frame but draws (and swaps) only a frame that
// shows something new, and a tap, a window that lost its pixels or a texture that changed is
// drawn in the very frame it happens. Uploaded pictures give up their pixels where a file has
// them again.
#include <SDL.h>

#include "DesktopFixture.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopLoop.h"

namespace desktoptest {
namespace {
using namespace eng;

// A colour panel that turns red while the mouse is held on it.
struct Panel : TouchDelegate {
    LayerColor* layer = nullptr;
    bool onTouchBegan(Touch*) override {
        layer->setColor(Color3B(255, 0, 0));
        return true;
    }
    void onTouchEnded(Touch*) override {}
};

void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
    if (type == SDL_MOUSEBUTTONDOWN) e.button.x = 50, e.button.y = 100, e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
}

class StillFrameTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // only the events the test sends
        panel.layer = LayerColor::create(Color4B(10, 200, 30, 255));
        scene->addChild(panel.layer);
        texture = solidTexture(4, 4, Color4B(0, 0, 255, 255));
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(Vec2(300, 500));
        scene->addChild(s);
        Director::S().getTouchDispatcher()->addTargetedDelegate(&panel, 0, true);
        input = std::make_unique<DesktopInput>(DesktopInput::Handlers{});
        loop = std::make_unique<DesktopLoop>(window, *renderer, *input);
        DesktopLoopOptions o;
        o.fixedDt = true;  // unpaced: the test steps the frames itself
        loop->begin(o);
    }
    void TearDown() override {
        Director::S().getTouchDispatcher()->removeDelegate(&panel);
        loop.reset();
        input.reset();
        DesktopTest::TearDown();
    }
    // Runs one frame; whether it was drawn.
    bool stepDrew() {
        const uint64_t before = renderer->framesRendered();
        EXPECT_TRUE(loop->step());
        return renderer->framesRendered() != before;
    }

    Panel panel;
    Texture* texture = nullptr;
    std::unique_ptr<DesktopInput> input;
    std::unique_ptr<DesktopLoop> loop;
};

TEST_F(StillFrameTest, AStillFrameIsNotDrawnAndWhatChangesItIsDrawnAtOnce) {
    EXPECT_TRUE(stepDrew()) << "the first frame";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(stepDrew()) << "still frame " << i;
    const uint64_t ran = uint64_t(loop->framesRun());

    push(SDL_MOUSEBUTTONDOWN);  // the tap turns the panel red in this frame
    EXPECT_TRUE(stepDrew());
    EXPECT_FALSE(stepDrew()) << "held, nothing more changes";

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);  // uncovered: its pixels may be gone
    EXPECT_TRUE(stepDrew());
    EXPECT_FALSE(stepDrew());

    texture->replacePixels(4, 4, std::vector<uint8_t>(64, 255));  // same nodes, new picture
    EXPECT_TRUE(stepDrew());
    EXPECT_FALSE(stepDrew());

    Director::S().setWindowSizeInPixels(windowW - 20, windowH);  // a new size draws
    EXPECT_TRUE(stepDrew());
    Director::S().setWindowSizeInPixels(windowW, windowH);
    EXPECT_TRUE(stepDrew());

    EXPECT_EQ(uint64_t(loop->framesRun()), ran + 8) << "the game ran every frame";
    EXPECT_EQ(loop->stats().stillFrames(), 8u);
    EXPECT_EQ(renderer->glErrors(), 0u);

    // The frame drawn shows the red panel.
    renderer->setSkipStillFrames(false);
    Image shot = frame();
    EXPECT_TRUE(colorNear(at(shot, Vec2(100, 100)), Color4B(255, 0, 0, 255)));
}

TEST_F(StillFrameTest, AStillFrameWithRedrawingAskedForIsDrawn) {
    DesktopLoopOptions o;
    o.fixedDt = true;
    o.redrawStill = true;
    loop->begin(o);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stepDrew()) << i;
}

TEST_F(StillFrameTest, UploadedPixelsAreFreedOnlyWhereAFileHasThemAgain) {
    renderer->setReleaseUploadedPixels(true);
    Texture* fromFile = solidTexture(4, 4, Color4B(0, 255, 0, 255));
    fromFile->setPixelsReloadable(true);  // as the cache marks what it read from a file
    Sprite* s = Sprite::createWithTexture(fromFile);
    s->setPosition(Vec2(100, 500));
    scene->addChild(s);
    Image shot = frame();
    EXPECT_TRUE(colorNear(at(shot, Vec2(100, 500)), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(fromFile->pixels().empty());
    EXPECT_EQ(fromFile->getPixelsWide(), 4) << "the size stays";
    EXPECT_EQ(fromFile->pixelAt(1, 1), Color4B::TRANSPARENT);
    EXPECT_EQ(texture->pixels().size(), 64u) << "made in code: kept for a context rebuild";

    // Lost with its GL copy and not read again: not drawn, no bad upload.
    renderer->contextLost();
    shot = frame();
    EXPECT_EQ(renderer->glErrors(), 0u);
    EXPECT_FALSE(colorNear(at(shot, Vec2(100, 500)), Color4B(0, 255, 0, 255)));
}

}  // namespace
}  // namespace desktoptest
