/*
 * Draws panels and keeps scrolled content within its view. A panel paints its colour, then its
 * picture, then leaves the children to the base visit, with a stencil around all of it when
 * clipping. The picture's scale depends on the panel size, so it is refitted whenever either
 * changes through these methods. A scroll view adds one inner panel that holds the content; drags,
 * jumps and resizes move it and end in the same clamp.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/Render.h"

namespace eng::ui {

Layout* Layout::create() { return createWith(new Layout()); }

void Layout::setBackgroundColor(const Color3B& color) {
    bgColor_ = color;
    bgColorOn_ = true;
}

void Layout::setBackgroundImage(const std::string& file, bool plist) {
    bgImage_ = createPictureSprite(file, plist);
    // One side at 0 is enough: a 300 x 0 panel takes both sides from the picture.
    if (bgImage_ && (getContentSize().width <= 0 || getContentSize().height <= 0))
        Widget::setContentSize(bgImage_->getContentSize());
    fitBackgroundImage();
}

void Layout::fitBackgroundImage() {
    if (!bgImage_) return;
    const Size& img = bgImage_->getContentSize();
    const Size& s = getContentSize();
    // A 50 x 50 picture on a 200 x 100 panel gets scales 4 and 2. An empty picture keeps scale 1
    // to avoid dividing by zero.
    bgImage_->setScaleX(img.width > 0 ? s.width / img.width : 1);
    bgImage_->setScaleY(img.height > 0 ? s.height / img.height : 1);
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    fitBackgroundImage();
}

void Layout::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    if (d.hasBackgroundColor) setBackgroundColor(d.backgroundColor);
    setBackgroundColorOpacity(d.backgroundOpacity);
    if (!d.backgroundImage.empty()) setBackgroundImage(d.backgroundImage.file, d.backgroundImage.plist);
    setClippingEnabled(d.clipping);
}

void Layout::visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                   const Color3B& parentColor) {
    if (!clipping_ || !isVisible()) {
        Widget::visit(list, parentToWorld, parentOpacity, parentColor);
        return;
    }
    const Size& s = getContentSize();
    // visit() receives the parent's transform, so the panel's own is added here to place the mask.
    // The stencil has to stay open across the base visit to cut the children as well.
    list.beginStencil(getNodeToParentTransform().then(parentToWorld), {Rect(0, 0, s.width, s.height)}, false);
    Widget::visit(list, parentToWorld, parentOpacity, parentColor);
    list.endStencil();
}

void Layout::draw(DrawList& list, const AffineTransform& toWorld) {
    const Size& s = getContentSize();
    if (bgColorOn_ && s.width > 0 && s.height > 0) {
        Color3B c = drawColor();
        // Multiplies fill by tint per channel: 200 under a tint of 128 gives 200 * 128 / 255 =
        // 100. The product is computed as int, so it does not overflow a byte.
        c = Color3B(uint8_t(bgColor_.r * c.r / 255), uint8_t(bgColor_.g * c.g / 255), uint8_t(bgColor_.b * c.b / 255));
        list.addColorRect(toWorld, Rect(0, 0, s.width, s.height), Color4B(c, uint8_t(bgOpacity_ * drawOpacity() / 255)),
                          BlendMode::Normal);
    }
    drawRenderer(bgImage_.get(), list, toWorld);
}

// --- ScrollView ---

ScrollView* ScrollView::create() { return createWith(new ScrollView()); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    clipping_ = true;
    touchEnabled_ = true;
    inner_ = Layout::create();
    // Uses addChild because addWidgetChild forwards to inner_ and would add the panel to itself.
    addChild(inner_);
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // inner_ is null until init() has created it. Afterwards a growing view stretches the inner
    // panel, but a shrinking one leaves it as large as it was.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // A 300 x 400 view asked for 200 x 900 gets an inner panel of 300 x 900.
    Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    inner_->setContentSize(s);
    clampInner();
}

void ScrollView::applyDesc(const WidgetDesc& d) {
    Layout::applyDesc(d);
    setDirection(d.scrollDirection);
    setInnerContainerSize(d.innerSize);
    // Comes last because the top position depends on the final inner height.
    jumpToTop();
}

void ScrollView::clampInner() {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    // A view 300 wide over 500 of content allows x from -200 to 0. The min keeps the lower bound
    // from exceeding the upper, which std::clamp requires.
    p.x = std::clamp(p.x, std::min(0.0f, view.width - in.width), 0.0f);
    p.y = std::clamp(p.y, std::min(0.0f, view.height - in.height), 0.0f);
    inner_->setPosition(p);
}

void ScrollView::jumpToTop() {
    inner_->setPositionY(getContentSize().height - inner_->getContentSize().height);
    clampInner();
}

void ScrollView::scrollBy(const Vec2& delta) {
    Vec2 d = delta;
    if (direction_ == ScrollDirection::None) return;
    if (direction_ == ScrollDirection::Vertical) d.x = 0;
    if (direction_ == ScrollDirection::Horizontal) d.y = 0;
    inner_->setPosition(inner_->getPosition() + d);
    clampInner();
}

void ScrollView::onTouchMoved(Touch* touch, bool inside) {
    // Read before the base handler, which updates touchMove_. Both points are converted before
    // subtracting, so the view's own offset cancels out and only the drag remains.
    Vec2 before = touchMove_;
    Layout::onTouchMoved(touch, inside);
    // The drag in this view's own space (the view may be scaled or turned).
    scrollBy(convertToNodeSpace(touchMove_) - convertToNodeSpace(before));
}

}  // namespace eng::ui
