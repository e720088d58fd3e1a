// Sound and widget operations that many screens share, as operations of G: effects started
// at most once per frame, widgets laid out in a grid, a widget's screen position, and the
// call-backs that remove a widget at the end of an action. Depends on G (switches and the
// per-frame effect list), the engine audio and the UI widgets.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace G {

// Starts sound effect `name` (looping when `loop`) unless the effects switch is off or an
// effect of the same name already started in this frame (G::g_m_played_effects, emptied by
// the scene tick).
void G_playEffect(const char* name, bool loop = false);

// Places the nodes in a grid in array order: node k goes to origin + ((k mod columns) * dx,
// (k div columns) * dy). Returns (min(count, columns) * dx, (count div columns + 1) * dy);
// nothing is placed and (0, 0) returned for a null array or fewer than one column.
eng::Size G_orderUIWiddget(const std::vector<eng::Node*>* widgets, const eng::Vec2& origin, int columns,
                           float dx, float dy);
template <class W>
eng::Size G_orderUIWiddget(const std::vector<W*>* widgets, const eng::Vec2& origin, int columns, float dx,
                           float dy) {
    if (!widgets) return G_orderUIWiddget(static_cast<const std::vector<eng::Node*>*>(nullptr), origin, columns, dx, dy);
    std::vector<eng::Node*> nodes(widgets->begin(), widgets->end());
    return G_orderUIWiddget(&nodes, origin, columns, dx, dy);
}

// The node's position plus the positions of all its ancestors (no scale, rotation or anchor).
eng::Vec2 getWorldPosition(const eng::Node* widget);

// The pop-in entrance of a button: scale 0, wait `delay` seconds, then scale to 1.2 in
// 0.2 s, to 0.9 in 0.1 s and to 1.0 in 0.1 s.
void G_popIn(eng::Node* node, float delay);

// Removes `object` from its parent: the last step of an action sequence on that widget
// (CallFuncN::create(&G::G_callbackRemoveUIWidget)).
void G_callbackRemoveUIWidget(eng::Node* object);
// Removes the widget passed as `data` from its parent, when the action runs on another node.
// `data` must still be alive: keep it retained (by its parent) until the action ends.
void G_callbackRemoveUIWidget2(eng::Node* node, void* data);

}  // namespace G
