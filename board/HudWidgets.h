// Small helpers the HUD sources share: the visible area's edges, text of any text widget,
// widget lookup by name and type. Internal to the board's interface layer.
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

inline Edges screenEdges() {
    const eng::Size s = BoardEnv::S().getVisibleSize();
    const eng::Vec2 o = BoardEnv::S().getVisibleOrigin();
    return {o.x, o.x + s.width, o.y + s.height, o.y, o.x + s.width / 2, o.y + s.height / 2, s.height};
}

// A text of any of the kit's text widgets; other widgets are left alone.
inline void setWidgetText(eng::ui::Widget* w, const std::string& text) {
    if (auto* a = dynamic_cast<eng::ui::TextAtlas*>(w))
        a->setString(text);
    else if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w))
        b->setString(text);
    else if (auto* l = dynamic_cast<eng::ui::Label*>(w))
        l->setString(text);
}

template <class W>
W* seek(eng::Node* root, const std::string& name) {
    return root ? dynamic_cast<W*>(eng::ui::seekWidgetByName(root, name)) : nullptr;
}

}  // namespace hud
