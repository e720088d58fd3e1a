// The stage map over the real scene manager and touch path: its starting page, the trees,
// stars, numbers and sparkles, page swipes and slides, the clouds and CloudOpen, the back
// button and key.
#include "engine/TextFormat.h"
#include "scenes/MainScene.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "windows/WindowKit.h"
#include "framework/game_fixture.h"
#include "level/LevelGlobals.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "windows/CloudOpen.h"
#include "windows/QuickBuy.h"
#include "windows/GameStartShow.h"

namespace {

using eng::Vec2;
using eng::ui::Widget;

// Drives the stage map with simulated touches and keys and checks the result through widget
// lookups and the saved globals. SetUp loads a fresh player. A test then sets stages, stars and
// clouds in those globals and only afterwards calls enterMap, because the map picks its starting
// page and builds its trees on entry. To test another state it goes to the menu first and enters
// again, which also replaces `map`.
class MainSceneTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        G::g_has_first_saved = true;
        HPersistence::S().LoadGameData();  // a fresh player: stage 1 open, every cloud closed
    }

    // Stages 0..n-1 open.
    static void openStages(int n) {
        // Writes every stage, so a second call with a smaller n also closes stages again.
        for (int i = 0; i < G::STAGE_COUNT; ++i) G::g_stageInfos[size_t(i)]->isOpen = i < n;
    }
    // Three stars on each of stages 0..k-1 (played), so 3k stars in all, then `extra` on stage k.
    static void winStages(int k, int extra = 0) {
        // Stage k gets `extra` even when that is 0, so k must be below the stage count. It is not
        // marked as played, and stages after k keep their stars. winStages(33, 1) gives 33 * 3 + 1
        // = 100.
        for (int i = 0; i < k; ++i) {
            G::g_stageInfos[size_t(i)]->isPlay = true;
            G::g_stageInfos[size_t(i)]->stars = 3;
        }
        G::g_stageInfos[size_t(k)]->stars = extra;
    }

    // The two extra frames run only when the scene came up. A null return leaves `map` null too,
    // so callers assert on it before using the helpers below.
    MainScene* enterMap() {
        map = goTo<MainScene>(M_SCENE_MAIN);
        if (map) frames(2);
        return map;
    }
    // Searches the current page alone, so a tree of another page gives null, even while that page
    // is still sliding out.
    Widget* tree(int i) const { return eng::ui::seekWidgetByName(map->getCurrentPage(), MainScene::treeName(i)); }
    // Null can mean that the cloud is gone or that it belongs to another page. A test that expects
    // null has to be sure of the page first.
    Widget* cloud(int j) const {
        return map->getCurrentPage() ? eng::ui::seekWidgetByName(map->getCurrentPage(), MainScene::cloudName(j)) : nullptr;
    }
    // Looks at direct children only and keeps their order, which the star test relies on to
    // compare positions from left to right.
    static std::vector<Widget*> childrenNamed(Widget* w, const std::string& name) {
        std::vector<Widget*> out;
        for (eng::Node* c : w->getChildren())
            if (c->getName() == name) out.push_back(dynamic_cast<Widget*>(c));
        return out;
    }
    // In the widget's own coordinates, to compare with the positions of its children.
    static Vec2 centre(const Widget* w) { return Vec2(w->getSize().width / 2, w->getSize().height / 2); }

    // A drag of `dx` design units from `from`, over a few moves, released in one frame.
    static void drag(Vec2 from, float dx) {
        // The dispatcher takes UI coordinates, so both ends are converted from world space first.
        // The fourth move already reaches the end point: dx = -120 passes -30, -60, -90 and -120
        // before the release there.
        auto* touches = eng::Director::S().getTouchDispatcher();
        const Vec2 a = eng::Director::S().convertToUI(from);
        const Vec2 b = eng::Director::S().convertToUI(from + Vec2(dx, 0));
        touches->touchBegan(0, a.x, a.y);
        frame();
        for (int k = 1; k <= 4; ++k) {
            touches->touchMoved(0, a.x + (b.x - a.x) * float(k) / 4, a.y);
            frame();
        }
        touches->touchEnded(0, b.x, b.y);
        frame();
    }
    // A point of the page panel between trees (the panel itself takes the touch there).
    Vec2 pageGap() const { return map->getCurrentPage()->convertToWorldSpace(Vec2(160, 345)); }
    // One page at rest, two while a slide is under way.
    size_t pagesInHolder() const { return map->getPageHolder()->getChildren().size(); }

    MainScene* map = nullptr;
};

TEST_F(MainSceneTest, BuildsTheLayoutAroundTheTopEdge) {
    ASSERT_NE(enterMap(), nullptr);
    AutoSceneSize& s = AutoSceneSize::S();
    EXPECT_EQ(G::g_gamescene_type, M_SCENE_MAIN);
    for (const char* name : {"top", "stage_container"}) {
        Widget* w = eng::ui::seekWidgetByName(map->getRoot(), name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_EQ(w->getPosition(), Vec2(s.centerX, s.top)) << name;
    }
    // These three stay in the layout but hidden, while the two below must be absent altogether.
    for (const char* name : {"left", "right", "Bottom"}) EXPECT_FALSE(eng::ui::seekWidgetByName(map->getRoot(), name)->isVisible()) << name;
    for (const char* name : {"power_bg", "coin_bg"}) EXPECT_EQ(eng::ui::seekWidgetByName(map->getRoot(), name), nullptr) << name;
    EXPECT_EQ(map->getPageHolder()->getName(), "title");
    EXPECT_EQ(map->getPageHolder()->getParent()->getName(), "stage_container");
    // The resting place of a page. The slide tests compare with it to tell that a slide has
    // finished.
    EXPECT_EQ(map->getCurrentPage()->getPosition(), Vec2(-300, -870));
    EXPECT_EQ(map->getCurrentPage()->getSize(), eng::Size(600, 700));
    EXPECT_TRUE(eng::ui::seekWidgetByName(map->getRoot(), "btn_tree_back")->isTouchEnabled());
}

// The page is the open count divided by 16, rounded down: 15 gives 0, 16 gives 1 and 200 gives 12.
// Page 12 begins at index 192, which leaves 8 trees for the 200 stages.
TEST_F(MainSceneTest, StartsOnThePageAfterTheNewestOpenStagesFullPages) {
    const struct {
        int open, page, trees;
    } cases[] = {{1, 0, 16}, {15, 0, 16}, {16, 1, 16}, {200, 12, 8}};
    for (const auto& c : cases) {
        openStages(c.open);
        ASSERT_NE(enterMap(), nullptr) << c.open;
        EXPECT_EQ(map->getCurrentPageIndex(), c.page) << c.open;
        // Trees are the only direct children of a page, since stars, numbers and clouds hang on
        // the trees, so this count is the number of trees.
        EXPECT_EQ(map->getCurrentPage()->getChildren().size(), size_t(c.trees)) << c.open;
        EXPECT_NE(tree(16 * c.page), nullptr) << c.open;
        EXPECT_NE(tree(16 * c.page + c.trees - 1), nullptr) << c.open;
        // Leaves the map so that the next case builds it anew from its own open count.
        goTo(M_SCENE_MENU);
    }
    // With 16 open, page 1 (stages 17 to 32) is all locked.
    openStages(16);
    enterMap();
    for (int i = 16; i < 32; ++i) EXPECT_FALSE(tree(i)->isTouchEnabled()) << i;
}

TEST_F(MainSceneTest, NewPageRefusesPagesOutsideTheMap) {
    ASSERT_NE(enterMap(), nullptr);
    // Valid pages are 0 to 12, so these are the nearest indices outside at each end. A refusal
    // must also leave the current page alone.
    EXPECT_EQ(map->newPage(-1), nullptr);
    EXPECT_EQ(map->newPage(13), nullptr);
    EXPECT_EQ(map->getCurrentPageIndex(), 0);
}

TEST_F(MainSceneTest, TreesStandOnTheGridWithTheirNumbers) {
    openStages(3);
    ASSERT_NE(enterMap(), nullptr);
    // Four columns 140 apart and four rows 170 apart, filled row by row from the top left. Index
    // 15 is column 3, row 3: 90 + 3 * 140 = 510 and 600 - 3 * 170 = 90.
    const Vec2 expected[] = {{90, 600}, {230, 600}, {370, 600}, {510, 600}, {90, 430}, {510, 90}};
    const int index[] = {0, 1, 2, 3, 4, 15};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(tree(index[k])->getPosition(), expected[k]) << index[k];
        // The position depends on the place within the page only, so the same slot five pages on
        // gives the same point.
        EXPECT_EQ(MainScene::treePosition(index[k] + 16 * 5), expected[k]) << index[k];
    }
    // With three stages open, index 3 is the first locked one. It still shows its number, but in
    // the disabled digits, and takes no touch.
    for (int i : {0, 2, 3}) {
        const bool open = i < 3;
        auto* image = dynamic_cast<eng::ui::ImageView*>(tree(i));
        EXPECT_EQ(image->getTextureFile(), open ? "newMain/btn_tree_open.png" : "newMain/btn_tree_close.png");
        EXPECT_EQ(image->isTouchEnabled(), open);
        // The tag is the stage index from 0, while the number shown counts from 1.
        EXPECT_EQ(image->getTag(), i);
        auto* num = dynamic_cast<eng::ui::TextAtlas*>(childrenNamed(image, "num").at(0));
        EXPECT_EQ(num->getString(), std::to_string(i + 1));
        EXPECT_EQ(num->getCharMapFile(), open ? "newMain/num_tree.png" : "newMain/num_tree_disable.png");
        EXPECT_EQ(num->getPosition(), centre(image));
    }
}

TEST_F(MainSceneTest, StarsStandInARowCentredUnderTheTree) {
    openStages(5);
    // Stage i gets i stars, so the four trees cover every row length from none to three.
    for (int i = 0; i < 4; ++i) {
        G::g_stageInfos[size_t(i)]->isPlay = i > 0;
        G::g_stageInfos[size_t(i)]->stars = i;
    }
    ASSERT_NE(enterMap(), nullptr);
    // Offsets from the tree's centre. Stars stand 42 apart and the row is centred: star j of s is
    // at (j - (s - 1) / 2) * 42, so two stars are at -21 and 21.
    const std::vector<std::vector<float>> xs = {{}, {0}, {-21, 21}, {-42, 0, 42}};
    for (int s = 0; s < 4; ++s) {
        std::vector<Widget*> stars = childrenNamed(tree(s), "star");
        ASSERT_EQ(stars.size(), size_t(s));
        for (int j = 0; j < s; ++j) {
            EXPECT_EQ(stars[size_t(j)]->getPosition() - centre(tree(s)), Vec2(xs[size_t(s)][size_t(j)], -70)) << s;
            EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(stars[size_t(j)])->getTextureFile(), "newMain/tree_star.png");
        }
    }
}

TEST_F(MainSceneTest, OnlyOpenUnplayedStagesSparkle) {
    openStages(2);
    winStages(1);  // stage 1 won, stage 2 open and not yet won, stage 3 locked
    ASSERT_NE(enterMap(), nullptr);
    // Returns a plain node, because childrenNamed would cast the sparkle to Widget, which it need
    // not be.
    auto sparkleOf = [](Widget* t) -> eng::Node* {
        for (eng::Node* c : t->getChildren())
            if (c->getName() == "sparkle") return c;
        return nullptr;
    };
    EXPECT_EQ(sparkleOf(tree(0)), nullptr);
    EXPECT_EQ(sparkleOf(tree(2)), nullptr);
    eng::Node* sparkle = sparkleOf(tree(1));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getZOrder(), 10);
    EXPECT_EQ(sparkle->getPosition(), centre(tree(1)));
    // Hidden for 0.5 s, shown for seven frames of 0.1 s, hidden again, over and over.
    auto framesWhile = [&](bool visible) {
        // Counts frames until the visibility changes, so consecutive calls measure consecutive
        // phases. The limit of 100 turns a sparkle that never changes into a failed check instead
        // of an endless loop.
        int n = 0;
        while (sparkle->isVisible() == visible && n < 100) frame(), ++n;
        return n;
    };
    EXPECT_FALSE(sparkle->isVisible());
    EXPECT_LE(framesWhile(false), 30);  // some of the wait passed while the map came up
    // At 60 frames a second seven frames of 0.1 s take 42 and the 0.5 s wait takes 30. One frame
    // either way allows for rounding.
    EXPECT_NEAR(framesWhile(true), 42, 1);
    EXPECT_NEAR(framesWhile(false), 30, 1);
    EXPECT_NEAR(framesWhile(true), 42, 1);
}

TEST_F(MainSceneTest, SwipesTurnThePageOnlyPastFiftyUnitsAndNeverPastTheEnds) {
    // A drag to the left goes forward. With 20 open the map starts on page 1, so 50 units either
    // way stay there and 51 lead to 2 or 0. The cases with 1 and 200 open start at the two ends,
    // where the outward swipe changes nothing.
    const struct {
        int open;
        float dx;
        int page;
    } cases[] = {{20, -50, 1}, {20, -51, 2}, {20, 50, 1}, {20, 51, 0}, {1, 51, 0}, {200, -51, 12}, {200, 51, 11}};
    for (const auto& c : cases) {
        openStages(c.open);
        ASSERT_NE(enterMap(), nullptr);
        drag(pageGap(), c.dx);
        EXPECT_EQ(map->getCurrentPageIndex(), c.page) << c.open << " " << c.dx;
        goTo(M_SCENE_MENU);
    }
}

// The map tells where the player is: the page on screen of the thirteen, and the stars won.
TEST_F(MainSceneTest, ThePageIndicatorFollowsThePageAndTheStarTotalCountsEveryStar) {
    openStages(20);
    // 18 * 3 + 2 = 56. The last two stars are on a stage not marked as played and still count.
    winStages(18, 2);  // 56 stars
    ASSERT_NE(enterMap(), nullptr);
    // A missing label reads as "(none)", so the comparison fails with a clear message instead of a
    // null access.
    auto text = [this](const char* name) {
        auto* l = dynamic_cast<eng::ui::Label*>(eng::ui::seekWidgetByName(map->getRoot(), name));
        return l ? l->getString() : std::string("(none)");
    };
    EXPECT_EQ(text(MainScene::kStarTotal), "56");
    EXPECT_EQ(text(MainScene::kPageIndicator), "Page 2 of 13");
    drag(pageGap(), 120);
    // Read one frame after the release, so the text has to change when the page turns, not when
    // the slide ends.
    EXPECT_EQ(text(MainScene::kPageIndicator), "Page 1 of 13");
    drag(pageGap(), 120);  // nothing before the first page
    EXPECT_EQ(text(MainScene::kPageIndicator), "Page 1 of 13");
    openStages(200);
    goTo(M_SCENE_MENU);
    ASSERT_NE(enterMap(), nullptr);
    EXPECT_EQ(text(MainScene::kPageIndicator), "Page 13 of 13");
}

TEST_F(MainSceneTest, APageSlidesInAndTheOldOneLeaves) {
    openStages(20);
    ASSERT_NE(enterMap(), nullptr);
    Widget* old = map->getCurrentPage();
    drag(pageGap(), -120);
    Widget* next = map->getCurrentPage();
    ASSERT_NE(next, old);
    EXPECT_EQ(map->getCurrentPageIndex(), 2);
    // The old page may still be used here because the holder keeps it until the slide ends. After
    // the 30 frames below it has left, and the pointer must not be used.
    EXPECT_FALSE(old->isTouchEnabled());
    EXPECT_EQ(pagesInHolder(), 2u);
    frames(30);
    EXPECT_EQ(next->getPosition(), Vec2(-300, -870));
    EXPECT_EQ(pagesInHolder(), 1u);
    // Back again: the new page comes from the left.
    drag(pageGap(), 120);
    EXPECT_EQ(map->getCurrentPageIndex(), 1);
    EXPECT_EQ(map->getCurrentPage()->getPosition().x < -300, true);
    frames(30);
    EXPECT_EQ(map->getCurrentPage()->getPosition(), Vec2(-300, -870));
    EXPECT_EQ(pagesInHolder(), 1u);
}

TEST_F(MainSceneTest, ASecondSwipeDuringASlideBuildsTheFollowingPage) {
    ASSERT_NE(enterMap(), nullptr);
    MainScene* scene = map;
    scene->NextPage();
    // Six frames are too few for the slide to finish, so the second call arrives while two pages
    // are moving. It must neither be dropped nor leave an extra page behind.
    frames(6);
    scene->NextPage();
    EXPECT_EQ(scene->getCurrentPageIndex(), 2);
    frames(30);
    EXPECT_EQ(pagesInHolder(), 1u);
    EXPECT_EQ(scene->getCurrentPage()->getPosition(), Vec2(-300, -870));
    // Index 32 is the first tree of page 2, so the page built is the right one and not just the
    // index.
    EXPECT_NE(tree(32), nullptr);
}

TEST_F(MainSceneTest, ADragThatBeginsOnAnOpenTreeIsASwipeAndATapOpensTheLevelStartWindow) {
    openStages(3);
    ASSERT_NE(enterMap(), nullptr);
    // The touch begins on a tree that would open a stage. At 200 units it counts as a swipe, so
    // the page turns and the map stays the running scene.
    drag(tree(1)->getWorldCenter(), -200);
    EXPECT_EQ(map->getCurrentPageIndex(), 1);
    EXPECT_EQ(running<MainScene>(), map);
    frames(30);
    drag(map->getCurrentPage()->convertToWorldSpace(Vec2(160, 345)), 200);
    frames(30);
    // The tap below needs tree 2, which is found only on page 0.
    ASSERT_EQ(map->getCurrentPageIndex(), 0);
    // Drops the sounds recorded so far, so that the count below covers this one tap.
    eng::Audio::S().clearRecordedCalls();
    tap(tree(2));
    EXPECT_EQ(G::g_game_stage, 2);
    EXPECT_EQ(G::g_game_mode, GAMEMODE_NORMAL);
    EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 1u);
    // The level start window opens on the map; its start button leads into the stage.
    GameStartShow* start = GameStartShow::s_instance;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getWindowLayer(), map->getWindowLayer());
    // Gives the window time to come to rest before its button is pressed.
    frames(90);
    tap(eng::ui::seekWidgetByName(start->getRootWidget(), "btn_start"));
    frames(5);
    EXPECT_NE(running<GameScene>(), nullptr);
    EXPECT_EQ(G::g_game_stage, 2);
}

TEST_F(MainSceneTest, ClosingTheLevelStartWindowStaysOnTheMap) {
    ASSERT_NE(enterMap(), nullptr);
    tap(tree(0));
    ASSERT_NE(GameStartShow::s_instance, nullptr);
    frames(90);
    tap(eng::ui::seekWidgetByName(GameStartShow::s_instance->getRootWidget(), "btn_close"));
    frames(40);
    EXPECT_EQ(GameStartShow::s_instance, nullptr);
    EXPECT_EQ(running<MainScene>(), map);
}

TEST_F(MainSceneTest, CloudsSitOnTheirTreesWithTheirStarNeeds) {
    // The needs equal 39 * (j + 1) / 2 rounded down, half of the three stars on each of the 13 *
    // (j + 1) stages before the cloud. Cloud 2 has 39 stages before it: 117 / 2 gives 58.
    const int need[15] = {19, 39, 58, 78, 97, 117, 136, 156, 175, 195, 214, 234, 253, 273, 292};
    const int stage[15] = {14, 27, 40, 53, 66, 79, 92, 105, 118, 131, 144, 157, 170, 183, 196};
    for (int j = 0; j < 15; ++j) {
        EXPECT_EQ(MainScene::cloudStars(j), need[j]) << j;
        EXPECT_EQ(MainScene::cloudStage(j) + 1, stage[j]) << j;
    }
    // Cloud 1 sits on index 26, page 1. Marked as opened, it must be missing there while its tree
    // remains.
    G::g_cloud_isOpened[1] = true;
    for (int page : {0, 1, 2, 12}) {
        // One stage more than the full pages before it makes the map start on this page.
        openStages(16 * page + 1);
        ASSERT_NE(enterMap(), nullptr);
        for (int j = 0; j < 15; ++j) {
            const int i = MainScene::cloudStage(j);
            const bool here = i / 16 == page && j != 1;
            Widget* c = cloud(j);
            ASSERT_EQ(c != nullptr, here) << j;
            if (!here) continue;
            // The cloud is a child of its tree, so it moves and leaves with the page. It takes
            // touches even here, where the tree under it is locked.
            EXPECT_EQ(c->getParent(), tree(i));
            EXPECT_EQ(c->getZOrder(), 2);
            EXPECT_EQ(c->getTag(), j);
            EXPECT_EQ(c->getPosition(), centre(tree(i)));
            EXPECT_TRUE(c->isTouchEnabled());
        }
        goTo(M_SCENE_MENU);
    }
}

TEST_F(MainSceneTest, ATapWithEnoughStarsRemovesTheCloudAndSavesAtOnce) {
    openStages(70);  // page 4, which holds cloud 5 on stage 79
    // Exactly the 117 that cloud 5 needs, so reaching the number is enough.
    winStages(39);   // 117 stars
    ASSERT_NE(enterMap(), nullptr);
    ASSERT_EQ(map->getCurrentPageIndex(), 4);
    tap(cloud(5));
    EXPECT_EQ(cloud(5), nullptr);
    EXPECT_EQ(CloudOpen::s_instance, nullptr);
    EXPECT_TRUE(G::g_cloud_isOpened[5]);
    EXPECT_EQ(HPersistence::S().getBoolForKey("cloud_open_5", false), true);

    // It stays removed on a later visit and after a restart with the same data folder.
    goTo(M_SCENE_MENU);
    eng::Settings::S().close();
    // Cleared in memory before the reload, so a true value afterwards can only come from the
    // stored data.
    G::g_cloud_isOpened[5] = false;
    eng::Settings::S().open(data.path());
    HPersistence::S().LoadGameData();
    EXPECT_TRUE(G::g_cloud_isOpened[5]);
    openStages(70);
    ASSERT_NE(enterMap(), nullptr);
    EXPECT_EQ(cloud(5), nullptr);
    // The tree is found, so the missing cloud above is not just the result of being on another
    // page.
    EXPECT_NE(tree(MainScene::cloudStage(5)), nullptr);
}

TEST_F(MainSceneTest, TooFewStarsOpenCloudOpenWithTheMissingStarsAndTheirPrice) {
    openStages(70);
    winStages(33, 1);  // 100 stars
    ASSERT_EQ(G::G_getTotalStar(), 100);
    ASSERT_NE(enterMap(), nullptr);
    tap(cloud(5));
    CloudOpen* dialog = CloudOpen::s_instance;
    ASSERT_NE(dialog, nullptr);
    // Cloud 5 needs 117 stars and the player has 100. Each of the 17 missing stars costs 500
    // coins, 8500 in all.
    EXPECT_EQ(dialog->getPrice(), 17 * 500);
    auto text = [&](const char* name) {
        return dynamic_cast<eng::ui::Label*>(eng::ui::seekWidgetByName(dialog->getRootWidget(), name))->getString();
    };
    EXPECT_EQ(text("d_0"), eng::formatNumber(wk::normalTip("cloud_d_0"), 17));
    // The comparison above would also pass if the tip had no place for the number, so the digits
    // are checked as well.
    EXPECT_NE(text("d_0").find("17"), std::string::npos);
    EXPECT_NE(text("d_1").find("8500"), std::string::npos);
    EXPECT_NE(cloud(5), nullptr);
    EXPECT_FALSE(G::g_cloud_isOpened[5]);
}

// Starts each test with the dialog of cloud 0 open and at rest, for a player without stars, so the
// price is 19 * 500 = 9500 coins.
class CloudOpenTest : public MainSceneTest {
protected:
    CloudOpen* dialog = nullptr;
    void SetUp() override {
        MainSceneTest::SetUp();
        openStages(20);  // page 1, cloud 0 on stage 14 is on page 0: swipe back to it
        ASSERT_NE(enterMap(), nullptr);
        map->PrePage();
        frames(30);
        ASSERT_NE(cloud(0), nullptr);
        tap(cloud(0));  // 0 stars: 19 missing
        dialog = CloudOpen::s_instance;
        ASSERT_NE(dialog, nullptr);
        frames(60);  // dropped in, buttons at rest
    }
    Widget* button(const char* name) const { return eng::ui::seekWidgetByName(dialog->getRootWidget(), name); }
};

TEST_F(CloudOpenTest, EnoughCoinsPayTheCloudAway) {
    // 100 more than the price, so the rest shows that exactly 9500 were taken.
    G::G_setCoins(9600);
    tap(button("btn_ok"));
    EXPECT_EQ(G::G_getCoins(), 9600 - 19 * 500);
    EXPECT_EQ(cloud(0), nullptr);
    EXPECT_TRUE(G::g_cloud_isOpened[0]);
    // The default of -1 tells a missing entry from a stored amount.
    EXPECT_EQ(HPersistence::S().getIntForKey("game_coin", -1), 100);  // saved with the cloud
    frames(40);
    EXPECT_EQ(CloudOpen::s_instance, nullptr);
}

TEST_F(CloudOpenTest, TooFewCoinsSpendNothingAndKeepTheDialog) {
    // One coin short of the price.
    G::G_setCoins(9499);
    tap(button("btn_ok"));
    EXPECT_EQ(G::G_getCoins(), 9499);
    ASSERT_NE(QuickBuy_Coin::s_instance, nullptr) << "the coin offer opens";
    // As long as the other tests wait for a closed dialog to go, so one that had begun to close
    // would be gone by the check.
    frames(40);
    EXPECT_EQ(CloudOpen::s_instance, dialog);
    EXPECT_NE(cloud(0), nullptr);
    EXPECT_FALSE(G::g_cloud_isOpened[0]);
}

TEST_F(CloudOpenTest, CloseLeavesTheCloudAndASecondShowOpensNothing) {
    // Asks for cloud 3 while the dialog of cloud 0 is open. The open one comes back unchanged,
    // still at cloud 0's price, and no second window is counted.
    EXPECT_EQ(CloudOpen::show(map->getWindowLayer(), new int(3)), dialog);
    EXPECT_EQ(dialog->getPrice(), 19 * 500);
    EXPECT_EQ(HWindowsManager::S().openCount(), 1u);
    tap(button("btn_close"));
    frames(40);
    EXPECT_EQ(CloudOpen::s_instance, nullptr);
    EXPECT_NE(cloud(0), nullptr);
    EXPECT_FALSE(G::g_cloud_isOpened[0]);
}

TEST_F(CloudOpenTest, TheBackKeyWaitsWhileAWindowIsOpen) {
    backKey();
    frames(5);
    EXPECT_EQ(running<MainScene>(), map);
    tap(button("btn_close"));
    frames(40);
    // Cleared after the close button's tap, so the one click counted below belongs to the back
    // key.
    eng::Audio::S().clearRecordedCalls();
    backKey();
    frames(5);
    EXPECT_NE(running<MenuScene>(), nullptr);
    EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 1u);
}

TEST_F(MainSceneTest, TheBackButtonLeadsToTheTitleMenu) {
    ASSERT_NE(enterMap(), nullptr);
    eng::Audio::S().clearRecordedCalls();
    // Same click sound and same destination as the back key, but through the touch path.
    tap(eng::ui::seekWidgetByName(map->getRoot(), "btn_tree_back"));
    EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 1u);
    frames(5);
    EXPECT_NE(running<MenuScene>(), nullptr);
}

}  // namespace
