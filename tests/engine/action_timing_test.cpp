// The action timing model: elapsed += dt in 32-bit floats, done when elapsed >= duration,
// left-over time handed on inside sequences and repeats.
#include <cmath>

#include "EngineTest.h"

using namespace eng;

namespace enginetest {
namespace {

// The tests step the director by hand and compare frame numbers, so a wrong rounding or a lost
// left-over shows up as an action that ends one frame early or late.
class ActionTiming : public EngineTest {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Frame in which the node's last action finished (0 = not within `limit` frames).
    uint64_t runUntilIdle(Node* n, float dt, int limit = 500) {
        // The count is checked after each step, so an action that ends in its first step still
        // costs one frame. The result is the frame number of the director, not the number of
        // loops: called after three frames, a node that needs six more gives 9.
        for (int i = 0; i < limit; ++i) {
            Director::S().mainLoop(dt);
            if (n->getNumberOfRunningActions() == 0) return frame();
        }
        return 0;
    }
    // The lambda holds a reference to the vector, so the vector must outlive the action. Two marks
    // in one frame push the same number twice, which is how the tests tell "same frame" from "next
    // frame".
    CallFunc* mark(std::vector<uint64_t>& into) {
        return CallFunc::create([&into] { into.push_back(Director::S().getTotalFrames()); });
    }
};

TEST_F(ActionTiming, IntervalCompletesInTheFirstFrameWhoseFloatSumReachesTheDuration) {
    // For 0.06 s at 1/60, three steps give 0.05, still short, and the fourth gives about 0.067, so
    // the move ends in frame 4. A duration of zero still needs one step and ends in frame 1.
    struct Case {
        float duration, dt;
        uint64_t frame;
    };
    // 1.0 s at 1/60 needs 61 frames: sixty float additions of 1/60 stay just below 1.0.
    const Case cases[] = {
        {0.06f, 1 / 60.f, 4}, {0.1f, 1 / 60.f, 6},  {0.5f, 1 / 60.f, 30}, {1.0f, 1 / 60.f, 61},
        {2.0f, 1 / 60.f, 121}, {0.0f, 1 / 60.f, 1}, {0.06f, 1 / 30.f, 2}, {0.7f, 0.1f, 7},
        {1.0f, 0.1f, 10},      {0.1f, 0.1f, 1},     {0.05f, 1 / 60.f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " dt " << c.dt);
        // The expected frames count from the start, so each case needs a director whose frame
        // count begins anew. The reset also drops the running scene, so a new one must be made and
        // run before addNode() uses it.
        Director::reset();
        scene = Scene::create();
        Director::S().runWithScene(scene);
        Node* n = addNode();
        n->runAction(MoveTo::create(c.duration, Vec2(90, -30)));
        uint64_t done = runUntilIdle(n, c.dt);
        EXPECT_EQ(done, c.frame);
        // The last step mostly overshoots, as with 0.067 of 0.06 s, so exact equality holds only
        // if progress is capped at the end value.
        EXPECT_EQ(n->getPosition(), Vec2(90, -30));  // exactly the end value
    }
}

TEST_F(ActionTiming, ProgressIsElapsedOverDuration) {
    Node* n = addNode();
    n->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    frames(3);  // elapsed = 3/60 in floats
    // The sum is built by the same float additions as in the engine instead of writing 0.05, so
    // that the rounding matches. The move is then about half done, near x = 30.
    float elapsed = 0;
    for (int i = 0; i < 3; ++i) elapsed += 1.0f / 60;
    EXPECT_FLOAT_EQ(n->getPositionX(), 60 * (elapsed / 0.1f));
}

TEST_F(ActionTiming, SequenceHandsLeftOverTimeToTheNextAction) {
    Node* n = addNode();
    // The delay of 0.06 s finishes in frame 4 with 4/60 - 0.06 left over; the move gets it
    // in the same frame.
    n->runAction(Sequence::create({DelayTime::create(0.06f), MoveBy::create(0.1f, Vec2(100, 0))}));
    frames(3);
    // Three frames make 0.05 s, less than the delay, so the move has not begun.
    EXPECT_EQ(n->getPositionX(), 0);
    frames(1);
    // The left-over is about 0.0667 - 0.06 = 0.0067 s, which moves the node by 100 * 0.0067 / 0.1,
    // about 6.67. If the left-over were dropped, x would still be 0 here, and the check against 6
    // would fail too.
    float left = 0;
    for (int i = 0; i < 4; ++i) left += 1.0f / 60;
    left -= 0.06f;
    EXPECT_NEAR(n->getPositionX(), 100 * left / 0.1f, 1e-3);
    EXPECT_GT(n->getPositionX(), 6.0f);
}

TEST_F(ActionTiming, InstantActionsAfterAFinishedOneFireInTheSameFrame) {
    Node* n = addNode();
    std::vector<uint64_t> at;
    // The move ends in frame 3, and the mark, the hide and the second mark take no time, so the
    // sequence must run through all three before the delay stops it.
    n->runAction(Sequence::create({MoveTo::create(0.05f, Vec2(10, 0)), mark(at), Hide::create(), mark(at),
                                   DelayTime::create(0.1f), mark(at)}));
    frames(2);
    EXPECT_TRUE(at.empty());
    EXPECT_TRUE(n->isVisible());
    frames(1);
    EXPECT_EQ(at, (std::vector<uint64_t>{3, 3}));
    EXPECT_FALSE(n->isVisible());
    // The delay of 0.1 s takes six frames from frame 3, and the last mark fires in the step that
    // ends it, so the node is idle in that same frame 9.
    EXPECT_EQ(runUntilIdle(n, 1 / 60.f), 9u);  // the delay runs from frame 3's left-over (~0)
    EXPECT_EQ(at.back(), 9u);
}

TEST_F(ActionTiming, LeadingInstantsFireOnTheFirstStep) {
    Node* n = addNode();
    std::vector<uint64_t> at;
    n->runAction(Sequence::create({mark(at), mark(at)}));
    frames(1);
    EXPECT_EQ(at, (std::vector<uint64_t>{1, 1}));
    // The sequence is also taken off the node within the frame in which it ends, not at the start
    // of the next one.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestChild) {
    Node* n = addNode();
    std::vector<uint64_t> at;
    // The three children end in frames 2, 3 and 6. The mark after the spawn shows when the spawn
    // as a whole is done.
    n->runAction(Sequence::create({Spawn::create({MoveTo::create(0.05f, Vec2(10, 0)), FadeTo::create(0.1f, 0),
                                                  ScaleTo::create(0.02f, 2)}),
                                   mark(at)}));
    frames(3);
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    EXPECT_EQ(n->getScale(), 2);
    // At frame 3 the fade is only half way, so the opacity is still above zero while the shorter
    // children already hold their end values.
    EXPECT_GT(n->getOpacity(), 0);
    EXPECT_TRUE(at.empty());
    frames(3);
    EXPECT_EQ(at, (std::vector<uint64_t>{6}));
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(ActionTiming, RepeatRestartsWithTheLeftOver) {
    Node* n = addNode();
    std::vector<uint64_t> at;
    // Each round: 0.05 s (3 frames, tiny left-over) then a mark.
    n->runAction(Repeat::create(Sequence::create({MoveBy::create(0.05f, Vec2(1, 0)), mark(at)}), 3));
    // A repeat that lost a frame at each restart would end in frame 11 instead of 9.
    EXPECT_EQ(runUntilIdle(n, 1 / 60.f), 9u);
    EXPECT_EQ(at, (std::vector<uint64_t>{3, 6, 9}));
    // Each round of the relative move starts where the last one stopped, so three rounds of 1 add
    // up to 3.
    EXPECT_EQ(n->getPositionX(), 3);
}

TEST_F(ActionTiming, RepeatOfZeroTimesAndInstantRoundsFinishAtOnce) {
    Node* n = addNode();
    std::vector<uint64_t> at;
    // This repeat must end without firing its mark, so the four entries expected below all come
    // from the second repeat.
    n->runAction(Repeat::create(mark(at), 0));
    // Rounds without a duration use up no time, so all four fit into one step instead of taking a
    // frame each.
    n->runAction(Repeat::create(Sequence::create({mark(at)}), 4));
    frames(1);
    EXPECT_EQ(at, (std::vector<uint64_t>{1, 1, 1, 1}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverNeverEndsAndRunsAnInstantRoundOncePerFrame) {
    Node* n = addNode();
    std::vector<uint64_t> rounds, instants;
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), mark(rounds)})));
    // An instant round leaves the step's time unused, so repeating until the time is spent would
    // never return. One round per frame keeps the step finite.
    n->runAction(RepeatForever::create(mark(instants)));
    frames(60);
    EXPECT_EQ(instants.size(), 60u);
    // Six float additions of 1/60 land exactly on 0.1 (no left-over), so every round takes
    // six frames.
    EXPECT_EQ(rounds, (std::vector<uint64_t>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionTiming, RotateToTakesTheShorterWay) {
    Node* n = addNode();
    n->setRotation(350);
    // From 350 to 10 the way is +20 or -340. The shorter one is taken and the angle is not
    // wrapped, so it passes 360 and ends at 370.
    n->runAction(RotateTo::create(0.1f, 10));
    frames(3);
    EXPECT_GT(n->getRotation(), 350);
    frames(3);
    EXPECT_FLOAT_EQ(n->getRotation(), 370);
}

TEST_F(ActionTiming, StopByTagStopsTheOldestWithThatTag) {
    Node* n = addNode();
    // Returning the action lets it be tagged inside the runAction() call.
    auto tagged = [](Action* a, int tag) {
        a->setTag(tag);
        return a;
    };
    // Both share tag 7 but change different properties, so position and scale show which of the
    // two was stopped.
    Action* first = n->runAction(tagged(MoveBy::create(1, Vec2(10, 0)), 7));
    Action* second = n->runAction(tagged(ScaleTo::create(1, 3), 7));
    n->runAction(tagged(FadeOut::create(1), 8));
    EXPECT_EQ(n->getActionByTag(7), first);
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), second);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    frames(2);
    EXPECT_EQ(n->getPositionX(), 0);  // the stopped move never stepped
    EXPECT_GT(n->getScale(), 1);
    // This takes the scale action, the last one with tag 7. The fade with tag 8 goes only with
    // stopAllActions().
    n->stopAllActionsByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getActionByTag(8), nullptr);
}

TEST_F(ActionTiming, ActionStartedDuringTheActionStepWaitsForTheNextFrame) {
    Node* a = addNode();
    Node* b = addNode();
    // The call-back runs in the middle of the action step of frame 1. Stepping the new move in
    // that same pass would put b at 10 one frame too early.
    a->runAction(CallFunc::create([b] { b->runAction(MoveBy::create(0.1f, Vec2(60, 0))); }));
    frames(1);
    EXPECT_EQ(b->getPositionX(), 0);
    frames(1);
    EXPECT_FLOAT_EQ(b->getPositionX(), 10);
}

TEST_F(ActionTiming, ActionsOfANodeOffStageWaitUntilItEnters) {
    RefPtr<Node> n = Node::create();  // kept alive off stage by this test
    // Ten frames are about 0.17 s, more than the 0.05 s of the move, so it would be long over if
    // time counted off stage. After entering, it needs its full three frames.
    n->runAction(MoveTo::create(0.05f, Vec2(5, 5)));
    frames(10);
    EXPECT_EQ(n->getPosition(), Vec2::ZERO);
    scene->addChild(n.get());
    frames(3);
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
}

}  // namespace
}  // namespace enginetest
