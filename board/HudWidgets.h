// Small helpers the HUD sources share: the visible area's edges and widget lookup by name
// and type (texts go through eng::ui::setText). Internal to the board's interface layer.
#pragma once

#include <string>

#include "board/BoardEnv.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace hud {

struct Edges {
    float left, right, top, bottom, cx, cy, height;
};

inline Edges screenEdges(const BoardEnv& env) {
    const eng::Size s = env.getVisibleSize();
    const eng::Vec2 o = env.getVisibleOrigin();
    return {o.x, o.x + s.width, o.y + s.height, o.y, o.x + s.width / 2, o.y + s.height / 2, s.height};
}

template <class W>
W* seek(eng::Node* root, const std::string& name) {
    return root ? dynamic_cast<W*>(eng::ui::seekWidgetByName(root, name)) : nullptr;
}

}  // namespace hud
