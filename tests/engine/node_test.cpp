// Nodes: z-order with stable ties, lookup, running state, transforms and conversions,
// cascading opacity, ownership of children.
#include <cmath>

#include "EngineTest.h"

using namespace eng;

namespace enginetest {
namespace {

using NodeTest = EngineTest;

// Joins the names in stored order, which is drawing order, so one-letter names make the whole
// order a single string to compare.
std::string order(const Node* parent) {
    std::string s;
    for (const Node* c : parent->getChildren()) s += c->getName();
    return s;
}

TEST_F(NodeTest, ChildrenDrawInZOrderAndEqualZKeepsTheOrderOfAdding) {
    Node* p = Node::create();
    const struct {
        const char* name;
        int z;
    } kids[] = {{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}, {"e", 0}};
    for (const auto& k : kids) p->addChild(Node::create(), k.z, k.name);
    // By z this is d at -1, b and e at 0, a and c at 1, each pair in order of adding.
    EXPECT_EQ(order(p), "dbeac");
    p->getChildByName("a")->setZOrder(1);  // re-ordered: behind its equals, as if added last
    EXPECT_EQ(order(p), "dbeca");
    p->reorderChild(p->getChildByName("d"), 5);
    EXPECT_EQ(order(p), "becad");
    EXPECT_TRUE(Node::isDrawnAbove(p->getChildByName("d"), p->getChildByName("a")));
    EXPECT_TRUE(Node::isDrawnAbove(p->getChildByName("b"), p));  // z >= 0 draws over the parent
    p->getChildByName("b")->setZOrder(-2);
    EXPECT_FALSE(Node::isDrawnAbove(p->getChildByName("b"), p));
    EXPECT_TRUE(Node::isDrawnAbove(p, p->getChildByName("b")));
}

TEST_F(NodeTest, LookupByTagAndNameAndThroughTheSubtree) {
    Node* p = Node::create();
    Node* mid = Node::create();
    Node* deep = Node::create();
    mid->addChild(deep, 0, "btn_start");
    p->addChild(mid, 0, 12);
    EXPECT_EQ(p->getChildByTag(12), mid);
    EXPECT_EQ(p->getChildByName("btn_start"), nullptr);
    EXPECT_EQ(p->findDescendantByName("btn_start"), deep);
    // No frame runs after this, so the pool still holds mid and its parent can be read below.
    p->removeChildByTag(12);
    EXPECT_EQ(p->getChildrenCount(), 0u);
    EXPECT_EQ(mid->getParent(), nullptr);
}

TEST_F(NodeTest, EnterAndExitFollowTheStage) {
    std::vector<std::string> trace;
    struct Tracked : Node {
        std::vector<std::string>* t;
        std::string n;
        void onEnter() override {
            Node::onEnter();
            t->push_back("enter " + n);
        }
        void onExit() override {
            t->push_back("exit " + n);
            Node::onExit();
        }
    };
    auto make = [&](const std::string& n) {
        auto* k = new Tracked();
        k->t = &trace;
        k->n = n;
        return autoreleased(k);
    };
    Node* parent = make("parent");
    parent->addChild(make("child"));
    EXPECT_TRUE(trace.empty());
    // The scene is already on stage, so adding the parent enters the whole subtree at once; before
    // this, linking child to parent entered neither.
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    parent->removeFromParent();
    // Each override calls the base first on enter (which enters the children) and last on exit.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter child", "enter parent", "exit parent", "exit child"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePosition) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    scene->addChild(parent);
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(10, 10);
    parent->addChild(n);
    // The anchor lies 20 and 10 in from the corner, so the box starts at 10 - 20 = -10 and 10 - 10
    // = 0 in the parent. In the world, the parent's position and scale give 100 + 2 * 10 = 120 and
    // 200 + 2 * 10 = 220.
    EXPECT_EQ(n->getBoundingBox(), Rect(-10, 0, 40, 20));
    EXPECT_EQ(n->getWorldPosition(), Vec2(120, 220));
    EXPECT_EQ(n->convertToWorldSpace(Vec2(0, 0)), Vec2(80, 200));
    // The plain form measures from the node's corner, the AR form from its anchor, so the same
    // world point gives (20, 10) and (0, 0).
    EXPECT_EQ(n->convertToNodeSpace(Vec2(120, 220)), Vec2(20, 10));
    EXPECT_EQ(n->convertToNodeSpaceAR(Vec2(120, 220)), Vec2(0, 0));
    n->setRotation(90);  // clockwise: the local x axis points down on screen
    // Ten units along the local x axis now point down; doubled by the parent's scale they take y
    // from 220 to 200.
    Vec2 p = n->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_NEAR(p.x, 120, 1e-4);
    EXPECT_NEAR(p.y, 200, 1e-4);
    Rect box = n->getWorldBoundingBox();
    // Turned by a quarter, the 40 by 20 box is 20 by 40, and the scale of 2 makes it 40 by 80.
    EXPECT_NEAR(box.size.width, 40, 1e-4);
    EXPECT_NEAR(box.size.height, 80, 1e-4);
    // A scene ignores its anchor: its origin is its position.
    EXPECT_EQ(scene->convertToWorldSpace(Vec2(3, 4)), Vec2(3, 4));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, kept as 64.
    // Until the cascade is switched on, the child shows its own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, AParentOwnsItsChildren) {
    int64_t live = Ref::liveCount();
    {
        Node* p = Node::create();
        for (int i = 0; i < 5; ++i) p->addChild(Node::create());
        scene->addChild(p);
        Node* other = Node::create();
        p->addChild(other);
        scene->addChild(other);  // already has a parent: refused and logged
        EXPECT_EQ(other->getParent(), p);
        EXPECT_EQ(logsContaining("already has a parent"), 1u);
        frames(1);
        // p, its five children and other make seven. The frame has drained the pool, so what keeps
        // them alive is the scene holding p and p holding the rest.
        EXPECT_EQ(Ref::liveCount(), live + 7);
        p->removeFromParent();
    }
    frames(1);
    EXPECT_EQ(Ref::liveCount(), live);
}

}  // namespace
}  // namespace enginetest
