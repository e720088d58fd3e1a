// The in-level tool bar over the assembled "ToolBtn.json": free play, charging and the coin
// offer, the hammer, the wand and the refresh on their targets, the mask, locks and the
// unlock animation, the bar's place.
#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/HudWidgets.h"
#include "data/G.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace boardtest {
namespace {

// Runs the tool bar on a real board with the real layout files. SetUp prepares the assets and the
// tool list, setPlayer() gives coins and uses, and play() builds and settles a board whose
// environment hooks report to coinOffers and events. Tests then press buttons, tap cells and read
// the widgets by name. Both records add up over all boards of one test, so a test that loops has
// to clear them itself.
class ToolTest : public BoardTest {
protected:
    int coinOffers = 0;
    std::vector<std::string> events;

    void SetUp() override {
        BoardTest::SetUp();
        auto& fu = eng::FileUtils::S();
        fu.setAssetRoot(TIDDOK_ASSET_DIR);
        // Paths left by an earlier test would be searched first, so the list is emptied before the
        // three folders are added.
        fu.clearSearchPaths();
        for (const char* p : {"ccs", "game", "sounds"}) fu.addSearchPath(p);
        G::g_toolinfos.clear();
        for (int t = 0; t < G::TOOL_COUNT; ++t) {
            G::g_toolinfos.emplace_back(ToolInfo::create());
            // Marking each tool as already introduced keeps unlock animations out of the tests
            // that are not about them.
            G::g_toolinfos.back()->isNewShowed = true;
        }
        // Every test begins with nothing owned, so each use or coin it sees comes from its own
        // setPlayer() call.
        setPlayer(0, {0, 0, 0, 0, 0, 0});
    }
    void TearDown() override {
        // Undone before the base class tears down, so that the next test finds neither this tool
        // list nor these asset paths.
        G::g_toolinfos.clear();
        eng::FileUtils::S().clearSearchPaths();
        eng::FileUtils::S().setAssetRoot(".");
        BoardTest::TearDown();
    }

    static void setPlayer(int coins, std::array<int, 6> tools) {
        G::G_setCoins(coins);
        // The position in the array is the tool number: 2 is the hammer, 3 the refresh and 4 the
        // wand.
        for (int t = 0; t < 6; ++t) G::G_setToolCount(t, tools[static_cast<size_t>(t)]);
    }

    // Builds the level as stage `stage`, hooks the environment, and settles (a hint is set).
    BoardProbe& play(int stage, const lv::LevelRecord& rec = fillerLevel(), int mode = GAMEMODE_NORMAL,
                    bool settle = true) {
        // The level has to be applied before build() makes a board from it. Stages count from 0
        // here, while texts and events count from 1: stage 10 is reported as stage_11.
        BoardDriver::applyLevel(rec, mode, stage);
        BoardEnv& env = driver.env;
        env.openCoinOffer = [this] { ++coinOffers; };
        // The event and its texts are joined with spaces, so a test can compare one string, such
        // as "propsUseEvent tool_use_2 stage_11".
        env.reportEvent = [this](const std::string& e, const std::vector<std::string>& texts) {
            std::string s = e;
            for (const auto& t : texts) s += " " + t;
            events.push_back(s);
        };
        driver.build(stage);
        // Settling also brings the hint, without which the board accepts no tool. A test that
        // looks at the bar right after the build passes false.
        if (settle) {
            EXPECT_TRUE(driver.settle());
        }
        return board();
    }
    // Calls the click handler directly, past the touch system, so a button with touch disabled
    // would still react. Locks are therefore checked through isTouchEnabled().
    void press(int tool) { board().OnControllerButtonClicked(board().toolButtons[tool].bg); }
    eng::ui::Widget* part(int tool, const char* name) {
        return eng::ui::seekWidgetByName(board().toolButtons[tool].root, name);
    }
    std::string text(int tool, const char* holder) {
        // The count and the cost each have a child called "num", so the search must start from the
        // holder and not from the button's root.
        auto* num = eng::ui::seekWidgetByName(part(tool, holder), "num");
        // A cast of a null pointer gives null, so a missing label and one of another type both end
        // up as "(none)".
        if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(num)) return b->getString();
        return "(none)";
    }
    size_t crosses() {
        size_t n = 0;
        for (eng::Node* c : board().markLayer->getChildren())
            n += dynamic_cast<eng::Sprite*>(c) != nullptr;  // only crosses go on the mark layer here
        return n;
    }
};

TEST_F(ToolTest, InTheFirstFourStagesToolsAreFreeAndRead_MAX) {
    // 500 coins buy neither tool used here, so an attempt to charge for the refresh would open the
    // coin offer and show up in coinOffers.
    setPlayer(500, {0, 0, 1, 0, 0, 0});
    // Stage index 3 is the fourth stage, the last one with free tools.
    BoardProbe& l = play(3);
    EXPECT_EQ(text(2, "count"), "MAX");
    for (int t : {2, 3, 4}) EXPECT_EQ(text(t, "cost"), "MAX") << t;
    press(2);
    EXPECT_EQ(l.armedTool, 2);
    driver.tap(40);
    EXPECT_EQ(l.armedTool, -1);
    EXPECT_TRUE(driver.settle());
    // The refresh needs no target cell and acts on the press itself.
    press(3);
    EXPECT_EQ(G::G_getCoins(), 500);
    EXPECT_EQ(G::G_getToolCount(2), 1);
    EXPECT_EQ(G::G_getToolCount(3), 0);
    EXPECT_EQ(coinOffers, 0);
}

TEST_F(ToolTest, TheBarKeepsTheStageItsBoardWasBuiltFor) {
    setPlayer(500, {0, 0, 7, 0, 0, 0});
    play(3);
    G::g_game_stage = 10;  // the globals move on; the board's own copy of its level stays
    // One frame gives the bar the chance to rewrite its labels. If it followed the global stage,
    // the count would now read 7.
    driver.frame();
    EXPECT_EQ(text(2, "count"), "MAX");
    EXPECT_EQ(text(3, "cost"), "MAX");
}

TEST_F(ToolTest, AUseIsTakenFromTheInventoryThenFromCoinsElseTheCoinOfferOpens) {
    const struct {
        int coins, held, tool;
        int coinsAfter, heldAfter;
        bool used;
    } cases[] = {
        {5000, 2, 2, 5000, 1, true},   // held uses first
        {5000, 0, 2, 4000, 0, true},   // then the price
        {1800, 0, 4, 0, 0, true},      // exactly enough
        {999, 0, 2, 999, 0, false},    // short: the offer, nothing charged
        {799, 0, 3, 799, 0, false},
    };
    // The cases give the prices: 5000 falls to 4000 for tool 2, and 1800 is just used up by tool
    // 4. The failing cases are one coin short, 999 for tool 2 and 799 for tool 3.
    for (const auto& c : cases) {
        std::array<int, 6> tools{};
        tools[static_cast<size_t>(c.tool)] = c.held;
        setPlayer(c.coins, tools);
        // The hooks keep adding to these, so the previous case's results must go first.
        coinOffers = 0;
        events.clear();
        BoardProbe& l = play(10);
        press(c.tool);
        EXPECT_EQ(G::G_getCoins(), c.coinsAfter) << c.tool << " with " << c.coins;
        EXPECT_EQ(G::G_getToolCount(c.tool), c.heldAfter) << c.tool;
        EXPECT_EQ(coinOffers, c.used ? 0 : 1) << c.tool;
        // The refresh, tool 3, is spent without ever being armed, and so it has no mask either.
        EXPECT_EQ(l.armedTool, c.used && c.tool != 3 ? c.tool : -1) << c.tool;
        EXPECT_EQ(l.toolMask != nullptr, c.used && c.tool != 3) << c.tool;
        if (c.used)
            EXPECT_EQ(events, std::vector<std::string>{"propsUseEvent tool_use_" + std::to_string(c.tool) + " stage_11"});
        else
            EXPECT_TRUE(events.empty());
        // The labels follow the inventory in the frame update and not in the click, so they are
        // read only after some frames.
        driver.frames(2);
        EXPECT_EQ(part(c.tool, "count")->isVisible(), c.heldAfter > 0) << c.tool;
        EXPECT_EQ(part(c.tool, "cost")->isVisible(), c.heldAfter == 0) << c.tool;
        if (c.heldAfter > 0) {
            EXPECT_EQ(text(c.tool, "count"), std::to_string(c.heldAfter)) << c.tool;
        }
    }
}

TEST_F(ToolTest, AToolIsAcceptedOnlyWhileAHintIsArmedAndAnArmedToolCannotBeCancelled) {
    setPlayer(0, {0, 0, 3, 3, 3, 0});
    BoardProbe& l = play(10);
    // The hint is the board's sign that it waits for a move. Without it the press is dropped
    // before anything is charged.
    l.clearHelp();
    press(2);
    EXPECT_EQ(l.armedTool, -1) << "the board is not waiting for a move";
    EXPECT_EQ(G::G_getToolCount(2), 3);
    driver.settle();
    press(2);
    EXPECT_EQ(l.armedTool, 2);
    press(4);
    press(2);
    EXPECT_EQ(l.armedTool, 2);
    // Three uses became two with the first accepted press. Pressing the hammer again neither
    // charges a second use nor gives the first one back.
    EXPECT_EQ(G::G_getToolCount(2), 2);
    EXPECT_EQ(G::G_getToolCount(4), 3) << "another button is ignored while a tool is armed";
}

// The hint stays on the board in the frame after the clock ran out: a press then was once
// charged, and the refresh reshuffled the lost board.
TEST_F(ToolTest, NoToolIsTakenOnceTheLevelIsDecided) {
    for (int state : {GAME_WON, GAME_LOST, GAME_RESULT}) {
        setPlayer(5000, {0, 0, 0, 0, 0, 0});
        BoardProbe& l = play(10);
        ASSERT_TRUE(l.hasHelp());
        // The state is set while the hint is still there, so the refusal must come from the state
        // and not from a missing hint.
        l.gameState = state;
        // The refresh would act at once and leave no tool armed, so only comparing the gems can
        // reveal it.
        std::vector<int> before;
        for (int i = 0; i < lv::kCells; ++i) before.push_back(l.gems[i]->getValue());
        for (int t : {2, 3, 4}) press(t);
        EXPECT_EQ(G::G_getCoins(), 5000) << state;
        EXPECT_EQ(l.armedTool, -1) << state;
        std::vector<int> after;
        for (int i = 0; i < lv::kCells; ++i) after.push_back(l.gems[i]->getValue());
        EXPECT_EQ(after, before) << "no reshuffle at state " << state;
        EXPECT_TRUE(events.empty()) << state;
    }
}

TEST_F(ToolTest, TheHammerClearsACellAndShowsARedCrossWhereItCannotAct) {
    lv::LevelRecord rec = fillerLevel();
    rec.gems[0] = lv::kGemEmpty;                 // stays empty: nothing falls into the top row
    rec.gems[20] = lv::makeGem(GEM_GOLD, 0);     // gold without a top layer
    rec.blocks[8] = lv::makeBlock(BOTTOM_SPAWNER);
    setPlayer(0, {0, 0, 1, 0, 0, 0});
    BoardProbe& l = play(10, rec);
    press(2);
    ASSERT_EQ(l.armedTool, 2);
    driver.tap(8);
    EXPECT_EQ(crosses(), 0u) << "a spawner takes no tool at all";
    driver.tap(0);
    driver.tap(20);
    EXPECT_EQ(crosses(), 2u);
    EXPECT_EQ(l.armedTool, 2) << "still armed and paid for";
    // The use is taken when the button is pressed, so trying cells that refuse the hammer costs
    // nothing more.
    EXPECT_EQ(G::G_getToolCount(2), 0);
    const int target = 40, before = gem(target);
    ASSERT_NE(before, 0);
    driver.tap(target);
    EXPECT_EQ(l.armedTool, -1);
    EXPECT_EQ(l.toolMask, nullptr);
    // The hammer's picture is looked for right after the tap, before its animation can end and
    // remove it.
    bool hammer = false;
    for (eng::Node* c : l.hudLayer->getChildren())
        hammer = hammer || dynamic_cast<eng::Sprite*>(c) != nullptr;  // the HUD layer holds widgets besides
    EXPECT_TRUE(hammer);
    // The hit lands some frames after the tap, so the score cannot be checked at once.
    driver.frames(20);
    EXPECT_GT(l.score, 0) << "the cleared gem scored";
    driver.seconds(1.0f);
    EXPECT_EQ(crosses(), 0u) << "the crosses fade and go";
}

TEST_F(ToolTest, TheWandMakesAPlainGemALineGemOfItsColourAndRefusesASpecialOne) {
    lv::LevelRecord rec = fillerLevel();
    rec.gems[30] = lv::makeGem(GEM_AREA, 2);
    // The wand may make a row or a column gem, so several seeds are tried and either result is
    // accepted.
    for (long s = 1; s <= 6; ++s) {
        seed = s;
        srand48(seed);
        // Each round spends the only wand, so it is handed out again.
        setPlayer(0, {0, 0, 0, 0, 1, 0});
        BoardProbe& l = play(10, rec);
        press(4);
        driver.tap(30);
        EXPECT_EQ(crosses(), 1u);
        EXPECT_EQ(l.armedTool, 4);
        // The colour is read before the tap, because the wand replaces the gem's value in this
        // cell.
        const int target = 40, colour = lv::gemColor(gem(target));
        driver.tap(target);
        EXPECT_EQ(l.armedTool, -1);
        driver.seconds(0.5f);
        const int v = gem(target);
        EXPECT_TRUE(v == lv::makeGem(GEM_COLUMN, colour) || v == lv::makeGem(GEM_ROW, colour)) << v;
    }
}

TEST_F(ToolTest, TheRefreshReshufflesTheBoardKeepingItsGems) {
    lv::LevelRecord rec = fillerLevel();
    rec.gems[30] = lv::makeGem(GEM_AREA, 2);
    setPlayer(0, {0, 0, 0, 1, 0, 0});
    BoardProbe& l = play(10, rec);
    std::vector<int> before;
    for (int i = 0; i < lv::kCells; ++i) before.push_back(gem(i));
    press(3);
    EXPECT_EQ(l.armedTool, -1);
    EXPECT_EQ(l.toolMask, nullptr);
    EXPECT_EQ(G::G_getToolCount(3), 0);
    EXPECT_TRUE(driver.settle());
    std::vector<int> after;
    for (int i = 0; i < lv::kCells; ++i) after.push_back(gem(i));
    EXPECT_NE(after, before) << "the plain gems are dealt anew";
    // The same gems on the board: one area gem, all others plain, no cell left empty.
    auto kinds = [](const std::vector<int>& gems) {
        // Sorting the types removes their positions, so only the mixture counts; colours are not
        // compared. An empty cell becomes -1 so that it cannot pass for a plain gem.
        std::vector<int> types;
        for (int v : gems) types.push_back(v == 0 ? -1 : lv::gemType(v));
        std::sort(types.begin(), types.end());
        return types;
    };
    EXPECT_EQ(kinds(after), kinds(before));
    EXPECT_TRUE(l.hasHelp());
}

TEST_F(ToolTest, TheMaskDarkensAllButThePlayingCellsUnderTheToolsTitle) {
    lv::LevelRecord rec = fillerLevel();
    rec.blocks[4] = lv::makeBlock(BOTTOM_NONE);
    rec.blocks[5] = lv::makeBlock(BOTTOM_SPAWNER);
    setPlayer(0, {0, 0, 1, 0, 0, 0});
    BoardProbe& l = play(10, rec);
    press(2);
    ASSERT_NE(l.toolMask, nullptr);
    // One rectangle for each playing cell. The missing cell 4 and the spawner at 5 get none: 90
    // cells less 2.
    EXPECT_EQ(l.maskClip->getStencilRects().size(), 88u);
    // The rectangles are holes: the mask is hidden over a playing cell and drawn over the missing
    // one.
    EXPECT_FALSE(l.maskClip->showsPoint(l.GetBlockPos(40)));
    EXPECT_TRUE(l.maskClip->showsPoint(l.GetBlockPos(4)));
    EXPECT_EQ(l.toolMask->getOpacity(), 0);
    driver.seconds(0.3f);
    EXPECT_EQ(l.toolMask->getOpacity(), 0) << "the fade waits 0.3 s";
    // 0.61 s in total covers the wait of 0.3 s and the fade after it. 178 of 255 is about 70
    // percent.
    driver.seconds(0.31f);
    EXPECT_EQ(l.toolMask->getOpacity(), 178);
    ASSERT_EQ(l.toolMask->getChildrenCount(), 1u);
    auto* title = dynamic_cast<eng::Sprite*>(l.toolMask->getChildren()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isPlaceholder());
    // The board drops its pointer at the tap while the node is still fading. This reference keeps
    // the node alive so that its parent can be checked after its removal.
    eng::RefPtr<eng::Node> mask = l.toolMask;
    driver.tap(40);
    EXPECT_EQ(l.toolMask, nullptr);
    driver.seconds(0.35f);
    EXPECT_EQ(mask->getParent(), nullptr) << "faded out and removed";
}

TEST_F(ToolTest, LockedToolsShowTheirStageAndUnlockWithAnAnimationOnce) {
    for (auto& t : G::g_toolinfos) t->isNewShowed = false;
    // Not settled, because the unlock animation starts with the build and has to be seen before it
    // runs out.
    BoardProbe& l = play(1, fillerLevel(), GAMEMODE_NORMAL, false);
    for (int t : {3, 4}) {
        EXPECT_TRUE(part(t, "lock")->isVisible()) << t;
        EXPECT_TRUE(part(t, "lock_stage")->isVisible()) << t;
        EXPECT_FALSE(l.toolButtons[t].bg->isTouchEnabled()) << t;
        auto* label = dynamic_cast<eng::ui::TextBMFont*>(eng::ui::seekWidgetByName(part(t, "lock_stage"), "label"));
        ASSERT_NE(label, nullptr);
        // Stage index 2 written for the player, counting from 1.
        EXPECT_EQ(label->getString(), "Level 3");
        // A locked tool stays unmarked, which leaves its animation for the stage that unlocks it.
        EXPECT_FALSE(G::g_toolinfos[static_cast<size_t>(t)]->isNewShowed);
    }
    // The hammer (unlocked from stage index 1) plays its animation and is marked.
    EXPECT_TRUE(G::g_toolinfos[2]->isNewShowed);
    EXPECT_TRUE(l.toolButtons[2].bg->isTouchEnabled());
    EXPECT_TRUE(part(2, "lock")->isVisible()) << "the lock turns away";
    EXPECT_GT(part(2, "tool_icon")->getNumberOfRunningActions(), 0u);

    // The mark set by the first board is still in the global tool list, so this board shows the
    // hammer as plainly unlocked.
    BoardProbe& again = play(1);
    EXPECT_FALSE(part(2, "lock")->isVisible()) << "no second animation";
    EXPECT_EQ(part(2, "tool_icon")->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(part(2, "tool_icon")->isVisible());
    EXPECT_EQ(again.toolButtons[2].icon->getScale(), 1.0f);
}

TEST_F(ToolTest, TheBarSlidesInAtItsPlaceAndInTheHoleModeNothingIsLocked) {
    for (auto& t : G::g_toolinfos) t->isNewShowed = false;
    const hud::Edges e = hud::screenEdges(driver.env);
    BoardProbe& l = play(10);
    // Read after play() has settled the board, when the slide is over and the bar rests on the
    // lower edge.
    EXPECT_EQ(l.toolBarLayout->getPosition(), eng::Vec2(680 - 165, e.bottom));
    std::vector<float> xs;
    for (int t : {2, 3, 4}) xs.push_back(l.toolButtons[t].root->getPosition().x);
    // The three buttons stand 110 apart, in the order that barToolOrder() gives.
    EXPECT_EQ(xs, (std::vector<float>{-263, -153, -43}));
    EXPECT_EQ(BoardProbe::barToolOrder(), (std::vector<int>{2, 3, 4}));

    // Cleared again, because the first board may have marked the tools and the check below expects
    // the hole mode to leave the marks alone.
    for (auto& t : G::g_toolinfos) t->isNewShowed = false;
    // Stage index 0 is below the stages that unlock tools in the normal mode, so open buttons here
    // can only be due to the hole mode.
    BoardProbe& hole = play(0, fillerLevel(), GAMEMODE_HOLE);
    EXPECT_EQ(hole.toolBarLayout->getPosition(), eng::Vec2(730 - 165, e.bottom));
    for (int t : {2, 3, 4}) {
        EXPECT_FALSE(part(t, "lock")->isVisible()) << t;
        EXPECT_TRUE(hole.toolButtons[t].bg->isTouchEnabled()) << t;
        EXPECT_FALSE(G::g_toolinfos[static_cast<size_t>(t)]->isNewShowed) << t;
        EXPECT_TRUE(part(t, "cost")->isVisible()) << "nothing owned: the price shows";
    }
}

}  // namespace
}  // namespace boardtest
