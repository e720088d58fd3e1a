// Shared sound and widget operations: one start per effect and frame, the grid layout, world
// positions and the remove call-backs.
#include <gtest/gtest.h>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/GUtils.h"
#include "framework/game_fixture.h"

namespace {

// Checks the shared helpers in G for sounds, widget layout, positions, removal and the pop-in.
// Sounds are judged by the calls the audio engine recorded, the rest by the state of the nodes.
// Helpers that rely on the scene tick or on actions need a running scene, so those tests go to a
// bare scene first and then step frames. The others call the helper directly and run no frame.
class UtilsTest : public gametest::GameFixture {};

TEST_F(UtilsTest, AnEffectStartsOncePerFrame) {
    useBareScenes();
    ASSERT_NE(goTo(M_SCENE_MENU), nullptr);
    // Drops whatever the scene change recorded, so that the exact list below holds only this
    // test's calls.
    eng::Audio::S().clearRecordedCalls();
    for (int i = 0; i < 10; ++i) G::G_playEffect("bomb_0.ogg", false);
    G::G_playEffect("other.ogg", true);
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"playEffect bomb_0.ogg", "playEffect other.ogg loop"}));
    frame();  // the scene tick empties the list
    EXPECT_TRUE(G::g_m_played_effects.empty());
    G::G_playEffect("bomb_0.ogg", false);
    // The recorded calls were not cleared in between: one start from the ten calls in the first
    // frame and one from the new frame make 2.
    EXPECT_EQ(countAudio("playEffect bomb_0.ogg"), 2u);
}

TEST_F(UtilsTest, EffectsSwitchedOffNeitherPlayNorRecord) {
    G::g_mIsEffectVolumeOn = false;
    G::G_playEffect("bomb_0.ogg", false);
    EXPECT_TRUE(audioCalls().empty());
    EXPECT_TRUE(G::g_m_played_effects.empty());
}

TEST_F(UtilsTest, OrderWidgetsInAGrid) {
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 4; ++i) nodes.push_back(eng::Node::create());
    // Node i goes to (10 + 100 * (i % 2), 20 - 90 * (i / 2)), so the negative step builds rows
    // downwards. The expected size is 2 columns * 100 and (4 / 2 + 1) * -90 = -270.
    eng::Size size = G::G_orderUIWiddget(&nodes, eng::Vec2(10, 20), 2, 100, -90);
    EXPECT_EQ(size, eng::Size(200, -270));
    const eng::Vec2 expected[] = {{10, 20}, {110, 20}, {10, -70}, {110, -70}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nodes[size_t(i)]->getPosition(), expected[i]) << i;
    // Fewer widgets than columns: one row wide as the widgets.
    std::vector<eng::Node*> one(nodes.begin(), nodes.begin() + 1);
    EXPECT_EQ(G::G_orderUIWiddget(&one, eng::Vec2(), 3, 50, 40), eng::Size(50, 40));
    // No array or no columns: nothing placed.
    nodes[0]->setPosition(7, 7);
    EXPECT_EQ(G::G_orderUIWiddget(&nodes, eng::Vec2(), 0, 100, 100), eng::Size(0, 0));
    EXPECT_EQ(G::G_orderUIWiddget(static_cast<std::vector<eng::Node*>*>(nullptr), eng::Vec2(), 2, 1, 1), eng::Size(0, 0));
    EXPECT_EQ(nodes[0]->getPosition(), eng::Vec2(7, 7));
}

TEST_F(UtilsTest, WorldPositionAddsTheAncestorsPositions) {
    eng::RefPtr<eng::Node> root(eng::Node::create());
    eng::Node* panel = eng::Node::create();
    eng::Node* widget = eng::Node::create();
    root->addChild(panel);
    panel->addChild(widget);
    // Expected is the plain sum, 100 + 10 and 200 + 20. If the scale of 3 counted, the offset of
    // the widget would grow to (30, 60).
    panel->setPosition(100, 200);
    panel->setScale(3);  // scale, rotation and anchor play no part
    panel->setRotation(30);
    widget->setPosition(10, 20);
    EXPECT_EQ(G::getWorldPosition(widget), eng::Vec2(110, 220));
}

TEST_F(UtilsTest, RemoveCallbacksTakeTheWidgetOffItsParent) {
    useBareScenes();
    HScene* scene = goTo(M_SCENE_MENU);
    ASSERT_NE(scene, nullptr);
    // The references keep both nodes alive after their removal, so that getParent can still be
    // asked.
    eng::RefPtr<eng::Node> a(eng::Node::create()), b(eng::Node::create());
    eng::Node* driver = eng::Node::create();
    for (eng::Node* n : {a.get(), b.get(), driver}) scene->addChild(n);
    // The first call-back removes the very node that runs the action. The second gets the widget
    // to remove as an extra argument, so the driver that runs it stays in the scene.
    a->runAction(eng::Sequence::create({eng::DelayTime::create(0.05f), eng::CallFuncN::create(&G::G_callbackRemoveUIWidget)}));
    driver->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.05f), eng::CallFuncN::create([w = b.get()](eng::Node* n) { G::G_callbackRemoveUIWidget2(n, w); })}));
    // Five frames of 1/60 s are about 0.083 s, enough to pass the delay of 0.05 s.
    frames(5);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // the window layer and the driver
    EXPECT_EQ(driver->getParent(), scene);
}

TEST_F(UtilsTest, PopInScalesFromZeroAfterTheDelay) {
    eng::RefPtr<eng::Node> n(eng::Node::create());
    useBareScenes();
    // The node has to be in the running scene for its actions to advance.
    goTo(M_SCENE_MENU)->addChild(n.get());
    G::G_popIn(n.get(), 0.4f);
    EXPECT_EQ(n->getScale(), 0.0f);
    // Each frame is as long as one step, so the scale is read exactly at the step ends: 0 after
    // the delay, then 1.2, 0.9 and 1.0.
    frame(0.4f);
    EXPECT_EQ(n->getScale(), 0.0f);
    frame(0.2f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.2f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(n->getScale(), 0.9f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
}

}  // namespace
