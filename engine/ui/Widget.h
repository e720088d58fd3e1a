// The UI widget base: a Node with a name, tag, touch switch, touch events reported to a
// listener, the bright/enabled/pressed state, hit testing and lookup by name through a whole
// tree. Widgets draw their pictures through renderer nodes they own (not children), so a
// widget's children are exactly what the layout put there. Depends on Node, Sprite, Touch.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/LayoutDesc.h"

namespace eng::ui {

enum class TouchEventType : uint8_t { Began, Moved, Ended, Cancelled };

// sender is the widget the event is about.
using TouchEventListener = std::function<void(Ref* sender, TouchEventType type)>;

class Widget : public Node {
public:
    static Widget* create();
    ~Widget() override;

    // The widget type name as layout files spell it ("Widget" for the base).
    virtual const char* getTypeName() const { return "Widget"; }

    // --- Size: the content size; a widget is hit inside the rectangle (0, 0, size). ---
    virtual void setSize(const Size& size) { setContentSize(size); }
    const Size& getSize() const { return getContentSize(); }

    // --- Touch. A widget takes a touch when it is touch enabled, enabled, it and all its
    // ancestors are visible, the point is inside it and inside every clipping ancestor. ---
    virtual void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touch (its look does not change; see setBright).
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Not bright = the disabled look (a button's disabled picture).
    virtual void setBright(bool on);
    // Pressed: a touch that began on the widget is held inside it.
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool on);

    // One listener at a time; a new one replaces the old. The target of the member form is
    // not retained (its owner removes the widget before it goes away).
    void addTouchEventListener(TouchEventListener listener) { listener_ = std::move(listener); }
    template <class T>
    void addTouchEventListener(T* target, void (T::*fn)(Ref*, TouchEventType)) {
        if (!target || !fn) {
            listener_ = nullptr;
            return;
        }
        listener_ = [target, fn](Ref* sender, TouchEventType type) { (target->*fn)(sender, type); };
    }
    void removeTouchEventListener() { listener_ = nullptr; }

    // Where the current or last touch began and ended (world, design units).
    const Vec2& getTouchStartPos() const { return touchStart_; }
    const Vec2& getTouchEndPos() const { return touchEnd_; }

    bool hitTest(const Vec2& worldPoint) const;
    bool isVisibleInTree() const;
    bool clippingParentsContain(const Vec2& worldPoint) const;
    bool acceptsTouchAt(const Vec2& worldPoint) const;

    // Called by the UI layer. Began returns whether the widget claims the touch (the base
    // claims every touch delivered to it). Ended is reported to the listener as Ended when
    // `inside`, else as Cancelled.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch, bool inside);
    virtual void onTouchEnded(Touch* touch, bool inside);
    virtual void onTouchCancelled(Touch* touch);

    // --- Lookup and position. ---
    // This widget or the first descendant widget named `name`, depth first in child order.
    Widget* findByName(const std::string& name);
    // World position of the centre of the widget's rectangle (where a tap hits it).
    Vec2 getWorldCenter() const;

    // --- Layout file support. ---
    // Applies the fields of a description (common fields, then the kind's own).
    virtual void applyDesc(const WidgetDesc& desc);
    // Where the layout reader puts children built from a file (a scroll view: its inner container).
    virtual void addWidgetChild(Widget* child, int zOrder) { addChild(child, zOrder); }
    // Set on the root of a loaded layout: the file and its description (animations).
    void setLayoutSource(const std::string& file, std::shared_ptr<const LayoutDesc> desc);
    const std::string& getLayoutFile() const { return layoutFile_; }
    const std::shared_ptr<const LayoutDesc>& getLayoutDesc() const { return layoutDesc_; }

    bool init() override;

protected:
    Widget();
    // Reports an event to the listener (a copy of it: the handler may replace or drop it, or
    // destroy the tree; the caller keeps this widget alive).
    void notify(TouchEventType type);
    // Bright/highlight changed: show the matching picture.
    virtual void updateLook() {}
    // Draws a renderer node in this widget's space with the widget's opacity and colour.
    void drawRenderer(Node* renderer, DrawList& list, const AffineTransform& toWorld);

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    TouchEventListener listener_;
    Vec2 touchStart_, touchMove_, touchEnd_;
    std::string layoutFile_;
    std::shared_ptr<const LayoutDesc> layoutDesc_;
};

// The first widget named `name` in the subtree of `root` (root included when it is a widget),
// depth first in child order; null when there is none or root is null.
Widget* seekWidgetByName(Node* root, const std::string& name);

// A sprite of a picture: a frame of the frame cache (plist) or an image file. A missing one
// is the engine's placeholder (logged and counted by the engine); an empty name gives null.
Sprite* createPictureSprite(const std::string& file, bool plist);
inline Sprite* createPictureSprite(const PictureDesc& p) { return createPictureSprite(p.file, p.plist); }

}  // namespace eng::ui
