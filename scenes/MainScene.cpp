/*
 * Shows the stage map as pages of trees and leads from a tapped tree to its level. Entry loads the
 * layout, finds the page holder in it and builds the page of the current stage; a swipe builds the
 * neighbouring page and slides both. Trees, stars and clouds are drawn from the G globals when a
 * page is built, and tags on the widgets carry the stage or cloud index back to the click
 * handlers. Those handlers share two pieces of state: the selected cloud, kept for a dialog's
 * answer, and m_leaving, which lets only one scene change through.
 */
#include "scenes/MainScene.h"

#include <algorithm>

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "framework/HWindowsManager.h"
#include "level/LevelGlobals.h"
#include "framework/AutoSceneSize.h"
#include "windows/CloudOpen.h"
#include "windows/GameStartShow.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

namespace {

constexpr const char* kTreeOpen = "newMain/btn_tree_open.png";
constexpr const char* kTreeLocked = "newMain/btn_tree_close.png";
constexpr const char* kNumberOpen = "newMain/num_tree.png";
constexpr const char* kNumberLocked = "newMain/num_tree_disable.png";
constexpr const char* kStar = "newMain/tree_star.png";
constexpr const char* kCloud = "cloud/cloud.png";
// The stars a cloud asks for, written on it.
constexpr const char* kCloudNumber = "cloud/num_cloud.png";

// Above kCloudZ, so on a tree that has both, the sparkle is drawn over the cloud.
constexpr int kSparkleZ = 10;
constexpr int kCloudZ = 2;

std::string sparkleFrame(int k) { return "newMain/tree_effect_" + std::to_string(k) + ".png"; }

// The sparkle of an open stage not yet won: hidden, then forever: wait 0.5 s, show, seven
// frames of 0.1 s, hide.
eng::Sprite* newSparkle() {
    eng::Sprite* sparkle = eng::Sprite::create(sparkleFrame(3));
    eng::Animation* frames = eng::Animation::create();
    for (int k = 0; k <= 6; ++k) frames->addSpriteFrameWithFileName(sparkleFrame(k));
    frames->setDelayPerUnit(0.1f);
    sparkle->setVisible(false);
    // One round lasts 0.5 + 7 x 0.1 = 1.2 s, as showing and hiding take no time.
    sparkle->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::Show::create(), eng::Animate::create(frames), eng::Hide::create()})));
    return sparkle;
}

// The centre of a widget in its own space (where its children are placed around it).
eng::Vec2 centreOf(const Widget* w) { return eng::Vec2(w->getSize().width / 2, w->getSize().height / 2); }

}  // namespace

MainScene* MainScene::create() { return createWith(new MainScene()); }

// Trees fill a page row by row from the top left: column 0, row 0 is at (90, 600) and column 1,
// row 2 at (230, 260). The column is taken from the whole stage index, which is right only while
// kStagesPerPage is a multiple of kColumns.
eng::Vec2 MainScene::treePosition(int stageIndex) {
    const int c = stageIndex % kColumns;
    const int r = (stageIndex % kStagesPerPage) / kColumns;
    return eng::Vec2(90.0f + 140.0f * float(c), 600.0f - 170.0f * float(r));
}

// Centres a row of stars 42 apart under the tree: one star sits at x 0, two at -21 and 21, three
// at -42, 0 and 42.
eng::Vec2 MainScene::starOffset(int stars, int j) { return eng::Vec2(float((1 - stars) * 21 + 42 * j), -70.0f); }

eng::Vec2 MainScene::getPageCentre() const {
    if (!m_pageHolder) return AutoSceneSize::S().center();
    return m_pageHolder->convertToWorldSpace(eng::Vec2(0, kPageY + kPageHeight / 2));
}

// Gives one count per tree of the current page, 0 included, by counting children named "star". It
// relies on newTree using that name and on the page having no children but trees.
std::vector<int> MainScene::getShownStars() const {
    std::vector<int> out;
    if (!m_currentPage) return out;
    for (eng::Node* tree : m_currentPage->getChildren()) {
        int n = 0;
        for (eng::Node* c : tree->getChildren()) n += c->getName() == "star";
        out.push_back(n);
    }
    return out;
}

void MainScene::onEnter() {
    HScene::onEnter();
    G::g_gamescene_type = M_SCENE_MAIN;
    eng::Director::S().getKeypadDispatcher()->addDelegate(this);

    AutoSceneSize& screen = AutoSceneSize::S();
    m_root = eng::ui::loadLayout(kLayout);
    // Without the layout the map stays empty, but the back key is already registered and still
    // leaves the scene.
    if (!m_root) return;
    m_windowLayer->addWidget(m_root);
    for (const char* name : {"top", "stage_container"}) {
        if (Widget* w = eng::ui::seekWidgetByName(m_root, name)) {
            w->setVisible(true);
            w->setPosition(screen.centerX, screen.top);
        }
    }
    for (const char* name : {"left", "right", "Bottom"})
        if (Widget* w = eng::ui::seekWidgetByName(m_root, name)) w->setVisible(false);

    Widget* container = eng::ui::seekWidgetByName(m_root, "stage_container");
    m_pageHolder = container ? eng::ui::seekWidgetByName(container, "title") : nullptr;
    if (m_pageHolder) {
        // Integer division turns the stage index into a page: stages 0 to kStagesPerPage - 1 are
        // on page 0. An index outside the pages gives null, and then no page is shown.
        m_currentPage = newPage(G::G_getCurrentStage() / kStagesPerPage);
        if (m_currentPage) {
            // The holder's x 0 is the middle of the page, so a resting page starts half its width
            // to the left. slideTo must end at this same x.
            m_currentPage->setPosition(-kPageWidth / 2, kPageY);
            m_pageHolder->addChild(m_currentPage);
        }
    }
    if (Widget* top = eng::ui::seekWidgetByName(m_root, "top")) {
        if (Widget* back = eng::ui::seekWidgetByName(top, "btn_tree_back")) {
            back->setTouchEnabled(true);
            back->addTouchEventListener(this, &MainScene::onBackTouched);
        }
    }
    // The map shows no coin count.
    for (const char* name : {"power_bg", "coin_bg"})
        if (Widget* w = eng::ui::seekWidgetByName(m_root, name)) w->removeFromParent();
    // Has to follow newPage, which sets the page index shown on the tag.
    showWhereYouAre();
}

// Runs on entry and after each page change. The star total and the page tag are created the first
// time and found again by name later, so further calls only change their texts.
void MainScene::showWhereYouAre() {
    if (!m_root) return;
    // The stars won so far, on the top bar beside the title (the clouds ask for stars).
    if (Widget* top = eng::ui::seekWidgetByName(m_root, "top")) {
        // The cast gives null both when there is no such widget and when it is no label; either
        // way a new one is made.
        auto* total = dynamic_cast<eng::ui::Label*>(eng::ui::seekWidgetByName(top, kStarTotal));
        if (!total) {
            auto* star = eng::ui::ImageView::create("levelwin/star_on.png");
            star->setScale(0.32f);
            star->setPosition(eng::Vec2(205, -72));
            top->addChild(star, 2);
            total = eng::ui::Label::create("", "", 30);
            total->setName(kStarTotal);
            total->setColor(eng::Color3B(255, 242, 200));
            total->setAnchorPoint(eng::Vec2(0, 0.5f));
            total->setPosition(eng::Vec2(228, -72));
            top->addChild(total, 2);
        }
        total->setString(std::to_string(G::G_getTotalStar()));
    }
    // The page on screen of all of them, on a tag below the trees.
    Widget* container = eng::ui::seekWidgetByName(m_root, "stage_container");
    if (!container) return;
    auto* tag = dynamic_cast<eng::ui::ImageView*>(eng::ui::seekWidgetByName(container, "page_tag"));
    if (!tag) {
        tag = eng::ui::ImageView::create("common/page_tag.png");
        tag->setName("page_tag");
        tag->setPosition(eng::Vec2(0, kPageY - 24));
        container->addChild(tag, 3);
        auto* label = eng::ui::Label::create("", "", 26);
        label->setName(kPageIndicator);
        label->setColor(eng::Color3B(42, 36, 64));
        const eng::Size ts = tag->getContentSize();
        label->setPosition(eng::Vec2(ts.width / 2, ts.height / 2));
        tag->addChild(label);
    }
    eng::ui::setText(eng::ui::seekWidgetByName(tag, kPageIndicator), pageText(m_currentPageIndex));
}

void MainScene::onExit() {
    HScene::onExit();
    eng::Director::S().getKeypadDispatcher()->removeDelegate(this);
}

// The range is checked before m_currentPageIndex changes, so asking for a page beyond either end
// leaves the index as it was. On success the index moves at once, before the caller has placed the
// panel.
Widget* MainScene::newPage(int page) {
    if (page < 0 || page >= kPageCount) return nullptr;
    m_currentPageIndex = page;
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setSize(eng::Size(kPageWidth, kPageHeight));
    panel->setName("page_" + std::to_string(page));
    panel->setTag(page);
    panel->setTouchEnabled(true);
    panel->addTouchEventListener(this, &MainScene::onPageTouched);
    const int first = page * kStagesPerPage;
    // The second test cuts the last page short when the stages do not fill it.
    for (int i = first; i < first + kStagesPerPage && i < G::STAGE_COUNT; ++i) panel->addChild(newTree(i));
    return panel;
}

Widget* MainScene::newTree(int i) {
    // A stage without an info entry is treated as locked and gets no stars. Since open implies a
    // non-null info, the later isPlay test needs no check of its own.
    const StageInfo* info = i < int(G::g_stageInfos.size()) ? G::g_stageInfos[size_t(i)].get() : nullptr;
    const bool open = info && info->isOpen;
    eng::ui::ImageView* tree = eng::ui::ImageView::create(open ? kTreeOpen : kTreeLocked);
    tree->setName(treeName(i));
    // The tag is the stage index that onStageClicked hands to the map loader.
    tree->setTag(i);
    tree->addTouchEventListener(this, &MainScene::onTreeTouched);
    tree->setTouchEnabled(open);
    tree->setPosition(treePosition(i));
    const eng::Vec2 centre = centreOf(tree);

    // The number on the tree counts from 1, so stage index 0 reads "1".
    eng::ui::TextAtlas* number =
        eng::ui::TextAtlas::create(std::to_string(i + 1), open ? kNumberOpen : kNumberLocked, 34, 49, '0');
    number->setName("num");
    number->setPosition(centre);
    tree->addChild(number);

    // Clamped because the star row is laid out for three at most: a stored 5 shows three stars, a
    // negative value none.
    const int stars = info ? std::clamp(info->stars, 0, 3) : 0;
    for (int j = 0; j < stars; ++j) {
        eng::ui::ImageView* star = eng::ui::ImageView::create(kStar);
        star->setName("star");
        star->setPosition(centre + starOffset(stars, j));
        tree->addChild(star);
    }
    if (open && !info->isPlay) {
        eng::Sprite* sparkle = newSparkle();
        sparkle->setName("sparkle");
        sparkle->setPosition(centre);
        tree->addChild(sparkle, kSparkleZ);
    }
    // A cloud belongs to the one stage given by cloudStage, so it is added only while that tree is
    // built, and not once it has been opened. Its tag is the cloud index, not the stage.
    for (int j = 0; j < G::CLOUD_COUNT; ++j) {
        if (G::g_cloud_isOpened[j] || cloudStage(j) != i) continue;
        eng::ui::ImageView* cloud = eng::ui::ImageView::create(kCloud);
        cloud->setName(cloudName(j));
        cloud->setTag(j);
        cloud->setTouchEnabled(true);
        cloud->addTouchEventListener(this, &MainScene::onCloudTouched);
        cloud->setPosition(centre);
        // The stars that remove it, written on the cloud.
        eng::ui::TextAtlas* need = eng::ui::TextAtlas::create(std::to_string(cloudStars(j)), kCloudNumber, 20, 28, '0');
        need->setName("need");
        need->setPosition(eng::Vec2(cloud->getSize().width / 2, 30));
        cloud->addChild(need);
        tree->addChild(cloud, kCloudZ);
    }
    return tree;
}

// A release on the tree is a click. A drag that leaves it is handled as a swipe, because the tree,
// not the panel behind it, received the touch; without this, pages could not be turned by dragging
// from an open tree.
void MainScene::onTreeTouched(eng::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::Ended) {
        onStageClicked(dynamic_cast<Widget*>(sender));
    } else if (type == TouchEventType::Cancelled) {
        swipe(sender);
    }
}

void MainScene::onPageTouched(eng::Ref* sender, TouchEventType type) {
    // A drag that leaves the panel still counts: its release is reported as cancelled.
    if (type == TouchEventType::Ended || type == TouchEventType::Cancelled) swipe(sender);
}

void MainScene::onCloudTouched(eng::Ref* sender, TouchEventType type) {
    if (type == TouchEventType::Ended) {
        onCloudClicked(dynamic_cast<Widget*>(sender));
    } else if (type == TouchEventType::Cancelled) {
        swipe(sender);
    }
}

void MainScene::swipe(eng::Ref* sender) {
    auto* w = dynamic_cast<Widget*>(sender);
    if (!w) return;
    // Only the horizontal distance counts. Dragging left by more than the threshold goes forward,
    // right goes back; a drag of exactly the threshold does nothing.
    const float dx = w->getTouchEndPos().x - w->getTouchStartPos().x;
    if (dx < -kSwipeThreshold) {
        NextPage();
    } else if (dx > kSwipeThreshold) {
        PrePage();
    }
}

// The new page starts one slide distance to the right and moves left by the same amount, so it
// comes to rest at -kPageWidth / 2. PrePage mirrors this.
void MainScene::NextPage() { slideTo(m_currentPageIndex + 1, kSlideDistance - kPageWidth / 2, -kSlideDistance); }

void MainScene::PrePage() { slideTo(m_currentPageIndex - 1, -kSlideDistance - kPageWidth / 2, kSlideDistance); }

void MainScene::slideTo(int page, float startX, float dx) {
    if (!m_pageHolder) return;
    Widget* next = newPage(page);
    // Past the first or last page nothing is built, and the current page stays in place and
    // usable.
    if (!next) return;
    next->setPosition(startX, kPageY);
    m_pageHolder->addChild(next);
    if (m_currentPage) {
        // The old page stops taking swipes while it moves out, and the callback at the end of its
        // sequence removes it.
        m_currentPage->setTouchEnabled(false);
        m_currentPage->runAction(eng::Sequence::create(
            {eng::MoveBy::create(kSlideTime, eng::Vec2(dx, 0)), eng::CallFuncN::create(&G::G_callbackRemoveUIWidget)}));
    }
    next->runAction(eng::MoveBy::create(kSlideTime, eng::Vec2(dx, 0)));
    // The new page becomes the current one when the slide starts, not when it ends, so the page
    // tag changes immediately.
    m_currentPage = next;    showWhereYouAre();
}

void MainScene::onStageClicked(Widget* tree) {
    if (!tree || m_leaving) return;
    G::G_playEffect(kClickSound);
    // The map is loaded before the window opens; StartGame later changes scene without naming a
    // stage.
    if (!G::G_loadGameMap(GAMEMODE_NORMAL, tree->getTag())) return;  // no map: the loader logged it
    if (GameStartShow* start = GameStartShow::show(m_windowLayer, nullptr))
        start->setStartCallback(this, &MainScene::StartGame);
}

void MainScene::onCloudClicked(Widget* cloud) {
    if (!cloud) return;
    // The choice is remembered because fadeOutCloud takes no arguments and may run later, from the
    // dialog's callback.
    m_selectedCloud = cloud->getTag();
    m_selectedCloudWidget = cloud;
    const int need = cloudStars(m_selectedCloud);
    const int have = G::G_getTotalStar();
    // With 12 stars asked for and 9 won, the dialog is given the missing 3. Having exactly enough
    // opens the cloud without a dialog.
    if (need > have) {
        CloudOpen* dialog = CloudOpen::show(m_windowLayer, new int(need - have));
        if (dialog) dialog->setCallback(HCallback<>(this, &MainScene::fadeOutCloud));
    } else {
        fadeOutCloud();
    }
}

void MainScene::fadeOutCloud() {
    if (m_selectedCloud < 0 || m_selectedCloud >= G::CLOUD_COUNT) return;
    if (m_selectedCloudWidget) m_selectedCloudWidget->removeFromParent();
    // Forgotten once removed, so a second call cannot remove the same widget again.
    m_selectedCloudWidget = nullptr;
    // This flag keeps newTree from putting the cloud back when the page is next built, and the
    // save that follows stores the change.
    G::g_cloud_isOpened[m_selectedCloud] = true;
    HPersistence::S().SaveToFile();
}

// Nothing in this scene clears m_leaving again: after the first start or back, further taps on
// trees, start and back are ignored.
void MainScene::StartGame() {
    if (m_leaving) return;
    m_leaving = true;
    changeScene(M_SCENE_GAME, nullptr);
}

void MainScene::onBackTouched(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) onBack();
}

void MainScene::onBack() {
    if (m_leaving) return;
    m_leaving = true;
    G::G_playEffect(kClickSound);
    changeScene(M_SCENE_MENU, nullptr);
}

void MainScene::keyBackClicked() {
    // While a window is open the key does nothing here, so it cannot leave the map from underneath
    // that window.
    if (HWindowsManager::S().openCount() == 0) onBack();
}
