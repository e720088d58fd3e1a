// Gem colours and shapes.
#include "Shapes.h"

#include <cmath>

namespace art {

// Maps a gem's colour number to its colour, its name and its outline, and draws the gem from them.
// drawGem and drawEmblem both lay the outline through gemShapePath and then paint it, the one
// glossy with a shadow, the other flat. A number outside 1 to 6 falls back to grey, "none" and a
// plain circle.
Rgb gemColour(int colour) {
    switch (colour) {
        case 1: return hex(0xE8403A);  // red
        case 2: return hex(0xF5901E);  // orange
        case 3: return hex(0xF6CF2A);  // yellow
        case 4: return hex(0x4DBE48);  // green
        case 5: return hex(0x2F86E6);  // blue
        case 6: return hex(0xA24FD6);  // purple
        default: return hex(0x9AA0A8);
    }
}

const char* gemShapeName(int colour) {
    static const char* names[] = {"none", "circle", "square", "triangle", "diamond", "hexagon", "star"};
    return colour >= 1 && colour <= 6 ? names[colour] : names[0];
}

// Discards the context's current path and leaves the new one unpainted, so the caller must fill or
// stroke it.
void gemShapePath(cairo_t* cr, int colour, double cx, double cy, double r) {
    cairo_new_path(cr);
    switch (colour) {
        case 1: cairo_arc(cr, cx, cy, r * 0.93, 0, 2 * M_PI); break;
        case 2: roundedRect(cr, cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, r * 0.3); break;
        case 3: roundedPolygon(cr, regularPolygon(cx, cy + r * 0.2, r * 1.18, 3), r * 0.28); break;
        case 4: roundedPolygon(cr, {cx, cy - r * 1.08, cx + r * 0.86, cy, cx, cy + r * 1.08, cx - r * 0.86, cy}, r * 0.2); break;
        case 5: roundedPolygon(cr, regularPolygon(cx, cy, r * 0.98, 6, M_PI / 6), r * 0.18); break;
        case 6: roundedPolygon(cr, starPolygon(cx, cy + r * 0.06, r * 1.12, r * 0.58, 5), r * 0.14); break;
        default: cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * M_PI); break;
    }
}

void drawGem(cairo_t* cr, int colour, double cx, double cy, double r) {
    gemShapePath(cr, colour, cx, cy, r);
    shadowPath(cr, r * 0.1, 0.3);
    // The last argument never drops below 2: r = 15 gives 1.35 and so 2, while r = 50 gives 4.5.
    glossyFill(cr, gemColour(colour), cx, cy, r, std::max(2.0, r * 0.09));
}

void drawEmblem(cairo_t* cr, int colour, double cx, double cy, double r, Rgb fill, double alpha) {
    gemShapePath(cr, colour, cx, cy, r);
    setRgb(cr, fill, alpha);
    cairo_fill(cr);
}

}  // namespace art
