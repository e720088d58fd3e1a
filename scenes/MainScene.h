// MainScene: the stage map. The 200 stages stand as trees, sixteen to a page, thirteen
// pages; a sideways swipe slides to the next or previous page, an open tree starts its
// stage through the level start window, fifteen clouds lock groups of stages until enough
// stars are won or coins pay them away (CloudOpen). The back button and the back key lead
// to the title menu. Depends on HScene, the stage records and cloud flags of G, the level
// loader, HPersistence, CloudOpen, GameStartShow and the UI kit.
#pragma once

#include <string>
#include <vector>

#include "engine/Touch.h"
#include "engine/ui/Widget.h"
#include "framework/HScene.h"

class MainScene : public HScene, public eng::KeypadDelegate {
public:
    static MainScene* create();

    // Builds the map from the stage records and cloud flags (nothing is kept between visits).
    void onEnter() override;
    void onExit() override;
    // The title menu, when no window is open; nothing otherwise.
    void keyBackClicked() override;

    // Builds page 0..12 and records it as the current page index; null for any other value.
    eng::ui::Widget* newPage(int page);
    // Slide to the page after / before the one last built; nothing past either end.
    void NextPage();
    void PrePage();
    // Removes the selected cloud, records it as open and saves.
    void fadeOutCloud();
    // The game scene for the stage loaded by the tapped tree.
    void StartGame();

    const char* getSceneClassName() const override { return "MainScene"; }

    // "GameMain.json", the page holder ("title") and the page on screen.
    eng::ui::Widget* getRoot() const { return m_root; }
    eng::ui::Widget* getPageHolder() const { return m_pageHolder; }
    eng::ui::Widget* getCurrentPage() const { return m_currentPage; }
    int getCurrentPageIndex() const { return m_currentPageIndex; }
    // Where the page on screen will stand once its slide is over: the centre of (-300, -870,
    // 600, 700) in the page holder, in world (design) units. Scripts drag across it.
    eng::Vec2 getPageCentre() const;
    // The stars drawn under each tree of the page last built, in stage order.
    std::vector<int> getShownStars() const;
    int getSelectedCloud() const { return m_selectedCloud; }

    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    static constexpr int kStagesPerPage = kColumns * kRows;
    static constexpr int kPageCount = 13;  // page 12 holds stages 193 to 200 only
    static constexpr float kPageWidth = 600;
    static constexpr float kPageHeight = 700;
    static constexpr float kSwipeThreshold = 50;  // a drag must go further than this
    static constexpr float kSlideDistance = 640;
    static constexpr float kSlideTime = 0.4f;
    static constexpr float kPageY = -870;  // pages stand at (-300, -870) in the page holder

    // Where the tree of stage index i stands in its page (its centre).
    static eng::Vec2 treePosition(int stageIndex);
    // Star j of a row of `stars`, relative to the tree's centre.
    static eng::Vec2 starOffset(int stars, int j);
    // The stage index whose tree carries cloud j, and the stars that remove it for free.
    static int cloudStage(int cloud) { return 13 * (cloud + 1); }
    static int cloudStars(int cloud) { return (39 * (cloud + 1)) / 2; }
    // Names the trees and clouds get, so tools and scripts can find them.
    static std::string treeName(int stageIndex) { return "tree_" + std::to_string(stageIndex); }
    static std::string cloudName(int cloud) { return "cloud_" + std::to_string(cloud); }

    // The page indicator below the trees, "Page 2 of 13", and the player's star total on the
    // top bar (widget names for tools and scripts).
    static std::string pageText(int page) { return "Page " + std::to_string(page + 1) + " of " + std::to_string(kPageCount); }
    static constexpr const char* kPageIndicator = "page_indicator";
    static constexpr const char* kStarTotal = "star_total";

    static constexpr const char* kLayout = "GameMain.json";
    static constexpr const char* kClickSound = "normal_click.ogg";

protected:
    MainScene() = default;

private:
    // Touch handlers: an open tree (a tap starts it, a drag off it is a swipe), a page panel
    // and a cloud (a tap tries to remove it, a drag off it is a swipe), the back button.
    void onTreeTouched(eng::Ref* sender, eng::ui::TouchEventType type);
    void onPageTouched(eng::Ref* sender, eng::ui::TouchEventType type);
    void onCloudTouched(eng::Ref* sender, eng::ui::TouchEventType type);
    void onBackTouched(eng::Ref* sender, eng::ui::TouchEventType type);
    // dx < -50: the next page; dx > 50: the previous one.
    void swipe(eng::Ref* sender);
    void onStageClicked(eng::ui::Widget* tree);
    void onCloudClicked(eng::ui::Widget* cloud);
    void onBack();
    // Adds a new page at x = `startX` and slides it and the old one by `dx`.
    void slideTo(int page, float startX, float dx);
    eng::ui::Widget* newTree(int stageIndex);
    // Shows the page indicator and the star total (made on the first call).
    void showWhereYouAre();

    eng::ui::Widget* m_root = nullptr;         // held by the window layer
    eng::ui::Widget* m_pageHolder = nullptr;   // "title" inside "stage_container"
    eng::ui::Widget* m_currentPage = nullptr;  // held by the page holder
    int m_currentPageIndex = 0;
    int m_selectedCloud = -1;
    eng::RefPtr<eng::ui::Widget> m_selectedCloudWidget;
    bool m_leaving = false;
};
