// The scene-graph node: geometry (position of the anchor point, content size, scale,
// rotation), colour and opacity, z-ordered children retained by their parent, the
// running state (onEnter/onExit), actions and scheduled updates. Depends on Ref, Geometry.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Action;
class DrawList;

constexpr int kInvalidTag = -1;
// A timer with this repeat count fires until it is unscheduled.
constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- Geometry. The position is where the anchor point sits in the parent's space. ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Normalised (0..1) within the content size; (0, 0) for a plain node.
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // Scenes and layers ignore the anchor for their position (their origin sits at it).
    void setIgnoreAnchorPointForPosition(bool on);

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // The x scale (use getScaleX/getScaleY when they differ).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // --- Colour and opacity. Children inherit them only when cascading is on (off by default). ---
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    // Own opacity/colour combined with the cascading ancestors'.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- Identity. ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // --- Children. Drawn in ascending z; equal z keep the order in which they were added
    // (setZOrder moves a node behind its new equals, as if added last). ---
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder, const std::string& name);
    // Children in drawing order (ascending z, then order of arrival).
    const PoolVector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // First child (in drawing order) with this tag / name; null if none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Searches the whole subtree, depth first in drawing order.
    Node* findDescendantByName(const std::string& name) const;
    // cleanup = stop the child's actions and scheduled calls (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    void reorderChild(Node* child, int zOrder);

    // --- Running state: a node runs while it is part of the running scene. Its actions and
    // scheduled calls are paused while it does not run. Overrides call the base first. ---
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and scheduled calls of this node and its whole subtree.
    virtual void cleanup();

    // --- Actions (stepped by the director's action manager). ---
    // Runs `action` on this node and returns it (tagged actions: set the tag before or after).
    Action* runAction(Action* action);
    void stopAllActions();
    // Stops the oldest running action with this tag.
    void stopActionByTag(int tag);
    // Stops every running action with this tag.
    void stopAllActionsByTag(int tag);
    // The oldest running action with this tag, or null.
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Scheduled calls (see Scheduler for the order). ---
    // Calls update(dt) every frame, after the actions; lower priority runs first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    bool isUpdateScheduled() const;
    virtual void update(float dt);
    // A timer keyed by `key` (one timer per key and node; scheduling it again updates it):
    // first call when `delay` has passed (interval when delay is 0), then every `interval`
    // seconds (0 = every frame), `repeat` further times (kRepeatForever = until unscheduled).
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Stops every timer and the update of this node.
    void unscheduleAllSelectors();
    // Member-function forms; the key is derived from the member pointer.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, memberKey(fn), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(memberKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(memberKey(fn));
    }
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- Transforms. World space = the running scene's space (design units, y up). ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point instead of the node's origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // World position of the anchor point.
    Vec2 getWorldPosition() const { return convertToWorldSpaceAR(Vec2::ZERO); }
    // The content rectangle in the parent's space (axis-aligned box).
    Rect getBoundingBox() const;
    // The content rectangle in world space (axis-aligned box).
    Rect getWorldBoundingBox() const;

    // --- Drawing: visit() appends this subtree to the draw list in drawing order
    // (children with z < 0, then the node itself, then the rest). ---
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                       const Color3B& parentColor);
    // Appends the node's own drawing; `toWorld` is its node-to-world transform. The opacity
    // and colour to draw with are drawOpacity()/drawColor() (set by visit).
    virtual void draw(DrawList& list, const AffineTransform& toWorld);
    uint8_t drawOpacity() const { return drawOpacity_; }
    const Color3B& drawColor() const { return drawColor_; }

    // Whether `a` is drawn over `b` (both in one tree; false when they share no root).
    static bool isDrawnAbove(const Node* a, const Node* b);

    // Order of arrival among siblings; set when added or re-ordered.
    uint64_t getOrderOfArrival() const { return arrival_; }

    // Second-stage construction run by create(); false = the object is not usable.
    virtual bool init() { return true; }

protected:
    Node();
    // create() helper for subclasses: runs init(), autoreleases, or deletes and yields null.
    template <class T>
    static T* createWith(T* node) {
        if (node->init()) {
            node->autorelease();
            return node;
        }
        delete node;
        return nullptr;
    }

private:
    template <class F>
    static std::string memberKey(F fn) {
        std::string key("#m:");
        key.append(reinterpret_cast<const char*>(&fn), sizeof(fn));
        return key;
    }
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    uint8_t opacity_ = 255;
    uint8_t drawOpacity_ = 255;
    Color3B color_;
    Color3B drawColor_;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    uint64_t arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    PoolVector<Node*> children_;  // in the engine's block pool: effect nodes come and go
};

}  // namespace eng
