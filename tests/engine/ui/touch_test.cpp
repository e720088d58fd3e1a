/*
 * Sends touches through the engine's dispatcher and checks who receives them: a widget, the game
 * below the UI, or nobody. The fixture adds a game receiver under the UI layer that claims
 * whatever reaches it, so its counter shows which touches the UI let through. The first tests
 * cover modal roots and the choice of the topmost widget, the later ones a widget that is switched
 * off, removed or destroyed while its own touch is being handled. Those later tests run a frame
 * first, so that the autorelease pool no longer holds the tree and the removal really is the last
 * release.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

class UiTouchTest : public uitest::UiFixture {
protected:
    uitest::GameReceiver* game = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        game = uitest::GameReceiver::create();
        // Order 10 against the layer's 50 puts the game below the UI.
        scene->addChild(game, 10);
    }
    // A full-screen root panel with one button at (320, 300).
    Widget* screen(bool rootTakesTouches) {
        std::string json = std::string(R"({"root": {"type": "Layout", "name": "root", "size": [640, 1136], "touchEnabled": )") +
                           (rootTakesTouches ? "true" : "false") +
                           R"(, "children": [{"type": "Button", "name": "btn", "position": [320, 300], "normal": "pics/btn_n.png"}]}})";
        // The two variants need different file names: a parsed layout is cached under its name, so
        // sharing one would give the second variant the first one's tree.
        Widget* root = load(rootTakesTouches ? "Modal.json" : "Hud.json", json);
        layer->addWidget(root);
        return root;
    }
};

TEST_F(UiTouchTest, TouchEnabledFullScreenRootIsModalWhileAPlainRootLetsTouchesThrough) {
    struct Case {
        bool rootTakesTouches;
        int gameBegan;  // after a tap away from the button
    };
    for (Case c : {Case{true, 0}, Case{false, 1}}) {
        // The receiver lives for the whole test while the trees come and go, so its counter is
        // reset for each case.
        game->began = 0;
        Widget* root = screen(c.rootTakesTouches);
        Widget* btn = seekWidgetByName(root, "btn");
        int rootEvents = 0, buttonEnded = 0;
        root->addTouchEventListener([&](Ref*, TouchEventType) { ++rootEvents; });
        btn->addTouchEventListener([&](Ref*, TouchEventType t) { buttonEnded += t == TouchEventType::Ended; });

        tap(Vec2(100, 900));
        EXPECT_EQ(game->began, c.gameBegan) << "root touch enabled: " << c.rootTakesTouches;
        // One tap gives the root two events, Began and Ended.
        EXPECT_EQ(rootEvents, c.rootTakesTouches ? 2 : 0);

        tap(Vec2(320, 300));
        EXPECT_EQ(buttonEnded, 1) << "the button on top takes its touch in both cases";
        EXPECT_EQ(game->began, c.gameBegan) << "and swallows it";
        // The listeners refer to counters of this loop round, so the tree has to go before the
        // round ends.
        layer->removeWidget(root);
        frame();
    }
}

TEST_F(UiTouchTest, TopmostAcceptingWidgetTakesTheTouch) {
    // Buttons are 100 x 40 around their position: low and under span x 270 to 370, high spans 280
    // to 380. So x 325 hits all three, and x 275 misses high. The clip panel covers x 0 to 100,
    // while its button spans 50 to 150 and sticks out on the right.
    Widget* root = load("Stack.json", R"({"root": {"type": "Layout", "size": [640, 1136], "children": [
        {"type": "Button", "name": "low", "position": [320, 500], "zOrder": 1, "normal": "pics/btn_n.png"},
        {"type": "Button", "name": "high", "position": [330, 500], "zOrder": 2, "normal": "pics/btn_n.png"},
        {"type": "Button", "name": "under", "position": [320, 500], "zOrder": -1, "normal": "pics/btn_n.png"},
        {"type": "Layout", "name": "hidden", "visible": false, "size": [640, 1136],
         "children": [{"type": "Button", "name": "ghost", "position": [320, 700], "normal": "pics/btn_n.png"}]},
        {"type": "Layout", "name": "clip", "position": [0, 100], "size": [100, 100], "clipping": true,
         "children": [{"type": "Button", "name": "cut", "position": [100, 50], "normal": "pics/btn_n.png"}]}
    ]}})");
    ASSERT_TRUE(root);
    layer->addWidget(root);
    auto at = [&](Vec2 p) { return layer->widgetAt(p); };
    Widget* high = seekWidgetByName(root, "high");
    Widget* low = seekWidgetByName(root, "low");
    Widget* under = seekWidgetByName(root, "under");
    EXPECT_EQ(at(Vec2(325, 500)), high);
    EXPECT_EQ(at(Vec2(275, 500)), low) << "only the lower one is there";
    high->setEnabled(false);
    EXPECT_EQ(at(Vec2(325, 500)), low) << "a disabled widget takes no touch";
    // Enabled again before touch is switched off, so the next check rests on the touch flag alone.
    high->setEnabled(true);
    high->setTouchEnabled(false);
    low->setVisible(false);
    EXPECT_EQ(at(Vec2(325, 500)), under) << "the root (z 0) lies above its children of negative z, but takes no touch";
    EXPECT_EQ(at(Vec2(320, 700)), nullptr) << "a widget of an invisible panel";
    EXPECT_EQ(at(Vec2(90, 150)), seekWidgetByName(root, "cut"));
    // The point x 120 is within the button but past the panel's edge at 100; x 90 above is within
    // both.
    EXPECT_EQ(at(Vec2(120, 150)), nullptr) << "outside its clipping panel";
    layer->setVisible(false);
    EXPECT_EQ(at(Vec2(90, 150)), nullptr);
    layer->setVisible(true);

    // A touch nobody in the UI takes reaches the game.
    tap(Vec2(600, 1000));
    EXPECT_EQ(game->began, 1);
}

TEST_F(UiTouchTest, WidgetThatStopsTakingTouchesWhileHeldIsCancelledNotEnded) {
    Widget* root = screen(false);
    Widget* btn = seekWidgetByName(root, "btn");
    std::vector<TouchEventType> seen;
    btn->addTouchEventListener([&](Ref*, TouchEventType t) { seen.push_back(t); });
    down(Vec2(320, 300));
    frame();
    btn->setTouchEnabled(false);  // the window closes its touch while the finger is down
    up(Vec2(320, 300));
    frame();
    // The list is compared after the release, so the test asks for exactly one Cancelled and no
    // Ended, without fixing which of the two steps sends it.
    EXPECT_EQ(seen, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Cancelled}));
}

TEST_F(UiTouchTest, HandlerThatDestroysItsOwnTreeIsSafe) {
    // The only references: the scene holds the layer, the layer holds the tree.
    Widget* root = screen(true);
    Widget* btn = seekWidgetByName(root, "btn");
    frame();  // the autorelease pool lets go of the new tree
    // Counted after the pool has let go, so a lower count later comes from the removal in the
    // handler.
    int64_t live = Ref::liveCount();
    bool handled = false;
    btn->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        if (t != TouchEventType::Ended) return;
        auto* w = static_cast<Widget*>(sender);
        // The lambda goes on using its captures after this call, so the caller has to keep the
        // function alive until it returns.
        w->addTouchEventListener(nullptr);  // drops the running handler itself
        layer->removeFromParent();           // the last reference to layer and tree
        // The fixture's pointer would dangle from here on; no later line of this test may use the
        // layer.
        layer = nullptr;
        w->setHighlighted(false);  // still alive until the handler returns
        handled = true;
    });
    tap(Vec2(320, 300));
    EXPECT_TRUE(handled);
    EXPECT_LT(Ref::liveCount(), live) << "the layer and its widgets are gone";
    EXPECT_FALSE(Director::S().getTouchDispatcher()->isClaimed(0));
    tap(Vec2(320, 300));
    EXPECT_EQ(game->began, 1) << "the next tap reaches the game";
}

TEST_F(UiTouchTest, HandlerThatRemovesItsRootWidgetMayStillUseItsWidget) {
    Widget* root = screen(true);
    Widget* btn = seekWidgetByName(root, "btn");
    frame();  // only the layer holds the tree now
    std::string name;
    btn->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        if (t != TouchEventType::Ended) return;
        root->removeFromParent();  // a window closing at once: the tree's last owner lets go
        // The name is read after the tree has lost its owner, so the dispatch itself must hold the
        // widget until the handler returns.
        name = static_cast<Widget*>(sender)->getName();
    });
    tap(Vec2(320, 300));
    EXPECT_EQ(name, "btn");
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Touch 0 is the default id of the fixture's helpers; the layer must not keep a claim on a
    // widget that is gone.
    EXPECT_EQ(layer->claimedWidget(0), nullptr);

    // Removed while the finger is still down: the held widget hears the rest, then goes.
    root = screen(true);
    btn = seekWidgetByName(root, "btn");
    frame();
    std::vector<TouchEventType> seen;
    btn->addTouchEventListener([&](Ref*, TouchEventType t) {
        seen.push_back(t);
        if (t == TouchEventType::Began) root->removeFromParent();
    });
    down(Vec2(320, 300));
    // Still inside the button, which spans x 270 to 370, so the Cancelled that follows comes from
    // the removal and not from the finger leaving it.
    move(Vec2(330, 300));
    up(Vec2(330, 300));
    frame();
    EXPECT_EQ(seen, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved,
                                                  TouchEventType::Cancelled}));
}
