// The window stack: creator convention, z-orders, opening and closing animations, deferred
// destruction, closeAllWindows, modality, and windows closed from their own handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "framework/HCCWindow.h"
#include "framework/game_fixture.h"

namespace {

std::vector<std::string> g_events;

const char* kWindowJson = R"({"version": 1, "root": {"type": "Layout", "name": "root", "size": [640, 1136],
  "children": [{"type": "Layout", "name": "bg", "position": [100, 100],
    "children": [{"type": "Button", "name": "btn", "position": [0, 0], "normal": "pic.png"},
                 {"type": "Button", "name": "btn2", "position": [0, 100], "normal": "pic.png"}]}]}})";

// Distinct classes, so several can be open at once. Each records what happens to it.
template <int N>
class TestWindow : public HCCWindow {
public:
    friend class HCCWindow;
    static inline TestWindow* s_instance = nullptr;
    static inline int s_kind = ANIM_DROP;
    static inline bool s_withLayout = true;
    static inline bool s_closeInTick = false;
    static TestWindow* show(eng::ui::UILayer* layer, void* arg) { return create<TestWindow>(layer, arg); }
    using HCCWindow::show;

    ~TestWindow() override { g_events.push_back(tag("destroy")); }
    void onStartAnimOver() override { g_events.push_back(tag("started")); }
    void update(float) override {
        g_events.push_back(tag("update"));
        if (s_closeInTick) onClose();
    }
    void close() override {
        g_events.push_back(tag("close"));
        HCCWindow::close();
    }
    void releaseRes() override { g_events.push_back(tag("release")); }
    eng::ui::Widget* button(const char* name = "btn") { return eng::ui::seekWidgetByName(m_rootWidget.get(), name); }

    std::function<void(TestWindow*)> onButton;
    int initCount = 0;

protected:
    TestWindow() = default;
    void init(void*) override {
        ++initCount;
        m_animKind = s_kind;
        if (!s_withLayout) return;
        m_rootWidget = eng::ui::loadLayoutFromString(kWindowJson, "TestWindow.json");
        button()->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType t) {
            if (t == eng::ui::TouchEventType::Ended && onButton) onButton(this);
        });
    }
    static std::string tag(const char* what) { return std::string(what) + std::to_string(N); }
};
using W1 = TestWindow<1>;
using W2 = TestWindow<2>;
using W3 = TestWindow<3>;

size_t count(const std::string& event) {
    size_t n = 0;
    for (const auto& e : g_events) n += e == event;
    return n;
}

class WindowTest : public gametest::GameFixture {
protected:
    HScene* scene = nullptr;
    eng::ui::UILayer* layer = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        extra.write("pic.png", gametest::pngBytes(100, 40));
        g_events.clear();
        W1::s_kind = W2::s_kind = W3::s_kind = HCCWindow::ANIM_DROP;
        W1::s_withLayout = W2::s_withLayout = W3::s_withLayout = true;
        useBareScenes();
        scene = goTo(M_SCENE_MENU);
        ASSERT_NE(scene, nullptr);
        layer = scene->getWindowLayer();
    }
    void TearDown() override {
        GameFixture::TearDown();
        EXPECT_EQ(W1::s_instance, nullptr);
        EXPECT_EQ(W2::s_instance, nullptr);
        EXPECT_EQ(W3::s_instance, nullptr);
    }
    static HWindowsManager& wm() { return HWindowsManager::S(); }
};

TEST_F(WindowTest, SceneWindowLayerSitsAtFifty) {
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getZOrder(), 50);
}

TEST_F(WindowTest, ZOrdersStackAndStartOverWhenAllClosed) {
    W1* a = W1::show(layer, nullptr);
    W2* b = W2::show(layer, nullptr);
    EXPECT_EQ(a->getZOrder(), 60);
    EXPECT_EQ(b->getZOrder(), 70);
    EXPECT_EQ(b->getRootWidget()->getZOrder(), 70);
    EXPECT_EQ(wm().openCount(), 2u);
    EXPECT_TRUE(logged("-------openWindow  2"));
    EXPECT_TRUE(logged("topZOrder  = 60"));
    a->closeWindow();
    b->closeWindow();
    frames(40);  // closing moves take 0.4 s; destroyed one frame later
    EXPECT_EQ(count("destroy1"), 1u);
    EXPECT_EQ(count("destroy2"), 1u);
    W3* c = W3::show(layer, nullptr);
    EXPECT_EQ(c->getZOrder(), 60);
}

TEST_F(WindowTest, SecondShowReturnsTheOpenWindowUnchanged) {
    W1* a = W1::show(layer, nullptr);
    W1* again = W1::show(layer, nullptr);
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->initCount, 1);
    EXPECT_EQ(wm().openCount(), 1u);
}

TEST_F(WindowTest, RootFillsTheScreenAndBgIsCentred) {
    W1* a = W1::show(layer, nullptr);
    EXPECT_EQ(a->getRootWidget()->getParent(), layer);
    EXPECT_EQ(a->getRootWidget()->getSize(), AutoSceneSize::S().size());
    EXPECT_TRUE(a->getRootWidget()->isTouchEnabled());
    ASSERT_NE(a->getTouchGuard(), nullptr);
    EXPECT_EQ(a->getTouchGuard()->getRoot(), a->getBg());
    frames(40);  // the opening moves are over
    EXPECT_EQ(a->getBg()->getPosition(), AutoSceneSize::S().center());
}

// Frames as long as the moves, so each move ends exactly at the end of a frame.
TEST_F(WindowTest, DropAnimationFallsFromAboveTheTopAndBouncesIntoPlace) {
    W1* a = W1::show(layer, nullptr);
    const eng::Vec2 c = AutoSceneSize::S().center();
    eng::RefPtr<eng::Node> bg(a->getBg());
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x, AutoSceneSize::S().top + 480));
    frame(0.3f);
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x, c.y - 20));
    frame(0.1f);
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x, c.y + 10));
    EXPECT_EQ(count("started1"), 0u);
    frame(0.1f);
    EXPECT_EQ(bg->getPosition(), c);
    EXPECT_EQ(count("started1"), 1u);

    a->closeWindow();
    frame(0.1f);
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x, c.y - 20));
    frame(0.3f);
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x, AutoSceneSize::S().top + 480));
    // onClose ran at the end of the moves (action step); the scene tick that follows in the
    // same frame is the next manager update, which destroys the window.
    EXPECT_EQ(count("destroy1"), 1u);
    EXPECT_EQ(wm().toCloseCount(), 0u);
}

TEST_F(WindowTest, SlideAnimationStartsBeyondTheRightEdge) {
    W1::s_kind = HCCWindow::ANIM_SLIDE;
    W1* a = W1::show(layer, nullptr);
    const eng::Vec2 c = AutoSceneSize::S().center();
    eng::RefPtr<eng::Node> bg(a->getBg());
    EXPECT_EQ(bg->getPosition(), eng::Vec2(AutoSceneSize::S().right + 640, c.y));
    frame(0.3f);
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x - 20, c.y));
    frame(0.1f);
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x + 20, c.y));
    frame(0.1f);
    EXPECT_EQ(bg->getPosition(), c);
    EXPECT_EQ(count("started1"), 1u);
    a->closeWindow();
    frame(0.1f);
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x - 20, c.y));
    frame(0.3f);  // then 640 to the right of where it stood
    EXPECT_EQ(bg->getPosition(), eng::Vec2(c.x + 640, c.y));
    EXPECT_EQ(count("destroy1"), 1u);
}

TEST_F(WindowTest, KindTwoNeitherMovesNorReportsItsOpening) {
    W1::s_kind = HCCWindow::ANIM_NONE;
    W1* a = W1::show(layer, nullptr);
    const eng::Vec2 c = AutoSceneSize::S().center();
    EXPECT_EQ(a->getBg()->getPosition(), c);
    EXPECT_EQ(a->getBg()->getNumberOfRunningActions(), 0u);
    frames(40);
    EXPECT_EQ(count("started1"), 0u);
    a->closeWindow();  // queued at once, no moves
    EXPECT_EQ(a->getBg()->getPosition(), c);
    EXPECT_EQ(wm().toCloseCount(), 1u);
    frame();
    EXPECT_EQ(count("destroy1"), 1u);
}

TEST_F(WindowTest, WindowClosedInItsTickIsDestroyedByTheNextUpdateBeforeTicking) {
    W1::s_kind = W2::s_kind = HCCWindow::ANIM_NONE;
    W1* a = W1::show(layer, nullptr);
    W2::show(layer, nullptr);
    frame();
    g_events.clear();
    W1::s_closeInTick = true;
    frame();  // frame n: W1 closes itself from its tick and stays in memory
    W1::s_closeInTick = false;
    EXPECT_EQ(g_events, (std::vector<std::string>{"update1", "update2"}));
    EXPECT_EQ(wm().openCount(), 1u);
    EXPECT_EQ(wm().toCloseCount(), 1u);
    EXPECT_EQ(a->getReferenceCount(), 1u);  // alive
    EXPECT_TRUE(logged("closeWindowStart -> 2"));
    EXPECT_TRUE(logged("closeWindowEnd -> 1"));
    g_events.clear();
    frame();  // frame n + 1: destroyed first, then the open window ticks
    EXPECT_EQ(g_events, (std::vector<std::string>{"close1", "release1", "destroy1", "update2"}));
}

TEST_F(WindowTest, ReachingTheCloseTwiceDestroysOnce) {
    W1::s_kind = HCCWindow::ANIM_NONE;
    W1* a = W1::show(layer, nullptr);
    a->onClose();
    a->onClose();             // reached twice
    wm().closeWindow(a);     // and closed while it waits in the to-close list
    EXPECT_EQ(wm().toCloseCount(), 1u);
    frames(2);
    EXPECT_EQ(count("close1"), 1u);
    EXPECT_EQ(count("destroy1"), 1u);
    EXPECT_EQ(W1::show(layer, nullptr)->getZOrder(), 60);  // the class can open again
}

TEST_F(WindowTest, CloseAllWindowsClosesEachOnceAndFreesThemAtTheFrameEnd) {
    W1::show(layer, nullptr);
    W2::show(layer, nullptr);
    W3* c = W3::show(layer, nullptr);
    c->onClose();  // already queued: left for the next update
    wm().closeAllWindows();
    EXPECT_EQ(wm().openCount(), 0u);
    EXPECT_TRUE(logged("-------closeAllWindows  0"));
    const std::vector<std::string> closed = {"close1", "release1", "close2", "release2"};
    EXPECT_EQ(g_events, closed);  // closed at once, in list order, not yet freed
    eng::AutoreleasePool::S().drain();
    EXPECT_EQ(count("destroy1"), 1u);
    EXPECT_EQ(count("destroy2"), 1u);
    EXPECT_EQ(count("destroy3"), 0u);
    frames(3);
    for (const char* e : {"close1", "close2", "close3", "destroy1", "destroy2", "destroy3"}) EXPECT_EQ(count(e), 1u) << e;
}

TEST_F(WindowTest, ClosedWindowIsModalAndItsCloseSwitchesTouchOff) {
    // A receiver of the scene under the window, and the window's own button.
    eng::ui::Widget* sceneButton = eng::ui::loadLayoutFromString(
        R"({"version": 1, "root": {"type": "Button", "name": "under", "position": [500, 1000], "normal": "pic.png"}})",
        "Under.json");
    int underTaps = 0;
    sceneButton->addTouchEventListener([&](eng::Ref*, eng::ui::TouchEventType t) {
        underTaps += t == eng::ui::TouchEventType::Ended;
    });
    layer->addWidget(sceneButton);
    tap(sceneButton);
    EXPECT_EQ(underTaps, 1);

    W1* a = W1::show(layer, nullptr);
    int taps = 0;
    a->onButton = [&](W1*) { ++taps; };
    frames(40);
    tap(sceneButton);  // the full-screen root takes it
    EXPECT_EQ(underTaps, 1);
    tap(a->button());
    EXPECT_EQ(taps, 1);
    a->closeWindow();
    tap(a->button());  // touch is off while it drops out
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowTest, SceneChangeFromAWindowsOwnButtonIsSafe) {
    W1* a = W1::show(layer, nullptr);
    W2::show(layer, nullptr);  // a second dialog over it, closed by the same change
    W2::s_instance->closeWindow();
    frames(40);
    int after = 0;
    a->onButton = [&](W1* self) {
        HSceneManager::S().changeScene(M_SCENE_MAIN, nullptr);
        // The handler goes on with its own window: it was closed, not freed.
        EXPECT_TRUE(self->isDisposed());
        self->closeWindow();
        self->onClose();
        ++after;
    };
    tap(a->button());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(count("close1"), 1u);
    EXPECT_EQ(count("destroy1"), 1u);  // freed when the frame's pool drained
    EXPECT_EQ(wm().toCloseCount(), 0u);
    frames(3);
    EXPECT_EQ(count("destroy1"), 1u);
    EXPECT_EQ(onStage.back(), "3 BareScene 42");
}

TEST_F(WindowTest, WindowWithoutLayoutIsShownAndPushedButNeverClosesByAnimation) {
    W1::s_withLayout = false;
    W1* a = W1::show(layer, nullptr);
    EXPECT_EQ(wm().openCount(), 1u);
    a->closeWindow();
    frames(40);
    EXPECT_EQ(wm().openCount(), 1u);
    EXPECT_EQ(count("started1"), 0u);
    wm().closeAllWindows();
    eng::AutoreleasePool::S().drain();
    EXPECT_EQ(count("destroy1"), 1u);
}

TEST_F(WindowTest, TeardownFreesOpenWindowsWithoutClosingThem) {
    W1::show(layer, nullptr);
    frames(40);  // the opening moves (which hold the window) are over
    HWindowsManager::destroyInstance();
    EXPECT_EQ(count("destroy1"), 1u);
    EXPECT_EQ(count("close1"), 0u);
    EXPECT_EQ(W1::s_instance, nullptr);
}

}  // namespace
