// The UI layer: a layer that hosts widget trees and takes touches for them ahead of the game
// (touch priority kUiTouchPriority). A touch goes to the topmost widget that accepts it and
// is swallowed; a touch no widget accepts goes on to the receivers below. Depends on Layer,
// Widget.
#pragma once

#include <map>

#include "engine/Layer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class UILayer : public Layer {
public:
    static UILayer* create();
    ~UILayer() override;

    void addWidget(Widget* widget) { addChild(widget); }
    void addWidget(Widget* widget, int zOrder) { addChild(widget, zOrder); }
    void removeWidget(Widget* widget) { removeChild(widget); }
    // The first widget named `name` in any tree on this layer.
    Widget* getWidgetByName(const std::string& name) const;
    // The widget a touch at `worldPoint` would go to now, or null.
    Widget* widgetAt(const Vec2& worldPoint) const;
    // The widget holding touch `id`, or null.
    Widget* claimedWidget(int id) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    bool init() override;

protected:
    UILayer() = default;
    // Whether `w` still hangs below this layer.
    bool holds(const Widget* w) const;
    // The claimed widget of `touch`, taken out of the claim table (null when there is none).
    RefPtr<Widget> takeClaim(Touch* touch);

    // The widget each held touch went to; retained so a handler can drop the tree safely.
    std::map<int, RefPtr<Widget>> claims_;
};

}  // namespace eng::ui
