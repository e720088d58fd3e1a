// Tutorial pictures: the lit holes of the guide mask ("ccs/help/help_mask_%d.png", a soft
// bright frame around what the player should touch) and the pointing finger.
#include <cmath>
#include <utility>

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
    // The guide centres each lit hole on its step's target cell (or on a HUD widget), so a
    // board hole is as many cells wide and high as what the step shows, with the cell (71)
    // in the middle: the line the guided swap makes, or the two gems to swap.
    //   1 column of three (stage 1: 30-39-48)      2 row of three (stage 1: 55-56-57)
    //   3 column of three (stage 1: 34-43-52)      4 row of three (stage 1: 60-61-62,
    //   5 column of three (stage 3: 22-31-40)        stage 3: 47-48-49)
    //   6 column of three over the magic gem of 40 and the striped gem of 49 (stage 4)
    //   7 row of five (stage 4: 38-42)             8 column of five
    //   10, 12 row of four / 11, 13 column of four (not used by the built-in steps)
    //   14 one cell (a tool's target)
    // and for the HUD: the limit counter (9, 16), a goal icon (15), the tool buttons (17..19),
    // a start-window goal slot (20) and the start button (21).
    constexpr int kCell = 71, kMargin = 9;
    auto cells = [](int cols, int rows) { return std::pair{cols * kCell + kMargin, rows * kCell + kMargin}; };
    for (int k = 1; k <= 21; ++k) {
        std::pair<int, int> wh;
        switch (k) {
            case 1: case 3: case 5: case 6: wh = cells(1, 3); break;
            case 2: case 4: wh = cells(3, 1); break;
            case 7: wh = cells(5, 1); break;
            case 8: wh = cells(1, 5); break;
            case 10: case 12: wh = cells(4, 1); break;
            case 11: case 13: wh = cells(1, 4); break;
            case 14: wh = cells(1, 1); break;
            case 9: case 16: wh = {130, 90}; break;
            case 15: wh = {90, 90}; break;
            case 20: wh = {110, 120}; break;
            case 21: wh = {260, 110}; break;
            default: wh = {110, 110}; break;  // 17..19
        }
        out.file(strf("ccs/help/help_mask_%d.png", k), litHole(wh.first, wh.second));
    }
    out.file("help/finger.png", finger());
}

}  // namespace art
