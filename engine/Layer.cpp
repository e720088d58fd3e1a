/*
 * Sets scenes and layers up at the visible size and keeps a layer's touch and key registrations in
 * step with its running state. The setters store their value at once but reach the dispatchers
 * only while the layer runs; onEnter registers from the stored flags and onExit takes those
 * registrations back. A colour layer keeps its fill in the ordinary node colour and opacity, so
 * cascading parents tint and fade it too.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Render.h"

namespace eng {

Scene::Scene() = default;
Scene* Scene::create() { return createWith(new Scene()); }
bool Scene::init() {
    // Position now places the lower-left corner, while scale and rotation still pivot on the
    // centre: an 800x600 scene at (0, 0) keeps its corner at (0, 0) and turns about (400, 300).
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::S().getVisibleSize());
    return true;
}

Layer::Layer() = default;
Layer::~Layer() = default;
Layer* Layer::create() { return createWith(new Layer()); }
bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::S().getVisibleSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::S().getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::setTouchEnabled(bool on) {
    // An unchanged value stops here, so repeating the call does not register a running layer
    // again.
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on) {
        registerWithTouchDispatcher();
    } else {
        Director::S().getTouchDispatcher()->removeDelegate(this);
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // The priority is handed over at registration, so a running layer registers again to pass on
    // the new value.
    if (touchEnabled_ && isRunning()) registerWithTouchDispatcher();
}

void Layer::setSwallowsTouches(bool on) {
    swallowsTouches_ = on;
    if (touchEnabled_ && isRunning()) registerWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    if (on) {
        Director::S().getKeypadDispatcher()->addDelegate(this);
    } else {
        Director::S().getKeypadDispatcher()->removeDelegate(this);
    }
}

void Layer::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::S().getKeypadDispatcher()->addDelegate(this);
}

void Layer::onExit() {
    Director& d = Director::S();
    if (touchEnabled_) d.getTouchDispatcher()->removeDelegate(this);
    if (keypadEnabled_) d.getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::keyBackClicked() {}
void Layer::keyMenuClicked() {}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::S().getVisibleSize();
    return create(color, s.width, s.height);
}
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    return autoreleased(l);
}
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the visible size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}
void LayerColor::draw(DrawList& list, const AffineTransform& toWorld) {
    const Size& s = getContentSize();
    list.addColorRect(toWorld, Rect(0, 0, s.width, s.height), Color4B(drawColor(), drawOpacity()), BlendMode::Normal);
}

}  // namespace eng
