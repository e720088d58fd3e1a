/*
 * Clips a subtree by bracketing its drawing with stencil begin and end entries in the draw list,
 * and answers the same visibility question for single points.
 */
#include "engine/ClippingNode.h"

#include "engine/Render.h"

namespace eng {

ClippingNode* ClippingNode::create() { return createWith(new ClippingNode()); }

void ClippingNode::addStencilRect(const Rect& rect) { stencil_.push_back(rect); }

bool ClippingNode::showsLocalPoint(const Vec2& p) const {
    bool inside = false;
    for (const Rect& r : stencil_)
        if (r.containsPoint(p)) {
            inside = true;
            break;
        }
    // With no rectangles, nothing shows normally and everything shows when inverted.
    return inside != inverted_;
}

bool ClippingNode::showsPoint(const Vec2& worldPoint) const { return showsLocalPoint(convertToNodeSpace(worldPoint)); }

void ClippingNode::visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                         const Color3B& parentColor) {
    if (!isVisible()) return;
    // The rectangles are in this node's space, hence its own transform comes first.
    list.beginStencil(getNodeToParentTransform().then(parentToWorld), stencil_, inverted_);
    Node::visit(list, parentToWorld, parentOpacity, parentColor);
    list.endStencil();
}

}  // namespace eng
