// The dark help mask of the tutorial and the pre-level window: a layout "HELP_MASK.json" whose
// four panels "TOP", "BOTTOM", "LEFT" and "RIGHT" cover the screen around one lit rectangle,
// and its arrow container "ARROW_CONTAINER" with the animations "UP_MOVE", "DOWN_MOVE",
// "LEFT_MOVE", "RIGHT_MOVE". Depends on the UI widgets.
#pragma once

#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace helpmask {

constexpr const char* kLayout = "HELP_MASK.json";
constexpr const char* kPanels[4] = {"TOP", "BOTTOM", "LEFT", "RIGHT"};
// The panels' darkness when fully shown.
constexpr int kOpacity = 178;

// Sizes and places the four panels around `lit` on a screen of `screen` (design units from
// the visible area's lower-left corner): above, below, left and right of it. An empty `lit`
// darkens the whole screen.
void placePanels(eng::ui::Widget* mask, const eng::Rect& lit, const eng::Size& screen);
// The background opacity of the four panels.
void setPanelOpacity(eng::ui::Widget* mask, int opacity);

}  // namespace helpmask
