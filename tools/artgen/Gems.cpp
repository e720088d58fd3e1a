// Gem sheet: plain, striped, area, magic, time, surprise, bee, egg, creature, gold, walls,
// treasure walls and time bombs, in the six colours and shapes. Frames are 70 x 70 unless
// they are parts placed at an offset (wings, counters).
#include <cmath>
#include <string>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

constexpr int kGem = 70;
// kC is half of kGem, so the two must change together. A circle of radius kR about the centre
// spans 8 to 62, which leaves 8 pixels on each side for rims, shadows and fuses.
constexpr double kC = 35, kR = 27;

// The finished picture is handed over to the sheet, so a caller with a named pointer moves it in
// and must not draw through it afterwards.
void add(AssetSet& out, const std::string& name, PicPtr p) { out.frame(kSheetGems, name, std::move(p)); }

PicPtr plain(int c) {
    auto p = newPic(kGem, kGem);
    drawGem(p->cr(), c, kC, kC, kR);
    return p;
}

// Striped gem: white bands across the shape; vertical for a column gem, horizontal for a row.
PicPtr striped(int c, bool vertical) {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    drawGem(cr, c, kC, kC, kR);
    // The clip keeps the bands inside the gem's shape. It has to be undone before the outline is
    // stroked, or the outer half of that line would be cut away.
    cairo_save(cr);
    gemShapePath(cr, c, kC, kC, kR);
    cairo_clip(cr);
    // The offsets are -13, 0 and 13, so the 6 pixel bands cover 19 to 25, 32 to 38 and 45 to 51.
    // All three go into one path and are filled together.
    for (int i = -1; i <= 1; ++i) {
        double o = i * 13.0;
        if (vertical) cairo_rectangle(cr, kC + o - 3, 0, 6, kGem);
        else cairo_rectangle(cr, 0, kC + o - 3, kGem, 6);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    // cairo_clip used up the earlier path, so the shape is traced again. The stroke then covers
    // the ends of the bands where they ran over the gem's rim.
    gemShapePath(cr, c, kC, kC, kR);
    setRgb(cr, gemColour(c).darker(0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return p;
}

// Area bomb: the gem wrapped in a bright wrapper ring with four studs.
PicPtr area(int c) {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    Rgb col = gemColour(c);
    roundedRect(cr, 4, 4, 62, 62, 16);
    setRgb(cr, col.lighter(0.65), 0.95);
    cairo_fill_preserve(cr);
    setRgb(cr, col.darker(0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The gem shrinks to a radius of about 21 so that the wrapper tile stays visible around it.
    drawGem(cr, c, kC, kC, kR * 0.78);
    for (int i = 0; i < 4; ++i) {
        // The studs start at 45 degrees and step by 90, which puts them towards the tile's
        // corners: 26 pixels out is about 18 on each axis, so the lower right one sits near (53,
        // 53).
        double a = M_PI / 4 + i * M_PI / 2;
        cairo_arc(cr, kC + 26 * std::cos(a), kC + 26 * std::sin(a), 3.2, 0, 2 * M_PI);
        setRgb(cr, kWhite);
        cairo_fill(cr);
    }
    return p;
}

// Shimmer over a striped gem: a glint running along the stripes and arrows at both ends
// that pulse; the holder is turned by 90 degrees for a row gem.
PicPtr stripedShimmer(int frame) {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    // The frames run from 0 to 4, so t stops at 0.8. Frame 5 would equal frame 0, and the
    // animation loops without showing the same picture twice.
    double t = frame / 5.0;
    for (int i = -1; i <= 1; ++i) {
        // Each stripe's glint starts a third of the way behind its neighbour and wraps within 7 to
        // 63. At frame 2 the right one is at 0.4 + 0.66 = 1.06, which wraps to 0.06 and gives y of
        // about 10.
        double y = std::fmod(t + (i + 1) * 0.33, 1.0) * 56 + 7;
        glow(cr, kC + i * 13, y, 6, kWhite, 0.9);
    }
    // The opacity swings between 0 and 0.9. It starts at 0.45, is about 0.88 at frame 1 and almost
    // nothing at frame 4.
    double a = 0.45 + 0.45 * std::sin(t * 2 * M_PI);
    for (int s = -1; s <= 1; s += 2) {
        // For s = -1 the tip is at y = 1 and the base at 10, an arrow pointing up; for s = 1 they
        // are at 69 and 60, pointing down.
        double tip = kC + s * 34, base = kC + s * 25;
        cairo_move_to(cr, kC, tip);
        cairo_line_to(cr, kC - 7, base);
        cairo_line_to(cr, kC + 7, base);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, a);
        cairo_fill_preserve(cr);
        setRgb(cr, kInk, a * 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return p;
}

// The ring widens from 22 towards 33 while it fades towards nothing, so its jump back to the start
// hardly shows. The four glints make a quarter turn over the cycle, and as they stand 90 degrees
// apart, the loop closes on the same picture.
PicPtr areaShimmer(int frame) {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    double t = frame / 6.0;
    double r = 22 + 11 * t;
    cairo_arc(cr, kC, kC, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.85 * (1 - t));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2 + t * M_PI / 2;
        glow(cr, kC + 30 * std::cos(a), kC + 30 * std::sin(a), 5, kWhite, 0.9);
    }
    return p;
}

// Magic gem: a dark orb (a), a ring of the six shapes that turns (b) and a pulsing core (c).
void magic(AssetSet& out) {
    auto a = newPic(kGem, kGem);
    cairo_t* cr = a->cr();
    cairo_arc(cr, kC, kC, kR, 0, 2 * M_PI);
    shadowPath(cr, 3, 0.3);
    glossyFill(cr, hex(0x3A2C6E), kC, kC, kR, 2.5);
    add(out, "gem_4_a.png", std::move(a));
    auto b = newPic(kGem, kGem);
    // cr still belongs to the picture just given away, so it must be taken from the new one before
    // anything is drawn.
    cr = b->cr();
    for (int c = 1; c <= 6; ++c) {
        double ang = (c - 1) * M_PI / 3;
        // Sine for x and minus cosine for y start the ring at the top and run clockwise, because y
        // grows downwards. Shape 1 lands at (35, 17) and shape 2 at about (50.6, 26).
        double x = kC + 18 * std::sin(ang), y = kC - 18 * std::cos(ang);
        drawEmblem(cr, c, x, y, 6.5, gemColour(c).lighter(0.2));
        gemShapePath(cr, c, x, y, 6.5);
        setRgb(cr, kWhite);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    add(out, "gem_4_b.png", std::move(b));
    auto g = newPic(kGem, kGem);
    glow(g->cr(), kC, kC, 16, kWhite, 1.0);
    glow(g->cr(), kC, kC, 8, hex(0xFFF6C0), 1.0);
    add(out, "gem_4_c.png", std::move(g));
}

// Time gem overlay: a clock badge in the lower right corner.
PicPtr timeBadge() {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    double x = 52, y = 52, r = 12;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setRgb(cr, kWhite);
    cairo_fill_preserve(cr);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The hands are two separate lines from the centre, drawn by one stroke.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 8);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 6, y + 2);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    return p;
}

PicPtr surprise(int c) {
    auto p = plain(c);
    cairo_t* cr = p->cr();
    // A ribbon cross and a question mark: something is inside.
    cairo_save(cr);
    gemShapePath(cr, c, kC, kC, kR);
    cairo_clip(cr);
    // Both bars are filled as one path, so the half-clear white is laid down once where they cross
    // and the middle does not come out brighter.
    cairo_rectangle(cr, kC - 4, 0, 8, kGem);
    cairo_rectangle(cr, 0, kC - 4, kGem, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    // Dropping the clip here lets the question mark and its dark rim be drawn whole, whatever the
    // gem's shape.
    cairo_restore(cr);
    selectFont(cr, Font::Bold, 30);
    centredText(cr, "?", kC, kC + 2, kWhite, kInk, 2.5);
    return p;
}

// Bee: body in the colour's shape with dark bands (a), two antennae (b1, b2), a face (c),
// two wings placed at (-23, 5) and (23, 5) (d1, d2) and a hidden sting flash (e_0).
void bee(AssetSet& out) {
    for (int c = 1; c <= 6; ++c) {
        auto a = newPic(kGem, kGem);
        cairo_t* cr = a->cr();
        drawGem(cr, c, kC, kC + 2, 23);
        cairo_save(cr);
        // The centre and radius must match the drawGem call above, or the bands would spill over
        // the body or stop short of its edge.
        gemShapePath(cr, c, kC, kC + 2, 23);
        cairo_clip(cr);
        for (int i = 0; i < 2; ++i) cairo_rectangle(cr, 0, kC + 4 + i * 11, kGem, 5);
        setRgb(cr, kInk, 0.75);
        cairo_fill(cr);
        cairo_restore(cr);
        add(out, strf("gem_7_%d_a.png", c), std::move(a));

        auto face = newPic(kGem, kGem);
        cr = face->cr();
        for (int s = -1; s <= 1; s += 2) {
            cairo_arc(cr, kC + s * 8, kC - 4, 5, 0, 2 * M_PI);
            setRgb(cr, kWhite);
            cairo_fill(cr);
            // Both pupils shift one pixel right and down, without the factor s, so the two eyes
            // look the same way.
            cairo_arc(cr, kC + s * 8 + 1, kC - 3, 2.6, 0, 2 * M_PI);
            setRgb(cr, kInk);
            cairo_fill(cr);
        }
        // With y growing downwards, the arc from 0.15 to 0.85 of pi passes through the lowest
        // point, which makes the mouth a smile.
        cairo_arc(cr, kC, kC + 2, 5, 0.15 * M_PI, 0.85 * M_PI);
        setRgb(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        add(out, strf("gem_7_%d_c.png", c), std::move(face));

        for (int s = -1; s <= 1; s += 2) {
            auto w = newPic(30, 26);
            cr = w->cr();
            cairo_save(cr);
            cairo_translate(cr, 15, 13);
            // The sign of s tilts the wings in opposite directions, so the outer end of each one
            // is raised.
            cairo_rotate(cr, s * -0.35);
            cairo_scale(cr, 1.0, 0.7);
            cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
            // The squashed circle's path stays after the restore, but the scale is gone, so the
            // rim is stroked with an even width.
            cairo_restore(cr);
            Rgb wc = gemColour(c).lighter(0.75);
            setRgb(cr, wc, 0.8);
            cairo_fill_preserve(cr);
            setRgb(cr, gemColour(c).darker(0.3));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            add(out, strf(s < 0 ? "gem_7_%d_d1.png" : "gem_7_%d_d2.png", c), std::move(w));
        }
        auto e = newPic(kGem, kGem);
        glow(e->cr(), kC, kC, 30, gemColour(c).lighter(0.5), 0.9);
        add(out, strf("gem_7_%d_e_0.png", c), std::move(e));
    }
    // The antennae use ink only, so one pair is drawn outside the colour loop and serves all six
    // bees.
    for (int s = -1; s <= 1; s += 2) {
        auto b = newPic(kGem, kGem);
        cairo_t* cr = b->cr();
        cairo_move_to(cr, kC + s * 5, kC - 18);
        cairo_curve_to(cr, kC + s * 7, kC - 26, kC + s * 12, kC - 30, kC + s * 15, kC - 30);
        setRgb(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_arc(cr, kC + s * 15, kC - 30, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
        add(out, s < 0 ? "gem_7_b1.png" : "gem_7_b2.png", std::move(b));
    }
}

PicPtr egg(int c) {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    cairo_save(cr);
    cairo_translate(cr, kC, kC + 2);
    // The circle of radius 29 becomes an oval about 46 wide and 58 high. The scale is undone
    // before the fill so that it shapes the path alone.
    cairo_scale(cr, 0.8, 1.0);
    cairo_arc(cr, 0, 0, 29, 0, 2 * M_PI);
    cairo_restore(cr);
    shadowPath(cr, 3, 0.3);
    glossyFill(cr, gemColour(c).lighter(0.55), kC, kC, 27, 2.5);
    drawEmblem(cr, c, kC, kC + 4, 12, gemColour(c));
    gemShapePath(cr, c, kC, kC + 4, 12);
    setRgb(cr, gemColour(c).darker(0.5));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    return p;
}

// Creature: a fuzzy grey-violet blob (a), eyes (b), mouth with teeth (c), hidden puff (d_0).
void creature(AssetSet& out) {
    auto a = newPic(kGem, kGem);
    cairo_t* cr = a->cr();
    // The two radii, 30 and 25, are close together, so the eleven points read as tufts of fur
    // rather than a star.
    roundedPolygon(cr, starPolygon(kC, kC + 2, 30, 25, 11), 4);
    shadowPath(cr, 3, 0.3);
    glossyFill(cr, hex(0x7B6A8F), kC, kC, kR, 2.5);
    add(out, "gem_10_a.png", std::move(a));
    auto b = newPic(kGem, kGem);
    cr = b->cr();
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, kC + s * 9, kC - 6, 7, 0, 2 * M_PI);
        setRgb(cr, kWhite);
        cairo_fill_preserve(cr);
        setRgb(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Subtracting s moves each pupil one pixel towards the nose, to x = 27 and x = 43. The ink
        // colour is still set from the eye's rim.
        cairo_arc(cr, kC + s * 9 - s, kC - 5, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    add(out, "gem_10_b.png", std::move(b));
    auto m = newPic(kGem, kGem);
    cr = m->cr();
    cairo_move_to(cr, kC - 11, kC + 8);
    cairo_curve_to(cr, kC - 5, kC + 16, kC + 5, kC + 16, kC + 11, kC + 8);
    cairo_close_path(cr);
    setRgb(cr, kInk);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kC + s * 6 - 2.5, kC + 9);
        cairo_line_to(cr, kC + s * 6 + 2.5, kC + 9);
        cairo_line_to(cr, kC + s * 6, kC + 13);
        cairo_close_path(cr);
        setRgb(cr, kWhite);
        cairo_fill(cr);
    }
    add(out, "gem_10_c.png", std::move(m));
    auto d = newPic(kGem, kGem);
    glow(d->cr(), kC, kC, 32, hex(0xD8C8F0), 0.9);
    add(out, "gem_10_d_0.png", std::move(d));
}

PicPtr gold() {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    roundedPolygon(cr, {10, 50, 18, 24, 52, 24, 60, 50}, 5);
    shadowPath(cr, 3, 0.3);
    glossyFill(cr, hex(0xF2B705), kC, 37, kR, 2.5);
    roundedPolygon(cr, {22, 28, 48, 28, 52, 40, 18, 40}, 3);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.6);
    cairo_fill(cr);
    glow(cr, 50, 22, 8, kWhite, 1.0);
    return p;
}

// Rock (19) and the five treasure rocks (20..24) of the hole mode.
PicPtr wall(int type) {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    // The seed is the type, so each kind of rock gets an outline of its own that does not depend
    // on the order in which the rocks are drawn.
    Rng rng(type);
    std::vector<double> v;
    for (int i = 0; i < 9; ++i) {
        // Nine corners stand 40 degrees apart, and the largest radius of 33 keeps them between 2
        // and 68, inside the frame.
        double a = 2 * M_PI * i / 9, r = rng.range(28, 33);
        v.push_back(kC + r * std::sin(a));
        v.push_back(kC - r * std::cos(a));
    }
    roundedPolygon(cr, v, 6);
    shadowPath(cr, 3, 0.35);
    glossyFill(cr, type == 19 ? hex(0x8C8276) : hex(0x7A6E62), kC, kC, 30, 2.5);
    setRgb(cr, hex(0x4A4038), 0.7);
    cairo_set_line_width(cr, 1.8);
    cairo_move_to(cr, 18, 22);
    cairo_line_to(cr, 27, 30);
    cairo_line_to(cr, 24, 40);
    cairo_move_to(cr, 46, 48);
    cairo_line_to(cr, 52, 40);
    cairo_stroke(cr);
    // A treasure rock shows its treasure, the same shape as its icon.
    if (type >= 20 && type <= 24) drawTreasure(cr, type - 20, kC, kC + 2, 17);
    return p;
}

// Time bomb: a round bomb in the colour with the shape on it and a lit fuse; the counter
// frames are white discs with the moves left, placed at (-11, -6).
PicPtr timeBomb(int c) {
    auto p = newPic(kGem, kGem);
    cairo_t* cr = p->cr();
    // The fuse comes before the body because its foot at (43, 16) touches the ball's upper edge,
    // and the body then covers the joint.
    cairo_move_to(cr, kC + 8, 16);
    cairo_curve_to(cr, kC + 12, 8, kC + 18, 6, kC + 22, 9);
    setRgb(cr, hex(0x5A4A3A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glow(cr, kC + 23, 9, 7, hex(0xFFD040), 1.0);
    cairo_arc(cr, kC, kC + 5, 25, 0, 2 * M_PI);
    shadowPath(cr, 3, 0.3);
    glossyFill(cr, gemColour(c).darker(0.15), kC, kC + 5, 25, 2.5);
    // The shape sits right of and below the centre, leaving the left side free for the counter.
    drawEmblem(cr, c, kC + 10, kC + 12, 8, kWhite, 0.9);
    return p;
}

PicPtr counter(int n) {
    auto p = newPic(30, 26);
    cairo_t* cr = p->cr();
    roundedRect(cr, 2, 2, 26, 22, 10);
    setRgb(cr, kWhite);
    cairo_fill_preserve(cr);
    // The last moves, 3 and below, turn the rim and the digits red together.
    setRgb(cr, n < 4 ? hex(0xD02020) : kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Two digits take a smaller size to fit the 26 pixel wide disc; three would need a new size
    // here.
    selectFont(cr, Font::CondensedBold, n >= 10 ? 15 : 17);
    centredText(cr, std::to_string(n), 15, 13, n < 4 ? hex(0xD02020) : kInk, kWhite, 0);
    return p;
}

}  // namespace

// It stands outside the unnamed namespace because drawEffects calls it too, to save the same ring
// as a loose picture.
PicPtr specialOutRing() {
    auto p = newPic(84, 84);
    cairo_t* cr = p->cr();
    glow(cr, 42, 42, 42, kWhite, 0.7);
    cairo_arc(cr, 42, 42, 33, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return p;
}

void drawGems(AssetSet& out) {
    for (int c = 1; c <= 6; ++c) {
        add(out, strf("gem_0_%d_a.png", c), plain(c));
        add(out, strf("gem_1_%d_a.png", c), striped(c, true));
        add(out, strf("gem_2_%d_a.png", c), striped(c, false));
        add(out, strf("gem_3_%d_a.png", c), area(c));
        // The badge has no colour of its own, so the six frames are alike and differ only in name.
        add(out, strf("gem_5_%d_a.png", c), timeBadge());
        add(out, strf("gem_6_%d_a.png", c), surprise(c));
        add(out, strf("gem_8_%d_a.png", c), egg(c));
        add(out, strf("gem_300_%d_a.png", c), timeBomb(c));
    }
    // The frame counts here and in the next line must agree with the divisors in the shimmer
    // functions, 5 and 6, or the loops would jump.
    for (int i = 0; i <= 4; ++i) add(out, strf("gem_1_b_%d.png", i), stripedShimmer(i));
    for (int i = 0; i <= 5; ++i) add(out, strf("gem_3_b_%d.png", i), areaShimmer(i));
    magic(out);
    bee(out);
    creature(out);
    add(out, "gem_11_a.png", gold());
    for (int t = 19; t <= 24; ++t) add(out, strf("gem_%d_a_0.png", t), wall(t));
    for (int n = 0; n <= 99; ++n) add(out, strf("gem_300_b_%d.png", n), counter(n));
    add(out, "gem_special_out.png", specialOutRing());
}

}  // namespace art
