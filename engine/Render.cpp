/*
 * Records drawing as a flat list of commands in the order of the calls, with corner positions
 * already transformed to world space. Stencil shapes sit in a second list, and a begin command
 * refers to its shape by index. Callers must pair each beginStencil with an endStencil.
 */
#include "engine/Render.h"

namespace eng {
namespace {
// Corners in drawing order (bottom-left, bottom-right, top-right, top-left) as picture
// coordinates s (right) and t (down).
constexpr float kCornerS[4] = {0, 1, 1, 0};
constexpr float kCornerT[4] = {1, 1, 0, 0};

void corners(const AffineTransform& m, const Rect& r, Vec2 out[4]) {
    out[0] = m.apply(Vec2(r.getMinX(), r.getMinY()));
    out[1] = m.apply(Vec2(r.getMaxX(), r.getMinY()));
    out[2] = m.apply(Vec2(r.getMaxX(), r.getMaxY()));
    out[3] = m.apply(Vec2(r.getMinX(), r.getMaxY()));
}
}  // namespace

void DrawList::clear() {
    // Both lists are emptied together, because the begin commands hold indices into the stencil
    // list.
    commands_.clear();
    stencils_.clear();
}

void DrawList::addQuad(Texture* texture, const AffineTransform& toWorld, const Rect& local, const Rect& uv,
                       bool rotatedUV, bool flipX, bool flipY, const Color4B& color, BlendMode blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.texture = texture;
    c.color = color;
    c.blend = blend;
    Vec2 p[4];
    corners(toWorld, local, p);
    float u0 = uv.getMinX(), u1 = uv.getMaxX(), v0 = uv.getMinY(), v1 = uv.getMaxY();
    for (int i = 0; i < 4; ++i) {
        // Flips mirror the picture coordinates, not the positions, and come before the turned
        // lookup, so they act along the picture's own axes. With flipX the bottom-left corner
        // takes s = 1, the picture's right edge.
        float s = flipX ? 1 - kCornerS[i] : kCornerS[i];
        float t = flipY ? 1 - kCornerT[i] : kCornerT[i];
        c.v[i].pos = p[i];
        if (rotatedUV) {  // stored turned 90° clockwise: picture (s, t) sits at (1 - t, s)
            // For a region with u 0 to 0.5 and v 0 to 1, the bottom-left corner (s 0, t 1) gets uv
            // (0, 0) and the top-right (s 1, t 0) gets (0.5, 1).
            c.v[i].uv = Vec2(u0 + (1 - t) * (u1 - u0), v0 + s * (v1 - v0));
        } else {
            c.v[i].uv = Vec2(u0 + s * (u1 - u0), v0 + t * (v1 - v0));
        }
    }
    commands_.push_back(c);
}

void DrawList::addColorRect(const AffineTransform& toWorld, const Rect& local, const Color4B& color,
                            BlendMode blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ColorRect;
    c.color = color;
    c.blend = blend;
    Vec2 p[4];
    corners(toWorld, local, p);
    for (int i = 0; i < 4; ++i) c.v[i].pos = p[i];
    commands_.push_back(c);
}

void DrawList::beginStencil(const AffineTransform& toWorld, const std::vector<Rect>& local, bool inverted) {
    StencilShape shape;
    shape.inverted = inverted;
    for (const Rect& r : local) {
        Vec2 p[4];
        corners(toWorld, r, p);
        shape.quads.push_back({p[0], p[1], p[2], p[3]});
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::StencilBegin;
    // Taken before the push, so it is the position the shape is about to get: 0 for the first one
    // after clear().
    c.stencil = uint32_t(stencils_.size());
    stencils_.push_back(std::move(shape));
    commands_.push_back(c);
}

void DrawList::endStencil() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::StencilEnd;
    commands_.push_back(c);
}

}  // namespace eng
