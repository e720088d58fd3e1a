// Hole-mode pictures: the layered background, the clock bar, the treasures (each kind its own
// shape as well as colour: coin, bar, nugget, diamond, star), the coin and the two windows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// The sky above the shaft: its lower edge is the ground the dig starts from (the top of row
// 1), with the grass there; tall enough to reach the top of a tall screen.
PicPtr sky() {
    const int W = 640, H = 480, grass = 26;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.60, 0.94);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.74, 0.90, 1.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A few soft clouds.
    const double clouds[][3] = {{110, 300, 34}, {470, 250, 28}, {300, 380, 22}};
    for (const auto& c : clouds) {
        for (int k = -1; k <= 1; ++k) cairo_arc(cr, c[0] + k * c[2] * 1.1, c[1] + (k == 0 ? -c[2] * 0.4 : 0), c[2], 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        cairo_fill(cr);
    }
    // The grass along the ground, its blades standing up into the sky.
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, H - grass);
    for (int x = 0; x <= W; x += 16) {
        cairo_line_to(cr, x + 8, H - grass - 8);
        cairo_line_to(cr, x + 16, H - grass);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    setRgb(cr, hex(0x5CB85C));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, H - 6, W, 6);
    setRgb(cr, hex(0x3E8A3E));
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

// A treasure's icon: the treasure on a soft glow.
PicPtr treasureIcon(int kind) {
    auto p = newPic(70, 70);
    cairo_t* cr = p->cr();
    glow(cr, 35, 35, 34, treasureColour(kind).lighter(0.6), 0.55);
    drawTreasure(cr, kind, 35, 36, 27);
    return p;
}

// Soft rays round a centre, for the turning decorations behind the windows' titles.
PicPtr rays(int size, Rgb colour, int count) {
    auto p = newPic(size, size);
    cairo_t* cr = p->cr();
    const double c = size / 2.0;
    for (int i = 0; i < count; ++i) {
        double a = 2 * M_PI * i / count, w = M_PI / count * 0.6;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c - 2, a - w, a + w);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return p;
}

// A window panel: the cream panel, a dug-earth band at the top for the title and a lighter
// inset band for each row of content.
PicPtr holePanel(int w, int h, const std::vector<double>& bandsY, double bandH) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    panel(cr, 6, 4, w - 12, h - 12, 34);
    roundedRect(cr, 18, 16, w - 36, 84, 24);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 16, 0, 100);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.60, 0.42, 0.23);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.27, 0.14);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double y : bandsY) {
        roundedRect(cr, 34, y - bandH / 2, w - 68, bandH, bandH * 0.3);
        setRgb(cr, hex(0xF3DDB8));
        cairo_fill(cr);
    }
    return p;
}

// Lines of text centred in a picture of w x h.
PicPtr words(int w, int h, const std::vector<std::string>& lines, double size, Rgb fill) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    selectFont(cr, Font::Bold, size);
    const double step = size * 1.3, top = h / 2.0 - step * (static_cast<double>(lines.size()) - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        centredText(cr, lines[i], w / 2.0, top + step * static_cast<double>(i), fill, hex(0xFFFFFF), 3);
    return p;
}

}  // namespace

void drawHole(AssetSet& out) {
    out.file("hole/middle.jpg", earth(640, 660, 0x9A6A3A, 0x6A4424, 1, false));
    out.file("hole/top.jpg", sky());
    out.file("hole/bottom.png", earth(640, 123, 0x6A4424, 0x4A2E18, 2, false));
    out.file("hole/bottom1.png", earth(640, 320, 0x4A2E18, 0x2A1A0C, 3, false));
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
    for (int k = 1; k <= 5; ++k) out.file(strf("newHoleASea/hole_icon%d.png", k), treasureIcon(k - 1));

    // The two windows ("newHoleModeShow.json", "newHoleModeResult.json"); parts are placed
    // from the panel's centre as the layouts say.
    const Rgb orange = hex(0xF5901E), green = hex(0x4DBE48), blue = hex(0x3A7BD5), brown = hex(0x7A4E22);
    out.file("newHoleASea/show_bg.png", holePanel(540, 760, {150, 70, -10, -90, -170}, 70));
    out.file("newHoleASea/wind.png", rays(360, hex(0xFFE27A), 14));
    out.file("newHoleASea/show_title.png", ribbonPic(420, 96, orange, "Treasure Dig", 40));
    out.file("newHoleASea/show_text.png",
             words(460, 90, {"Dig down before the clock runs out.", "Each treasure pays coins:"}, 21, brown));
    out.file("newHoleASea/btn_start_up.png", buttonPic(240, 88, green, "Dig!", false, 38));
    out.file("newHoleASea/btn_start_down.png", buttonPic(240, 88, green, "Dig!", true, 38));
    out.file("newHoleASea/result_bg.png", holePanel(540, 760, {190, 80, -60}, 100));
    out.file("newHoleASea/light.png", rays(520, hex(0xFFF0A0), 18));
    out.file("newHoleASea/result_title.png", ribbonPic(420, 96, orange, "Dig Over", 42));
    out.file("newHoleASea/no_reward.png", words(460, 40, {"Treasures pay out in coins only"}, 22, brown));
    out.file("newHoleASea/total_depth.png", words(300, 40, {"Total depth"}, 26, brown));
    out.file("newHoleASea/btn_home_up.png", buttonPic(210, 84, blue, "Home", false, 34));
    out.file("newHoleASea/btn_home_down.png", buttonPic(210, 84, blue, "Home", true, 34));
    out.file("newHoleASea/btn_again_up.png", buttonPic(210, 84, green, "Dig again", false, 32));
    out.file("newHoleASea/btn_again_down.png", buttonPic(210, 84, green, "Dig again", true, 32));
}

Rgb treasureColour(int kind) {
    static const uint32_t kColour[] = {0xCD7F32, 0xC8D0DA, 0xF2C230, 0x38D6E0, 0xFF4FA0};
    return hex(kind >= 0 && kind < 5 ? kColour[kind] : 0x8C8276);
}

void drawTreasure(cairo_t* cr, int kind, double cx, double cy, double r) {
    switch (kind) {
        case 0:  // bronze coin: a disc with a ring stamped on it
            cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * M_PI);
            break;
        case 1:  // silver bar: a trapezoid ingot
            roundedPolygon(cr, {cx - r * 0.95, cy + r * 0.55, cx + r * 0.95, cy + r * 0.55, cx + r * 0.6, cy - r * 0.5,
                                cx - r * 0.6, cy - r * 0.5},
                           r * 0.12);
            break;
        case 2:  // gold nugget: a triangle
            roundedPolygon(cr, {cx, cy - r * 0.95, cx + r * 0.95, cy + r * 0.7, cx - r * 0.95, cy + r * 0.7}, r * 0.2);
            break;
        case 3:  // diamond: a cut gem, flat top and pointed base
            roundedPolygon(cr, {cx - r * 0.55, cy - r * 0.6, cx + r * 0.55, cy - r * 0.6, cx + r * 0.95, cy - r * 0.15,
                                cx, cy + r * 0.95, cx - r * 0.95, cy - r * 0.15},
                           r * 0.08);
            break;
        default:  // ruby star
            roundedPolygon(cr, starPolygon(cx, cy + r * 0.05, r, r * 0.45, 5), r * 0.08);
            break;
    }
    shadowPath(cr, r * 0.1, 0.3);
    glossyFill(cr, treasureColour(kind), cx, cy, r, std::max(1.5, r * 0.08));
    // A mark inside that repeats the shape's idea at a glance.
    setRgb(cr, treasureColour(kind).lighter(0.55), 0.9);
    cairo_set_line_width(cr, std::max(1.5, r * 0.1));
    if (kind == 0) {
        cairo_arc(cr, cx, cy, r * 0.52, 0, 2 * M_PI);
        cairo_stroke(cr);
    } else if (kind == 1) {
        cairo_move_to(cr, cx - r * 0.45, cy - r * 0.2);
        cairo_line_to(cr, cx + r * 0.45, cy - r * 0.2);
        cairo_stroke(cr);
    } else if (kind == 3) {
        cairo_move_to(cr, cx - r * 0.95, cy - r * 0.15);
        cairo_line_to(cr, cx + r * 0.95, cy - r * 0.15);
        cairo_move_to(cr, cx - r * 0.3, cy - r * 0.6);
        cairo_line_to(cr, cx, cy + r * 0.95);
        cairo_line_to(cr, cx + r * 0.3, cy - r * 0.6);
        cairo_stroke(cr);
    }
}

}  // namespace art
