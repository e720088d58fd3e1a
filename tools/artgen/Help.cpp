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
    // in the middle: the line the guided swap makes, or the gems it swaps.
    //   1 column of three (stage 1: 30-39-48)      2 row of three (stage 1: 55-56-57)
    //   3 column of three (stage 1: 34-43-52)
    //   4 three by three: stage 1's row 60-61-62 with the gem dropping into it (53), and
    //     stage 3's magic gem of 40 over the striped gem of 49 it is swapped with
    //   5 column of seven over stage 3's five, 22-31-40-49-58 (centred on 31)
    //   6 column of three over stage 4's two striped gems (40, 49) and the bomb of 58
    //   7 three by five over stage 4's T, 39-40-41 and 40-49-58, and the gem dropping in (31)
    //   8 column of five
    //   10, 12 row of four / 11, 13 column of four (not used by the built-in steps)
    //   14 one cell (a tool's target)
    // and for the HUD: the limit counter (9, 16), a goal icon (15), the tool buttons (17..19),
    // a start-window goal slot (20) and the start button (21).
    constexpr int kCell = 71, kMargin = 9;
    auto cells = [](int cols, int rows) { return std::pair{cols * kCell + kMargin, rows * kCell + kMargin}; };
    for (int k = 1; k <= 21; ++k) {
        std::pair<int, int> wh;
        switch (k) {
            case 1: case 3: case 6: wh = cells(1, 3); break;
            case 2: wh = cells(3, 1); break;
            case 4: wh = cells(3, 3); break;
            case 5: wh = cells(1, 7); break;
            case 7: wh = cells(3, 5); break;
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
