// The desktop launcher's icon: three gems (a red, a yellow and a green one) on a
// rounded night-blue tile, 256 x 256; the window and the icon theme both use it.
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
}

}  // namespace art
