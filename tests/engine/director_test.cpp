// The frame loop: the order of one frame, scheduled updates, scene replacement and its
// bound, stopping and ending the loop, display conversion, notifications.
#include <memory>
#include <thread>

#include "EngineTest.h"
#include "engine/FrameThread.h"
#include "support/TempDir.h"

using namespace eng;

namespace enginetest {
namespace {

using Trace = std::vector<std::string>;

// A scene that records its stage events and ticks, and can ask for a successor on enter.
class TraceScene : public Scene {
public:
    // The scene is autoreleased, so it must be handed to the director before the pool drains. The
    // trace is a borrowed pointer and must outlive the scene.
    static TraceScene* create(Trace* t, const std::string& name) {
        auto* s = new TraceScene();
        s->init();
        s->trace_ = t;
        s->name_ = name;
        return autoreleased(s);
    }
    void onEnter() override {
        Scene::onEnter();
        trace_->push_back("enter " + name_);
        // Asked for from inside the enter step, after this scene's own line, so a chain reads
        // enter b, exit b, enter c.
        if (onEnterNext) Director::S().replaceScene(onEnterNext());
    }
    void onExit() override {
        trace_->push_back("exit " + name_);
        Scene::onExit();
    }
    void update(float) override {
        trace_->push_back("tick " + name_);
        if (onTick) onTick();
    }
    std::function<Scene*()> onEnterNext;
    std::function<void()> onTick;

private:
    Trace* trace_ = nullptr;
    std::string name_;
};

class RecordingBackend : public RenderBackend {
public:
    explicit RecordingBackend(Trace* t) : trace_(t) {}
    const char* name() const override { return "recording"; }
    void render(const DrawList&) override { trace_->push_back("draw"); }

private:
    Trace* trace_;
};

// Its destructor writes the trace entry, so an autoreleased instance shows where in a frame the
// pool is drained.
class Freed : public Ref {
public:
    explicit Freed(Trace* t) : trace_(t) {}
    ~Freed() override { trace_->push_back("freed"); }

private:
    Trace* trace_;
};

class Receiver : public Layer {
public:
    static Receiver* create(Trace* t) {
        auto* l = new Receiver();
        l->init();
        l->trace_ = t;
        return autoreleased(l);
    }
    bool onTouchBegan(Touch*) override {
        trace_->push_back("touch");
        return true;
    }
    void keyBackClicked() override { trace_->push_back("back"); }

private:
    Trace* trace_ = nullptr;
};

class DirectorTest : public EngineTest {
protected:
    Trace trace;
    // Runs one frame to apply the request, so a test's own frames begin at number 2. Clearing the
    // trace keeps this scene's enter line out of the expectations.
    TraceScene* start(const std::string& name) {
        TraceScene* s = TraceScene::create(&trace, name);
        Director::S().replaceScene(s);
        frames(1);
        trace.clear();
        return s;
    }
};

TEST_F(DirectorTest, OneFrameRunsItsStepsInOrder) {
    testsupport::TempDir dir;
    Image img;
    img.width = img.height = 2;
    img.rgba.assign(16, 200);
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(img, png));
    dir.write("t.png", std::string(png.begin(), png.end()));
    FileUtils::S().setAssetRoot(dir.path());

    TraceScene* old = start("old");
    Receiver* r = Receiver::create(&trace);
    r->setTouchEnabled(true);
    r->setKeypadEnabled(true);
    old->addChild(r);
    old->runAction(CallFunc::create([this] { trace.push_back("action"); }));
    old->scheduleUpdate();
    old->schedule([this](float) { trace.push_back("timer"); }, "t");
    // With the loader thread off the load cannot race the frame, so the texture callback has a
    // fixed place in the trace.
    TextureCache::S().setLoaderThreadEnabled(false);
    TextureCache::S().addImageAsync("t.png", [this](Texture* t) { trace.push_back(t ? "texture" : "no texture"); });
    old->onTick = [this] {
        // Nothing retains this object, so it dies when the pool drains: after the scene change,
        // before the draw.
        makeAutoreleased<Freed>(&trace);
        Director::S().replaceScene(TraceScene::create(&trace, "new"));
    };
    Director::S().setRenderBackend(std::make_unique<RecordingBackend>(&trace));
    Director::S().getTouchDispatcher()->touchBegan(0, 10, 10);
    Director::S().getKeypadDispatcher()->queueBackKey();
    frames(1);
    // Input and finished loads come before actions, updates and timers. The scene change asked for
    // in the tick waits until the timers have run too.
    EXPECT_EQ(trace, (Trace{"touch", "back", "texture", "action", "tick old", "timer", "exit old", "enter new",
                            "freed", "draw"}));
    // The file utilities are one shared object, so the root must not stay on this test's temporary
    // folder.
    FileUtils::S().setAssetRoot(".");
}

TEST_F(DirectorTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    Trace order;
    struct Ticker : Node {
        Trace* t;
        std::string n;
        void update(float) override { t->push_back(n); }
    };
    auto add = [&](const std::string& name, int priority) {
        auto* k = new Ticker();
        k->t = &order;
        k->n = name;
        scene->addChild(k);
        // The parent now holds the node, so the count that new gave it is released here; otherwise
        // the node would outlive the scene as a leak.
        k->release();
        k->scheduleUpdateWithPriority(priority);
    };
    add("a0", 0);
    add("b5", 5);
    add("c-1", -1);
    add("d0", 0);
    frames(1);
    // Lower numbers run first. a0 and d0 share priority 0 and keep their order of scheduling,
    // though b5 and c-1 were added between them.
    EXPECT_EQ(order, (Trace{"c-1", "a0", "d0", "b5"}));
}

TEST_F(DirectorTest, WhatAnActionCallbackSchedulesStartsInTheNextFrame) {
    std::vector<uint64_t> ticks;
    struct Ticker : Node {
        std::vector<uint64_t>* t;
        void update(float) override { t->push_back(Director::S().getTotalFrames()); }
    };
    auto* k = new Ticker();
    k->t = &ticks;
    scene->addChild(k);
    k->release();
    k->runAction(CallFunc::create([k] { k->scheduleUpdate(); }));
    frames(2);
    // The action step of frame 1 schedules the update before that frame's update step, yet the
    // node is passed over until frame 2, so two frames give one tick.
    EXPECT_EQ(ticks, (std::vector<uint64_t>{2}));
}

TEST_F(DirectorTest, TimersFireAfterTheirIntervalAndOnceTimersOnce) {
    std::vector<uint64_t> every, once;
    std::vector<float> given;
    scene->schedule(
        [&](float dt) {
            every.push_back(frame());
            given.push_back(dt);
        },
        "every", 0.1f);
    scene->scheduleOnce([&](float) { once.push_back(frame()); }, "once", 0.05f);
    frames(13);
    // These numbers fit frames of 1/60 s: six make 0.1 s, so the repeating timer fires in 6 and
    // 12; three make the 0.05 s of the other.
    EXPECT_EQ(every, (std::vector<uint64_t>{6, 12}));
    // The callback is given the time gathered over its interval, not the length of the frame that
    // fired it.
    EXPECT_NEAR(given[0], 0.1f, 1e-6);
    EXPECT_EQ(once, (std::vector<uint64_t>{3}));
    EXPECT_FALSE(scene->isScheduled("once"));
    scene->unschedule("every");
    // Twelve more frames would hold two more firings, at 18 and 24, so an unchanged size shows the
    // timer is gone.
    frames(12);
    EXPECT_EQ(every.size(), 2u);
}

TEST_F(DirectorTest, ReplacementAskedDuringATickTakesEffectAfterThatTick) {
    TraceScene* a = start("a");
    a->scheduleUpdate();
    frames(1);
    a->onTick = [this] { Director::S().replaceScene(TraceScene::create(&trace, "b")); };
    frames(1);
    auto* b = static_cast<TraceScene*>(Director::S().getRunningScene());
    b->scheduleUpdate();
    frames(1);
    // The first tick of a is from the frame before the request. The second asks for b and still
    // completes before a exits; b, scheduled afterwards, ticks in the frame that follows.
    EXPECT_EQ(trace, (Trace{"tick a", "tick a", "exit a", "enter b", "tick b"}));
}

TEST_F(DirectorTest, ReplacementOutsideAFrameWaitsForStepThreeOfTheNextFrame) {
    start("a");
    Director::S().replaceScene(TraceScene::create(&trace, "b"));
    EXPECT_TRUE(trace.empty());
    frames(1);
    EXPECT_EQ(trace, (Trace{"exit a", "enter b"}));
}

TEST_F(DirectorTest, ReplacementsAskedWhileEnteringApplyInTheSameFrameUpToTheBound) {
    start("a");
    // A chain of three: b asks for c, c asks for d, all within one frame.
    TraceScene* b = TraceScene::create(&trace, "b");
    b->onEnterNext = [this] {
        TraceScene* c = TraceScene::create(&trace, "c");
        c->onEnterNext = [this] { return TraceScene::create(&trace, "d"); };
        return c;
    };
    Director::S().replaceScene(b);
    frames(1);
    EXPECT_EQ(trace, (Trace{"exit a", "enter b", "exit b", "enter c", "exit c", "enter d"}));
    // c and d were asked for from an enter; b was asked for outside a frame and is not counted.
    EXPECT_EQ(logsContaining("asked for while a scene entered"), 2u);

    // A scene that always asks for another: applied 8 times, the 9th waits a frame.
    trace.clear();
    logs.clear();
    int made = 0;
    // The function captures itself and the counter by reference and each scene keeps a copy of it,
    // so no scene of this chain may enter once these locals are gone.
    std::function<Scene*()> forever = [&]() -> Scene* {
        TraceScene* s = TraceScene::create(&trace, std::to_string(++made));
        s->onEnterNext = forever;
        return s;
    };
    Director::S().replaceScene(forever());
    frames(1);
    EXPECT_EQ(made, 9);  // the 9th was asked for by the 8th scene to enter
    // Scenes 1 to 8 each ask for a successor on enter. The requests for 2 to 8 give these seven
    // lines; the one for 9 meets the bound, which has its own line.
    EXPECT_EQ(logsContaining("asked for while a scene entered"), 7u);
    EXPECT_EQ(logsContaining("replacements in one frame"), 1u);
    auto* pending = static_cast<TraceScene*>(Director::S().getNextScene());
    ASSERT_NE(pending, nullptr);
    pending->onEnterNext = nullptr;  // the chain ends with the one waiting
    frames(1);
    EXPECT_EQ(Director::S().getRunningScene(), pending);
}

TEST_F(DirectorTest, AStoppedLoopRunsNoFrame) {
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    Director::S().stopAnimation();
    frames(5);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(ticks, 0);
    Director::S().startAnimation();
    frames(2);
    EXPECT_EQ(frame(), 2u);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, EndInsideAFrameTearsDownAfterIt) {
    TraceScene* a = start("a");
    a->scheduleUpdate();
    a->onTick = [] { Director::S().end(); };
    frames(1);
    EXPECT_TRUE(Director::S().isEnded());
    EXPECT_EQ(Director::S().getRunningScene(), nullptr);
    // The tick that calls end runs to its finish, and the running scene is exited after it.
    EXPECT_EQ(trace, (Trace{"tick a", "exit a"}));
    frames(3);
    EXPECT_EQ(frame(), 2u);  // start() ran frame 1
}

TEST_F(DirectorTest, WindowPixelsConvertToDesignUnitsWithExactFit) {
    Director& d = Director::S();
    EXPECT_EQ(d.getWinSizeInPixels(), Size(640, 1136));
    d.setWindowSizeInPixels(320, 480);
    d.setDesignResolutionSize(640, 1136);
    EXPECT_EQ(d.getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(d.convertToGL(Vec2(0, 0)), Vec2(0, 1136));
    // Each axis has its own scale: x by 640 / 320 = 2, y by 1136 / 480. Window y runs down and
    // design y runs up, so 240 from the top gives 1136 - 240 * 1136 / 480 = 568.
    EXPECT_EQ(d.convertToGL(Vec2(160, 240)), Vec2(320, 568));
    EXPECT_EQ(d.convertToGL(Vec2(320, 480)), Vec2(640, 0));
    EXPECT_EQ(d.convertToUI(Vec2(320, 568)), Vec2(160, 240));
}

TEST_F(DirectorTest, NotificationsReachEveryObserverUntilRemoved) {
    Trace got;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    NotificationCenter& nc = NotificationCenter::S();
    nc.addObserver(a, "event_come_to_foreground", [&](Ref*) {
        got.push_back("a");
        nc.removeObserver(b, "event_come_to_foreground");  // b is not called in this post
    });
    nc.addObserver(b, "event_come_to_foreground", [&](Ref*) { got.push_back("b"); });
    nc.addObserver(b, "other", [&](Ref*) { got.push_back("other"); });
    nc.postNotification("event_come_to_foreground");
    EXPECT_EQ(got, (Trace{"a"}));
    a->removeFromParent();
    frames(1);  // a is freed: its observation goes with it
    nc.postNotification("event_come_to_foreground");
    // b lost its observation of one event name only, so this one still reaches it, while the event
    // before found nobody left to call.
    nc.postNotification("other");
    EXPECT_EQ(got, (Trace{"a", "other"}));
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// Work handed over from another thread runs at the start of the next frame, before input,
// on the frame-loop thread; the other thread is never the frame-loop thread.
TEST_F(DirectorTest, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Trace trace;
    FrameThread& ft = FrameThread::S();
    Director::S().mainLoop(1.0f / 60);
    EXPECT_TRUE(ft.isCurrent());
    bool otherIsFrameThread = true;
    std::thread other([&] {
        otherIsFrameThread = ft.isCurrent();
        // The frame number is read when the work runs, not when it is posted; 2 shows that the
        // count has already moved on when the queue is worked off.
        ft.post([&] { trace.push_back("posted, frame " + std::to_string(Director::S().getTotalFrames())); });
    });
    other.join();
    EXPECT_FALSE(otherIsFrameThread);
    EXPECT_TRUE(trace.empty()) << "nothing runs on the posting thread";
    EXPECT_EQ(ft.pendingCount(), 1u);
    Director::S().mainLoop(1.0f / 60);
    EXPECT_EQ(trace, Trace{"posted, frame 2"});
    EXPECT_EQ(ft.pendingCount(), 0u);
    ft.post([&] { trace.push_back("dropped"); });
    Director::reset();
    // A frame must follow the reset: without it the size would stay 1 even if the work were still
    // queued.
    Director::S().mainLoop(1.0f / 60);
    EXPECT_EQ(trace.size(), 1u) << "a reset drops what is queued";
}

}  // namespace
}  // namespace enginetest
