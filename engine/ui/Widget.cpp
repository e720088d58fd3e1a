/*
 * Keeps a widget's touch state and turns the UI layer's calls into listener events. Changes to the
 * bright and highlighted flags go through updateLook(), which subclasses override to change
 * pictures, while acceptsTouchAt() is the test the layer makes before it delivers a touch. Layout
 * support copies a description into the widget and ties a layout's root to its file for the
 * animation manager.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

Widget* Widget::create() { return createWith(new Widget()); }

Widget::Widget() = default;

Widget::~Widget() {
    // Only a widget given a layout source has a file name, so other widgets skip the manager.
    if (!layoutFile_.empty()) LayoutAnimationManager::forgetRoot(this);
}

bool Widget::init() {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::setEnabled(bool on) {
    enabled_ = on;
    // A touch already held stays claimed by the UI layer, but acceptsTouchAt() now fails, so its
    // release is reported as Cancelled.
    if (!on) setHighlighted(false);
}

void Widget::setBright(bool on) {
    if (bright_ == on) return;
    bright_ = on;
    updateLook();
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    updateLook();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& s = getContentSize();
    // A widget without an area is never hit itself; its children are still tested on their own.
    if (s.width <= 0 || s.height <= 0) return false;
    // Testing in the widget's own space lets the plain rectangle work for scaled or rotated
    // widgets too.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::clippingParentsContain(const Vec2& worldPoint) const {
    // Starts at the parent, as a panel's clipping does not limit touches on the panel itself. The
    // walk goes up to the root because nested panels each cut: a child at x 250 in a clipping
    // panel 200 wide cannot be touched there.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    return touchEnabled_ && enabled_ && isVisibleInTree() && hitTest(worldPoint) &&
           clippingParentsContain(worldPoint);
}

void Widget::notify(TouchEventType type) {
    if (!listener_) return;
    TouchEventListener call = listener_;
    call(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
    touchStart_ = touchMove_ = touch->getLocation();
    // Set before notify(), so the listener already sees the pressed state and may change it.
    setHighlighted(true);
    notify(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, bool inside) {
    touchMove_ = touch->getLocation();
    setHighlighted(inside);
    notify(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, bool inside) {
    touchEnd_ = touch->getLocation();
    // The end position and the look are final before the listener runs, and nothing here touches
    // the widget after it.
    setHighlighted(false);
    notify(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(Touch* touch) {
    // A null touch is allowed here and leaves the previous end position in place.
    if (touch) touchEnd_ = touch->getLocation();
    setHighlighted(false);
    notify(TouchEventType::Cancelled);
}

Widget* Widget::findByName(const std::string& name) { return seekWidgetByName(this, name); }

Vec2 Widget::getWorldCenter() const {
    const Size& s = getContentSize();
    return convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

// setSize() and setTouchEnabled() are virtual, so a subclass's versions run here. The enabled and
// bright flags are not part of the description and keep their values.
void Widget::applyDesc(const WidgetDesc& d) {
    setName(d.name);
    setTag(d.tag);
    setAnchorPoint(d.anchor);
    setSize(d.size);
    setPosition(d.position);
    setScaleX(d.scaleX);
    setScaleY(d.scaleY);
    setRotation(d.rotation);
    setVisible(d.visible);
    setOpacity(d.opacity);
    setColor(d.color);
    setTouchEnabled(d.touchEnabled);
}

void Widget::setLayoutSource(const std::string& file, std::shared_ptr<const LayoutDesc> desc) {
    // Runs while layoutFile_ still holds the old name. Setting the same file again only replaces
    // the description.
    if (!layoutFile_.empty() && layoutFile_ != file) LayoutAnimationManager::forgetRoot(this);
    layoutFile_ = file;
    layoutDesc_ = std::move(desc);
}

void Widget::drawRenderer(Node* renderer, DrawList& list, const AffineTransform& toWorld) {
    if (renderer) renderer->visit(list, toWorld, drawOpacity(), drawColor());
}

Widget* seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    // A node with the right name that is not a widget does not end the search; its children are
    // still looked through.
    if (root->getName() == name)  // the name first: it rules out nearly every node, and cheaply
        if (auto* w = dynamic_cast<Widget*>(root)) return w;
    for (Node* c : root->getChildren())
        if (Widget* found = seekWidgetByName(c, name)) return found;
    return nullptr;
}

Sprite* createPictureSprite(const std::string& file, bool plist) {
    if (file.empty()) return nullptr;
    Sprite* s = plist ? Sprite::createWithSpriteFrameName(file) : Sprite::create(file);
    if (s) s->setAnchorPoint(Vec2(0, 0));
    return s;
}

}  // namespace eng::ui
