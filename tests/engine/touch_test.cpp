// Touch and key dispatch: priority, swallowing, claims, drawn-on-top order for equal
// priority, removal and destruction during dispatch, coordinates, the UI-over-game pattern.
#include "EngineTest.h"

using namespace eng;

namespace enginetest {
namespace {

using Trace = std::vector<std::string>;

// A layer that writes each event under its name into a list shared by the receivers of a test, so
// that one comparison checks who was told what and in which order. The onBegan hook lets a test
// act in the middle of a dispatch.
class Receiver : public Layer {
public:
    static Receiver* create(Trace* t, const std::string& name, int priority, bool claims = true, bool swallows = true) {
        auto* r = new Receiver();
        r->init();
        r->trace_ = t;
        r->name_ = name;
        r->claims_ = claims;
        // Priority and swallowing are set before touch is enabled, so the receiver is registered
        // with both in place.
        r->setTouchPriority(priority);
        r->setSwallowsTouches(swallows);
        r->setTouchEnabled(true);
        return autoreleased(r);
    }
    bool onTouchBegan(Touch* t) override {
        trace_->push_back(name_ + " began");
        last = t->getLocation();
        // The hook runs after the event is recorded and before claims_ is read, so it can still
        // change the answer. It may also remove this receiver, and since claims_ is read
        // afterwards, the dispatcher must keep the object alive until the handler returns.
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(Touch*) override { trace_->push_back(name_ + " moved"); }
    void onTouchEnded(Touch* t) override {
        trace_->push_back(name_ + " ended");
        last = t->getLocation();
    }
    void onTouchCancelled(Touch*) override { trace_->push_back(name_ + " cancelled"); }
    void keyBackClicked() override { trace_->push_back(name_ + " back"); }

    std::function<void()> onBegan;
    Vec2 last;
    bool claims_ = true;

private:
    Trace* trace_ = nullptr;
    std::string name_;
};

class TouchTest : public EngineTest {
protected:
    Trace trace;
    Receiver* add(const std::string& name, int priority, bool claims = true, bool swallows = true, int z = 0) {
        Receiver* r = Receiver::create(&trace, name, priority, claims, swallows);
        scene->addChild(r, z);
        return r;
    }
    void tap(float px = 100, float py = 100) {
        TouchDispatcher* d = Director::S().getTouchDispatcher();
        // The three events are queued and handed out together by the one frame at the end. Actions
        // taken in a began handler therefore meet a move and an end that are already waiting.
        d->touchBegan(0, px, py);
        d->touchMoved(0, px + 1, py);
        d->touchEnded(0, px + 1, py);
        frames(1);
    }
};

TEST_F(TouchTest, LowerPriorityFirstAndAClaimedTouchIsSwallowed) {
    // The game is added first, so the UI being asked first follows from its priority and not from
    // the order of adding.
    add("game", kDefaultTouchPriority);
    add("ui", kUiTouchPriority);
    tap();
    EXPECT_EQ(trace, (Trace{"ui began", "ui moved", "ui ended"}));
}

TEST_F(TouchTest, OnlyClaimersGetTheRestOfTheTouch) {
    add("first", -2, /*claims=*/false);
    add("second", -1, /*claims=*/true, /*swallows=*/false);
    add("third", 0, /*claims=*/true);
    tap();
    // The first receiver declines and hears nothing more. The second claims without swallowing, so
    // the third is still asked, and both claimers get the rest.
    EXPECT_EQ(trace, (Trace{"first began", "second began", "third began", "second moved", "third moved",
                            "second ended", "third ended"}));
}

TEST_F(TouchTest, EqualPriorityGoesToTheReceiverDrawnOnTopFirst) {
    add("low", 0, true, true, /*z=*/1);
    add("high", 0, true, true, /*z=*/2);
    add("later-low", 0, true, true, /*z=*/1);
    tap();
    EXPECT_EQ(trace, (Trace{"high began", "high moved", "high ended"}));
    trace.clear();
    // After a drawn frame the children are in z order, so back() is "high" with z 2. Of the two
    // left at z 1, the one added later is drawn on top and asked first.
    scene->getChildren().back()->setZOrder(-1);  // "high" now below both
    tap();
    EXPECT_EQ(trace.front(), "later-low began");
}

// Nested receivers: a child below its parent (z < 0) is drawn before it, one above after it,
// and a whole branch before a later sibling; the one drawn last is asked first.
TEST_F(TouchTest, NestedReceiversAreAskedFromTheOneDrawnLastDown) {
    Receiver* parent = add("parent", 0, false, false, 0);
    auto child = [&](Node* to, const std::string& name, int z) {
        Receiver* r = Receiver::create(&trace, name, 0, false, false);
        to->addChild(r, z);
        return r;
    };
    child(parent, "below", -1);
    Receiver* above = child(parent, "above", 1);
    child(above, "inside above", 0);
    add("sibling on top", 0, false, false, 2);
    // Its z of -5 draws it below the others, yet it is asked first: draw order decides only
    // between equal priorities.
    add("first by priority", -1, false, false, -5);
    // A began event is enough here, as all the receivers decline and the touch therefore passes
    // through the whole list.
    Director::S().getTouchDispatcher()->touchBegan(0, 100, 100);
    frames(1);
    EXPECT_EQ(trace, (Trace{"first by priority began", "sibling on top began", "inside above began", "above began",
                            "parent began", "below began"}));
}

TEST_F(TouchTest, AReceiverRemovedDuringDispatchGetsNoFurtherEvents) {
    Receiver* a = add("a", -1, /*claims=*/true, /*swallows=*/false);
    Receiver* b = add("b", 0);
    // As a does not swallow, b would have been asked next; disabling it in the handler has to take
    // effect within the same dispatch.
    a->onBegan = [b] { b->setTouchEnabled(false); };  // b was next in line
    tap();
    EXPECT_EQ(trace, (Trace{"a began", "a moved", "a ended"}));
    trace.clear();
    // A claimer that leaves the stage mid-touch is not told the rest.
    b->setTouchEnabled(true);
    // The hook is cleared first, or it would disable b again when the new touch begins.
    a->onBegan = nullptr;
    Director::S().getTouchDispatcher()->touchBegan(0, 5, 5);
    frames(1);
    // Both have claimed the touch by now. Only a leaves, so the end must still reach b.
    a->removeFromParent();
    Director::S().getTouchDispatcher()->touchEnded(0, 5, 5);
    frames(1);
    EXPECT_EQ(trace, (Trace{"a began", "b began", "b ended"}));
}

TEST_F(TouchTest, AReceiverDestroyedInsideItsOwnHandlerIsSafe) {
    // The count is taken before the receivers are made; one more at the end means that the dialog
    // was really destroyed and not just taken off the stage.
    int64_t live = Ref::liveCount();
    Receiver* closing = add("dialog", kUiTouchPriority);
    add("game", 0);
    closing->onBegan = [closing] { closing->removeFromParent(); };  // like a close button
    tap();
    // The move and the end of a claimed touch are not offered to the game when the claimer is
    // gone; the game hears of the next touch.
    EXPECT_EQ(trace, (Trace{"dialog began"}));  // claimed, then gone: the rest goes to nobody
    frames(1);
    EXPECT_EQ(Ref::liveCount(), live + 1);  // only "game" is left
    trace.clear();
    tap();
    EXPECT_EQ(trace, (Trace{"game began", "game moved", "game ended"}));
}

TEST_F(TouchTest, PositionsArriveInDesignUnitsWithYUp) {
    Director::S().setWindowSizeInPixels(320, 568);
    Director::S().setDesignResolutionSize(640, 1136);
    Receiver* r = add("r", 0);
    Director::S().getTouchDispatcher()->touchBegan(0, 80, 142);
    EXPECT_TRUE(trace.empty());  // queued until frame step 1
    frames(1);
    // The design is twice the window in both directions, so 80 becomes 160. The 142 pixels from
    // the top become 284 units, and measured from the bottom that is 1136 - 284 = 852.
    EXPECT_EQ(r->last, Vec2(160, 1136 - 284));
}

TEST_F(TouchTest, AFullScreenTouchEnabledWidgetIsModalAndAPlainLayoutPassesThrough) {
    // The UI layer hit-tests its own widgets: it claims only when a touch-enabled widget is hit.
    Receiver* ui = add("ui", kUiTouchPriority);
    add("board", 0);
    bool widgetTouchEnabled = true;
    // The hook sets claims_ just before it is returned, so the UI decides anew for each touch.
    // When it declines, the board below is asked although the UI swallows what it claims.
    ui->onBegan = [&] { ui->claims_ = widgetTouchEnabled; };
    tap();
    EXPECT_EQ(trace, (Trace{"ui began", "ui moved", "ui ended"}));
    trace.clear();
    widgetTouchEnabled = false;
    tap();
    EXPECT_EQ(trace, (Trace{"ui began", "board began", "board moved", "board ended"}));
}

TEST_F(TouchTest, RemoveAllDelegatesSilencesEveryReceiver) {
    add("a", 0);
    add("b", 1);
    Director::S().getTouchDispatcher()->removeAllDelegates();
    tap();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Director::S().getTouchDispatcher()->delegateCount(), 0u);
}

TEST_F(TouchTest, BackKeyReachesTheReceiversOfTheRunningScene) {
    Receiver* r = add("r", 0);
    r->setKeypadEnabled(true);
    Director::S().getKeypadDispatcher()->queueBackKey();
    frames(1);
    EXPECT_EQ(trace, (Trace{"r back"}));
    // The frame after this call makes the new scene the running one, so the second back key must
    // not reach r and the trace stays at one entry.
    Director::S().replaceScene(Scene::create());
    frames(1);
    Director::S().getKeypadDispatcher()->queueBackKey();
    frames(1);
    EXPECT_EQ(trace.size(), 1u);
}

}  // namespace
}  // namespace enginetest
