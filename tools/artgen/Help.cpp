// Tutorial pictures: the lit holes of the guide mask ("ccs/help/help_mask_%d.png", a soft
// bright frame around what the player should touch) and the pointing finger.
#include <cmath>

#include "Assets.h"
#include "Icons.h"

namespace art {
namespace {

PicPtr litHole(int w, int h) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    roundedRect(cr, 3, 3, w - 6, h - 6, 14);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.12);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.95, 0.5, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return p;
}

PicPtr finger() {
    auto p = newPic(70, 90);
    cairo_t* cr = p->cr();
    roundedRect(cr, 26, 6, 18, 50, 9);
    roundedRect(cr, 14, 40, 44, 42, 14);
    shadowPath(cr, 3, 0.3);
    setRgb(cr, hex(0xFFE0C4));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x9A6A4A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return p;
}

}  // namespace

void drawHelp(AssetSet& out) {
    // Sizes by guide step: swaps of two cells (1..8, 10..13), one cell (14), the limit
    // counter (9, 16), a goal icon (15), the tool buttons (17..19), a start-window goal
    // slot (20) and the start button (21).
    for (int k = 1; k <= 21; ++k) {
        int w = 150, h = 80;
        if (k == 14) w = h = 80;
        else if (k == 9 || k == 16) w = 130, h = 90;
        else if (k == 15) w = 90, h = 90;
        else if (k >= 17 && k <= 19) w = h = 110;
        else if (k == 20) w = 110, h = 120;
        else if (k == 21) w = 260, h = 110;
        else if (k % 2 == 0) std::swap(w, h);  // vertical swaps
        out.file(strf("ccs/help/help_mask_%d.png", k), litHole(w, h));
    }
    out.file("help/finger.png", finger());
}

}  // namespace art
