/*
 * Runs the coin offers: startAnim wires the buttons and draws the prices, and a buy button only
 * starts a request with Purchase. The player's coins are not changed here; the result is applied
 * elsewhere, and QuickBuy_Coins shows it because its update reads the balance again. Where the
 * item is not fixed in the handler, its number travels in the button's tag, so the tag must be set
 * before a touch can come. The handlers act on the Ended touch alone.
 */
#include "windows/QuickBuy.h"

#include "engine/TextFormat.h"
#include "data/G.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "windows/Purchase.h"
#include "windows/WindowKit.h"
#include "windows/WindowPlace.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

// --- QuickBuy_Coin. ---

void QuickBuy_Coin::init(void*) { m_rootWidget = eng::ui::loadLayout(kLayout); }

void QuickBuy_Coin::startAnim() {
    HCCWindow::startAnim();
    if (Widget* buy = wk::find(m_rootWidget.get(), "btn_buy")) {
        wk::priceTag(buy, std::to_string(G::quick_buy_prices[0]), wk::PriceUnit::Money, wk::lowerEdge(buy));
        buy->setTouchEnabled(true);
        buy->addTouchEventListener(this, &QuickBuy_Coin::onBuy);
    }
    if (Widget* close = wk::find(m_rootWidget.get(), "btn_close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener(this, &QuickBuy_Coin::onClose);
        G::G_popIn(close, 0.4f);
    }
}

void QuickBuy_Coin::onBuy(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) Purchase::requestQuickItem(0);
}

void QuickBuy_Coin::onClose(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    // The layer is taken out of the window before closeWindow and held by a counted reference, so
    // the next offer can be opened on it without reading a member of the closed window.
    eng::RefPtr<eng::ui::UILayer> layer = m_layer;
    closeWindow();
    QuickBuy_Coins::show(layer.get(), nullptr);
}

// --- QuickBuy_Coins. ---

void QuickBuy_Coins::init(void*) { m_rootWidget = eng::ui::loadLayout(kLayout); }

void QuickBuy_Coins::startAnim() {
    HCCWindow::startAnim();
    for (int k = 0; k < 4; ++k) {
        Widget* buy = wk::find(m_rootWidget.get(), eng::strf("btn_buy_%d", k).c_str());
        if (!buy) continue;
        // The buttons run against the item numbers: btn_buy_0 carries item 3, which sells 24500
        // coins, and btn_buy_3 carries item 0, which sells 1000. onBuy hands the tag to
        // requestShopItem, so the price shown and the item requested both follow from this value.
        const int item = 3 - k;
        buy->setTag(item);
        buy->setTouchEnabled(true);
        const eng::Size size = buy->getContentSize();
        wk::priceTag(buy, std::to_string(G::shop_item_prices[item]), wk::PriceUnit::Money,
                     eng::Vec2(size.width / 2, size.height / 2 + 2));
        buy->addTouchEventListener(this, &QuickBuy_Coins::onBuy);
        G::G_popIn(buy, 0.4f);
    }
    if (Widget* close = wk::find(m_rootWidget.get(), "btn_close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener(this, &QuickBuy_Coins::onClose);
        G::G_popIn(close, 0.6f);
    }
    // Fills the coin label at once instead of waiting for the next update.
    update(0);
}

void QuickBuy_Coins::update(float) {
    if (auto* coins = dynamic_cast<eng::ui::TextBMFont*>(wk::find(m_rootWidget.get(), "mCoin")))
        coins->setString(std::to_string(G::G_getCoins()));
}

void QuickBuy_Coins::onBuy(eng::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    if (auto* w = dynamic_cast<Widget*>(sender)) Purchase::requestShopItem(w->getTag());
}

void QuickBuy_Coins::onClose(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) closeWindow();
}

// --- StartQuickGift. ---

void StartQuickGift::init(void*) {
    m_rootWidget = eng::ui::loadLayout(kLayout);
    auto* bg = dynamic_cast<eng::ui::ImageView*>(getBg());
    if (!bg) return;
    bg->loadTexture("newShop/gift_bg.png");
    if (Widget* buy = wk::find(m_rootWidget.get(), "btn_buy_0")) {
        eng::RefPtr<Widget> keep(buy);  // alive between its two parents
        buy->removeFromParent();
        buy->setPosition(placeFromAnchor(bg, eng::Vec2(0, -180)));
        bg->addChild(buy);
    }
    // The buy button is already a child of bg here, so it is hidden too; startAnim makes it and
    // the close button visible again.
    for (eng::Node* child : bg->getChildren()) child->setVisible(false);
}

void StartQuickGift::startAnim() {
    HCCWindow::startAnim();
    if (Widget* close = wk::find(m_rootWidget.get(), "btn_close")) {
        close->setVisible(true);
        close->setTouchEnabled(true);
        close->addTouchEventListener(this, &StartQuickGift::onClose);
        G::G_popIn(close, 0.6f);
    }
    if (auto* buy = dynamic_cast<eng::ui::Button*>(wk::find(m_rootWidget.get(), "btn_buy_0"))) {
        buy->setVisible(true);
        buy->setTouchEnabled(true);
        buy->setTag(Purchase::kBundleItem);
        buy->loadTextureNormal("newShop/btn_buy_up.png");
        buy->loadTexturePressed("newShop/btn_buy_down.png");
        // The button's children are hidden before priceTag is called; in the other order the loop
        // would also hide a label that priceTag had added as a child.
        for (eng::Node* child : buy->getChildren()) child->setVisible(false);
        wk::priceTag(buy, std::to_string(G::shop_item_prices[Purchase::kBundleItem]), wk::PriceUnit::Money,
                     wk::lowerEdge(buy));
        buy->addTouchEventListener(this, &StartQuickGift::onBuy);
        G::G_popIn(buy, 0.4f);
    }
    // The loop in init hides only the direct children of bg, so this button is turned off by name,
    // and its touches with it.
    if (Widget* other = wk::find(m_rootWidget.get(), "btn_buy_1")) {
        other->setVisible(false);
        other->setTouchEnabled(false);
    }
}

void StartQuickGift::onBuy(eng::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    if (auto* w = dynamic_cast<Widget*>(sender)) Purchase::requestShopItem(w->getTag());
}

void StartQuickGift::onClose(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) closeWindow();
}
