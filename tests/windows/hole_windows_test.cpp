// The hole mode's two windows: what the treasures are worth, and the result that pays the
// score, adds the depth, saves, grants once and rolls the odometer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/game_fixture.h"
#include "scenes/MenuScene.h"
#include "windows/HoleModeResult.h"
#include "windows/HoleModeShow.h"

namespace {

using eng::ui::seekWidgetByName;

// A missing widget and one of another type both make the cast null, and the marker text then fails
// the comparison with a readable message instead of crashing the run.
std::string text(eng::ui::Widget* w) {
    auto* a = dynamic_cast<eng::ui::TextAtlas*>(w);
    return a ? a->getString() : "(not an atlas label)";
}

class HoleWindowsTest : public gametest::GameFixture {
protected:
    MenuScene* menu = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        // Set before goTo, so the flag is already on when the menu scene is entered.
        G::g_has_first_saved = true;
        menu = goTo<MenuScene>(M_SCENE_MENU);
        ASSERT_NE(menu, nullptr);
    }
    bool storeWritten() const { return std::filesystem::exists(data.file(eng::Settings::kFileName)); }

    // A null counts array is allowed and is shown as zero of each treasure. The score is passed on
    // its own and is what gets paid; it is not worked out here from the counts.
    HoleModeResult* result(int score, const int32_t* counts, int depth) {
        return HoleModeResult::show(menu->getWindowLayer(), new HoleModeResultArg{score, counts, depth});
    }
    // The shown digit labels "m_0".."m_7" of the odometer, units first.
    static std::string odometer(HoleModeResult* w) {
        std::string s;
        // The loop runs from m_7 down to m_0 because the units are m_0; a total of 199 therefore
        // reads "00000199".
        for (int i = 7; i >= 0; --i) s += text(seekWidgetByName(w->getRootWidget(), "m_" + std::to_string(i)));
        return s;
    }

    // Counters rather than flags, so a callback that fires twice for one tap fails the test.
    struct Probe {
        int home = 0, restart = 0;
        void onHome() { ++home; }
        void onRestart() { ++restart; }
    };
};

TEST_F(HoleWindowsTest, TheShowWindowListsWhatEachTreasureIsWorth) {
    HoleModeShow* w = HoleModeShow::show(menu->getWindowLayer(), nullptr);
    eng::ui::Widget* root = w->getRootWidget();
    const char* values[5] = {"50", "100", "150", "200", "500"};
    for (int k = 0; k < 5; ++k) {
        auto* icon = dynamic_cast<eng::ui::ImageView*>(seekWidgetByName(root, "icon_" + std::to_string(k)));
        ASSERT_NE(icon, nullptr) << k;
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->getTextureFile(), "newHoleASea/hole_icon" + std::to_string(k + 1) + ".png");
        EXPECT_EQ(text(seekWidgetByName(icon, "num")), values[k]);
    }
    eng::ui::Widget* start = seekWidgetByName(root, "btn_start");
    // Hidden and untouchable from the start, and checked again after the entrance, because an
    // entrance animation could easily turn the button visible.
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(start->isTouchEnabled());
    eng::ui::Widget* wind = seekWidgetByName(root, "wind");
    EXPECT_FALSE(wind->isVisible());
    frames(20);  // 0.33 s
    EXPECT_TRUE(wind->isVisible()) << "shown after 0.3 s";
    frames(60);
    EXPECT_FALSE(start->isVisible()) << "its entrance does not show it";
    EXPECT_FLOAT_EQ(seekWidgetByName(root, "btn_close")->getScale(), 1.0f);
    tap(seekWidgetByName(root, "btn_close"));
    frames(40);
    EXPECT_EQ(HoleModeShow::s_instance, nullptr);
    EXPECT_FALSE(storeWritten()) << "a hole game costs nothing";
}

TEST_F(HoleWindowsTest, TheResultPaysTheScoreAddsTheDepthAndSavesWhenItOpens) {
    G::G_setCoins(100);
    G::g_hole_total_depth = 199;
    // The counts agree with the score passed below: 4 x 50 + 2 x 100 + 1 x 200 = 600.
    const int32_t counts[5] = {4, 2, 0, 1, 0};
    HoleModeResult* w = result(600, counts, 3);
    eng::ui::Widget* root = w->getRootWidget();
    // No frame has run since the window was shown, so paying, adding the depth and saving all
    // happen inside show: 100 + 600 = 700 coins and 199 + 3 = 202 depth.
    EXPECT_EQ(G::G_getCoins(), 700);
    EXPECT_EQ(G::g_hole_total_depth, 202);
    ASSERT_TRUE(storeWritten());
    // Dropping the old object makes LoadGameData run on a new one, created after the window saved.
    HPersistence::destroyInstance();
    HPersistence::S().LoadGameData();
    EXPECT_EQ(G::g_hole_total_depth, 202) << "saved";
    EXPECT_EQ(G::G_getCoins(), 700);
    EXPECT_TRUE(seekWidgetByName(root, "label_noReward")->isVisible());
    EXPECT_EQ(text(seekWidgetByName(root, "mScore")), "600");
    const char* shown[5] = {":4", ":2", ":0", ":1", ":0"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(text(seekWidgetByName(seekWidgetByName(root, "icon_" + std::to_string(k)), "num")), shown[k]);

    // 199 to 202: the three lowest digits roll up together after 0.5 s, the others stay.
    eng::ui::Widget* container = seekWidgetByName(root, "Container");
    // Widgets and positions are noted before the roll, because afterwards the names of the rolled
    // digits belong to other widgets.
    std::vector<eng::ui::Widget*> before;
    std::vector<eng::Vec2> places;
    for (int i = 0; i < 8; ++i) {
        before.push_back(seekWidgetByName(root, "m_" + std::to_string(i)));
        places.push_back(before.back()->getPosition());
    }
    // The labels still show the old total although the global already holds 202; the window has to
    // start the roll from the depth before the addition.
    EXPECT_EQ(odometer(w), "00000199");
    // One new label for each digit that differs: 1 to 2, 9 to 0 and 9 to 2, so 8 + 3 = 11
    // children. After the roll the three old labels are gone and 8 remain.
    EXPECT_EQ(container->getChildrenCount(), 11u) << "three new digits wait below";
    frames(60);  // 1 s
    EXPECT_EQ(odometer(w), "00000202");
    EXPECT_EQ(container->getChildrenCount(), 8u);
    for (int i = 0; i < 8; ++i) {
        eng::ui::Widget* now = seekWidgetByName(root, "m_" + std::to_string(i));
        // Digits 3 to 7 are zero in both totals, so they must be the very same widgets as before.
        // The lower three are replaced, and only their places are compared.
        if (i >= 3) {
            EXPECT_EQ(now, before[i]) << "digit " << i << " stays";
        }
        EXPECT_EQ(now->getPosition(), places[i]) << "digit " << i << " ends where the old one stood";
    }

    // A second opening returns the open window and grants nothing.
    EXPECT_EQ(result(600, counts, 3), w);
    EXPECT_EQ(G::G_getCoins(), 700);
    EXPECT_EQ(G::g_hole_total_depth, 202);
}

TEST_F(HoleWindowsTest, AnEmptyGameGrantsNothingLeavesTheOdometerStillAndStillSaves) {
    G::G_setCoins(100);
    G::g_hole_total_depth = 57;
    HoleModeResult* w = result(0, nullptr, 0);
    EXPECT_EQ(G::G_getCoins(), 100);
    EXPECT_EQ(G::g_hole_total_depth, 57);
    // With nothing to pay and no depth to add, the store is written all the same.
    EXPECT_TRUE(storeWritten());
    EXPECT_EQ(seekWidgetByName(w->getRootWidget(), "Container")->getChildrenCount(), 8u) << "nothing rolls";
    EXPECT_EQ(odometer(w), "00000057");
    EXPECT_EQ(text(seekWidgetByName(seekWidgetByName(w->getRootWidget(), "icon_2"), "num")), ":0");
}

TEST_F(HoleWindowsTest, TheOdometerShowsTheEightLowestDigitsOfATotalKeptAtTheLimit) {
    // Adding 99 would give 2147483699, which is past the largest int, so the total stops at
    // 2147483647. That number has ten digits, and the eight lowest are 47483647.
    G::g_hole_total_depth = 2147483600;
    HoleModeResult* w = result(0, nullptr, 99);
    EXPECT_EQ(G::g_hole_total_depth, 2147483647);
    frames(60);
    EXPECT_EQ(odometer(w), "47483647") << "the odometer shows the total kept";
}

TEST_F(HoleWindowsTest, TheButtonsCallTheirCallBacksAndTheWindowStaysOpen) {
    HoleModeResult* w = result(50, nullptr, 1);
    Probe probe;
    // The callbacks are bound after show, which is early enough because they are needed only when
    // a button is tapped. The probe has to stay alive until then.
    w->setHomeCallback(&probe, &Probe::onHome);
    w->setRestartCallback(&probe, &Probe::onRestart);
    eng::ui::Widget* home = seekWidgetByName(w->getRootWidget(), "btn_home");
    eng::ui::Widget* next = seekWidgetByName(w->getRootWidget(), "btn_next");
    EXPECT_EQ(home->getScale(), 0.0f);
    frames(30);  // 0.5 s: home has begun its pop, next has not
    EXPECT_GT(home->getScale(), 0.0f);
    EXPECT_EQ(next->getScale(), 0.0f);
    // The next button was still at scale 0 after half a second, so both pops get another second to
    // finish before the taps.
    frames(60);
    tap(home);
    tap(next);
    EXPECT_EQ(probe.home, 1);
    EXPECT_EQ(probe.restart, 1);
    frames(60);
    EXPECT_EQ(HoleModeResult::s_instance, w) << "the window does not close itself";
    EXPECT_TRUE(seekWidgetByName(w->getRootWidget(), "light")->isVisible());
}

}  // namespace
