// Panels: Layout (a sized widget with an optional background colour or picture, optionally
// clipping its children to its rectangle) and ScrollView (a clipping panel whose inner
// container is dragged along its direction). Depends on Widget.
#pragma once

#include "engine/ui/Widget.h"

namespace eng::ui {

class Layout : public Widget {
public:
    static Layout* create();
    const char* getTypeName() const override { return "Layout"; }

    // The colour fill; off until a colour is set.
    void setBackgroundColor(const Color3B& color);
    const Color3B& getBackgroundColor() const { return bgColor_; }
    bool isBackgroundColorEnabled() const { return bgColorOn_; }
    // Opacity of the fill alone (the widget's opacity applies on top).
    void setBackgroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackgroundColorOpacity() const { return bgOpacity_; }
    // A picture stretched over the panel; a panel of size 0 takes the picture's size.
    void setBackgroundImage(const std::string& file, bool plist = false);

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    void setContentSize(const Size& size) override;
    void applyDesc(const WidgetDesc& desc) override;
    void visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    Layout() = default;
    void fitBackgroundImage();

    bool bgColorOn_ = false;
    Color3B bgColor_;
    uint8_t bgOpacity_ = 255;
    RefPtr<Sprite> bgImage_;
    bool clipping_ = false;
};

class ScrollView : public Layout {
public:
    static ScrollView* create();
    const char* getTypeName() const override { return "ScrollView"; }

    // The panel that holds the content; it moves, the scroll view stays.
    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view itself.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    void setDirection(ScrollDirection d) { direction_ = d; }

    // The inner container's top edge against the view's.
    void jumpToTop();
    // Moves the inner container by `delta` along the allowed direction, kept in bounds.
    void scrollBy(const Vec2& delta);

    void setContentSize(const Size& size) override;
    void applyDesc(const WidgetDesc& desc) override;
    void addWidgetChild(Widget* child, int zOrder) override { inner_->addChild(child, zOrder); }

    void onTouchMoved(Touch* touch, bool inside) override;

    bool init() override;

protected:
    ScrollView() = default;
    void clampInner();

    Layout* inner_ = nullptr;  // a child, retained as such
    ScrollDirection direction_ = ScrollDirection::Vertical;
};

}  // namespace eng::ui
