// The stage map: its meadow, the top board with the back button, the stage trees (open and
// locked) on their grass mounds, the star under a tree, the sparkle frames of a stage not yet
// won, the cloud that locks a group of stages, and the CloudOpen dialog's panel and button.
// The map's pages hold four rows of four trees, 140 apart across and 170 apart down, in a
// 600 x 700 panel whose top stands 170 below the screen top.
#include <cmath>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

// The meadow behind the pages (640 x 1138, drawn from the screen top): a morning sky above
// the page area, a soft lawn with mown stripes under the trees, flower beds and a stream below.
PicPtr mapBackground() {
    const int W = 640, H = 1138;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 220);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.66, 0.96);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.70, 0.88, 1.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Distant hills meeting the sky.
    const Rgb far[2] = {hex(0xA8DC8C), hex(0x8CCE74)};
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 0, H);
        for (int x = 0; x <= W; x += 8) cairo_line_to(cr, x, 170 + k * 22 - 22 * std::sin(x / (90.0 + 40 * k) + k * 2.1));
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        setRgb(cr, far[k]);
        cairo_fill(cr);
    }
    // The lawn: light and dark mown stripes, one pair per row of trees.
    cairo_pattern_t* lawn = cairo_pattern_create_linear(0, 200, 0, H);
    cairo_pattern_add_color_stop_rgb(lawn, 0, 0.56, 0.82, 0.42);
    cairo_pattern_add_color_stop_rgb(lawn, 1, 0.42, 0.72, 0.34);
    cairo_rectangle(cr, 0, 205, W, H - 205);
    cairo_set_source(cr, lawn);
    cairo_fill(cr);
    cairo_pattern_destroy(lawn);
    for (int k = 0; k < 8; ++k) {
        cairo_rectangle(cr, 0, 215 + k * 85, W, 42);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
        cairo_fill(cr);
    }
    Rng rng(41);
    for (int i = 0; i < 260; ++i) {  // blades of grass
        double x = rng.range(0, W), y = rng.range(215, H);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-3, 3), y - rng.range(5, 11));
        cairo_set_source_rgba(cr, 0.22, 0.48, 0.18, 0.35);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // A stream across the bottom, below the pages.
    cairo_move_to(cr, 0, 960);
    for (int x = 0; x <= W; x += 8) cairo_line_to(cr, x, 950 + 18 * std::sin(x / 70.0));
    for (int x = W; x >= 0; x -= 8) cairo_line_to(cr, x, 1010 + 14 * std::sin(x / 60.0 + 1.0));
    cairo_close_path(cr);
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 940, 0, 1020);
    cairo_pattern_add_color_stop_rgb(water, 0, 0.45, 0.78, 0.98);
    cairo_pattern_add_color_stop_rgb(water, 1, 0.25, 0.58, 0.90);
    cairo_set_source(cr, water);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
    for (int k = 0; k < 9; ++k) {  // glints on the water
        double x = 30 + k * 70 + rng.range(-10, 10), y = 975 + rng.range(-8, 8) + 14 * std::sin(x / 65.0);
        roundedRect(cr, x, y, rng.range(18, 34), 4, 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    }
    // Flower beds along the edges and below the stream.
    const Rgb petals[4] = {kWhite, hex(0xFFD84A), hex(0xFF9CC8), hex(0xB48CF0)};
    for (int i = 0; i < 70; ++i) {
        double x, y;
        if (i < 40) {
            x = rng.range(8, W - 8);
            y = rng.range(1035, H - 10);
        } else {
            x = i % 2 ? rng.range(2, 16) : rng.range(W - 16, W - 2);
            y = rng.range(230, 930);
        }
        drawFlower(cr, x, y, petals[i % 4]);
    }
    const double gems[5][3] = {{70, 1080, 1}, {200, 1100, 4}, {330, 1075, 5}, {460, 1098, 3}, {580, 1078, 6}};
    for (auto& g : gems) drawGem(cr, int(g[2]), g[0], g[1], 15);
    return p;
}

// The board across the top (640 x 150): a wooden sign with the heading; the back button
// stands on its left end.
PicPtr topBoard() {
    const int W = 640, H = 150;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    roundedRect(cr, 8, 14, W - 16, H - 30, 26);
    shadowPath(cr, 6, 0.3);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 14, 0, H - 16);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.80, 0.55, 0.30);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.62, 0.40, 0.20);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    setRgb(cr, hex(0x5A3414));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int k = 1; k < 3; ++k) {  // planks
        cairo_move_to(cr, 24, 14 + k * (H - 30) / 3.0);
        cairo_line_to(cr, W - 24, 14 + k * (H - 30) / 3.0);
        setRgb(cr, hex(0x5A3414), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (double x : {150.0, 590.0}) {  // nails
        cairo_arc(cr, x, 36, 5, 0, 2 * M_PI);
        setRgb(cr, hex(0xD8D0C0));
        cairo_fill(cr);
    }
    selectFont(cr, Font::Bold, 50);
    centredText(cr, "Levels", 370, 74, hex(0xFFF2C8), hex(0x4A2A0E), 4);
    return p;
}

// A golden padlock whose body (w x h) is centred on (cx, cy), its shackle on top.
void padlock(cairo_t* cr, double cx, double cy, double w, double h) {
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 5);
    glossyFill(cr, hex(0xF5B820), cx, cy, w / 2, w / 14);
    cairo_arc(cr, cx, cy - h / 2, w / 3, M_PI, 2 * M_PI);
    setRgb(cr, hex(0x8A6A10));
    cairo_set_line_width(cr, w / 7);
    cairo_stroke(cr);
}

// A white left arrow for the back button.
void backArrowIcon(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    const double u = s * 0.2;
    cairo_move_to(cr, cx - 1.3 * u, cy);
    cairo_line_to(cr, cx, cy - 1.2 * u);
    cairo_line_to(cr, cx, cy - 0.45 * u);
    cairo_line_to(cr, cx + 1.3 * u, cy - 0.45 * u);
    cairo_line_to(cr, cx + 1.3 * u, cy + 0.45 * u);
    cairo_line_to(cr, cx, cy + 0.45 * u);
    cairo_line_to(cr, cx, cy + 1.2 * u);
    cairo_close_path(cr);
    setRgb(cr, fill);
    cairo_fill(cr);
}

// A stage tree (120 x 130) on a grass mound: the number is written on the crown's centre
// (the picture's centre), the stars stand in a row just under the trunk. A locked tree is
// grey with a small padlock low on the right, clear of the number.
PicPtr tree(bool open) {
    auto p = newPic(120, 130);
    cairo_t* cr = p->cr();
    cairo_save(cr);
    cairo_translate(cr, 60, 118);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, 46, 0, 2 * M_PI);
    cairo_restore(cr);
    setRgb(cr, open ? hex(0x3E9A36) : hex(0x8A9088), 0.85);
    cairo_fill(cr);
    roundedRect(cr, 51, 84, 18, 36, 5);
    glossyFill(cr, open ? hex(0x9A6A3A) : hex(0x7A7A7A), 60, 100, 20, 2);
    const double crown[4][3] = {{34, 64, 30}, {86, 64, 30}, {60, 40, 36}, {60, 70, 32}};
    for (auto& c : crown) {
        cairo_arc(cr, c[0], c[1], c[2], 0, 2 * M_PI);
        cairo_new_sub_path(cr);
    }
    // The outline first, so the fill covers where the puffs overlap: one clean edge.
    const Rgb leaves = open ? hex(0x4DBE48) : hex(0x9AA0A8);
    setRgb(cr, leaves.darker(0.55));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    glossyFill(cr, leaves, 60, 56, 50, 0);
    if (open) {  // a few fruits
        for (auto& f : {std::pair{30.0, 50.0}, std::pair{92.0, 56.0}, std::pair{46.0, 24.0}, std::pair{80.0, 86.0}}) {
            cairo_arc(cr, f.first, f.second, 5, 0, 2 * M_PI);
            glossyFill(cr, hex(0xE8403A), f.first, f.second, 5, 1);
        }
    } else {
        padlock(cr, 97, 105, 22, 18);
    }
    return p;
}

PicPtr treeSparkle(int i) {
    auto p = newPic(162, 162);
    cairo_t* cr = p->cr();
    double t = i / 6.0;
    glow(cr, 81, 81, 40 + 40 * std::sin(t * M_PI), hex(0xFFF4B0), 0.6 * std::sin(t * M_PI) + 0.1);
    for (int k = 0; k < 6; ++k) {
        double a = k * M_PI / 3 + t * M_PI, r = 30 + 40 * t;
        roundedPolygon(cr, starPolygon(81 + r * std::cos(a), 81 + r * std::sin(a), 10 * (1 - t) + 3, 3, 4), 0.5);
        cairo_set_source_rgba(cr, 1, 1, 0.8, 1 - 0.8 * t);
        cairo_fill(cr);
    }
    return p;
}

// The cloud over a group's first tree (180 x 130): a padlock on top and, along the bottom, a
// star to the right of where the map writes the stars that open it (centred 14 left of the
// middle, 30 above the bottom). The dialog's cloud has no star.
PicPtr cloud(bool withStar = true) {
    auto p = newPic(180, 130);
    cairo_t* cr = p->cr();
    const double puffs[][3] = {{44, 82, 36}, {90, 58, 46}, {136, 82, 36}, {90, 92, 34}, {62, 60, 28}, {120, 62, 28}};
    for (auto& c : puffs) {
        cairo_arc(cr, c[0], c[1], c[2], 0, 2 * M_PI);
        cairo_new_sub_path(cr);
    }
    shadowPath(cr, 5, 0.25);
    setRgb(cr, hex(0x9AAAC8));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, 126);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.84, 0.89, 0.97);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    padlock(cr, 90, 53, 28, 22);
    if (withStar) drawStar(cr, 120, 100, 13, hex(0xFFCC1A));
    return p;
}

// The CloudOpen panel (540 x 440): a sky-blue ribbon heading, a cloud with a padlock, and a
// band behind the two lines of text, which the layout puts 10 above and 45 below the centre.
PicPtr cloudOpenPanel() {
    const int W = 540, H = 440;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    panel(cr, 6, 4, W - 12, H - 12, 34);
    roundedRect(cr, 34, 180, W - 68, 118, 30);
    setRgb(cr, hex(0xF3DDB8));
    cairo_fill(cr);
    auto ribbon = ribbonPic(380, 84, hex(0x3F8FE0), "Locked Cloud", 36);
    cairo_set_source_surface(cr, ribbon->surface(), (W - 380) / 2.0, -6);
    cairo_paint(cr);
    auto c = cloud(false);
    cairo_save(cr);
    cairo_translate(cr, W / 2.0 - 63, 84);
    cairo_scale(cr, 0.7, 0.7);
    cairo_set_source_surface(cr, c->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return p;
}

}  // namespace

void drawStageMap(AssetSet& out) {
    out.file("newMain/map_bg.jpg", mapBackground());
    out.file("newMain/top_bg.png", topBoard());
    out.file("newMain/btn_tree_back_up.png", roundButtonPic(100, hex(0xF5901E), backArrowIcon, false));
    out.file("newMain/btn_tree_back_down.png", roundButtonPic(100, hex(0xF5901E), backArrowIcon, true));
    out.file("newMain/btn_tree_open.png", tree(true));
    out.file("newMain/btn_tree_close.png", tree(false));
    auto star = newPic(40, 40);
    drawStar(star->cr(), 20, 20, 17, hex(0xFFCC1A));
    out.file("newMain/tree_star.png", std::move(star));
    for (int i = 0; i <= 6; ++i) out.file(strf("newMain/tree_effect_%d.png", i), treeSparkle(i));
    out.file("cloud/cloud.png", cloud());
    out.file("cloud/cloudopen_bg.png", cloudOpenPanel());
    out.file("cloud/btn_open_up.png", buttonPic(240, 90, kGreen, "Open", false, 38));
    out.file("cloud/btn_open_down.png", buttonPic(240, 90, kGreen, "Open", true, 38));
}

}  // namespace art
