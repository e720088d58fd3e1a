// The in-level HUD over the assembled "GameUI.json": points, combos, the level clock and its
// warning, the counter format, star flags and goal panels.
#include <algorithm>
#include <string>

#include "BoardFixture.h"
#include "data/G.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace boardtest {
namespace {

using eng::ui::seekWidgetByName;

// Drives a built board through its score, combo, limit and goal calls and compares what the HUD
// then shows with worked values. The fixture finds widgets by name below the board's HUD root,
// reads their text and counts the nodes on the pop-up layer. A fixture test fills a level record,
// calls start, changes the board's state and usually lets a frame run before it reads labels, bars
// or flags. The two plain tests call static functions of the probe and need no board. Score
// pop-ups leave after a move of half a second, so those tests also depend on how far the driver
// has run.
class HudTest : public AssetBoardTest {
protected:
    // Searches from the HUD root. A name such as "num" occurs in several panels, so tests that
    // want one of those search from the panel instead.
    eng::ui::Widget* widget(const std::string& name) { return seekWidgetByName(board().hudRoot, name); }
    // Tries the two label classes in turn. A dynamic_cast of a null pointer gives null, so a
    // widget that was not found also ends at the fallback string, and the comparison fails with a
    // readable message instead of a crash.
    static std::string text(eng::ui::Widget* w) {
        if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w)) return b->getString();
        if (auto* a = dynamic_cast<eng::ui::TextAtlas*>(w)) return a->getString();
        return "(not a text widget)";
    }
    // Counts numbers and sparks together, so one score shown over a cell raises it by two.
    size_t popups() { return board().popupLayer->getChildrenCount(); }
};

TEST(HudPoints, EveryGemTypeScoresItsTableValue) {
    // The rows probe the edges of the ranges as well as single types: 300 and 399 score 10 while
    // 299 and 400 score nothing, and -1, 9, 19 and 30 check that a type without an entry gives 0
    // and not a neighbour's value.
    const struct {
        int type, points;
    } cases[] = {{0, 10},   {5, 10},   {6, 10},   {8, 10},   {300, 10}, {345, 10}, {399, 10}, {1, 150},  {2, 150},
                 {3, 150},  {7, 150},  {4, 200},  {11, 200}, {12, 200}, {15, 200}, {16, 200}, {17, 200}, {18, 200},
                 {10, 15},  {13, 250}, {14, 300}, {9, 0},    {-1, 0},   {19, 0},   {30, 0},   {299, 0},  {400, 0}};
    for (const auto& c : cases) EXPECT_EQ(BoardProbe::pointsForGemType(c.type), c.points) << "type " << c.type;
}

TEST_F(HudTest, ScoresAreMultipliedAndPopUpOnlyOverACell) {
    // One score bonus: x 1.15, truncated (150 -> 172, 1000 -> 1150).
    start(fillerLevel(), GAMEMODE_NORMAL, {0, 0, 1});
    // The baseline for the counts below, which are checked as differences from it.
    const size_t before = popups();
    board().showScore(GEM_COLUMN, COLOR_1, 40);
    // 150 x 1.15 is 172.5 and the fraction is dropped, so rounding to the nearest would give 173
    // and fail here.
    EXPECT_EQ(board().score, 172);
    EXPECT_EQ(popups(), before + 2) << "a number and a spark";
    bool number = false;
    // The layer holds the spark as well as the number, so the cast picks out the label. The flag
    // is overwritten per label, which is enough while a single number is on the layer.
    for (eng::Node* n : board().popupLayer->getChildren())
        if (auto* l = dynamic_cast<eng::LabelAtlas*>(n)) number = l->getString() == "172";
    EXPECT_TRUE(number);
    // The spark loops four 55 x 55 frames, 0.1 s each.
    ASSERT_TRUE(board().sparkAnimation);
    // Stops the test on a wrong count, because the loop below indexes four frames.
    ASSERT_EQ(board().sparkAnimation->frameCount(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        const eng::Rect& r = board().sparkAnimation->frameAt(k)->getRect();
        EXPECT_EQ(std::make_pair(r.size.width, r.size.height), std::make_pair(55.0f, 55.0f)) << "frame " << k;
    }
    EXPECT_FLOAT_EQ(board().sparkAnimation->getDelayPerUnit(), 0.1f);
    // Cell -1 means no place on the board: the points still count, 1000 becoming 1150, but nothing
    // is drawn.
    board().showScore(1000, -1);
    EXPECT_EQ(board().score, 172 + 1150);
    // This call has a cell but a type that scores nothing, the opposite half of the rule. The
    // count below covers both calls, since no time has passed and the first pair is still on the
    // layer.
    board().showScore(static_cast<GEM_TYPE>(20), COLOR_NONE, 41);
    EXPECT_EQ(popups(), before + 2) << "no pop-up without a cell or without points";
    // Longer than the half-second move, after which number and spark must both be gone.
    driver.seconds(0.6f);
    EXPECT_EQ(popups(), before) << "pop-ups and sparks remove themselves";
}

TEST_F(HudTest, AScorePopUpAfterAnEarlierOneHasGoneShowsOnlyItsOwnState) {
    // Pop-ups are used again once their move has ended: the later one must show its own
    // number, at its own cell, unmoved and fully visible, and leave on its own schedule.
    start(fillerLevel());
    // Returns the first number on the layer and skips sparks, or null when no number is showing,
    // which is how the test sees that a pop-up has left.
    auto label = [&]() -> eng::LabelAtlas* {
        for (eng::Node* n : board().popupLayer->getChildren())
            if (auto* l = dynamic_cast<eng::LabelAtlas*>(n)) return l;
        return nullptr;
    };
    board().showScore(150, 40);
    eng::LabelAtlas* first = label();
    ASSERT_NE(first, nullptr);
    // Opacity 90 and scale 2 are left on the label on purpose. If it is used again without a
    // reset, the checks on the later pop-up see these values.
    first->setOpacity(90);  // whatever an earlier pop-up went through
    first->setScale(2);
    driver.seconds(0.6f);
    ASSERT_EQ(label(), nullptr);
    // One taken off its layer half-way (its move stopped with it) is shown afresh too.
    board().showScore(60, 12);
    // At 0.2 s the move of 0.5 s is unfinished, so removing the children ends this pop-up by a
    // different path from the one above, without its own last step.
    driver.seconds(0.2f);
    board().popupLayer->removeAllChildren();
    board().showScore(1000, 41);
    eng::LabelAtlas* later = label();
    ASSERT_NE(later, nullptr);
    // This level starts without a score bonus, so the number is the plain 1000.
    EXPECT_EQ(later->getString(), "1000");
    EXPECT_EQ(later->getPosition(), board().GetBlockPos(41));
    EXPECT_EQ(later->getOpacity(), 255);
    EXPECT_FLOAT_EQ(later->getScaleX(), 1);
    EXPECT_TRUE(later->isVisible());
    driver.seconds(0.3f);
    // 30 units in 0.5 s is 60 units a second, so 0.3 s gives 18. The tolerance of 1.5 units equals
    // 25 ms of movement and absorbs the rounding to whole frames.
    EXPECT_NEAR(later->getPosition().y, board().GetBlockPos(41).y + 18, 1.5f) << "one move of 30 over 0.5 s";
    // Brings the total to 0.6 s, past the end of the move. The pointer to the label is not used
    // after this, because the label has left its layer.
    driver.seconds(0.3f);
    EXPECT_EQ(label(), nullptr);
}

TEST_F(HudTest, CombosCountFromTheSecondMatchAndAddTheirBonus) {
    // One score bonus: the bonuses 30 and 60 x 1.15, truncated, are 34 and 69.
    start(fillerLevel(), GAMEMODE_NORMAL, {0, 0, 1});
    // Starts the count from a known value, since the bonus and the number shown both depend on how
    // many matches came before.
    board().comboCount = 0;
    board().Combo();
    driver.frame();
    EXPECT_EQ(board().score, 0);
    EXPECT_FALSE(board().comboLayer->isVisible()) << "the first match of a move is no combo";
    board().Combo();
    driver.frame();
    // The number shown trails the count by one: two matches read as combo 1, three as combo 2.
    EXPECT_EQ(board().comboNumber->getString(), "1");
    EXPECT_TRUE(board().comboLayer->isVisible());
    EXPECT_EQ(board().comboBonusLabel->getString(), "34");
    board().Combo();
    EXPECT_EQ(board().comboNumber->getString(), "2");
    // Each bonus is truncated before it is added: 34.5 gives 34 and the next gives 69, so the
    // score is 103. The number and score are read without a frame in between, so Combo itself must
    // have updated them.
    EXPECT_EQ(board().score, 34 + 69);
    driver.seconds(2);
    EXPECT_FALSE(board().comboLayer->isVisible());
    EXPECT_FALSE(board().comboBonusLabel->isVisible());
    // Sets the state directly to skip playing the level to its end. The count was 3 after the
    // third match and must stay there.
    board().gameState = GAME_WON;
    board().Combo();
    EXPECT_EQ(board().comboCount, 3) << "no combos once the level is decided";
}

TEST(HudCounter, TimeReadsMinutesAndSecondsAndStepsReadWhole) {
    // A time limit above zero selects the clock, otherwise the steps are shown: with limit 0, time
    // 40 and steps 20 the text is "20". Fractions are cut, so 9.99 s reads 00:09 and 2.5 steps
    // read 2. Minutes run past 59 without an hour field: 3725 s is 62 x 60 + 5, shown as 62:05.
    const struct {
        float timeLimit, timeLeft, stepsLeft;
        const char* text;
    } cases[] = {{60, 75, 0, "01:15"},  {60, 599, 0, "09:59"}, {60, 600, 0, "10:00"}, {60, 9, 0, "00:09"},
                 {60, 9.99f, 0, "00:09"}, {60, 0, 0, "00:00"},  {90, 3725, 0, "62:05"}, {0, 40, 20, "20"},
                 {0, 0, 2.5f, "2"},       {0, 0, 0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(BoardProbe::limitCounterText(c.timeLimit, c.timeLeft, c.stepsLeft), c.text) << c.timeLeft;
}

TEST_F(HudTest, TheClockRunsDownOnTheCounterAndWarnsUnderThirtySeconds) {
    lv::LevelRecord rec = fillerLevel();
    // The limits are seconds, then steps. Starting at 31 puts the clock just above the warning:
    // once it has begun to run, anything from 30 up to 31 s reads 00:30 and must not pulse yet.
    rec.limits = {31, 0};
    // A goal that this test does not reach, so the level can be decided by the clock.
    rec.goals[WIN_COLOR_1] = 1000;
    start(rec);
    EXPECT_TRUE(widget("time_icon")->isVisible());
    EXPECT_FALSE(widget("step_icon")->isVisible());
    EXPECT_EQ(text(widget("time_or_step_num")), "00:30") << "the clock stood still while the board appeared";
    eng::ui::Widget* group = widget("icon_bg");
    EXPECT_EQ(group->getNumberOfRunningActions(), 0u);
    driver.seconds(1);
    EXPECT_EQ(text(widget("time_or_step_num")), "00:29");
    EXPECT_EQ(group->getNumberOfRunningActions(), 1u) << "the limit group pulses";
    // Jumps close to the end. The 0.6 s that follow exceed the 0.5 s left, and the counter must
    // stop at 00:00 and not go below it.
    board().timeLeft = 0.5f;
    driver.seconds(0.6f);
    EXPECT_EQ(board().gameState, GAME_LOST);
    EXPECT_EQ(text(widget("time_or_step_num")), "00:00");
    EXPECT_EQ(group->getNumberOfRunningActions(), 0u) << "no warning once the level is decided";
    // The pulse may be cut off in mid-swing, so stopping it has to put the scale back as well.
    EXPECT_FLOAT_EQ(group->getScale(), 1.0f);
}

TEST_F(HudTest, AStepLevelWarnsUnderThreeStepsAndShowsNoClock) {
    lv::LevelRecord rec = fillerLevel();
    // No seconds and three steps. Three is the last value without a warning, so using up a single
    // step crosses the threshold.
    rec.limits = {0, 3};
    rec.goals[WIN_COLOR_1] = 1000;
    start(rec);
    EXPECT_FALSE(widget("time_icon")->isVisible());
    EXPECT_TRUE(widget("step_icon")->isVisible());
    EXPECT_EQ(text(widget("time_or_step_num")), "3");
    EXPECT_EQ(widget("icon_bg")->getNumberOfRunningActions(), 0u);
    // Counts one step as used, which leaves 3 - 1 = 2 on the counter after the next frame.
    board().Lose_Condition_Add(LOSE_STEPS, 1);
    driver.frame();
    EXPECT_EQ(text(widget("time_or_step_num")), "2");
    EXPECT_EQ(widget("icon_bg")->getNumberOfRunningActions(), 1u);
}

TEST_F(HudTest, ALevelWithoutLimitsHidesTheLimitGroup) {
    start(fillerLevel());
    // Hiding the group takes its icons and counter off the screen together, so a level without
    // limits shows no empty counter.
    EXPECT_FALSE(widget("icon_bg")->isVisible());
}

TEST_F(HudTest, StarFlagsLightOnceAtTheirScoresAndTheBarStopsAtItsEnd) {
    lv::LevelRecord rec = fillerLevel();
    rec.star2 = 100;
    // The bar ends 4 % above the third star, 200 x 1.04 = 208, which leaves that flag a little
    // short of the bar's end.
    rec.star3 = 200;  // bar maximum 208
    start(rec);
    BoardProbe& ui = board();
    ASSERT_NE(ui.starFlag2, nullptr);
    ASSERT_NE(ui.starFlag3, nullptr);
    // Flag positions are compared as offsets from the middle of the bar, so half its width is
    // taken off.
    const float centre = ui.scoreBar->getContentSize().width / 2;
    // A score maps onto 565 units of bar, starting 282 left of the middle: 100 x 565 / 208 is
    // about 271.6, so the second star's flag sits about 10.4 left of the centre.
    EXPECT_NEAR(ui.starFlag2->getPositionX() - centre, 100 * 565.0f / 208 - 282, 1e-3f);
    EXPECT_NEAR(ui.starFlag3->getPositionX() - centre, 200 * 565.0f / 208 - 282, 1e-3f);
    EXPECT_FLOAT_EQ(ui.starFlag2->getScale(), 1.0f) << "popped in";
    EXPECT_EQ(ui.starFlag2->getColor(), BoardProbe::kUnlitFlag);

    // Exactly the second star's score: reaching the value is enough to light the flag, while the
    // third one stays unlit.
    ui.Score_Add(100);
    driver.frame();
    EXPECT_EQ(ui.starFlag2->getTextureFile(), "normalgame/flag_2.png");
    EXPECT_EQ(ui.starFlag2->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(ui.starFlag3->getTextureFile(), "normalgame/flag_3_down.png");
    EXPECT_NEAR(ui.scoreBar->getPercent(), 100 * 100.0f / 208, 1e-3f);

    // The score is now 250, above the maximum of 208. The raw share would be about 120 %, so the
    // bar has to be held at 100.
    ui.Score_Add(150);
    driver.frame();
    EXPECT_EQ(ui.starFlag3->getTextureFile(), "normalgame/flag_3.png");
    EXPECT_FLOAT_EQ(ui.scoreBar->getPercent(), 100);

    // A level without star scores has no bar maximum: no division by zero.
    EXPECT_FLOAT_EQ(BoardProbe::scorePercent(0, 0), 0);
    // Without a maximum the result is chosen by the score: 0 stays an empty bar and a positive
    // score gives a full one.
    EXPECT_FLOAT_EQ(BoardProbe::scorePercent(30, 0), 100);
}

// One layout to check. The number of positions says how many panels must be visible, so a case may
// list more goals than positions.
struct GoalCase {
    const char* name;
    std::vector<std::pair<int, int>> goals;  // slot, target
    std::vector<eng::Vec2> positions;        // of the shown panels, in goal order
};

class GoalPanels : public HudTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalPanels, TheFirstFourGoalsGetAPanelLaidOutInTwoColumns) {
    const GoalCase& tc = GetParam();
    lv::LevelRecord rec = fillerLevel();
    // Goals are stored by slot number, so the slots a case does not name keep what the filler
    // level gave them.
    for (const auto& [slot, target] : tc.goals) rec.goals[slot] = target;
    start(rec);
    const size_t shown = tc.positions.size();
    for (size_t j = 0; j < 4; ++j) {
        // Panel names count from 1 while the loop counts from 0. A hidden panel must still exist,
        // hence the null check before its visibility is read.
        eng::ui::Widget* panel = widget("target_bg_" + std::to_string(j + 1));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->isVisible(), j < shown) << "panel " << j + 1;
        if (j >= shown) continue;
        EXPECT_EQ(panel->getPosition(), tc.positions[j]) << "panel " << j + 1;
        // The panel follows the order of the goals, but the slot data is indexed by goal. In the
        // case "three", the third panel shows slot 7, with icon_gem_7.png and "0/2".
        const auto [slot, target] = tc.goals[j];
        EXPECT_EQ(board().goalSlots[slot].icon->getTextureFile(), "icons/icon_gem_" + std::to_string(slot) + ".png");
        EXPECT_EQ(text(seekWidgetByName(panel, "num")), "0/" + std::to_string(target));
        EXPECT_FALSE(seekWidgetByName(panel, "arrow")->isVisible());
    }
    // Runs only for the case with five goals: slot 4 must have been given no label, so code that
    // updates progress has to cope with a null one.
    for (size_t j = shown; j < tc.goals.size(); ++j)
        EXPECT_EQ(board().goalSlots[tc.goals[j].first].numberLabel, nullptr) << "a fifth goal is not shown";
}

// One goal sits in the middle, two share a row at 70 to either side, and from three on there are
// rows at +25 and -25. Panels fill left to right, then down, so a third goal starts the lower row
// on the left.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GoalPanels,
    ::testing::Values(GoalCase{"one", {{2, 30}}, {{0, 0}}},
                      GoalCase{"two", {{0, 10}, {3, 20}}, {{-70, 0}, {70, 0}}},
                      GoalCase{"three", {{0, 5}, {1, 6}, {7, 2}}, {{-70, 25}, {70, 25}, {-70, -25}}},
                      GoalCase{"five", {{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}},
                               {{-70, 25}, {70, 25}, {-70, -25}, {70, -25}}}),
    [](const ::testing::TestParamInfo<GoalCase>& p) { return p.param.name; });

TEST_F(HudTest, GoalPanelsFollowTheProgressAndTickOffAMetGoal) {
    lv::LevelRecord rec = fillerLevel();
    rec.goals[WIN_COLOR_3] = 30;
    // The score goal is shown in its own group, "score_bg", and not in one of the goal panels.
    rec.goals[WIN_SCORE] = 500;
    rec.limits = {0, 20};
    start(rec);
    eng::ui::Widget* panel = widget("target_bg_1");
    GameLogic_ui::GoalSlot& slot = board().goalSlots[WIN_COLOR_3];
    EXPECT_TRUE(widget("score_bg")->isVisible());
    EXPECT_EQ(text(seekWidgetByName(widget("score_bg"), "num")), "0/500");

    board().Win_Condition_Add(WIN_COLOR_3, 12);
    // Checked before a frame runs: the pulse is started by the call that adds progress, whereas
    // the texts below are read after a frame.
    EXPECT_EQ(slot.icon->getNumberOfRunningActions(), 1u) << "the goal's icon pulses";
    board().Score_Add(120);
    driver.frame();
    EXPECT_EQ(text(seekWidgetByName(panel, "num")), "12/30");
    // 12 of 30 is 40 %.
    EXPECT_NEAR(slot.progressBar->getPercent(), 40, 1e-3f);
    EXPECT_FALSE(seekWidgetByName(panel, "arrow")->isVisible());
    EXPECT_EQ(text(seekWidgetByName(widget("score_bg"), "num")), "120/500");

    // Adds up to 52 of 30. Both the text and the bar have to be limited to the target, and the
    // tick appears.
    board().Win_Condition_Add(WIN_COLOR_3, 40);
    driver.frame();
    EXPECT_EQ(text(seekWidgetByName(panel, "num")), "30/30") << "progress stops at the target";
    EXPECT_FLOAT_EQ(slot.progressBar->getPercent(), 100);
    EXPECT_TRUE(seekWidgetByName(panel, "arrow")->isVisible());
}

TEST_F(HudTest, APulsingGoalIconStaysInsideItsPanelAndEndsAtItsOwnScale) {
    lv::LevelRecord rec = fillerLevel();
    rec.goals[WIN_COLOR_3] = 30;
    start(rec);
    GameLogic_ui::GoalSlot& slot = board().goalSlots[WIN_COLOR_3];
    ASSERT_NE(slot.icon, nullptr);
    const float own = slot.icon->getScaleX();
    const eng::Size panel = slot.icon->getParent()->getContentSize();
    const eng::Vec2 at = slot.icon->getPosition();
    // The distance from the icon's position to the nearest edge of its panel, which is the largest
    // half-size the icon may reach.
    const float room = std::min({at.x, at.y, panel.width - at.x, panel.height - at.y});
    board().Win_Condition_Add(WIN_COLOR_3, 1);
    float largest = 0;
    // Samples the scale after each of 60 frames, to catch the peak of the pulse and to run past
    // its end for the last check.
    for (int f = 0; f < 60; ++f) {
        driver.frame();
        largest = std::max(largest, slot.icon->getScaleX());
    }
    EXPECT_GT(largest, own) << "the icon pulses";
    // The image's half height times the largest scale is what must fit into the room, with 0.01
    // allowed for rounding.
    EXPECT_LE(largest * slot.icon->getContentSize().height / 2, room + 0.01f) << "out of its panel";
    EXPECT_FLOAT_EQ(slot.icon->getScaleX(), own) << "back at the scale the layout gave it";
}

TEST_F(HudTest, TheCoinLabelSitsCentredOnItsBadgeAndShrinksToFitALargeBalance) {
    start(fillerLevel());
    eng::ui::TextBMFont* label = board().coinLabel;
    ASSERT_NE(label, nullptr);
    const eng::Size badge = label->getParent()->getContentSize();
    EXPECT_FLOAT_EQ(label->getPositionY(), badge.height / 2) << "centred on the badge's height";
    // From one digit to ten, the last close to the largest 32-bit int, so the label has to shrink
    // for the long text and still be right for the short one.
    for (int coins : {0, 99999, 2000000000}) {
        G::G_setCoins(coins);
        driver.frame();
        const eng::Size s = label->getContentSize();
        // An empty label would pass the two fit checks without showing anything, so it must have a
        // width first.
        ASSERT_GT(s.width, 0);
        EXPECT_LE(s.width * label->getScaleX(), BoardProbe::kCoinLabelWidth + 0.01f) << coins;
        EXPECT_LE(s.height * label->getScaleY(), BoardProbe::kCoinLabelHeight + 0.01f) << coins;
    }
    // The balance is global state that outlives this board, so it is put back to zero for the
    // tests that follow.
    G::G_setCoins(0);
}

TEST_F(HudTest, TheHudRootLetsTouchesThroughToTheBoard) {
    start(fillerLevel());
    ASSERT_NE(board().hudRoot, nullptr);
    // The root is a widget too, so if it took touches it could catch those meant for the gems
    // beneath it.
    EXPECT_FALSE(board().hudRoot->isTouchEnabled());
    const eng::Vec2 centre = board().GetBlockPos(40);
    EXPECT_EQ(board().hudLayer->widgetAt(centre), nullptr) << "no HUD widget over the board";
}

}  // namespace
}  // namespace boardtest
