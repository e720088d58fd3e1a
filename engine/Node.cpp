/*
 * Keeps a tree of nodes, passes the running state down it and turns it into draw calls. A parent
 * holds one reference to each child, and the child points back without holding one. The child list
 * stays sorted by z-order, then by arrival; drawing and isDrawnAbove both depend on that order.
 * Entering resumes a node's actions and scheduled callbacks, leaving pauses them, and cleanup
 * removes them for the whole subtree. visit carries transform, colour and opacity from parent to
 * child, while the world conversions rebuild the transform by walking up the parents.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Render.h"
#include "engine/Scheduler.h"

namespace eng {
namespace {
// Shared by all nodes and raised on every insert, so a newly inserted child has a higher number
// than its siblings and ties in z-order are settled.
uint64_t g_arrival = 0;

bool drawsBefore(const Node* x, int z, uint64_t arrival) {
    return x->getZOrder() < z || (x->getZOrder() == z && x->getOrderOfArrival() < arrival);
}

// Keeps a snapshot of children alive while calling out (onEnter/onExit/cleanup may
// change the list).
struct ChildSnapshot {
    explicit ChildSnapshot(const PoolVector<Node*>& c) : nodes(c.begin(), c.end()) {
        for (Node* n : nodes) n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : nodes) n->release();
    }
    // Holds one reference per entry, taken in the constructor and given back in the destructor, so
    // the list must not change in between.
    PoolVector<Node*> nodes;
};
}  // namespace

Node::Node() = default;

Node* Node::create() { return createWith(new Node()); }

Node::~Node() {
    for (Node* child : children_) {
        // A child may outlive this node through other references, so its back pointer is cleared
        // before the parent's reference goes.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director& d = Director::S();
    d.getActionManager()->removeAllActionsFromTarget(this);
    d.getScheduler()->unscheduleAllForTarget(this);
    NotificationCenter::S().removeAllObservers(this);
}

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; }
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}
void Node::setIgnoreAnchorPointForPosition(bool on) { ignoreAnchor_ = on; }
void Node::setContentSize(const Size& s) { contentSize_ = s; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

uint8_t Node::getDisplayedOpacity() const {
    // Recurses upwards until a parent does not cascade. Integer division rounds down: 128 under a
    // parent showing 128 gives 16384 / 255 = 64.
    if (parent_ && parent_->cascadeOpacity_) return uint8_t(opacity_ * parent_->getDisplayedOpacity() / 255);
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        Color3B p = parent_->getDisplayedColor();
        return Color3B(uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255), uint8_t(color_.b * p.b / 255));
    }
    return color_;
}

// --- Children ---

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) {
    if (!child) return;
    if (child->parent_) {
        log("addChild: node already has a parent, not added");
        return;
    }
    if (child == this) return;
    // This is the parent's reference, given back in detachChild or the destructor. Parent and list
    // position are set before onEnter runs, so the child's callback already sees its place in the
    // tree.
    child->retain();
    child->parent_ = this;
    insertChild(child, zOrder);
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // Set before the add, because a running parent calls the child's onEnter from inside it.
    if (child) child->tag_ = tag;
    addChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, zOrder);
}

// Only places the child; references and parent_ are the caller's business. The fresh arrival
// number puts it behind siblings of equal z: adding z 0 to children with z -1, 0, 0, 2 lands at
// index 3, just before the 2.
void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = ++g_arrival;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](Node* n) { return !drawsBefore(n, zOrder, child->arrival_); });
    children_.insert(it, child);
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first child in draw order wins, so a change of z-order can change
    // the result.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Searches depth first: an earlier child's whole subtree is tried before the next child, so a deep
// match there beats a direct child further on.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* c : children_) {
        if (c->name_ == name) return c;
        if (Node* found = c->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, size_t(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t, bool cleanup) {
    child->retain();  // alive through onExit/cleanup even if they drop other references
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Searched afresh because onExit or cleanup may have changed the list. If a callback already
    // removed the child, the parent's reference went with it, and releasing it here again would be
    // one too many.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end() && child->parent_ == this) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    ChildSnapshot snap(children_);
    // removeChild ignores a child that a callback has already moved elsewhere. Children added by
    // callbacks during the loop are not in the snapshot and stay.
    for (Node* c : snap.nodes) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be destroyed by the time the call
    // returns; touch no member afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setZOrder(int z) {
    if (parent_) {
        // The parent's list is sorted by z-order, so the value must not change without moving the
        // node in it.
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Taken out and put back under the same reference, without onExit or onEnter. The node gets a
    // new arrival number, so even an unchanged z moves it behind its equals.
    children_.erase(it);
    insertChild(child, zOrder);
}

// --- Running state ---

void Node::onEnter() {
    // Set before the children are visited, so a child added by a callback is entered by addChild
    // at once.
    running_ = true;
    resumeSchedulerAndActions();
    ChildSnapshot snap(children_);
    // The checks skip children that a callback has removed or already entered, and stop entering
    // more once this node itself has been taken out of the running state.
    for (Node* c : snap.nodes)
        if (c->parent_ == this && !c->running_ && running_) c->onEnter();
}

// Children leave first, while this node still counts as running. Actions and callbacks are only
// paused, so a node removed without cleanup picks them up again at its next onEnter.
void Node::onExit() {
    ChildSnapshot snap(children_);
    for (Node* c : snap.nodes)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
    pauseSchedulerAndActions();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    ChildSnapshot snap(children_);
    for (Node* c : snap.nodes) c->cleanup();
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is not running starts paused; onEnter resumes it. The
    // scheduling calls below pass the same flag.
    Director::S().getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::S().getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { Director::S().getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { Director::S().getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::S().getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
    return Director::S().getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling ---

void Node::scheduleUpdateWithPriority(int priority) {
    Director::S().getScheduler()->scheduleUpdate(this, priority, !running_);
}

bool Node::isUpdateScheduled() const { return Director::S().getScheduler()->isUpdateScheduled(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::S().getScheduler()->schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    // Uses the same keys as schedule, so unschedule and isScheduled work on a pending one-time
    // call too.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::S().getScheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Director::S().getScheduler()->isScheduled(this, key); }

void Node::unscheduleAllSelectors() { Director::S().getScheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    Director& d = Director::S();
    d.getScheduler()->pauseTarget(this);
    d.getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director& d = Director::S();
    d.getScheduler()->resumeTarget(this);
    d.getActionManager()->resumeTarget(this);
}

// --- Transforms ---

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Adding the anchor offset here cancels the one subtracted below, so an unscaled, unrotated
    // node has its lower-left corner at its position.
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        float r = rotation_ * 3.14159265358979f / 180.0f;
        c = std::cos(r);
        s = std::sin(r);
    }
    AffineTransform t;
    t.a = c * scaleX_;
    // The minus sign makes positive angles turn clockwise with y up: at 90 degrees the point (1,
    // 0) goes to (0, -1).
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    // Chosen so that the anchor point lands on (x, y). A 100x50 node with anchor (0.5, 0.5), scale
    // 2 and position (200, 100) gets tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The node's own transform applies first, then each parent's outwards; the order matters once
    // scale or rotation is involved.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor point instead of the lower-left corner: in a 100x50 node anchored
    // at its centre, node point (50, 25) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Covers the content size only; children reaching beyond it are not counted.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Drawing ---

void Node::visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    // Hides the whole subtree, and leaves the stored draw colour and opacity as the last visit set
    // them.
    if (!visible_) return;
    AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    // Stored before draw is called, since draw overrides read the combined values from here.
    drawOpacity_ = uint8_t(opacity_ * parentOpacity / 255);
    drawColor_ = Color3B(uint8_t(color_.r * parentColor.r / 255), uint8_t(color_.g * parentColor.g / 255),
                         uint8_t(color_.b * parentColor.b / 255));
    // Without cascading, children start again from full opacity and white, whatever the values
    // further up.
    uint8_t childOpacity = cascadeOpacity_ ? drawOpacity_ : 255;
    Color3B childColor = cascadeColor_ ? drawColor_ : Color3B::WHITE;
    size_t i = 0;
    // Children with negative z go beneath this node's own drawing. The index carries on into the
    // second loop, so draw must leave the child list alone or children could be skipped or drawn
    // twice.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(list, toWorld, childOpacity, childColor);
    draw(list, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(list, toWorld, childOpacity, childColor);
}

void Node::draw(DrawList&, const AffineTransform&) {}

bool Node::isDrawnAbove(const Node* a, const Node* b) {
    if (!a || !b || a == b) return false;
    std::vector<const Node*> pa, pb;
    for (const Node* n = a; n; n = n->parent_) pa.push_back(n);
    for (const Node* n = b; n; n = n->parent_) pb.push_back(n);
    std::reverse(pa.begin(), pa.end());
    std::reverse(pb.begin(), pb.end());
    // Nodes in separate trees have no common draw order, so neither counts as above the other.
    if (pa[0] != pb[0]) return false;
    // Skips the shared ancestors; i then marks where the two paths part, and the draw order of
    // those two branches decides for everything below them.
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    // A parent draws after its negative branches, so a is above b only when b's branch has a
    // negative z.
    if (i == pa.size()) return pb[i]->zOrder_ < 0;   // a is an ancestor of b
    if (i == pb.size()) return pa[i]->zOrder_ >= 0;  // b is an ancestor of a
    // Siblings have different arrival numbers, so not before means after: at equal z, arrival 7 is
    // above arrival 5.
    return !drawsBefore(pa[i], pb[i]->zOrder_, pb[i]->arrival_);
}

}  // namespace eng
