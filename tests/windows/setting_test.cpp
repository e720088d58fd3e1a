// The settings dialog: switches kept in the window, shown by their pictures, stored only by
// "btn_save".
#include "windows/Setting.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Button.h"
#include "framework/game_fixture.h"
#include "scenes/MenuScene.h"

namespace {

// Each test starts on the menu scene with a settings window already open, works its switches by
// tag (0 music on, 1 music off, 2 effects on, 3 effects off) and then compares three places: the
// window's own flags, the globals in G, and the settings file. Until a save only the first may
// differ.
class SettingTest : public gametest::GameFixture {
protected:
    MenuScene* menu = nullptr;
    Setting* setting = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        menu = goTo<MenuScene>(M_SCENE_MENU);
        ASSERT_NE(menu, nullptr);
        setting = Setting::show(menu->getWindowLayer(), nullptr);
        frames(40);  // dropped in
        // Drops whatever was recorded while the menu and the window opened, so the exact lists
        // compared with audioCalls() hold just the test's own sounds.
        eng::Audio::S().clearRecordedCalls();
    }
    eng::ui::Widget* widget(const char* name) const {
        return eng::ui::seekWidgetByName(setting->getRootWidget(), name);
    }
    // Valid for tags 0 to 3, whose widgets are ImageViews; the cast's result is used without a
    // check.
    std::string picture(int tag) const {
        return dynamic_cast<eng::ui::ImageView*>(setting->switchWidget(tag))->getTextureFile();
    }
    bool storeWritten() const { return std::filesystem::exists(data.file(eng::Settings::kFileName)); }
};

TEST_F(SettingTest, SwitchesShowTheChosenSideAndFollowTaps) {
    EXPECT_EQ(picture(0), "setting/voiceOn_down.png");
    EXPECT_EQ(picture(1), "setting/voiceOff_up.png");
    tap(setting->switchWidget(1));  // music off
    EXPECT_FALSE(setting->musicFlag());
    EXPECT_EQ(picture(0), "setting/voiceOn_up.png");
    EXPECT_EQ(picture(1), "setting/voiceOff_down.png");
    tap(setting->switchWidget(3));  // effects off
    EXPECT_FALSE(setting->effectsFlag());
    EXPECT_EQ(picture(2), "setting/voiceOn_up.png");
    EXPECT_EQ(picture(3), "setting/voiceOff_down.png");
    EXPECT_TRUE(G::g_mIsBackgroundMusicOn);  // nothing stored yet
}

TEST_F(SettingTest, PressingTheSideAlreadyChosenChangesNothing) {
    EXPECT_FALSE(setting->isDirty());
    // Calls the handler directly, without a touch. Both flags start on, so 0 and 2 ask for what is
    // already set.
    setting->onSwitch(0);
    setting->onSwitch(2);
    EXPECT_FALSE(setting->isDirty());
    setting->onSwitch(1);
    EXPECT_TRUE(setting->isDirty());
    setting->onSwitch(7);  // no such switch
    EXPECT_FALSE(setting->musicFlag());
    EXPECT_TRUE(setting->effectsFlag());
}

TEST_F(SettingTest, CloseDropsTheChanges) {
    tap(setting->switchWidget(1));
    tap(widget("btn_close"));
    frames(40);
    // Asks the static instance, since `setting` still holds the pointer to the closed window.
    EXPECT_EQ(Setting::s_instance, nullptr);
    EXPECT_TRUE(G::g_mIsBackgroundMusicOn);
    EXPECT_TRUE(eng::Audio::S().isBackgroundMusicPlaying());
    // The exact list also shows that the tap on the switch made no sound.
    EXPECT_EQ(audioCalls(), std::vector<std::string>{"playEffect normal_click.ogg"});
    EXPECT_FALSE(storeWritten());
}

TEST_F(SettingTest, SaveStoresTheSwitchesAndStopsTheMusic) {
    tap(setting->switchWidget(1));
    tap(setting->switchWidget(3));
    tap(widget("btn_save"));
    EXPECT_FALSE(G::g_mIsBackgroundMusicOn);
    EXPECT_FALSE(G::g_mIsEffectVolumeOn);
    // The click sounds before the switch goes off; the music stops and is released.
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"playEffect normal_click.ogg", "stopMusic"}));
    EXPECT_TRUE(eng::Audio::S().recordedCalls().back().loop);  // the release flag of stopMusic
    EXPECT_FALSE(eng::Audio::S().isBackgroundMusicPlaying());
    ASSERT_TRUE(storeWritten());
    // Makes the next S() build a new instance, so the values come from what was stored. The
    // default of true means a missing key would fail the check.
    HPersistence::destroyInstance();
    EXPECT_FALSE(HPersistence::S().getBoolForKey("m_bgm", true));
    EXPECT_FALSE(HPersistence::S().getBoolForKey("m_soundEffect", true));
    frames(40);
    EXPECT_EQ(Setting::s_instance, nullptr);
}

TEST_F(SettingTest, SavingMusicOnStartsTheMenuMusic) {
    HWindowsManager::S().closeAllWindows();
    frame();
    // Both the flag and the player are off before the window opens; with music already on, tapping
    // switch 0 would change nothing and the checks below would prove nothing about saving.
    G::g_mIsBackgroundMusicOn = false;
    eng::Audio::S().stopBackgroundMusic();
    setting = Setting::show(menu->getWindowLayer(), nullptr);
    frames(40);
    tap(setting->switchWidget(0));
    tap(widget("btn_save"));
    EXPECT_TRUE(G::g_mIsBackgroundMusicOn);
    EXPECT_TRUE(eng::Audio::S().isBackgroundMusicPlaying());
    EXPECT_EQ(eng::Audio::S().backgroundMusicName(), "menu_background.mp3");
}

}  // namespace
