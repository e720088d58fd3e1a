// Desktop lifecycle: the lost drawing context made again (textures re-read and uploaded,
// "event_come_to_foreground" posted), mouse and keys into the engine's queues, window events
// to the shell's entry points, the window fitted to the screen, frame figures.
#include <SDL.h>

#include "DesktopFixture.h"
#include "app/desktop/DesktopApp.h"
#include "engine/Audio.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/desktop/FrameStats.h"
#include "shell/AppShell.h"
#include "support/TempDir.h"

namespace desktoptest {
namespace {
using namespace eng;

// Fills a w x h image with one colour and returns its PNG encoding as a string, the form
// dir.write() takes. The string is built from a pair of iterators, so zero bytes inside the PNG do
// not cut it short.
std::string pngOf(Color4B c, int w = 8, int h = 8) {
    Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    std::vector<uint8_t> png;
    encodePng(img, png);
    return std::string(png.begin(), png.end());
}

// Two sprites are drawn, one from a file and one from a texture made in code, then the context is
// dropped through the loop and the frame drawn again. The first must come back with the file's
// present contents, the second with the pixels it had.
TEST_F(DesktopTest, ALostContextIsRebuiltWithEveryTextureReloadedAndTheNotificationPosted) {
    testsupport::TempDir dir;
    dir.write("pic.png", pngOf(Color4B(255, 0, 0, 255)));
    FileUtils::S().setAssetRoot(dir.path());
    scene->addChild(LayerColor::create(Color4B::BLACK));
    Sprite* fromFile = Sprite::create("pic.png");
    fromFile->setScale(10);
    fromFile->setPosition(100, 300);
    scene->addChild(fromFile);
    Texture* made = solidTexture(4, 4, Color4B(0, 255, 0, 255));  // no file: kept as it is
    TextureCache::S().addTexture(made, "made in code");
    Sprite* fromCode = Sprite::createWithTexture(made);
    fromCode->setScale(20);
    fromCode->setPosition(300, 300);
    scene->addChild(fromCode);
    int posted = 0;
    NotificationCenter::S().addObserver(scene, "event_come_to_foreground", [&](Ref*) { ++posted; });

    // This frame has to come before the upload count is read: it puts both textures into the first
    // context, so the count is a baseline for what the rebuild adds.
    Image before = frame();
    EXPECT_TRUE(colorNear(at(before, Vec2(100, 300)), Color4B(255, 0, 0, 255)));
    const Texture* fileTexture = fromFile->getTexture();
    const uint64_t uploads = renderer->textureUploads();

    // Blue in place of red tells a re-read from a mere second upload: pixels kept in memory would
    // still be red.
    dir.write("pic.png", pngOf(Color4B(0, 0, 255, 255)));  // the file changed meanwhile
    DesktopInput input({});
    DesktopLoop loop(window, *renderer, input);
    loop.onContextRecreated = [] { AppShell::rebuildDrawingState(); };
    std::string error;
    ASSERT_TRUE(loop.loseContext(error)) << error;
    EXPECT_EQ(window.contextGeneration(), 2u);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(fromFile->getTexture(), fileTexture);  // the same texture object, new pixels
    EXPECT_EQ(fileTexture->pixelAt(0, 0), Color4B(0, 0, 255, 255));

    Image after = frame();
    EXPECT_EQ(renderer->glErrors(), 0u);
    EXPECT_TRUE(colorNear(at(after, Vec2(100, 300)), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(at(after, Vec2(300, 300)), Color4B(0, 255, 0, 255)));
    // The black background adds nothing to this count, as a colour layer brings no texture of its
    // own. Just two live textures also means that the old context's copies are no longer counted.
    EXPECT_EQ(renderer->textureUploads(), uploads + 2);  // both uploaded into the new context
    EXPECT_EQ(renderer->liveTextures(), 2u);
}

// Three frames run over a scene that does not change, so one is drawn and two are counted as
// still: 1 + 2 = 3. The screenshot is then read back from its file and compared with no tolerance.
TEST_F(DesktopTest, AScreenshotShowsTheLastFrameEvenAfterTheSwap) {
    scene->addChild(LayerColor::create(Color4B(10, 200, 30, 255)));
    DesktopInput input({});
    DesktopLoop loop(window, *renderer, input);
    DesktopLoopOptions o;
    o.frames = 3;
    o.fixedDt = true;
    EXPECT_EQ(loop.run(o), 0);
    EXPECT_EQ(loop.framesRun(), 3);
    EXPECT_EQ(loop.stats().frames(), 1u) << "a still scene is drawn once";
    EXPECT_EQ(loop.stats().stillFrames(), 2u);
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(loop.screenshot(dir.file("shot.png"), error)) << error;  // drawn again
    Image shot;
    ASSERT_TRUE(testsupport::readPng(dir.file("shot.png"), shot));
    EXPECT_EQ(shot.width, windowW);
    EXPECT_TRUE(colorNear(pixel(shot, 5, 5), Color4B(10, 200, 30, 255), 0));
}

// --- Input. ---

struct Recorder : TouchDelegate, KeypadDelegate {
    // The calls in order of arrival, as "began 100,400" for a touch or a bare word for a key. The
    // test empties it before each step, so it holds the calls of one step.
    std::vector<std::string> seen;
    bool onTouchBegan(Touch* t) override { return add("began", t); }
    void onTouchMoved(Touch* t) override { add("moved", t); }
    void onTouchEnded(Touch* t) override { add("ended", t); }
    void onTouchCancelled(Touch* t) override { add("cancelled", t); }
    void keyBackClicked() override { seen.push_back("back"); }
    void keyMenuClicked() override { seen.push_back("menu"); }
    // Shared by the four touch callbacks. It returns true so that onTouchBegan can pass the result
    // on and accept the touch; the other three ignore it. The location is cut to whole units,
    // which loses nothing for the even coordinates used here.
    bool add(const char* what, Touch* t) {
        seen.push_back(std::string(what) + " " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
        return true;
    }
};

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates must go into the member that matches the type:
    // motion for a move, button for a press or release. The button argument has no effect on a
    // move.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button;
    }
    return e;
}

// Makes a key press, never a release. A repeat other than 0 marks the presses SDL sends while a
// key is held down.
SDL_Event key(SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(DesktopTest, TheMouseIsTheSingleTouchAndEscapeOrBackspaceTheBackKey) {
    Recorder rec;
    // The dispatchers outlive this test while rec is a local, so both registrations must be undone
    // before it returns.
    Director::S().getTouchDispatcher()->addTargetedDelegate(&rec, 0, true);
    Director::S().getKeypadDispatcher()->addDelegate(&rec);
    std::vector<bool> focus;
    int quits = 0;
    DesktopInput::Handlers h;
    h.focusChanged = [&](bool f) { focus.push_back(f); };
    h.quitRequested = [&] { ++quits; };
    DesktopInput input(h);
    // Window pixels (200 x 300, y down) to design units (400 x 600, y up): x * 2, (300 - y) * 2.
    struct Step {
        SDL_Event event;
        std::vector<std::string> expected;
    };
    // The rows are one continuous session, not separate cases: each starts from the button state
    // the row before left, so their order matters. The right press, for instance, comes while the
    // left button is held and must not disturb that touch, which then moves to 60 * 2 = 120, (300
    // - 110) * 2 = 380.
    const Step steps[] = {
        {mouse(SDL_MOUSEMOTION, 10, 10), {}},  // no button held: no touch
        {mouse(SDL_MOUSEBUTTONDOWN, 50, 100), {"began 100,400"}},
        {mouse(SDL_MOUSEBUTTONDOWN, 70, 100, SDL_BUTTON_RIGHT), {}},
        {mouse(SDL_MOUSEMOTION, 60, 110), {"moved 120,380"}},
        {mouse(SDL_MOUSEBUTTONUP, 60, 120), {"ended 120,360"}},
        {mouse(SDL_MOUSEMOTION, 90, 90), {}},
        {key(SDLK_ESCAPE), {"back"}},
        {key(SDLK_BACKSPACE), {"back"}},
        {key(SDLK_ESCAPE, 1), {}},  // a held key repeats: one back press only
        {key(SDLK_a), {}},
        {mouse(SDL_MOUSEBUTTONDOWN, 20, 30), {"began 40,540"}},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {"cancelled 40,540"}},  // the release goes elsewhere
        {mouse(SDL_MOUSEBUTTONUP, 20, 30), {}},
    };
    for (const Step& s : steps) {
        rec.seen.clear();
        input.handle(s.event);
        // handle() only feeds the engine; the main loop pass hands the input on to the delegates,
        // so the comparison has to come after it.
        Director::S().mainLoop(1.0f / 60);
        EXPECT_EQ(rec.seen, s.expected) << "event type " << s.event.type;
    }
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // no change: no second call
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // The false comes from the focus loss inside the table above, the true from the gain just
    // handled; the repeated loss adds no entry.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    // Through SDL's own queue: closing the window asks to quit, once.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_PushEvent(&quit);
    // Both quit events are already queued here. pump() reports the end by returning false, and the
    // handler must still have run a single time.
    EXPECT_FALSE(input.pump());
    EXPECT_EQ(quits, 1);
    Director::S().getTouchDispatcher()->removeDelegate(&rec);
    Director::S().getKeypadDispatcher()->removeDelegate(&rec);
}

// Uses the handlers the real program installs and looks at their effects: focus changes by the
// recorded audio calls, minimising and restoring by the director's animation state, closing by the
// quit flag and the ended director.
TEST_F(DesktopTest, WindowEventsReachTheShellsEntryPoints) {
    Audio::S().setBackend(nullptr);  // the recording backend
    Audio::S().clearRecordedCalls();
    DesktopInput input(desktop::shellHandlers());
    // Returns the names of the calls recorded since the last time and clears the record, so each
    // check below sees the effect of one event alone.
    auto ops = [] {
        std::vector<std::string> v;
        for (const AudioCall& c : Audio::S().recordedCalls()) v.push_back(c.op);
        Audio::S().clearRecordedCalls();
        return v;
    };
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(ops(), (std::vector<std::string>{"pauseMusic", "pauseAllEffects"}));
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(ops(), (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));

    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(Director::S().isAnimating());
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(Director::S().isAnimating());

    input.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(input.quitRequested());
    EXPECT_TRUE(Director::S().isEnded());
    Audio::end();
}

TEST_F(DesktopTest, AMinimisedWindowRunsNoFrameUntilItIsRestored) {
    DesktopInput input(desktop::shellHandlers());
    DesktopLoop loop(window, *renderer, input);
    const uint64_t before = Director::S().getTotalFrames();
    // Minimised, then closed: the loop waits for events and runs no frame in between.
    SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED), close = windowEvent(SDL_WINDOWEVENT_CLOSE);
    // Both events must be queued before run(), which keeps this thread until the loop ends. The
    // close event is what wakes the minimised loop and lets it return.
    SDL_PushEvent(&minimised);
    SDL_PushEvent(&close);
    EXPECT_EQ(loop.run(DesktopLoopOptions{}), 0);
    EXPECT_EQ(loop.framesRun(), 0);
    // The director's own count is compared as well, so a frame run without the loop counting it
    // would also show.
    EXPECT_EQ(Director::S().getTotalFrames(), before);
}

TEST(DesktopWindowTest, TheWindowIsNeverLargerThanTheScreen) {
    struct Case {
        int w, h, screenW, screenH, expectW, expectH;
    };
    // The smaller of the two ratios scales both sides, and fractions are cut. 2000 x 4000 on 1280
    // x 1024 takes 1024 / 4000 = 0.256, giving 512 x 1024; 900 x 1600 on a height of 1080 takes
    // 0.675, and 607.5 becomes 607. On a 1 x 1 screen the width would fall to 0, so a side is kept
    // at 1 or more.
    const Case cases[] = {
        {540, 960, 1280, 1024, 540, 960},   {2000, 4000, 1280, 1024, 512, 1024},
        {900, 1600, 1920, 1080, 607, 1080}, {540, 960, 0, 0, 540, 960},  // screen unknown
        {540, 960, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // fitToScreen() changes its first two arguments in place, so it gets copies and the case
        // keeps the wanted size for the messages.
        int w = c.w, h = c.h;
        DesktopWindow::fitToScreen(w, h, c.screenW, c.screenH);
        EXPECT_EQ(w, c.expectW) << c.w << "x" << c.h << " on " << c.screenW << "x" << c.screenH;
        EXPECT_EQ(h, c.expectH) << c.w << "x" << c.h << " on " << c.screenW << "x" << c.screenH;
    }
    DesktopWindow window;  // the tests' screen is 1280 x 1024
    std::string error;
    ASSERT_TRUE(window.open("too tall", 600, 2400, error)) << error;
    // Here the height decides: 600 * 1024 / 2400 = 256.
    EXPECT_EQ(window.pixelWidth(), 256);
    EXPECT_EQ(window.pixelHeight(), 1024);
}

// Nearest rank picks a recorded value and never averages two. Of 200 sorted times the median is
// the 100th, the 99th percentile the 198th and the 100th percentile the last; with no frames the
// median is 0.
TEST(FrameStatsTest, MedianAndNinetyNinthPercentileByNearestRank) {
    FrameStats s;
    EXPECT_EQ(s.medianFrameMs(), 0);
    // The times are 1 to 199 and one outlier of 1000, which shows only at the 100th percentile.
    // The draw calls cycle through 1, 2, 0: sorted, 66 zeros come first and then 67 ones, so the
    // 100th value is 1.
    for (int i = 1; i <= 200; ++i) s.add(i == 200 ? 1000 : double(i), uint32_t(i % 3));
    EXPECT_EQ(s.medianFrameMs(), 100);
    EXPECT_EQ(s.frameMsPercentile(99), 198);
    EXPECT_EQ(s.frameMsPercentile(100), 1000);
    EXPECT_EQ(s.medianDrawCalls(), 1u);
    EXPECT_EQ(s.maxDrawCalls(), 2u);
    EXPECT_NE(s.summary().find("200 frames, frame time median 100.000 ms, 99th percentile 198.000 ms"),
              std::string::npos)
        << s.summary();
}

}  // namespace
}  // namespace desktoptest
