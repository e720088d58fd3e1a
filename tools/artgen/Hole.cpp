// Hole-mode pictures: the layered background, the clock bar, the treasure icons and the coin.
#include <cmath>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

PicPtr earth(int w, int h, uint32_t top, uint32_t bottom, int seed, bool grass) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb a = hex(top), b = hex(bottom);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Rng rng(seed);
    for (int i = 0; i < w * h / 2500; ++i) {
        cairo_arc(cr, rng.range(0, w), rng.range(0, h), rng.range(3, 10), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, rng.range(0.15, 0.35));
        cairo_fill(cr);
    }
    if (grass) {
        cairo_rectangle(cr, 0, h - 26, w, 26);
        setRgb(cr, hex(0x5CB85C));
        cairo_fill(cr);
    }
    return p;
}

PicPtr sky() {
    auto p = newPic(640, 220);
    cairo_t* cr = p->cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 220);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.72, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.88, 1.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, 0, 640, 24);
    setRgb(cr, hex(0x5CB85C));
    cairo_fill(cr);
    return p;
}

PicPtr bar(bool fill) {
    auto p = newPic(420, 34);
    cairo_t* cr = p->cr();
    roundedRect(cr, 2, 2, 416, 30, 15);
    if (fill) glossyFill(cr, hex(0x4DBE48), 210, 17, 40, 0);
    else {
        cairo_set_source_rgba(cr, 0.1, 0.08, 0.2, 0.7);
        cairo_fill_preserve(cr);
        setRgb(cr, hex(0xFFF6E4));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return p;
}

// Treasure icons 1..5 for the treasure walls 20..24.
PicPtr treasureIcon(int k) {
    static const uint32_t kColour[] = {0, 0xCD7F32, 0xC8D0DA, 0xF2C230, 0x38D6E0, 0xFF4FA0};
    auto p = newPic(70, 70);
    cairo_t* cr = p->cr();
    if (k <= 3) {
        cairo_arc(cr, 35, 35, 26, 0, 2 * M_PI);
        glossyFill(cr, hex(kColour[k]), 35, 35, 26, 2.5);
        roundedPolygon(cr, starPolygon(35, 36, 12, 6, 5), 1);
        setRgb(cr, hex(kColour[k]).lighter(0.5));
        cairo_fill(cr);
    } else {
        roundedPolygon(cr, {35, 6, 62, 30, 35, 64, 8, 30}, 4);
        glossyFill(cr, hex(kColour[k]), 35, 34, 28, 2.5);
    }
    return p;
}

}  // namespace

void drawHole(AssetSet& out) {
    out.file("hole/middle.jpg", earth(640, 660, 0x9A6A3A, 0x6A4424, 1, false));
    out.file("hole/top.jpg", sky());
    out.file("hole/bottom.png", earth(640, 123, 0x6A4424, 0x4A2E18, 2, false));
    out.file("hole/bottom1.png", earth(640, 200, 0x4A2E18, 0x2A1A0C, 3, false));
    auto line = newPic(640, 8);
    cairo_rectangle(line->cr(), 0, 2, 640, 4);
    cairo_set_source_rgba(line->cr(), 1, 0.9, 0.4, 0.8);
    cairo_fill(line->cr());
    out.file("hole/line.png", std::move(line));
    out.file("hole/bar_down.png", bar(false));
    out.file("hole/bar_up.png", bar(true));
    auto coin = newPic(48, 48);
    drawCoin(coin->cr(), 24, 24, 21);
    out.file("newHoleASea/coin.png", std::move(coin));
    for (int k = 1; k <= 5; ++k) out.file(strf("newHoleASea/hole_icon%d.png", k), treasureIcon(k));
}

}  // namespace art
