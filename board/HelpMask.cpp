/*
 * Darkens the screen around one lit rectangle by stretching four named panels about it. Geometry
 * and darkness are set separately, and each call looks the panels up again, so no widget pointers
 * are kept.
 */
#include "board/HelpMask.h"

#include <algorithm>

#include "engine/ui/Layout.h"

namespace helpmask {

void placePanels(eng::ui::Widget* mask, const eng::Rect& r, const eng::Size& screen) {
    if (!mask) return;
    const float W = screen.width, H = screen.height;
    // Same order as kPanels, since the loop pairs them by index. On a 640 x 960 screen with r at
    // (100, 300) sized 200 x 150, TOP starts at y 450 and is 510 high.
    const eng::Rect frames[4] = {
        eng::Rect(0, r.getMaxY(), W, std::max(0.0f, H - r.getMaxY())),                     // TOP
        eng::Rect(0, 0, W, std::max(0.0f, r.getMinY())),                                  // BOTTOM
        eng::Rect(0, r.getMinY(), std::max(0.0f, r.getMinX()), r.size.height),            // LEFT
        eng::Rect(r.getMaxX(), r.getMinY(), std::max(0.0f, W - r.getMaxX()), r.size.height),  // RIGHT
    };
    for (int i = 0; i < 4; ++i) {
        eng::ui::Widget* p = eng::ui::seekWidgetByName(mask, kPanels[i]);
        if (!p) continue;
        p->setAnchorPoint(eng::Vec2(0, 0));
        p->setPosition(frames[i].origin);
        p->setSize(frames[i].size);
    }
}

void setPanelOpacity(eng::ui::Widget* mask, int opacity) {
    for (const char* name : kPanels)
        if (auto* p = dynamic_cast<eng::ui::Layout*>(eng::ui::seekWidgetByName(mask, name)))
            p->setBackgroundColorOpacity(uint8_t(std::clamp(opacity, 0, 255)));
}

}  // namespace helpmask
