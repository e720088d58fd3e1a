/*
 * Defines the shared constants and the transform arithmetic that is too long for the header.
 * Transforms are values: each operation builds a new one and leaves its operands alone.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace eng {

// All of these are constant-initialized, so static initializers in other files can read them in
// any order.
const Vec2 Vec2::ZERO{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

// Order matters. Scaling by 2 and then moving by 10 takes x = 3 to 16; moving first gives tx = 2 *
// 10 = 20 and takes it to 26.
AffineTransform AffineTransform::then(const AffineTransform& o) const {
    AffineTransform r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return IDENTITY;  // a collapsed transform has no inverse; keep points as they are
    // With a = 2, d = 4 and tx = 6, det is 8, so the inverse has a = 0.5 and tx = -24 / 8 = -3.
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::applyToRect(const Rect& rc) const {
    // All four corners are needed, since a rotation can make any of them the extreme one. A
    // quarter turn (b = 1, c = -1) takes a 10 x 20 box at the origin to x from -20 to 0 and y from
    // 0 to 10.
    Vec2 p[4] = {apply(rc.origin), apply(Vec2(rc.getMaxX(), rc.getMinY())), apply(Vec2(rc.getMaxX(), rc.getMaxY())),
                 apply(Vec2(rc.getMinX(), rc.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
