// What the two hole-mode windows share: the row of five treasure icons, each with its number.
// Depends on the UI kit.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

// Shows "icon_<k>" of `root` with the picture "newHoleASea/hole_icon<k + 1>.png" and sets its
// child "num" (an atlas label) to `text`. Missing widgets are skipped.
void showTreasureIcon(eng::ui::Widget* root, int k, const std::string& text);
