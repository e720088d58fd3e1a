// Small helpers shared by the level windows: the texts of "data/normaltips.plist" (their
// numbers go in with eng::formatNumber, their widgets' texts with eng::ui::setText), widget
// lookup, a widget's world position, and the coin offer that a window opens when the
// player's coins fall short.
// Depends on the UI widgets and the engine's plist reader.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class UILayer;
}

namespace wk {

constexpr const char* kTipsFile = "data/normaltips.plist";

// The text of `key` in "data/normaltips.plist"; "" (logged) when it has none.
std::string normalTip(const std::string& key);
// The first widget of that name below `root`, or null.
eng::ui::Widget* find(eng::ui::Widget* root, const char* name);
// Shows or hides a widget (null: nothing).
void setShown(eng::ui::Widget* w, bool shown);
// The world position of the widget's anchor point.
eng::Vec2 worldPos(const eng::ui::Widget* w);
// The widget `name` below `root` takes touches and runs `handler` when a touch ends on it;
// returns it (null, and nothing done, when the layout has no such widget).
template <class F>
eng::ui::Widget* onTap(eng::ui::Widget* root, const char* name, F handler) {
    eng::ui::Widget* w = find(root, name);
    if (!w) return nullptr;
    w->setTouchEnabled(true);
    w->addTouchEventListener([handler](eng::Ref*, eng::ui::TouchEventType t) {
        if (t == eng::ui::TouchEventType::Ended) handler();
    });
    return w;
}
// "level<stage + 1>", the name analytics knows a stage by.
std::string levelName(int stage);
// The stars of stage `stage` (0 when it has no record).
int stageStars(int stage);

// A buy button's price: a cream tag "price_tag" ("common/price_tag.png") on the button at `at`
// (the button's own space, the tag's centre), holding the label "price" with `text` in dark
// ink, after a coin ("price_coin") or a currency sign ("currency") when asked. The tag is made
// on the first call and reused after; returns the price label (null without a button).
enum class PriceUnit { None, Coins, Money };
constexpr eng::Color3B kPriceInk{42, 36, 64};
constexpr const char* kPriceTag = "common/price_tag.png";
eng::ui::Widget* priceTag(eng::ui::Widget* button, const std::string& text, PriceUnit unit, eng::Vec2 at);
// The tag's place on a button: on its lower edge, centred.
eng::Vec2 lowerEdge(const eng::ui::Widget* button);

// Opens the quick coin offer (QuickBuy_Coin) on `layer`; nothing is charged, and the action
// that was short of coins is not retried.
void openCoinOffer(eng::ui::UILayer* layer);
// Whether a coin offer window is open (the continue countdown stands still meanwhile).
bool coinOfferOpen();

}  // namespace wk
