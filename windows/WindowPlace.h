// Small helpers of the purchase windows: places named from a widget's anchor point (the way
// the windows' layouts are designed) turned into the engine's lower-left based positions,
// and one-number names.
#pragma once

#include <cstdio>
#include <string>

#include "engine/Node.h"

// The position in `parent`'s space of the point `p` measured from its anchor point.
inline eng::Vec2 placeFromAnchor(const eng::Node* parent, const eng::Vec2& p) {
    const eng::Size& s = parent->getContentSize();
    const eng::Vec2& a = parent->getAnchorPoint();
    return eng::Vec2(p.x + a.x * s.width, p.y + a.y * s.height);
}

// A name made from a constant pattern with one "%d".
inline std::string strfOne(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}
