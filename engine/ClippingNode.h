// A node that shows its children only where its stencil is (or, inverted, where it is
// not). The stencil is data: a set of filled rectangles (squares, usually) in the clipping
// node's own space, so a test can ask what a point sees. Depends on Node.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    // Filled rectangles in this node's space (origin bottom-left of the node).
    void addStencilRect(const Rect& rect);
    // A filled square with its bottom-left corner at `origin`.
    void addStencilSquare(const Vec2& origin, float side) { addStencilRect(Rect(origin, Size(side, side))); }
    void clearStencil() { stencil_.clear(); }
    const std::vector<Rect>& getStencilRects() const { return stencil_; }
    void setInverted(bool on) { inverted_ = on; }

    // Whether children drawn at `worldPoint` are visible: inside some stencil rectangle
    // (borders included), or outside all of them when inverted. Nested clipping nodes and
    // visibility are not taken into account.
    bool showsPoint(const Vec2& worldPoint) const;
    bool showsLocalPoint(const Vec2& nodePoint) const;

    void visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;

protected:
    ClippingNode() = default;
    std::vector<Rect> stencil_;
    bool inverted_ = false;
};

}  // namespace eng
