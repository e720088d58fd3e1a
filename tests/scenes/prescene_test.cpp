// The logo scene: its screen, two seconds on stage, one request for the title menu; and the
// real start, logo first and the title menu about two seconds later.
#include "scenes/PreScene.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/game_fixture.h"
#include "scenes/MenuScene.h"

namespace {

// Receives the scene requests of a scene instead of the manager.
struct Requests : eng::Ref {
    std::vector<int> ids;
    void change(M_SCENE id, void*) { ids.push_back(id); }
};

class PreSceneTest : public gametest::GameFixture {};

TEST_F(PreSceneTest, ShowsTheLogoOnAPlainPanel) {
    PreScene* pre = goTo<PreScene>(M_SCENE_PRE);
    ASSERT_NE(pre, nullptr);
    const auto& children = pre->getWindowLayer()->getChildren();
    ASSERT_EQ(children.size(), 2u);
    auto* panel = dynamic_cast<eng::ui::Layout*>(children[0]);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isBackgroundColorEnabled());
    EXPECT_EQ(panel->getBackgroundColor(), eng::Color3B(234, 247, 255));
    EXPECT_EQ(panel->getBackgroundColorOpacity(), 255);
    EXPECT_EQ(panel->getSize(), eng::Size(640, 1138));
    auto* logo = dynamic_cast<eng::ui::ImageView*>(children[1]);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getTextureFile(), "plat_mm/logo.jpg");
    EXPECT_EQ(logo->getPosition(), AutoSceneSize::S().center());
    EXPECT_EQ(logo->getZOrder(), 1);
    EXPECT_TRUE(pre->getResourceList().empty());
}

TEST_F(PreSceneTest, AsksForTheMenuOnceWhenTheTimeFallsBelowZero) {
    PreScene* pre = goTo<PreScene>(M_SCENE_PRE);
    ASSERT_NE(pre, nullptr);
    eng::RefPtr<Requests> requests(new Requests());
    requests->release();
    pre->setChangeHook(HCallback<M_SCENE, void*>(requests.get(), &Requests::change));
    for (int i = 0; i < 4; ++i) pre->update(0.5f);
    EXPECT_EQ(pre->getRemainingTime(), 0.0f);  // not yet: the time must fall below zero
    EXPECT_TRUE(requests->ids.empty());
    pre->update(0.5f);
    EXPECT_EQ(requests->ids, std::vector<int>{M_SCENE_MENU});
    for (int i = 0; i < 3; ++i) pre->update(0.5f);
    EXPECT_EQ(requests->ids.size(), 1u);
}

TEST_F(PreSceneTest, RealStartShowsTheLogoThenTheMenuTwoSecondsLater) {
    AppShell::startLogic(1);
    frames(121);
    EXPECT_NE(running<PreScene>(), nullptr);
    frame();
    EXPECT_NE(running<MenuScene>(), nullptr);
    EXPECT_EQ(onStage, (std::vector<std::string>{"loading LoadingScene 1", "0 PreScene 1", "loading LoadingScene 122",
                                                 "2 MenuScene 122"}));
}

}  // namespace
