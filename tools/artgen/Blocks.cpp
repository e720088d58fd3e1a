// Block sheet: cell floor, ropes, doors, dirt sources, magnets, creature spawners, jelly
// layers and every top layer (stone, dirt, cage, ice, virus, nest, sea wall) with its count.
// Cells are 71 x 71; a top count of 2 or more is also written as a small number.
#include <cmath>
#include <string>

#include "Assets.h"
#include "Shapes.h"

namespace art {
namespace {

// Draws the block sheet with cairo, one small function per picture, each returning a fresh Pic.
// drawBlocks is the single entry: it calls them and files the results through add, where a
// repeated name ends the program. Apart from the rope, the door effects and the spawner gun, the
// pictures fill a whole cell, so an overlay such as an eye or a crack lines up with its base when
// both are placed at the same origin. Functions that take n vary tone, marks or badge with the
// count.
constexpr int kCell = 71;
// The middle of a cell, 71 / 2; it has to change together with kCell.
constexpr double kM = 35.5;

void add(AssetSet& out, const std::string& name, PicPtr p) { out.frame(kSheetBlocks, name, std::move(p)); }

// A small count badge in the lower right corner.
void countBadge(cairo_t* cr, int n, Rgb ring) {
    cairo_arc(cr, 56, 56, 10, 0, 2 * M_PI);
    setRgb(cr, kWhite);
    // Keeps the circle as the current path so that the ring below can stroke the same shape.
    cairo_fill_preserve(cr);
    setRgb(cr, ring);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    selectFont(cr, Font::Bold, 13);
    // An outline width of 0 skips the outline, so the last colour has no effect here.
    centredText(cr, std::to_string(n), 56, 56, kInk, kWhite, 0);
}

PicPtr floorTile() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    // The inset of 1 leaves room for the border: half of the 1.5 line reaches out to 0.25, still
    // inside the picture.
    roundedRect(cr, 1, 1, kCell - 2, kCell - 2, 8);
    cairo_set_source_rgba(cr, 0.1, 0.16, 0.4, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.75, 0.85, 1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return p;
}

PicPtr rope() {
    auto p = newPic(14, kCell);
    cairo_t* cr = p->cr();
    roundedRect(cr, 3, 0, 8, kCell, 4);
    setRgb(cr, hex(0xB07A3C));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x6A4420));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Starts above the top edge so that the twist enters already under way. The strands begin at
    // -4, 3, 10 and so on to 66, and the last one, ending at 72, is cut by the picture's edge.
    // They form one path, stroked once after the loop.
    for (int y = -4; y < kCell; y += 7) {  // twist
        cairo_move_to(cr, 3, y);
        cairo_line_to(cr, 11, y + 6);
    }
    setRgb(cr, hex(0x7A5028));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return p;
}

// A door: a dark portal on the lower edge (entrance) or the upper edge (exit).
PicPtr door(bool entrance) {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    // The two centres mirror each other about the middle of the cell: 71 - 58 = 13.
    double y = entrance ? 58 : 13;
    cairo_save(cr);
    cairo_translate(cr, kM, y);
    // Squashes only the path. It is built under this scale and stroked after the restore, so the
    // rim keeps an even width. The half height is 30 * 0.38 = 11.4, which with half the line width
    // just stays inside the cell for both positions.
    cairo_scale(cr, 1, 0.38);
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(kM, y, 2, kM, y, 30);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.05, 0.02, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.2, 0.75);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped as soon as the
    // source has been used.
    cairo_pattern_destroy(g);
    setRgb(cr, hex(0xE0C8FF));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return p;
}

// Door glow: a chevron pointing down (gems pass downwards through a door).
PicPtr doorGlow() {
    auto p = newPic(44, 26);
    cairo_t* cr = p->cr();
    glow(cr, 22, 13, 20, hex(0xC8A8FF), 0.8);
    cairo_move_to(cr, 10, 7);
    cairo_line_to(cr, 22, 19);
    cairo_line_to(cr, 34, 7);
    setRgb(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return p;
}

PicPtr doorSwirl(int frame) {
    auto p = newPic(64, 30);
    cairo_t* cr = p->cr();
    // Each frame turns the swirl by a sixth of a circle. The three arcs stand a third apart, so
    // frame 2 has them in the same places as frame 0, only fainter.
    double t = frame / 6.0;
    for (int i = 0; i < 3; ++i) {
        double a = t * 2 * M_PI + i * 2 * M_PI / 3;
        cairo_save(cr);
        cairo_translate(cr, 32, 15);
        cairo_scale(cr, 1, 0.38);
        cairo_arc(cr, 0, 0, 26, a, a + 1.4);
        cairo_restore(cr);
        // Fades from 0.9 in frame 0 to 0.3 in frame 5, while the glow below widens from 14 to 24
        // and fades from 0.7 to 0.2. More frames would need gentler steps, as the alpha would
        // reach zero or less from frame 8 on.
        cairo_set_source_rgba(cr, 1, 0.95, 1, 0.9 - 0.12 * frame);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    glow(cr, 32, 15, 14 + 2 * frame, kWhite, 0.7 - 0.1 * frame);
    return p;
}

PicPtr dirtSource() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    roundedRect(cr, 3, 3, 65, 65, 12);
    glossyFill(cr, hex(0x6B4226), kM, kM, 32, 2.5);
    // glossyFill has used up the square's path, so this circle starts a new one with no line
    // leading to it.
    cairo_arc(cr, kM, kM, 20, 0, 2 * M_PI);
    setRgb(cr, hex(0x3A2212));
    cairo_fill(cr);
    return p;
}

PicPtr dirtSpin() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        // Each arc covers 1 radian of a quarter turn of about 1.57, which leaves the gaps. At
        // radius 15 with a line of 4 it reaches out to 17 and so fits within the dark hole of
        // dirtSource, whose radius is 20. Stroking inside the loop stops cairo joining one arc to
        // the next.
        cairo_arc(cr, kM, kM, 15, a, a + 1.0);
        setRgb(cr, hex(0xC08A50));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    return p;
}

// A magnet cell: a red and steel frame round the cell's edge with a small horseshoe in each
// corner, so it shows around the gem that sits on it (a gem covers the middle of its cell).
PicPtr magnet() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    roundedRect(cr, 4, 4, 63, 63, 10);
    cairo_set_source_rgba(cr, 0.95, 0.8, 0.2, 0.25);
    cairo_fill(cr);
    roundedRect(cr, 3.5, 3.5, 64, 64, 10);
    setRgb(cr, hex(0xD83A34));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double corners[4][2] = {{11, 11}, {60, 11}, {11, 60}, {60, 60}};
    // Flat ends here, because the round caps that Pic sets up would bulge past the ends of the
    // arcs. The default is put back before returning.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const auto& c : corners) {
        cairo_arc_negative(cr, c[0], c[1] - 1, 5.5, M_PI, 0);
        setRgb(cr, hex(0xD83A34));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_rectangle(cr, c[0] + side * 5.5 - 2.25, c[1] - 1, 4.5, 5);
            setRgb(cr, hex(0xDDE4EA));
            cairo_fill(cr);
        }
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    return p;
}

PicPtr spawnerBase() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    roundedRect(cr, 6, 10, 59, 52, 14);
    glossyFill(cr, hex(0x5B4C7A), kM, 36, 30, 2.5);
    cairo_arc(cr, kM, 36, 14, 0, 2 * M_PI);
    setRgb(cr, hex(0x231A36));
    cairo_fill(cr);
    return p;
}

PicPtr spawnerGun() {
    auto p = newPic(36, 36);
    cairo_t* cr = p->cr();
    cairo_arc(cr, 18, 18, 11, 0, 2 * M_PI);
    glossyFill(cr, hex(0x9A8ABF), 18, 18, 11, 2);
    // Drawn after the round body so that it lies on top. It runs from y 2 down to 18, the centre
    // of the picture.
    roundedRect(cr, 14, 2, 8, 16, 3);
    glossyFill(cr, hex(0x6A5A90), 18, 10, 8, 1.5);
    return p;
}

PicPtr jelly(int n) {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    // A single layer is pale with a thin edge; from two layers on the colour is stronger, the edge
    // thicker and a second outline appears.
    Rgb c = n >= 2 ? hex(0xE0408A) : hex(0xFF8CC0);
    roundedRect(cr, 3, 3, 65, 65, 14);
    setRgb(cr, c, n >= 2 ? 0.7 : 0.55);
    cairo_fill_preserve(cr);
    setRgb(cr, c.darker(0.35));
    cairo_set_line_width(cr, n >= 2 ? 3.5 : 2);
    cairo_stroke(cr);
    if (n >= 2) {
        roundedRect(cr, 9, 9, 53, 53, 10);
        setRgb(cr, kWhite, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 12, 18);
    cairo_curve_to(cr, 18, 10, 30, 9, 38, 10);
    setRgb(cr, kWhite, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // One and two layers already look different, so the number is written only from three on.
    if (n >= 3) countBadge(cr, n, c.darker(0.3));
    return p;
}

PicPtr stone(int n) {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    // Darkens by 0.08 for each count above one, up to a cap: n = 6 gives 0.40, while n = 7 would
    // give 0.48 and is held at 0.45. Counts 7 to 9 therefore share a tone and differ by their
    // badge.
    Rgb c = hex(0xA8A2A0).darker(std::min(0.45, 0.08 * (n - 1)));
    roundedRect(cr, 3, 3, 65, 65, 10);
    // Has to come before the fill, which would otherwise be covered by the shadow; the path
    // survives for glossyFill.
    shadowPath(cr, 2, 0.3);
    glossyFill(cr, c, kM, kM, 33, 2.5);
    roundedRect(cr, 10, 10, 51, 51, 7);
    setRgb(cr, c.lighter(0.25), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (n == 1) {  // one hit left: cracked
        cairo_move_to(cr, 18, 14);
        cairo_line_to(cr, 30, 30);
        cairo_line_to(cr, 26, 44);
        cairo_line_to(cr, 38, 58);
        // Starts a second branch at the crack's second point, so the crack forks there.
        cairo_move_to(cr, 30, 30);
        cairo_line_to(cr, 50, 26);
        setRgb(cr, c.darker(0.55));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (n >= 2) countBadge(cr, n, c.darker(0.5));
    return p;
}

PicPtr dirt() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    // One generator feeds the outline first and the specks after it, so one more draw in the first
    // loop would also move every speck.
    Rng rng(7);
    std::vector<double> v;
    for (int i = 0; i < 14; ++i) {
        // Fourteen corners go round the centre at uneven distances, which gives the lump its rough
        // edge. The upper limit of 34 keeps them within the half cell of 35.5.
        double a = 2 * M_PI * i / 14, r = rng.range(29, 34);
        v.push_back(kM + r * std::sin(a));
        v.push_back(kM - r * std::cos(a));
    }
    roundedPolygon(cr, v, 5);
    glossyFill(cr, hex(0x8A5A30), kM, kM, 32, 2.5);
    for (int i = 0; i < 9; ++i) {
        cairo_arc(cr, rng.range(16, 56), rng.range(18, 56), rng.range(2, 4), 0, 2 * M_PI);
        setRgb(cr, hex(0x5A3618));
        cairo_fill(cr);
    }
    return p;
}

PicPtr dirtTurn() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    for (int i = 0; i < 6; ++i) {
        // The dots are 60 degrees apart, so the ring looks the same after every sixth of a turn.
        double a = i * M_PI / 3;
        cairo_arc(cr, kM + 22 * std::cos(a), kM + 22 * std::sin(a), 3, 0, 2 * M_PI);
        setRgb(cr, hex(0xD8A870), 0.9);
        cairo_fill(cr);
    }
    return p;
}

PicPtr cage(int n) {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    Rgb metal = n >= 2 ? hex(0xE2B33C) : hex(0xB8C4D0);
    double w = n >= 2 ? 5.5 : 4.5;
    roundedRect(cr, 4, 4, 63, 63, 9);
    setRgb(cr, metal.darker(0.5));
    // A wider dark stroke goes under the metal one and shows as a rim of 1 on each side. The path
    // is preserved so that both strokes follow the same frame.
    cairo_set_line_width(cr, w + 2);
    cairo_stroke_preserve(cr);
    setRgb(cr, metal);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    for (int i = 1; i <= 3; ++i) {
        // Splits the 63 wide frame into four equal gaps of 15.75, with bars at 19.75, 35.5 and
        // 51.25; the second runs through the middle of the cell.
        double x = 4 + i * 63.0 / 4;
        // The dark pass must come first, since the narrower metal pass is laid over it. For n = 1
        // that is a line of 3 on one of 5, again leaving a rim of 1 on each side.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, x, 5);
            cairo_line_to(cr, x, 66);
            setRgb(cr, pass ? metal : metal.darker(0.5));
            cairo_set_line_width(cr, pass ? w - 1.5 : w + 0.5);
            cairo_stroke(cr);
        }
    }
    cairo_move_to(cr, 10, 20);
    cairo_line_to(cr, 10, 50);
    setRgb(cr, kWhite, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (n >= 3) countBadge(cr, n, metal.darker(0.5));
    return p;
}

PicPtr ice() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    roundedRect(cr, 3, 3, 65, 65, 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kCell, kCell);
    // Both stops are partly transparent, so whatever is drawn beneath the ice stays visible.
    cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.97, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.45, 0.78, 0.95, 0.42);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kWhite, 0.95);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // These two streaks and the one after the loop collect in one path and share a single stroke.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 14 + i * 12, 30 - i * 4);
        cairo_line_to(cr, 30 + i * 12, 14 - i * 4);
    }
    cairo_move_to(cr, 40, 58);
    cairo_line_to(cr, 58, 40);
    setRgb(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return p;
}

PicPtr virus() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    roundedPolygon(cr, starPolygon(kM, kM, 34, 26, 10), 5);
    Rgb g = hex(0x66C23A);
    // The body is see-through, unlike the fully covering fills of stone and dirt.
    setRgb(cr, g, 0.55);
    cairo_fill_preserve(cr);
    setRgb(cr, g.darker(0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 + 0.4;
        cairo_arc(cr, kM + 17 * std::cos(a), kM + 17 * std::sin(a), 4, 0, 2 * M_PI);
        setRgb(cr, g.lighter(0.5), 0.9);
        cairo_fill(cr);
    }
    return p;
}

// Virus eyes, left (b1) and right (b2).
PicPtr virusEye(int side) {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    // Both eyes are offset within a full cell, at x 25.5 for -1 and 45.5 for 1, so the two
    // pictures can be laid on the body without offsets of their own.
    double x = kM + side * 10, y = kM - 4;
    cairo_arc(cr, x, y, 7.5, 0, 2 * M_PI);
    setRgb(cr, kWhite);
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x2E5A18));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Shifts the pupil by 1.5 towards the middle of the face, whichever side the eye is on.
    cairo_arc(cr, x - side * 1.5, y + 1.5, 3.5, 0, 2 * M_PI);
    setRgb(cr, kInk);
    cairo_fill(cr);
    // angry brow
    cairo_move_to(cr, x - 7, y - 9 - side * 2);
    cairo_line_to(cr, x + 7, y - 9 + side * 2);
    setRgb(cr, hex(0x2E5A18));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return p;
}

PicPtr splash(Rgb c) {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    glow(cr, kM, kM, 34, c, 0.9);
    return p;
}

PicPtr nest(int n) {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    Rgb straw = hex(0xC89A50);
    // Eggs in the nest: as many as hit points left (up to three shown).
    int eggs = std::min(n, 3);
    for (int i = 0; i < eggs; ++i) {
        // Keeps the row of eggs centred for any number: one egg sits at offset 0, two at -7.5 and
        // 7.5, three at -15, 0 and 15.
        double x = kM + (i - (eggs - 1) / 2.0) * 15, y = 30;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.78, 1);
        cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, hex(0xF4EEDC), x, y, 10, 1.8);
    }
    // The straw is drawn after the eggs so that it hides their lower parts: its top edge is near y
    // 28, while the eggs reach down to 40.
    cairo_save(cr);
    cairo_translate(cr, kM, 46);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, 32, 0, 2 * M_PI);
    cairo_restore(cr);
    glossyFill(cr, straw, kM, 46, 30, 2.5);
    for (int i = 0; i < 7; ++i) {
        // Even straws slope from 38 to 52 and odd ones run almost flat from 44 to 46, which makes
        // the weave look irregular.
        cairo_move_to(cr, 8 + i * 8, 38 + (i % 2) * 6);
        cairo_line_to(cr, 16 + i * 8, 52 - (i % 2) * 6);
    }
    setRgb(cr, straw.darker(0.4));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    if (n > 3) countBadge(cr, n, straw.darker(0.4));
    return p;
}

PicPtr nestCrack() {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    // The zigzag crosses the middle of the cell at the height of the eggs and is about as wide as
    // the single egg that nest(1) draws.
    cairo_move_to(cr, kM - 8, 24);
    cairo_line_to(cr, kM - 3, 30);
    cairo_line_to(cr, kM + 2, 25);
    cairo_line_to(cr, kM + 7, 31);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return p;
}

PicPtr seaWall(int n) {
    auto p = newPic(kCell, kCell);
    cairo_t* cr = p->cr();
    Rgb brick = hex(0x3E7FA8);
    roundedRect(cr, 3, 3, 65, 65, 6);
    shadowPath(cr, 2, 0.3);
    glossyFill(cr, brick, kM, kM, 33, 2.5);
    // Colour and width are set before the joints are laid out; they stay in force until the single
    // stroke after both loops.
    setRgb(cr, brick.darker(0.5));
    cairo_set_line_width(cr, 2);
    for (int r = 1; r < 4; ++r) {
        // Four rows of bricks share the height of 65, so the joints are 16.25 apart.
        cairo_move_to(cr, 4, 3 + r * 16.25);
        cairo_line_to(cr, 67, 3 + r * 16.25);
    }
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) {
            // Odd rows are shifted by half a brick. Even rows get joints at 14.5, 35.5 and 56.5,
            // odd rows at 25 and 46; their third would land at 67, on the wall's edge, and is
            // skipped.
            double x = 4 + (k + (r % 2) * 0.5 + 0.5) * 21;
            if (x > 66) continue;
            cairo_move_to(cr, x, 3 + r * 16.25);
            cairo_line_to(cr, x, 3 + (r + 1) * 16.25);
        }
    cairo_stroke(cr);
    // Damage shows as one crack at two hits and a second at one. A count of three has neither
    // crack nor badge, and higher counts get the badge.
    if (n <= 2) {
        cairo_move_to(cr, 20, 8);
        cairo_line_to(cr, 32, 28);
        cairo_line_to(cr, 26, 40);
        if (n == 1) {
            cairo_move_to(cr, 50, 30);
            cairo_line_to(cr, 40, 46);
            cairo_line_to(cr, 48, 62);
        }
        setRgb(cr, hex(0x10283A));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    if (n > 3) countBadge(cr, n, brick.darker(0.5));
    return p;
}

// Types 2, 4 and 5 ignore n, so their nine counts give nine equal pictures under different names.
// Any type outside 1 to 6 becomes a sea wall; the caller passes 1 to 7.
PicPtr top(int type, int n) {
    switch (type) {
        case 1: return stone(n);
        case 2: return dirt();
        case 3: return cage(n);
        case 4: return ice();
        case 5: return virus();
        case 6: return nest(n);
        default: return seaWall(n);
    }
}

}  // namespace

void drawBlocks(AssetSet& out) {
    add(out, "block.png", floorTile());
    add(out, "rope.png", rope());
    add(out, "block_b_3_a.png", door(true));
    add(out, "block_b_4_a.png", door(false));
    add(out, "block_door_effect.png", doorGlow());
    for (int i = 0; i <= 5; ++i) add(out, strf("block_door_effect_%d.png", i), doorSwirl(i));
    add(out, "block_b_5_a.png", dirtSource());
    add(out, "block_b_5_b.png", dirtSpin());
    add(out, "block_b_6_a.png", magnet());
    add(out, "block_b_7_a.png", spawnerBase());
    add(out, "block_b_7_b.png", spawnerGun());
    // Counts are 4-bit fields; names are built from type * 10 + count, so counts 1 to 9.
    for (int n = 1; n <= 9; ++n) add(out, strf("block_m_%d_a.png", 10 + n), jelly(n));
    for (int t = 1; t <= 7; ++t)
        for (int n = 1; n <= 9; ++n) add(out, strf("block_t_%d_a.png", t * 10 + n), top(t, n));
    // The extra parts are asked for by type and count (type * 10 + count) and by type alone;
    // both spellings exist.
    std::vector<int> virusIds{5}, dirtIds{2};
    for (int n = 1; n <= 9; ++n) {
        virusIds.push_back(50 + n);
        dirtIds.push_back(20 + n);
    }
    for (int id : virusIds) {
        add(out, strf("block_t_%d_b1.png", id), virusEye(-1));
        add(out, strf("block_t_%d_b2.png", id), virusEye(1));
        add(out, strf("block_t_%d_c_0.png", id), splash(hex(0x9BE870)));
    }
    // This suffix is used again for ids 6 and 61 below. The two id lists must stay disjoint,
    // because a repeated frame name stops the program.
    for (int id : dirtIds) add(out, strf("block_t_%d_b.png", id), dirtTurn());
    // The nest parts exist for the bare type and for count 1 only, the count at which the nest
    // shows one egg in the middle.
    for (int id : {6, 61}) {
        add(out, strf("block_t_%d_b.png", id), nestCrack());
        add(out, strf("block_t_%d_c_0.png", id), splash(hex(0xFFF2C0)));
    }
}

}  // namespace art
