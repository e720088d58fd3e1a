// Pictograms and widget pieces.
#include "Icons.h"

#include <cmath>

namespace art {

// Paints pictograms into a context the caller owns, and builds finished widget pictures such as
// buttons, ribbons and text. Most pictograms take a centre and a radius or size and scale their
// measures from it, so one drawing serves several pictures. drawTool picks a pictogram by tool
// index, and roundButtonPic takes one as a callback. The pictograms change the context's source
// colour and line width without putting them back, so callers set their own afterwards. They also
// expect an empty path on entry, as cairo_arc joins itself to a current point.
void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    shadowPath(cr, r * 0.08, 0.3);
    // The outline never gets thinner than 1.5, a floor that applies to coins with a radius below
    // 15.
    glossyFill(cr, hex(0xF5B820), cx, cy, r, std::max(1.5, r * 0.1));
    cairo_arc(cr, cx, cy, r * 0.68, 0, 2 * M_PI);
    setRgb(cr, hex(0xC88A08));
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    roundedPolygon(cr, starPolygon(cx, cy, r * 0.42, r * 0.2, 5), r * 0.04);
    setRgb(cr, hex(0xFFF0A0));
    cairo_fill(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    // A star standing on two points reaches r above its centre but only about 0.81 r below, so it
    // is lowered by 0.08 r to look centred.
    roundedPolygon(cr, starPolygon(cx, cy + r * 0.08, r, r * 0.5, 5), r * 0.12);
    shadowPath(cr, r * 0.08, 0.3);
    glossyFill(cr, fill, cx, cy, r, std::max(1.5, r * 0.08));
}

void drawClock(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    shadowPath(cr, r * 0.08, 0.3);
    glossyFill(cr, hex(0x3FA8F0), cx, cy, r, r * 0.1);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    setRgb(cr, kWhite);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    // Going back to the centre starts a second line, so the two hands are separate strokes. Their
    // lengths, 0.55 r and about 0.41 r, keep them inside the white face of 0.72 r.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
}

void drawFootsteps(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 2; ++k) {
        // The left foot is lower and the right one higher, 0.24 s apart.
        double x = cx + (k ? s * 0.2 : -s * 0.2), y = cy + (k ? -s * 0.12 : s * 0.12);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, k ? 0.25 : -0.25);
        cairo_scale(cr, 0.6, 1.0);
        cairo_arc(cr, 0, 0, s * 0.2, 0, 2 * M_PI);
        // The squeezed circle stays in the path as an ellipse, while the fill and its outline
        // below work in unscaled coordinates again.
        cairo_restore(cr);
        glossyFill(cr, hex(0x4DBE48), x, y, s * 0.2, s * 0.03);
        for (int t = 0; t < 3; ++t) {
            // The toes sit 0.27 s above the sole's centre, just past its upper end at 0.2 s.
            cairo_arc(cr, x - s * 0.08 + t * s * 0.08, y - s * 0.27, s * 0.04, 0, 2 * M_PI);
            setRgb(cr, hex(0x2E8A2A));
            cairo_fill(cr);
        }
    }
}

void drawHammer(cairo_t* cr, double cx, double cy, double s) {
    // Handle from the lower right up to a head in the upper left.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    roundedRect(cr, -s * 0.07, -s * 0.2, s * 0.14, s * 0.62, s * 0.05);
    glossyFill(cr, hex(0xB07A3C), 0, s * 0.1, s * 0.3, s * 0.03);
    // The head is drawn after the handle and reaches down to -0.16 s, so it covers the handle's
    // top, which begins at -0.2 s.
    roundedRect(cr, -s * 0.3, -s * 0.42, s * 0.6, s * 0.26, s * 0.06);
    glossyFill(cr, hex(0x8C98A8), 0, -s * 0.3, s * 0.3, s * 0.03);
    cairo_restore(cr);
}

void drawShuffle(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 2; ++k) {
        // Each arc covers 126 degrees and the second starts half a turn after the first, leaving
        // gaps of 54 degrees for the arrowheads.
        double a0 = k ? M_PI * 0.15 : M_PI * 1.15;
        cairo_arc(cr, cx, cy, s * 0.3, a0, a0 + M_PI * 0.7);
        setRgb(cr, hex(0xF5901E));
        cairo_set_line_width(cr, s * 0.12);
        cairo_stroke(cr);
        double a1 = a0 + M_PI * 0.7;
        double x = cx + s * 0.3 * std::cos(a1), y = cy + s * 0.3 * std::sin(a1);
        // The unit tangent at the arc's end, in the direction the arc runs. The arrow's tip lies
        // 0.18 s along it, and its base spans 0.14 s to either side along the radius.
        double tx = -std::sin(a1), ty = std::cos(a1);
        cairo_move_to(cr, x + tx * s * 0.18, y + ty * s * 0.18);
        cairo_line_to(cr, x + std::cos(a1) * s * 0.14, y + std::sin(a1) * s * 0.14);
        cairo_line_to(cr, x - std::cos(a1) * s * 0.14, y - std::sin(a1) * s * 0.14);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void drawWand(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    roundedRect(cr, -s * 0.06, -s * 0.15, s * 0.12, s * 0.6, s * 0.05);
    glossyFill(cr, hex(0x3A2C6E), 0, s * 0.15, s * 0.3, s * 0.03);
    cairo_rectangle(cr, -s * 0.06, s * 0.3, s * 0.12, s * 0.1);
    setRgb(cr, kWhite);
    cairo_fill(cr);
    // Back to upright axes, so that the star is not tilted along with the stick.
    cairo_restore(cr);
    // The stick's upper end lies about 0.11 s up and left of the centre; the star at 0.14 s with
    // radius 0.2 s hides it. The glow goes first so that the star stays crisp on top.
    double sx = cx - s * 0.14, sy = cy - s * 0.14;
    glow(cr, sx, sy, s * 0.3, hex(0xFFF0A0), 0.8);
    drawStar(cr, sx, sy, s * 0.2, hex(0xFFD23A));
}

void drawScoreBoost(cairo_t* cr, double cx, double cy, double s) {
    drawStar(cr, cx - s * 0.05, cy + s * 0.05, s * 0.32, hex(0xFFD23A));
    // A plus sign centred at 0.28 s right and 0.24 s up, its arms 0.14 s long, at the star's upper
    // right.
    cairo_move_to(cr, cx + s * 0.28, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.28, cy - s * 0.1);
    cairo_move_to(cr, cx + s * 0.14, cy - s * 0.24);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.24);
    setRgb(cr, hex(0xE8403A));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
}

// Tool numbers follow the order of the titles in toolTitle. Any number outside 0 to 4, negative
// ones included, draws the score bonus. The clock takes a radius where the others take a full
// size, hence the 0.38, which makes it 0.76 s wide.
void drawTool(cairo_t* cr, int tool, double cx, double cy, double s) {
    switch (tool) {
        case 0: drawClock(cr, cx, cy, s * 0.38); break;
        case 1: drawFootsteps(cr, cx, cy, s); break;
        case 2: drawHammer(cr, cx, cy, s); break;
        case 3: drawShuffle(cr, cx, cy, s); break;
        case 4: drawWand(cr, cx, cy, s); break;
        default: drawScoreBoost(cr, cx, cy, s); break;
    }
}

// The text is a static literal, so the caller must not free it. An index out of range gives an
// empty string, never null.
const char* toolTitle(int tool) {
    static const char* titles[] = {"Extra Time", "Extra Moves", "Hammer", "Reshuffle", "Magic Wand", "Score Bonus"};
    return tool >= 0 && tool <= 5 ? titles[tool] : "";
}

void drawGear(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    const int teeth = 8;
    std::vector<double> v;
    for (int i = 0; i < teeth; ++i) {
        double a = 2 * M_PI * i / teeth;
        // Four points make one tooth: the root at 0.74 r, two corners at full r, and the root
        // again. With eight teeth the pitch is about 0.785 radians and a tooth takes 0.72, so the
        // outline would cross itself from nine teeth on unless these angles shrink.
        for (double d : {-0.36, -0.2, 0.2, 0.36}) {
            double rr = std::fabs(d) < 0.3 ? r : r * 0.74;
            v.push_back(cx + rr * std::sin(a + d));
            v.push_back(cy - rr * std::cos(a + d));
        }
    }
    cairo_save(cr);
    // The even-odd rule turns the circle inside the outline into a hole, provided both are filled
    // as one path. The save and restore around it keep the rule from reaching the caller's later
    // fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedPolygon(cr, v, r * 0.06);
    // Without this, cairo_arc would draw a line from the outline's last point to the start of the
    // circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.32, 0, 2 * M_PI);
    setRgb(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawExitDoor(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    setRgb(cr, fill);
    cairo_set_line_width(cr, s * 0.1);
    // The door frame is one open line: its right side is left out between -0.3 s and 0.3 s, and
    // the arrow passes through that gap.
    cairo_move_to(cr, cx + s * 0.02, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.38, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.38, cy + s * 0.4);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.4);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.3);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.16, cy);
    // The shaft runs 0.06 s into the head, which starts at 0.2 s, so no seam shows between them.
    cairo_line_to(cr, cx + s * 0.26, cy);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + s * 0.44, cy);
    cairo_line_to(cr, cx + s * 0.2, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.2);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
}

void drawPauseBars(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    // Bars 0.2 s wide, centred 0.17 s to either side, leave a gap of 0.14 s. Both are put in the
    // path before the single fill.
    for (int k = -1; k <= 1; k += 2) roundedRect(cr, cx + k * s * 0.17 - s * 0.1, cy - s * 0.34, s * 0.2, s * 0.68, s * 0.06);
    setRgb(cr, fill);
    cairo_fill(cr);
}

void drawCrossMark(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
    setRgb(cr, fill);
    cairo_set_line_width(cr, s * 0.17);
    cairo_stroke(cr);
}

void drawMusicNote(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    setRgb(cr, fill);
    const double heads[2][2] = {{-0.24, 0.28}, {0.22, 0.2}};
    for (auto& h : heads) {
        cairo_save(cr);
        cairo_translate(cr, cx + h[0] * s, cy + h[1] * s);
        // Cairo applies the later call to the shape first, so the circle is flattened and then
        // tilted; swapping the two calls would skew it.
        cairo_rotate(cr, -0.45);
        cairo_scale(cr, 1.0, 0.72);
        cairo_arc(cr, 0, 0, s * 0.14, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, s * 0.07);
    // Each stem stands 0.12 s right of its head's centre, within the head's radius of 0.14 s, so
    // the two join.
    cairo_move_to(cr, cx - s * 0.12, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.12, cy - s * 0.32);
    cairo_move_to(cr, cx + s * 0.34, cy + s * 0.18);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.42);
    cairo_stroke(cr);
    // The beam's ends match the outer edges of the stems: -0.12 s less half a stem width of 0.035
    // s gives -0.155 s, and 0.34 s plus the same gives 0.375 s.
    cairo_move_to(cr, cx - s * 0.155, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.375, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.375, cy - s * 0.24);
    cairo_line_to(cr, cx - s * 0.155, cy - s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void drawSpeaker(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    setRgb(cr, fill);
    roundedPolygon(cr, {cx - s * 0.42, cy - s * 0.14, cx - s * 0.24, cy - s * 0.14, cx + s * 0.02, cy - s * 0.38,
                        cx + s * 0.02, cy + s * 0.38, cx - s * 0.24, cy + s * 0.14, cx - s * 0.42, cy + s * 0.14},
                   s * 0.04);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.07);
    for (int k = 1; k <= 2; ++k) {
        cairo_new_sub_path(cr);
        // Two sound waves with radii 0.3 s and 0.46 s, each opening about 46 degrees above and
        // below the axis to the right.
        cairo_arc(cr, cx + s * 0.02, cy, s * (0.14 + 0.16 * k), -0.8, 0.8);
        cairo_stroke(cr);
    }
}

// Has no size parameter: petals of radius 3.6 sit 5 from the centre, so the flower reaches 8.6 in
// the context's units, and only scaling the context changes that. The first petal points straight
// up, and the centre disc is painted last, over the petals' inner ends.
void drawFlower(cairo_t* cr, double cx, double cy, Rgb petal) {
    for (int k = 0; k < 5; ++k) {
        double a = 2 * M_PI * k / 5;
        cairo_arc(cr, cx + 5 * std::sin(a), cy - 5 * std::cos(a), 3.6, 0, 2 * M_PI);
        setRgb(cr, petal, 0.95);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 2.6, 0, 2 * M_PI);
    setRgb(cr, hex(0xF5901E));
    cairo_fill(cr);
}

void drawTick(cairo_t* cr, double cx, double cy, double s) {
    // The wide white pass lies under the green one and shows as a rim of 0.07 s on each side,
    // about 2 at size 28. The path is built twice because the stroke clears it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - s * 0.32, cy + s * 0.02);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.26);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.26);
        setRgb(cr, pass ? hex(0x3CB043) : kWhite);
        cairo_set_line_width(cr, pass ? s * 0.14 : s * 0.28);
        cairo_stroke(cr);
    }
}

PicPtr roundButtonPic(int size, Rgb colour, IconFn icon, bool pressed) {
    auto p = newPic(size, size);
    cairo_t* cr = p->cr();
    const double r = (size - 8) / 2.0, cx = size / 2.0, rest = 4 + r;
    // The dark base stays at rest + 4 while the face moves down 3 when pressed, so the visible lip
    // shrinks from 4 to 1. For size 76, r is 34 and the base ends at 42 + 34 = 76, the picture's
    // very edge.
    const double faceY = rest + (pressed ? 3 : 0);
    cairo_arc(cr, cx, rest + 4, r, 0, 2 * M_PI);
    setRgb(cr, colour.darker(0.45));
    cairo_fill(cr);
    cairo_arc(cr, cx, faceY, r, 0, 2 * M_PI);
    glossyFill(cr, pressed ? colour.darker(0.18) : colour, cx, faceY, r, 2.5);
    // An empty callback gives a plain button. Otherwise the icon is drawn twice, dark and slightly
    // lower, then white, which gives it a shadow; the callback must therefore honour the colour it
    // is given.
    if (icon) {
        icon(cr, cx, faceY + r * 0.05, 2 * r, colour.darker(0.5));
        icon(cr, cx, faceY - r * 0.02, 2 * r, kWhite);
    }
    return p;
}

PicPtr ribbonPic(int w, int h, Rgb colour, const std::string& title, double fontSize) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    const double tail = h * 0.7, top = h * 0.08, bottom = h * 0.76, drop = h * 0.16;
    for (int side = -1; side <= 1; side += 2) {
        // Subtracting side times a length moves towards the middle on both sides, so one formula
        // serves both tails. For w 420 and h 96 the left tail runs from 2 to 93.2.
        double outer = side < 0 ? 2 : w - 2, inner = outer - side * (tail + h * 0.25);
        // The tail behind the band, with a notch at its end.
        roundedPolygon(cr, {outer, top + drop, inner, top + drop, inner, bottom + drop, outer, bottom + drop,
                            outer + side * -h * 0.18, (top + bottom) / 2 + drop},
                       3);
        setRgb(cr, colour.darker(0.25));
        cairo_fill_preserve(cr);
        setRgb(cr, colour.darker(0.55));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The fold where the band turns behind.
        double edge = outer - side * tail;
        cairo_move_to(cr, edge, bottom);
        cairo_line_to(cr, edge, bottom + drop);
        cairo_line_to(cr, edge + side * tail * 0.32, bottom);
        cairo_close_path(cr);
        setRgb(cr, colour.darker(0.5));
        cairo_fill(cr);
    }
    // Painted after the tails so that it hides their inner ends: at h 96 the band starts at 67.2
    // and the left tail reaches 26 under it.
    roundedRect(cr, tail, top, w - 2 * tail, bottom - top, h * 0.1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    Rgb hi = colour.lighter(0.35), lo = colour.darker(0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, colour.darker(0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, tail + 8, top + 5, w - 2 * tail - 16, (bottom - top) * 0.36, h * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    selectFont(cr, Font::Bold, fontSize);
    centredText(cr, title, w / 2.0, (top + bottom) / 2 + 1, kWhite, colour.darker(0.6), 3);
    return p;
}

PicPtr buttonPic(int w, int h, Rgb colour, const std::string& label, bool pressed, double fontSize) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    Rgb c = pressed ? colour.darker(0.18) : colour;
    // The base's bottom edge stays put in both states, at h - 3. At rest the face ends 5 above it,
    // which shows as a lip; pressed, both rectangles start at 5 with the same height and the lip
    // disappears.
    double drop = pressed ? 2 : 5;
    roundedRect(cr, 3, 3 + drop, w - 6, h - 6 - drop, h * 0.3);
    setRgb(cr, colour.darker(0.45));
    cairo_fill(cr);
    roundedRect(cr, 3, pressed ? 5 : 3, w - 6, h - 6 - drop, h * 0.3);
    glossyFill(cr, c, w / 2.0, h / 2.0, h * 0.6, 2.5);
    if (!label.empty()) {
        // A font size of zero or less means automatic, 0.42 of the height: about 37 for a button
        // 88 high.
        selectFont(cr, Font::Bold, fontSize > 0 ? fontSize : h * 0.42);
        centredText(cr, label, w / 2.0, (h - drop) / 2.0 + (pressed ? 3 : 1), kWhite, colour.darker(0.55), 2.5);
    }
    return p;
}

// Shadow, fill and outline all use the same path, so the calls before the stroke must keep it. The
// outline is centred on the edge and reaches 2 outside the rectangle, and the shadow needs room
// too, so callers leave a margin.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    roundedRect(cr, x, y, w, h, radius);
    shadowPath(cr, 4, 0.3);
    setRgb(cr, hex(0xFFF6E4));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0xB8864E));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

PicPtr textPic(const std::string& text, double size, Rgb fill, Rgb outline, double outlineWidth, int pad) {
    // The picture's size depends on the text, and measuring needs a context with the font
    // selected, so a tiny throwaway picture serves for that.
    auto probe = newPic(2, 2);
    selectFont(probe->cr(), Font::Bold, size);
    TextBox b = measure(probe->cr(), text);
    // Padding and outline are added on both sides, then rounded up so that no part of a pixel is
    // lost: a width of 100.2 with pad 4 and outline 3.5 gives 115.2, hence 116.
    int w = int(std::ceil(b.width + 2 * (pad + outlineWidth))), h = int(std::ceil(b.height + 2 * (pad + outlineWidth)));
    auto p = newPic(w, h);
    // The font choice belongs to a context, so the one made on the probe does not carry over.
    selectFont(p->cr(), Font::Bold, size);
    centredText(p->cr(), text, w / 2.0, h / 2.0, fill, outline, outlineWidth);
    return p;
}

}  // namespace art
