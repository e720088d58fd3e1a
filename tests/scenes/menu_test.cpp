// The title menu: its screen, music, buttons, back key and the scenes they lead to.
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"

#include <gtest/gtest.h>

#include "board/BoardProbe.h"
#include "framework/game_fixture.h"
#include "level/LevelGlobals.h"
#include "scenes/MainScene.h"
#include "windows/GameQuit.h"
#include "windows/QuickBuy.h"
#include "windows/Setting.h"

namespace {

// Tests drive the title menu as a player would: openMenu brings the scene up and lets it settle,
// then taps or the back key are sent and the outcome is read from window singletons, the running
// scene, globals and recorded audio calls. openMenu has to run first, because menu is null until
// then and widget searches the tree below its root. Once a tap has led to another scene, menu
// still points at the one that was left, so the tests ask for the running scene instead.
class MenuTest : public gametest::GameFixture {
protected:
    MenuScene* menu = nullptr;
    // A later visit of the run unless `firstVisit`: the bundle offer is not in the way.
    void openMenu(bool firstVisit = false) {
        // Set before the scene is asked for: the menu acts on the flag as it comes up, and clears
        // it once the bundle has been offered.
        G::isFirstIn = firstVisit;
        menu = goTo<MenuScene>(M_SCENE_MENU);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->getMenuRoot(), nullptr);
        frames(40);  // buttons at rest
    }
    eng::ui::Widget* widget(const char* name) const { return eng::ui::seekWidgetByName(menu->getMenuRoot(), name); }
};

TEST_F(MenuTest, BuildsItsScreen) {
    openMenu();
    AutoSceneSize& s = AutoSceneSize::S();
    EXPECT_EQ(G::g_gamescene_type, 2);
    EXPECT_EQ(audioCalls().front(), "playMusic menu_background.mp3 loop");
    EXPECT_EQ(menu->getMenuRoot()->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(widget("bg")->getPosition(), s.center());
    EXPECT_EQ(widget("btn_setting")->getPosition(), eng::Vec2(s.left + 60, s.bottom + 60));
    EXPECT_EQ(widget("btn_back")->getPosition(), eng::Vec2(s.right - 60, s.bottom + 60));
    // The layout's own btn_play stays hidden and deaf to touches. The button that is pressed is a
    // separate one, reached through getPlayButton and hung under bg.
    EXPECT_FALSE(widget("btn_play")->isVisible());
    EXPECT_FALSE(widget("btn_play")->isTouchEnabled());
    EXPECT_EQ(menu->getPlayButton()->getParent(), widget("bg"));
    EXPECT_EQ(menu->getPlayButton()->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(menu->getPlayButton()->getNormalFile(), "menu/btn_about_up.png");
    EXPECT_EQ(menu->getPlayButton()->getPressedFile(), "menu/btn_about_down.png");
    EXPECT_EQ(menu->getHoleButton()->getPosition(), eng::Vec2(0, -120));
    EXPECT_EQ(menu->getHoleButton()->getNormalFile(), "menu/btn_help_up.png");
    EXPECT_EQ(widget("light")->getOpacity(), 128);
    EXPECT_EQ(widget("light")->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(StartQuickGift::s_instance, nullptr);
}

TEST_F(MenuTest, TheFirstVisitOfARunOffersTheBundleOnce) {
    openMenu(true);
    ASSERT_NE(StartQuickGift::s_instance, nullptr);
    EXPECT_EQ(StartQuickGift::s_instance->getWindowLayer(), menu->getWindowLayer());
    EXPECT_FALSE(G::isFirstIn);
    HWindowsManager::S().closeAllWindows();
    frame();
    tap(menu->getPlayButton());
    frames(5);
    // Uses goTo directly, since openMenu would write isFirstIn again and hide whether the first
    // visit cleared it.
    goTo<MenuScene>(M_SCENE_MENU);  // back to the title menu in the same run
    frames(2);
    EXPECT_EQ(StartQuickGift::s_instance, nullptr);
    EXPECT_EQ(HWindowsManager::S().openCount(), 0u);
}

TEST_F(MenuTest, NoMusicWhenItIsSwitchedOff) {
    // Has to come before openMenu, because the music starts while the scene comes up.
    G::g_mIsBackgroundMusicOn = false;
    openMenu();
    EXPECT_EQ(countAudio("playMusic menu_background.mp3 loop"), 0u);
}

TEST_F(MenuTest, PlayButtonOpensTheStageMap) {
    openMenu();
    tap(menu->getPlayButton());
    frames(3);
    EXPECT_NE(running<MainScene>(), nullptr);
    EXPECT_EQ(countAudio("playEffect menu_start.ogg"), 1u);
}

TEST_F(MenuTest, HoleButtonLoadsTheHoleBoardAndOpensTheGame) {
    openMenu();
    // Starts from another mode, so the check after the tap shows that the button itself chose the
    // hole mode.
    G::g_game_mode = GAMEMODE_NORMAL;
    tap(menu->getHoleButton());
    // Read before any further frame is run, so the mode and stage must be in place by the time the
    // tap returns.
    EXPECT_EQ(G::g_game_mode, GAMEMODE_HOLE);
    EXPECT_EQ(G::g_game_stage, 999);
    // The game scene comes up with the hole board, its clock and its dig.
    frames(5);
    auto* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getLogic(), nullptr);
    EXPECT_NE(BoardProbe::holeClockBarOf(*game->getLogic()), nullptr);
    EXPECT_FLOAT_EQ(game->getLogic()->timeLimit, 60);
    EXPECT_EQ(countAudio("playEffect menu_start.ogg"), 1u);
}

TEST_F(MenuTest, SettingAndBackButtonsOpenTheirDialogsWithAClick) {
    openMenu();
    tap(widget("btn_setting"));
    ASSERT_NE(Setting::s_instance, nullptr);
    EXPECT_EQ(Setting::s_instance->getWindowLayer(), menu->getWindowLayer());
    EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 1u);
    HWindowsManager::S().closeAllWindows();
    frame();
    tap(widget("btn_back"));
    ASSERT_NE(GameQuit::s_instance, nullptr);
    // The count runs over the whole test: one click from the setting button plus one from this
    // button makes 2.
    EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 2u);
}

TEST_F(MenuTest, BackKeyAsksToQuitOnceWithoutASound) {
    openMenu();
    // Opening the menu has already recorded its music. Without this the list could not be empty at
    // the end, however silent the back key is.
    eng::Audio::S().clearRecordedCalls();
    backKey();
    GameQuit* quit = GameQuit::s_instance;
    ASSERT_NE(quit, nullptr);
    backKey();  // the open quit window is returned, nothing new opens
    EXPECT_EQ(GameQuit::s_instance, quit);
    EXPECT_EQ(HWindowsManager::S().openCount(), 1u);
    EXPECT_TRUE(audioCalls().empty());
}

TEST_F(MenuTest, LeavingUnregistersTheBackKey) {
    openMenu();
    // Taken while the menu is on stage. If its receiver stayed after the change, the map's own
    // would bring the count to withMenu + 1.
    const size_t withMenu = eng::Director::S().getKeypadDispatcher()->delegateCount();
    tap(menu->getPlayButton());
    frame();
    // The stage map registers its own receiver; the menu's is gone.
    EXPECT_EQ(eng::Director::S().getKeypadDispatcher()->delegateCount(), withMenu);
    backKey();  // the map's back key returns to the menu
    frame();
    EXPECT_NE(running<MenuScene>(), nullptr);
}

}  // namespace
