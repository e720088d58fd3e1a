#include "engine/gles/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

double gameAspectFor(int w, int h) {
    if (w <= 0 || h <= 0) return kWidestAspect;
    return std::clamp(double(h) / double(w), kWidestAspect, kTallestAspect);
}

ViewRect fitView(int w, int h, double aspect) {
    ViewRect v;
    if (w <= 0 || h <= 0 || aspect <= 0) return v;
    if (double(h) / double(w) > aspect) {  // taller than the game: bars above and below
        v.w = w;
        v.h = std::clamp(int(std::lround(w * aspect)), 1, h);
    } else {  // wider: bars left and right
        v.h = h;
        v.w = std::clamp(int(std::lround(h / aspect)), 1, w);
    }
    v.x = (w - v.w) / 2;
    v.y = (h - v.h) / 2;
    return v;
}

}  // namespace eng
