// Shelf packing: frames sorted by height, laid left to right in rows.
#include "Pack.h"

#include <algorithm>
#include <numeric>

namespace art {

namespace {
// Packs at a fixed width; returns the height used, or -1 when a rectangle is wider.
int packAtWidth(std::vector<PackRect>& rects, const std::vector<size_t>& order, int width, int gap) {
    int x = gap, y = gap, shelf = 0;
    for (size_t i : order) {
        PackRect& r = rects[i];
        if (r.w + 2 * gap > width) return -1;
        if (x + r.w + gap > width) {
            y += shelf + gap;
            x = gap;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + gap;
        shelf = std::max(shelf, r.h);
    }
    return y + shelf + gap;
}
}  // namespace

PackResult shelfPack(std::vector<PackRect>& rects, int gap, int maxSide) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rects[a].h != rects[b].h) return rects[a].h > rects[b].h;
        return rects[a].w > rects[b].w;
    });
    // Keep the sheet as square as possible (smallest longer side), then the smallest area.
    PackResult best;
    long bestArea = 0;
    int bestSide = 0, bestWidth = 0;
    for (int width = 32; width <= maxSide; width += 16) {
        int h = packAtWidth(rects, order, width, gap);
        if (h < 0 || h > maxSide) continue;
        long area = long(width) * h;
        int side = std::max(width, h);
        if (!best.ok || side < bestSide || (side == bestSide && area < bestArea)) {
            bestArea = area;
            bestSide = side;
            bestWidth = width;
            best = {true, width, h};
        }
    }
    if (best.ok) packAtWidth(rects, order, bestWidth, gap);
    return best;
}

}  // namespace art
