// The end of a level: bonus time (each step left becomes 1000 x multiplier, 0.5 s apart; a
// shortage of plain gems is made up in later passes; special gems explode first), the win and
// lose hooks, and the continue offer (+5 steps, +20 s, offered again after a second loss).
#include <functional>
#include <vector>

#include "board/BoardFixture.h"

namespace {

using boardtest::BoardTest;

// Records what the board's scene hooks were fired with.
class Hooks {
public:
    void win(int score) { wins.push_back(score); }
    void lose() { ++losses; }
    // Keeps the latest offer only: each call overwrites the two answers. The lambdas copy the
    // board pointer and the member pointers, so a test can answer many frames after this call has
    // returned.
    void offer(GameLogic_gameover* b, GameLogic_gameover::EndBuyOp close, GameLogic_gameover::EndBuyOp cont) {
        ++offers;
        board = b;
        refuse = [b, close] { (b->*close)(); };
        accept = [b, cont] { (b->*cont)(); };
    }
    // The hooks call back into this object, so the binding has to come before the frames whose
    // win, loss or offer a test wants to see.
    void bind(BoardProbe& l) {
        l.hooks.win.bind(this, &Hooks::win);
        l.hooks.lose.bind(this, &Hooks::lose);
        l.hooks.endBuy.bind(this, &Hooks::offer);
    }
    std::vector<int> wins;
    int losses = 0, offers = 0;
    GameLogic_gameover* board = nullptr;
    std::function<void()> refuse, accept;  // the offer's two answers
};

class GameOverTest : public BoardTest {
protected:
    Hooks hooks;
    // A step level whose only move is 39 with 48 (three of colour 5 in row 4).
    static lv::LevelRecord planted(int goal, int time, int steps) {
        lv::LevelRecord rec = boardtest::fillerLevel(5);
        // Cells 37 and 38 are columns 1 and 2 of row 4, and 48 lies right below 39. Exchanging 39
        // with 48 therefore lifts the third gem into column 3 and completes 37, 38, 39.
        for (int c : {37, 38, 48}) rec.gems[c] = 5;
        rec.goals[WIN_COLOR_5] = goal;
        rec.limits = {time, steps};
        return rec;
    }
    BoardProbe& begin(const lv::LevelRecord& rec) {
        // The hooks are bound between the start and the first settling frames, so nothing fired
        // while the board settles is missed.
        start(rec);
        hooks.bind(board());
        EXPECT_TRUE(driver.settle());
        return board();
    }
    bool untilState(int state, int maxFrames = 3000) {
        return driver.runUntil([this, state] { return board().gameState == state; }, maxFrames);
    }
};

TEST_F(GameOverTest, EachPendingStepCostTakesOneStepAndAddsAThousandTimesTheMultiplier) {
    BoardProbe& l = begin(planted(1000, 0, 20));
    l.stepsLeft = 2;
    l.score = 0;
    l.scoreMultiplier = 1.15f;
    // The entries are delays that run down side by side, not one after the other: 0.4 and 0.1 use
    // up the first, and 0.5 more brings the second to its 1.0. Each adds 1000 x 1.15 = 1150
    // points.
    l.pendingStepCosts = {0.5f, 1.0f};
    l.updateDelayCostStep(0.4f);
    EXPECT_EQ(l.stepsLeft, 2) << "the counter drops only as a cost runs out";
    l.updateDelayCostStep(0.1f);
    EXPECT_EQ(l.stepsLeft, 1);
    EXPECT_EQ(l.score, 1150);
    l.updateDelayCostStep(0.5f);
    EXPECT_EQ(l.stepsLeft, 0);
    EXPECT_EQ(l.score, 2300);
    EXPECT_TRUE(l.pendingStepCosts.empty());
    // A cost still pending when the counter is already at 0 must run out without taking it to -1.
    l.stepsLeft = 0;
    l.pendingStepCosts = {0.1f};
    l.updateDelayCostStep(1);
    EXPECT_EQ(l.stepsLeft, 0) << "never below 0";
}

TEST_F(GameOverTest, AWinConvertsEveryStepLeftBeforeTheWinHookFires) {
    // The goal is three gems of colour 5, just what the planted swap clears, so the first of six
    // steps wins and five are left for the bonus.
    BoardProbe& l = begin(planted(3, 0, 6));
    driver.swap(39, 48);
    ASSERT_TRUE(untilState(GAME_WON, 300));
    EXPECT_EQ(l.stepsLeft, 5);
    ASSERT_TRUE(untilState(GAME_RESULT));
    EXPECT_EQ(l.stepsLeft, 0) << "every step left was converted";
    // Comparing the whole list checks two things at once: the hook fired exactly once, and the
    // score it got is the final one, with the bonus already added.
    ASSERT_EQ(hooks.wins, std::vector<int>{l.score});
    EXPECT_GE(l.score, 30 + 5 * 1000) << "the swap's line and five converted steps";
    EXPECT_TRUE(l.winWaveShown);
    for (const GemObject* g : l.gems)
        EXPECT_FALSE(lv::gemType(g->getValue()) >= GEM_COLUMN && lv::gemType(g->getValue()) <= GEM_MAGIC)
            << "every special gem exploded before the result";
}

TEST_F(GameOverTest, StepsBeyondThePlainGemsAreConvertedInLaterPasses) {
    // One open column under a spawner: ten plain gems for fourteen steps, the rest refilled.
    lv::LevelRecord rec = planted(1000, 0, 30);
    // Closing the other columns leaves ten cells, one per row of column 4, so a single pass cannot
    // find a plain gem for each of the fourteen steps.
    for (int i = 0; i < lv::kCells; ++i)
        if (lv::cellCol(i) != 4) rec.blocks[i] = lv::makeBlock(BOTTOM_NONE);
    rec.blocks[4] = lv::makeBlock(BOTTOM_SPAWNER);
    // Alternating colours 2 and 1 down the column keep the starting gems from forming a line.
    for (int r = 0; r < lv::kRows; ++r) rec.gems[r * 9 + 4] = r % 2 ? 1 : 2;
    start(rec);
    hooks.bind(board());
    BoardProbe& l = board();
    l.stepsLeft = 14;
    // The win is called directly, since the goal of 1000 is out of reach here; only the conversion
    // of the steps is under test.
    l.game_win();
    ASSERT_TRUE(untilState(GAME_RESULT, 6000));
    EXPECT_EQ(l.stepsLeft, 0);
    EXPECT_EQ(hooks.wins.size(), 1u);
}

TEST_F(GameOverTest, AWinWithoutStepsLeftGoesFromTheSpecialGemsToTheWave) {
    lv::LevelRecord rec = planted(1000, 60, 0);
    rec.gems[10] = lv::makeGem(GEM_COLUMN, 2);
    start(rec);
    hooks.bind(board());
    BoardProbe& l = board();
    l.game_win();
    // A gem's value is its type times ten plus its colour, so dividing by ten leaves the type. The
    // check passes as soon as cell 10 holds something other than the column gem.
    ASSERT_TRUE(driver.runUntil([&] { return l.gems[10]->getValue() / 10 != GEM_COLUMN; }, 120)) << "exploded";
    EXPECT_TRUE(l.pendingStepCosts.empty()) << "a time level has no steps to convert";
    ASSERT_TRUE(untilState(GAME_RESULT));
    EXPECT_EQ(hooks.wins.size(), 1u);
}

// One limit per case: a 0 in time or steps means that the level does not use it. The last two
// fields are the values expected right after the offer is accepted.
struct OfferCase {
    const char* name;
    int time, steps;
    float timeAfter, stepsAfter;
};

class ContinueOffer : public GameOverTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ContinueOffer, ALossByALimitOffersTheContinueAgainAfterEachLoss) {
    const OfferCase& c = GetParam();
    BoardProbe& l = begin(planted(1000, c.time, c.steps));
    // The single step is spent on a legal swap that clears three of the 1000 gems wanted, so the
    // level is lost. The time case needs no move: its two seconds simply run out.
    if (c.steps) driver.swap(39, 48);
    ASSERT_TRUE(untilState(GAME_LOST, 600));
    ASSERT_TRUE(driver.runUntil([&] { return hooks.offers > 0; }, 600));
    EXPECT_EQ(hooks.board, &l);
    EXPECT_EQ(hooks.losses, 0) << "no lose result while the offer stands";
    hooks.accept();
    EXPECT_EQ(l.gameState, GAME_PLAYING);
    EXPECT_EQ(l.timeLeft, c.timeAfter);
    EXPECT_EQ(l.stepsLeft, c.stepsAfter);
    // Used up again: offered again; refused, the lose result.
    const int before = hooks.offers;
    // The second loss is forced by emptying the limit and calling the loss directly, which spares
    // playing the extra steps or seconds.
    if (c.steps)
        l.stepsLeft = 0;
    else
        l.timeLeft = 0;
    l.game_lose();
    ASSERT_TRUE(driver.runUntil([&] { return hooks.offers > before; }, 600));
    // This answers the second offer, whose callbacks replaced those of the first. Only a refusal
    // leads to the lose hook, which is why the count is 1 after two losses.
    hooks.refuse();
    EXPECT_EQ(hooks.losses, 1);
    EXPECT_EQ(l.gameState, GAME_RESULT);
}

INSTANTIATE_TEST_SUITE_P(Limits, ContinueOffer,
                         ::testing::Values(OfferCase{"steps", 0, 1, 0, 5}, OfferCase{"time", 2, 0, 20, 0}),
                         [](const ::testing::TestParamInfo<OfferCase>& p) { return p.param.name; });

}  // namespace
