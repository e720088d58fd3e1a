// Actions and node lifetime: removal from inside a call-back, release while an action runs,
// cleanup on removal, and the action manager forgetting dead targets.
#include "EngineTest.h"

using namespace eng;

namespace enginetest {
namespace {

// A node that counts its destructions.
class Probe : public Node {
public:
    static Probe* create(int* deaths) {
        Probe* p = new Probe();
        p->deaths_ = deaths;
        return autoreleased(p);
    }
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_ = nullptr;
};

using ActionLifetime = EngineTest;

TEST_F(ActionLifetime, NodeRemovedByItsOwnCallbackStopsItsSequenceAndIsFreed) {
    int deaths = 0, after = 0;
    Probe* p = Probe::create(&deaths);
    scene->addChild(p);
    p->runAction(Sequence::create({DelayTime::create(0.02f), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                   CallFunc::create([&after] { ++after; }), MoveBy::create(1, Vec2(1, 1))}));
    p->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    frames(2);
    EXPECT_EQ(deaths, 1);  // freed once the step let go of it
    EXPECT_EQ(after, 0);   // the rest of the sequence never ran
    EXPECT_EQ(Director::S().getActionManager()->targetCount(), 0u);
    frames(3);
}

TEST_F(ActionLifetime, RemoveSelfInTheMiddleOfASpawnAndARepeat) {
    int deaths = 0;
    for (int round = 0; round < 2; ++round) {
        Probe* p = Probe::create(&deaths);
        scene->addChild(p);
        FiniteTimeAction* removing = Sequence::create({DelayTime::create(0.05f), RemoveSelf::create()});
        if (round == 0) {
            p->runAction(Spawn::create({removing, MoveBy::create(1, Vec2(5, 0))}));
        } else {
            p->runAction(Repeat::create(removing, 5));
        }
    }
    frames(4);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionLifetime, LastReferenceDroppedFromACallbackWhileTheActionSteps) {
    int deaths = 0;
    Probe* p = Probe::create(&deaths);
    p->retain();  // the only owner once the pool drains: the node stays off stage
    scene->addChild(p);
    p->removeFromParentAndCleanup(false);
    scene->addChild(p);
    p->runAction(Sequence::create({CallFunc::create([p] { p->removeFromParentAndCleanup(false); p->release(); }),
                                   MoveBy::create(0.5f, Vec2(3, 0))}));
    frames(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Director::S().getActionManager()->targetCount(), 0u);
    frames(2);
}

TEST_F(ActionLifetime, NodeReleasedWithAPausedActionIsForgotten) {
    int deaths = 0;
    Probe* p = Probe::create(&deaths);
    scene->addChild(p);
    p->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    p->removeFromParentAndCleanup(false);  // off stage: the action pauses, it is not stopped
    frames(1);                             // the pool drain drops the last reference
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Director::S().getActionManager()->targetCount(), 0u);
}

TEST_F(ActionLifetime, RemovalWithCleanupStopsTheSubtreeAndKeepsNodesWithoutIt) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    parent->runAction(MoveBy::create(1, Vec2(10, 0)));
    RefPtr<Node> keep = parent;
    scene->removeChild(parent, false);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(child->isRunning());
    frames(2);
    EXPECT_EQ(child->getPositionX(), 0);  // paused off stage
    scene->addChild(parent);
    frames(1);
    EXPECT_GT(child->getPositionX(), 0);
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetime, ACallbackMayStopEveryActionOfItsTarget) {
    Node* n = Node::create();
    scene->addChild(n);
    int later = 0;
    n->runAction(Sequence::create({CallFuncN::create([](Node* t) { t->stopAllActions(); }),
                                   CallFunc::create([&later] { ++later; })}));
    n->runAction(CallFunc::create([&later] { ++later; }));
    frames(2);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetime, MemberCallbackRetainsItsTarget) {
    struct Counter : Ref {
        int* hits = nullptr;
        void hit() { ++*hits; }
    };
    int hits = 0;
    int64_t live = Ref::liveCount();
    Counter* c = new Counter();
    c->hits = &hits;
    Node* runner = Node::create();
    scene->addChild(runner);
    runner->runAction(Sequence::create({DelayTime::create(0.02f), CallFunc::create(c, &Counter::hit)}));
    c->release();  // the call-back action keeps it alive
    frames(3);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
    runner->removeFromParent();
    frames(1);
    EXPECT_EQ(Ref::liveCount(), live);  // the counter went with the finished action
}

// A held action answers whether it still runs on its node: bound from its start until it ends,
// however it ends (finished, by tag, all of the node's, the node's cleanup or death, a reset).
TEST_F(ActionLifetime, AnActionIsBoundToItsNodeExactlyWhileItRuns) {
    enum End { Finished, ByTag, AllOfTheNode, Cleanup, NodeDies, Reset };
    for (End end : {Finished, ByTag, AllOfTheNode, Cleanup, NodeDies, Reset}) {
        Node* n = Node::create();
        n->retain();
        scene->addChild(n);
        RefPtr<Action> a = Sequence::create({DelayTime::create(0.05f), MoveBy::create(0.05f, Vec2(1, 0))});
        a->setTag(5);
        n->runAction(a.get());
        frames(1);
        EXPECT_EQ(a->getTarget(), n) << "end " << end;
        switch (end) {
            case Finished: frames(10); break;
            case ByTag: n->stopAllActionsByTag(5); break;
            case AllOfTheNode: n->stopAllActions(); break;
            case Cleanup: n->removeFromParent(); break;
            case NodeDies: n->removeFromParentAndCleanup(false); break;
            case Reset: Director::reset(); break;  // the last case: no scene runs after it
        }
        if (end == NodeDies) {
            EXPECT_EQ(a->getTarget(), n) << "off stage it is paused, not stopped";
        }
        n->release();
        EXPECT_EQ(a->getTarget(), nullptr) << "end " << end;
        EXPECT_EQ(Director::S().getActionManager()->targetCount(), 0u) << "end " << end;
    }
}

TEST_F(ActionLifetime, NothingLeaksAfterAReset) {
    int64_t before = Ref::liveCount();
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::create();
        scene->addChild(s);
        s->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), DelayTime::create(0.1f)})));
        s->scheduleUpdate();
    }
    frames(10);
    Director::reset();
    EXPECT_LE(Ref::liveCount(), before - 1);  // the scene of the fixture went too
}

}  // namespace
}  // namespace enginetest
