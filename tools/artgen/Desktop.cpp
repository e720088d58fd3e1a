// The desktop launcher's icon: three gems (a red, a yellow and a green one) on a rounded
// night-blue tile, 256 x 256, which the window and the icon theme both use; the keyboard
// cursor's frame; and the ring that marks the selected gem on the board.
#include "Assets.h"
#include "Shapes.h"

namespace art {

void drawDesktop(AssetSet& out) {
    constexpr int kSize = 256;
    auto p = newPic(kSize, kSize);
    cairo_t* cr = p->cr();
    roundedRect(cr, 8, 8, kSize - 16, kSize - 16, 44);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 8, 0, kSize - 8);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.27, 0.22, 0.52);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.10, 0.08, 0.20);
    cairo_set_source(cr, bg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    setRgb(cr, hex(0xF4C542));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    drawGem(cr, 1, 128, 92, 50);   // red on top
    drawGem(cr, 3, 76, 176, 44);   // yellow at the lower left
    drawGem(cr, 4, 180, 176, 44);  // green at the lower right
    out.file("desktop/tiddok.png", std::move(p));

    // The keyboard cursor: a dashed white frame with a dark edge, one cell (71) wide.
    auto c = newPic(76, 76);
    cr = c->cr();
    const double dash[] = {12, 6};
    roundedRect(cr, 4, 4, 68, 68, 12);
    setRgb(cr, hex(0x1A142E), 0.8);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    cairo_set_dash(cr, dash, 2, 0);
    setRgb(cr, hex(0xFFFFFF));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    out.file("desktop/cursor.png", std::move(c));

    // The selected gem's ring: a golden glow around the cell, open in the middle so the gem shows.
    auto r = newPic(84, 84);
    cr = r->cr();
    glow(cr, 42, 42, 42, hex(0xFFE27A), 0.55);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_arc(cr, 42, 42, 29, 0, 2 * 3.14159265358979);
    setRgb(cr, hex(0x000000));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    roundedRect(cr, 5, 5, 74, 74, 16);
    setRgb(cr, hex(0xFFD23F));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    out.file("game/select_ring.png", std::move(r));
}

}  // namespace art
