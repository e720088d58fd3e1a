// A helper of the purchase windows: places named from a widget's anchor point (the way the
// windows' layouts are designed) turned into the engine's lower-left based positions.
#pragma once

#include "engine/Node.h"

// The position in `parent`'s space of the point `p` measured from its anchor point.
inline eng::Vec2 placeFromAnchor(const eng::Node* parent, const eng::Vec2& p) {
    const eng::Size& s = parent->getContentSize();
    const eng::Vec2& a = parent->getAnchorPoint();
    return eng::Vec2(p.x + a.x * s.width, p.y + a.y * s.height);
}
