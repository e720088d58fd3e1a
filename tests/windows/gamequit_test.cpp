// The quit question: its buttons pop in and close it; "label" ends the game without a save.
#include "windows/GameQuit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/game_fixture.h"
#include "scenes/MenuScene.h"

namespace {

// Every test starts on the menu scene with the dialog already open in that scene's window layer,
// and finds buttons by name below the root of the window that quit points to. That pointer is good
// only until the dialog closes, so a test that closes it has to store the result of a new show
// before it calls widget again.
class GameQuitTest : public gametest::GameFixture {
protected:
    GameQuit* quit = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        MenuScene* menu = goTo<MenuScene>(M_SCENE_MENU);
        ASSERT_NE(menu, nullptr);
        quit = GameQuit::show(menu->getWindowLayer(), nullptr);
    }
    eng::ui::Widget* widget(const char* name) const { return eng::ui::seekWidgetByName(quit->getRootWidget(), name); }
};

TEST_F(GameQuitTest, CloseButtonsPopInAfterTheDrop) {
    for (const char* name : {"btn_continue", "btn_close"}) {
        eng::ui::Widget* w = widget(name);
        EXPECT_TRUE(w->isTouchEnabled()) << name;
        EXPECT_EQ(w->getScale(), 0.0f) << name;
    }
    frame(0.4f);
    // At 0.4 s the close button is still at 0, at 0.6 s it stands at 1.2, above its full size, and
    // at 0.8 s the continue button rests at 1.0.
    EXPECT_EQ(widget("btn_close")->getScale(), 0.0f);
    frame(0.2f);
    EXPECT_FLOAT_EQ(widget("btn_close")->getScale(), 1.2f);
    frame(0.1f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(widget("btn_continue")->getScale(), 1.0f);
}

TEST_F(GameQuitTest, ContinueAndCloseCloseTheDialog) {
    for (const char* name : {"btn_continue", "btn_close"}) {
        frames(60);
        ASSERT_NE(quit, nullptr);
        eng::Audio::S().clearRecordedCalls();
        tap(widget(name));
        EXPECT_EQ(audioCalls(), std::vector<std::string>{"playEffect normal_click.ogg"}) << name;
        frames(40);
        EXPECT_EQ(GameQuit::s_instance, nullptr) << name;
        EXPECT_FALSE(eng::Director::S().isEnded());
        // The next name needs an open dialog, as the tap has just closed this one.
        quit = GameQuit::show(running<MenuScene>()->getWindowLayer(), nullptr);
    }
}

TEST_F(GameQuitTest, LabelEndsTheGameWithoutSoundOrSave) {
    frames(60);
    eng::Audio::S().clearRecordedCalls();
    tap(widget("label"));
    EXPECT_TRUE(eng::Director::S().isEnded());
    EXPECT_FALSE(eng::Director::S().isAnimating());
    EXPECT_TRUE(audioCalls().empty());
    EXPECT_FALSE(std::filesystem::exists(data.file(eng::Settings::kFileName)));
}

}  // namespace
