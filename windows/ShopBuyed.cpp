/*
 * Pays out the goods of a purchase and lists them in a panel. The paying happens in init, which
 * takes over the list, grants it, builds one row for each good and saves, so the goods are the
 * player's before the close button works. Closing the window changes nothing in them. A caller
 * that opens the window must therefore not call grant for the same list, or the goods would be
 * paid twice.
 */
#include "windows/ShopBuyed.h"

#include <cstdio>
#include <memory>

#include "engine/TextFormat.h"
#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Plist.h"
#include "engine/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "shell/AutoSceneSize.h"
#include "windows/WindowPlace.h"

using eng::ui::TouchEventType;

void ShopBuyed::grant(const ShopBuyedList& list) {
    for (const auto& r : list.rewards)
        if (r) G::G_getReward(r->type, r->count);
}

// An amount of 99 takes the text reward_max whatever the type is; other amounts take the text of
// their type, such as reward_3. A key missing from the plist falls back to the bare number.
std::string ShopBuyed::rewardText(int type, int amount) {
    const eng::ValueMap texts = eng::readPlistDictionary(kTexts);
    char key[32];
    if (amount == 99)
        std::snprintf(key, sizeof key, "reward_max");
    else
        std::snprintf(key, sizeof key, "reward_%d", type);
    auto it = texts.find(key);
    const std::string format = it == texts.end() ? "%d" : it->second.asString();
    return eng::formatNumber(format, amount);
}

void ShopBuyed::init(void* arg) {
    // The list is owned from here on and freed when init ends. A null argument counts as no goods:
    // the panel is laid out without rows and the save still runs.
    std::unique_ptr<ShopBuyedList> list(static_cast<ShopBuyedList*>(arg));
    m_animKind = ANIM_SLIDE;
    m_isCenter = false;
    m_rootWidget = eng::ui::loadLayout(kLayout);
    // The goods are the player's whether or not the window can be drawn.
    if (list) grant(*list);
    const int n = list ? static_cast<int>(list->rewards.size()) : 0;
    eng::ui::Widget* bg = getBg();
    if (bg) {
        bg->setAnchorPoint(eng::Vec2(0.5f, 1.0f));  // places below are named from the top centre
        bg->setSize(eng::Size(kPanelWidth, panelHeight(n)));
        for (int k = 0; k < n; ++k) {
            const RewardInfo& r = *list->rewards[static_cast<size_t>(k)];
            eng::ui::ImageView* icon = eng::ui::ImageView::create(eng::strf("icons/icon_reward_%d.png", r.type));
            auto* label = eng::ui::TextBMFont::create(rewardText(r.type, r.count), "font/font.fnt");
            label->setColor(eng::Color3B(110, 67, 50));
            label->setScale(1.5f);
            label->setAnchorPoint(eng::Vec2(0, 0.5f));
            label->setPosition(placeFromAnchor(icon, eng::Vec2(60, 0)));
            icon->addChild(label);
            bg->addChild(icon);
            m_rows.push_back(icon);
        }
        // One column, 90 apart downwards.
        G::G_orderUIWiddget(&m_rows, placeFromAnchor(bg, rowPlace(0)), 1, 0, -90);
        if (auto* buy = eng::ui::seekWidgetByName(bg, "btn_buy")) {
            buy->setVisible(false);
            buy->setTouchEnabled(false);
            buy->setPosition(placeFromAnchor(bg, buttonPlace(n)));
        }
        // The title on the top edge, the close button at the top right corner.
        if (auto* title = eng::ui::seekWidgetByName(bg, "title")) title->setPosition(eng::Vec2(kPanelWidth / 2, panelHeight(n)));
        if (auto* close = eng::ui::seekWidgetByName(bg, "btn_close"))
            close->setPosition(eng::Vec2(kPanelWidth - 30, panelHeight(n) - 30));
        AutoSceneSize& screen = AutoSceneSize::S();
        // The anchor is the top centre, so the panel is raised by half its height to sit in the
        // middle: at 400 high, its top lies 200 above the screen's centre and its bottom 200
        // below.
        bg->setPosition(screen.center() + eng::Vec2(0, panelHeight(n) / 2));
    }
    HPersistence::S().SaveToFile();
}

void ShopBuyed::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    if (auto* close = eng::ui::seekWidgetByName(m_rootWidget.get(), "btn_close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener(this, &ShopBuyed::onCloseButton);
        G::G_popIn(close, 0.4f);
    }
}

void ShopBuyed::onCloseButton(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    G::G_playEffect("normal_click.ogg");
    closeWindow();
}
