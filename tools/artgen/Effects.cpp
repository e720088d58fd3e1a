// Effect frames: the plain clear burst (normal_bomb_effect), the row/column beam and the area
// flash (special_bomb_effect), the top-layer hit effects (block_bomb_effect), and the loose
// pictures of the colour explosion's flying spark ("magic_fly.png") and the score spark.
#include <cmath>

#include "Assets.h"
#include "Shapes.h"

namespace art {
namespace {

// A burst of a cleared gem: a ring that grows and fades with sparks flying out, 9 frames.
PicPtr burst(int i) {
    const int S = 110;
    auto p = newPic(S, S);
    cairo_t* cr = p->cr();
    double t = i / 8.0, c = S / 2.0;
    glow(cr, c, c, 20 + 30 * t, hex(0xFFF4C0), 0.9 * (1 - t));
    cairo_arc(cr, c, c, 14 + 36 * t, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * (1 - t));
    cairo_set_line_width(cr, 5 * (1 - t) + 1);
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4 + 0.3, r = 12 + 40 * t;
        double x = c + r * std::cos(a), y = c + r * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + t * 2);
        roundedPolygon(cr, starPolygon(0, 0, 6 * (1 - 0.6 * t), 2.5 * (1 - 0.6 * t), 4), 0.5);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 0.95, 0.6, 1 - t * 0.9);
        cairo_fill(cr);
    }
    return p;
}

// The beam over a row: as wide as the board and more; the column beam is the same turned.
PicPtr beam(int i) {
    const int W = 720, H = 80;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    double grow[] = {0.35, 1.0, 0.9, 0.6, 0.25};
    double k = grow[i];
    double half = H / 2.0 * k;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, H / 2.0 - half, 0, H / 2.0 + half);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.8, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 0.6, 0.9, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.65, 0.6, 0.9, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.8, 1, 0);
    cairo_rectangle(cr, 0, H / 2.0 - half, W, 2 * half);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rng rng(40 + i);
    for (int s = 0; s < 24; ++s) {
        double x = rng.range(0, W), y = H / 2.0 + rng.range(-half, half) * 0.8;
        glow(cr, x, y, 5 + 4 * k, kWhite, 0.9 * k);
    }
    return p;
}

// The area flash: a diamond over the cells within two steps of the centre.
PicPtr areaFlash(int i) {
    const int S = 360;
    auto p = newPic(S, S);
    cairo_t* cr = p->cr();
    double c = S / 2.0, k[] = {0.6, 1.0, 0.8}, a[] = {0.9, 0.85, 0.4};
    double r = 175 * k[i];
    roundedPolygon(cr, {c, c - r, c + r, c, c, c + r, c - r, c}, 40 * k[i]);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, a[i]);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.85, 0.4, a[i] * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.2, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return p;
}

// Hit effects of top layers, by kind: 1 stone chips, 2 dirt clods (also creatures, walls and
// viruses), 3 cage bars, 4 ice shards.
PicPtr topHit(int kind, int i, int frames) {
    const int S = 100;
    auto p = newPic(S, S);
    cairo_t* cr = p->cr();
    double t = double(i) / (frames - 1), c = S / 2.0;
    static const uint32_t kColour[] = {0, 0x9C9692, 0x8A5A30, 0xC8D2DC, 0xBDEBFF};
    Rgb col = hex(kColour[kind]);
    glow(cr, c, c, 18 + 20 * t, kind == 4 ? hex(0xE8FAFF) : col.lighter(0.6), 0.7 * (1 - t));
    Rng rng(kind * 31);
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4 + rng.range(-0.3, 0.3), speed = rng.range(0.7, 1.0);
        double r = 8 + 38 * t * speed;
        double x = c + r * std::cos(a), y = c + r * std::sin(a) + 10 * t * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + t * 3);
        double s = 7 * (1 - 0.5 * t);
        if (kind == 3) {
            cairo_rectangle(cr, -s, -1.8, 2 * s, 3.6);
        } else if (kind == 4) {
            roundedPolygon(cr, {0, -s * 1.3, s * 0.6, 0, 0, s * 1.3, -s * 0.6, 0}, 0.5);
        } else {
            roundedPolygon(cr, regularPolygon(0, 0, s, 5, rng.next()), 1.5);
        }
        cairo_restore(cr);
        setRgb(cr, col, 1 - 0.7 * t);
        cairo_fill_preserve(cr);
        setRgb(cr, col.darker(0.5), 1 - 0.7 * t);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    return p;
}

// The spark of a colour explosion: head at 80 % of the width (its anchor), tail behind.
PicPtr magicFly() {
    auto p = newPic(70, 28);
    cairo_t* cr = p->cr();
    cairo_move_to(cr, 56, 6);
    cairo_curve_to(cr, 30, 9, 10, 12, 0, 14);
    cairo_curve_to(cr, 10, 16, 30, 19, 56, 22);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 56, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.6, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 1, 0.9);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glow(cr, 56, 14, 13, hex(0xFFE8FF), 1.0);
    roundedPolygon(cr, starPolygon(56, 14, 9, 3.5, 4), 0.5);
    setRgb(cr, kWhite);
    cairo_fill(cr);
    return p;
}

// Score spark: a turning four-point star, 55 x 55.
PicPtr scoreSpark(int i) {
    auto p = newPic(55, 55);
    cairo_t* cr = p->cr();
    glow(cr, 27.5, 27.5, 26, hex(0xFFE27A), 0.8);
    cairo_save(cr);
    cairo_translate(cr, 27.5, 27.5);
    cairo_rotate(cr, i * M_PI / 8);
    roundedPolygon(cr, starPolygon(0, 0, 22 - (i % 2) * 3, 7, 4), 1);
    cairo_restore(cr);
    setRgb(cr, hex(0xFFF7D0));
    cairo_fill(cr);
    return p;
}

}  // namespace

void drawEffects(AssetSet& out) {
    for (int i = 0; i <= 8; ++i) out.frame(kSheetNormalBomb, strf("normal_bomb_effect_%d.png", i), burst(i));
    for (int i = 0; i <= 4; ++i) out.frame(kSheetSpecialBomb, strf("gem_special_h_%d.png", i), beam(i));
    for (int i = 0; i <= 2; ++i) out.frame(kSheetSpecialBomb, strf("gem_special_area_%d.png", i), areaFlash(i));
    // Frames per kind: stone 5, dirt 5, cage 6, ice 4.
    const int frames[] = {0, 5, 5, 6, 4};
    for (int k = 1; k <= 4; ++k)
        for (int i = 0; i < frames[k]; ++i)
            out.frame(kSheetBlockBomb, strf("block_bomb_effect_t_%d_%d.png", k, i), topHit(k, i, frames[k]));
    out.file("magic_fly.png", magicFly());
    for (int i = 0; i <= 3; ++i) out.file(strf("score_effect_%d.png", i), scoreSpark(i));
    // Also a loose picture, for a sprite made from the file rather than the sheet.
    out.file("gem_special_out.png", specialOutRing());
}

}  // namespace art
