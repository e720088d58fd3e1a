/*
 * Gives the level windows free functions that keep no state of their own: they read the tips file,
 * the stage records in G, the widget tree or the list of open windows at each call. Most accept a
 * null widget or an unknown stage and answer with an empty value. priceTag is the largest; it
 * builds its widgets once, finds them again by name and lays them out anew on every call.
 */
#include "windows/WindowKit.h"

#include "data/G.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/HWindowsManager.h"
#include "windows/QuickBuy.h"

namespace wk {

// A key whose text is empty also gives "", but only a missing key is logged.
std::string normalTip(const std::string& key) {
    const eng::ValueMap tips = eng::readPlistDictionary(kTipsFile);
    auto it = tips.find(key);
    if (it == tips.end()) {
        eng::log("%s: no text \"%s\"", kTipsFile, key.c_str());
        return "";
    }
    return it->second.asString();
}

eng::ui::Widget* find(eng::ui::Widget* root, const char* name) { return eng::ui::seekWidgetByName(root, name); }

void setShown(eng::ui::Widget* w, bool shown) {
    if (w) w->setVisible(shown);
}

eng::Vec2 worldPos(const eng::ui::Widget* w) { return w ? w->getWorldPosition() : eng::Vec2(); }

std::string levelName(int stage) { return "level" + std::to_string(stage + 1); }

// A stage outside the list and a null entry inside it both count as 0 stars, so callers need no
// check of their own.
int stageStars(int stage) {
    if (stage < 0 || size_t(stage) >= G::g_stageInfos.size() || !G::g_stageInfos[size_t(stage)]) return 0;
    return G::g_stageInfos[size_t(stage)]->stars;
}

eng::ui::Widget* priceTag(eng::ui::Widget* button, const std::string& text, PriceUnit unit, eng::Vec2 at) {
    if (!button) return nullptr;
    auto* tag = dynamic_cast<eng::ui::ImageView*>(find(button, "price_tag"));
    if (!tag) {
        tag = eng::ui::ImageView::create(kPriceTag);
        tag->setName("price_tag");
        button->addChild(tag, 5);
    }
    tag->setPosition(at);
    tag->setVisible(true);
    const eng::Size ts = tag->getContentSize();
    auto* price = dynamic_cast<eng::ui::Label*>(find(tag, "price"));
    if (!price) {
        price = eng::ui::Label::create("", "", 26);
        price->setName("price");
        price->setColor(kPriceInk);
        tag->addChild(price, 1);
    }
    // The text must be set before the widths are read below, since the centring depends on the new
    // label's width.
    price->setString(text);
    // The unit and the number side by side, centred on the tag.
    eng::ui::Widget* sign = find(tag, unit == PriceUnit::Coins ? "price_coin" : "currency");
    if (unit != PriceUnit::None && !sign) {
        if (unit == PriceUnit::Coins) {
            sign = eng::ui::ImageView::create("levelwin/coin.png");
            sign->setScale(0.6f);
            sign->setName("price_coin");
        } else {
            auto* dollar = eng::ui::Label::create("$", "", 26);
            dollar->setColor(kPriceInk);
            dollar->setName("currency");
            sign = dollar;
        }
        tag->addChild(sign, 1);
    }
    const float gap = 1;
    // The coin is drawn at scale 0.6, so its content width has to be scaled to give the space it
    // takes up.
    const float signW = sign ? sign->getContentSize().width * sign->getScaleX() : 0;
    const float priceW = price->getContentSize().width;
    const float total = signW + (sign ? gap : 0) + priceW;
    // On a tag 120 wide, a 40 wide coin takes 24 and a 55 wide price makes the total 80: the coin
    // starts at x 20 and the price at 45.
    float x = (ts.width - total) / 2;
    if (sign) {
        sign->setAnchorPoint(eng::Vec2(0, 0.5f));
        sign->setPosition(eng::Vec2(x, ts.height / 2));
        x += signW + gap;
    }
    price->setAnchorPoint(eng::Vec2(0, 0.5f));
    price->setPosition(eng::Vec2(x, ts.height / 2));
    return price;
}

// Used as the tag's centre, y = 2 lets about half of the tag hang below the button.
eng::Vec2 lowerEdge(const eng::ui::Widget* button) {
    return button ? eng::Vec2(button->getContentSize().width / 2, 2) : eng::Vec2();
}

void openCoinOffer(eng::ui::UILayer* layer) { QuickBuy_Coin::show(layer, nullptr); }

// Goes by class name over all open windows, so it also answers true for an offer that
// openCoinOffer did not open.
bool coinOfferOpen() {
    for (const auto& w : HWindowsManager::S().openWindows())
        if (w->getClassName() == "QuickBuy_Coin" || w->getClassName() == "QuickBuy_Coins") return true;
    return false;
}

}  // namespace wk
