/*
 * Routes each touch to one widget and keeps it there until the touch finishes. A new touch is
 * tested against the widget trees from front to back, and the widget found is entered in claims_
 * under the touch id; moves look it up there, and an end or cancel takes it out. Listeners may
 * remove the widget or this layer, so both are retained around the handler calls.
 */
#include "engine/ui/UILayer.h"

namespace eng::ui {
namespace {

// The topmost widget under `node` that accepts a touch at `p`: the reverse of the drawing
// order (children with z >= 0 from the last, the node itself, then children with z < 0).
Widget* topmostAt(Node* node, const Vec2& p) {
    // A hidden node rules out its whole subtree.
    if (!node->isVisible()) return nullptr;
    const auto& ch = node->getChildren();
    // Counts on children being in ascending z order. With z orders -2, -1, 0, 5 split is 2:
    // indices 3 and 2 are tried, then the node itself, then 1 and 0.
    size_t split = 0;
    while (split < ch.size() && ch[split]->getZOrder() < 0) ++split;
    for (size_t i = ch.size(); i-- > split;)
        if (Widget* w = topmostAt(ch[i], p)) return w;
    auto* self = dynamic_cast<Widget*>(node);
    if (self && self->acceptsTouchAt(p)) return self;
    for (size_t i = split; i-- > 0;)
        if (Widget* w = topmostAt(ch[i], p)) return w;
    return nullptr;
}

}  // namespace

UILayer* UILayer::create() { return createWith(new UILayer()); }

UILayer::~UILayer() = default;

bool UILayer::init() {
    if (!Layer::init()) return false;
    touchPriority_ = kUiTouchPriority;
    swallowsTouches_ = true;
    setTouchEnabled(true);
    return true;
}

Widget* UILayer::getWidgetByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (Widget* w = seekWidgetByName(c, name)) return w;
    return nullptr;
}

Widget* UILayer::widgetAt(const Vec2& worldPoint) const {
    // An early way out: acceptsTouchAt() would refuse every widget below a hidden ancestor anyway.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return nullptr;
    const auto& ch = getChildren();
    for (size_t i = ch.size(); i-- > 0;)
        if (Widget* w = topmostAt(ch[i], worldPoint)) return w;
    return nullptr;
}

Widget* UILayer::claimedWidget(int id) const {
    auto it = claims_.find(id);
    return it == claims_.end() ? nullptr : it->second.get();
}

bool UILayer::holds(const Widget* w) const {
    for (const Node* n = w; n; n = n->getParent())
        if (n == this) return true;
    return false;
}

RefPtr<Widget> UILayer::takeClaim(Touch* touch) {
    auto it = claims_.find(touch->getId());
    if (it == claims_.end()) return nullptr;
    RefPtr<Widget> w = std::move(it->second);
    // The entry is gone before the caller runs the handler, so an onExit() set off by that handler
    // no longer finds this touch.
    claims_.erase(it);
    return w;
}

bool UILayer::onTouchBegan(Touch* touch) {
    RefPtr<UILayer> self(this);
    RefPtr<Widget> w = widgetAt(touch->getLocation());
    if (!w) return false;
    // Entered before the handler runs, so claimedWidget() already answers inside it and an
    // onExit() during it clears the claim.
    claims_[touch->getId()] = w;
    if (w->onTouchBegan(touch)) return true;
    // Erased by id, not by a kept iterator, since the handler may have emptied the table; a
    // missing id is harmless.
    claims_.erase(touch->getId());
    return false;
}

void UILayer::onTouchMoved(Touch* touch) {
    RefPtr<UILayer> self(this);
    auto it = claims_.find(touch->getId());
    if (it == claims_.end()) return;
    RefPtr<Widget> w = it->second;
    // A widget moved out of this layer during the touch counts as outside, even when the point is
    // still within its rectangle.
    w->onTouchMoved(touch, holds(w.get()) && w->acceptsTouchAt(touch->getLocation()));
}

void UILayer::onTouchEnded(Touch* touch) {
    RefPtr<UILayer> self(this);
    RefPtr<Widget> w = takeClaim(touch);
    // Released inside a widget that still takes touches: ended; anywhere else: cancelled.
    if (w) w->onTouchEnded(touch, holds(w.get()) && w->acceptsTouchAt(touch->getLocation()));
}

void UILayer::onTouchCancelled(Touch* touch) {
    RefPtr<UILayer> self(this);
    RefPtr<Widget> w = takeClaim(touch);
    if (w) w->onTouchCancelled(touch);
}

void UILayer::onExit() {
    // Touches held when the layer leaves the stage end here; their widgets hear no more.
    std::map<int, RefPtr<Widget>> held;
    // Emptied first, so the loop runs over a local map that no code called from setHighlighted()
    // can change.
    held.swap(claims_);
    for (auto& [id, w] : held) w->setHighlighted(false);
    Layer::onExit();
}

}  // namespace eng::ui
