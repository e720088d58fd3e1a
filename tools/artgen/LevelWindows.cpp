// Pictures of the level windows: the pre-level window (panel, stars, boost slots, lock,
// badges), the stage banner, the countdown, the bubbles and arrow of the tutorial, the result
// windows (rays, round buttons for home, retry and next), the continue offer and the bonus
// time banner. Texts on them are drawn at run time by labels and button titles.
#include <cmath>

#include "Assets.h"
#include "Icons.h"

namespace art {
namespace {

// Paints the level window pictures in code and hands each one to the asset set under its file
// path. The picture helpers create a canvas of the requested size, draw on it and return it, and
// they share no state beyond the colour constants. The pictograms instead draw on a canvas they
// are given: roundButtonPic calls them through a function pointer with the face's centre and
// diameter. drawLevelWindows, at the end, fixes the sizes, colours and names.
const Rgb kOrange = hex(0xF0902A);
const Rgb kBlue = hex(0x3A8EE6);
const Rgb kDarkBrown = hex(0x3A2A1A);

PicPtr panelPic(int w, int h) {
    auto p = newPic(w, h);
    // The panel leaves 6 free at the left and right, 4 above and 8 below, because the height
    // shrinks by 12 while the top moves down by only 4.
    panel(p->cr(), 6, 4, w - 12, h - 12, 34);
    return p;
}

// A lighter inset for a row of content on a panel.
PicPtr insetPic(int w, int h) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    // The radius follows the shorter side: 480 x 90 gives 19.8 and 150 x 180 gives 33. The margin
    // of 2 holds the outer half (1.25) of the outline, which would otherwise be cut off at the
    // picture's edge.
    roundedRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.22);
    setRgb(cr, hex(0xF3DDB8));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0xD8B88A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return p;
}

// Lit and unlit stars differ only in fill, so at equal size one can replace the other without a
// shift. At size 84 the radius is 38.64, leaving about 3.4 at the sides.
PicPtr starPic(int size, bool lit) {
    auto p = newPic(size, size);
    drawStar(p->cr(), size / 2.0, size / 2.0, size * 0.46, lit ? hex(0xFFD23A) : hex(0xC9B8A0));
    return p;
}

PicPtr coinPic(int size) {
    auto p = newPic(size, size);
    drawCoin(p->cr(), size / 2.0, size / 2.0, size * 0.45);
    return p;
}

// The start window's "go" mark beside the stage number: a play arrow (a tick there read as
// "already done" on a stage never played).
PicPtr playPic(int size) {
    auto p = newPic(size, size);
    cairo_t* cr = p->cr();
    const double s = size;
    cairo_move_to(cr, s * 0.28, s * 0.18);
    cairo_line_to(cr, s * 0.84, s * 0.5);
    cairo_line_to(cr, s * 0.28, s * 0.82);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setRgb(cr, kWhite);
    cairo_fill_preserve(cr);
    setRgb(cr, kDarkBrown);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    return p;
}

PicPtr lockPic(int size) {
    auto p = newPic(size, size);
    cairo_t* cr = p->cr();
    const double s = size;
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down, so pi to 2 pi runs over the top and
    // forms the shackle. Its ends stop at 0.42 s, the top of the body, which is painted later and
    // covers them.
    cairo_arc(cr, s / 2, s * 0.42, s * 0.2, M_PI, 2 * M_PI);
    setRgb(cr, hex(0x8A8A96));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    roundedRect(cr, s * 0.2, s * 0.42, s * 0.6, s * 0.46, s * 0.08);
    shadowPath(cr, 2, 0.3);
    setRgb(cr, hex(0xF0B23A));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x8A5A10));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The stroke above cleared the path, so the keyhole starts fresh; with a current point left
    // over, cairo_arc would join it to the circle by a line.
    cairo_arc(cr, s / 2, s * 0.6, s * 0.06, 0, 2 * M_PI);
    setRgb(cr, hex(0x5A3A10));
    cairo_fill(cr);
    return p;
}

// Pictograms for the round buttons.
void drawHouse(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    const double r = s * 0.28;
    cairo_move_to(cr, cx - r * 1.15, cy - r * 0.05);
    cairo_line_to(cr, cx, cy - r * 1.15);
    cairo_line_to(cr, cx + r * 1.15, cy - r * 0.05);
    cairo_close_path(cr);
    // The walls begin at cy - 0.1 r, just above the roof's base at cy - 0.05 r, so no seam shows.
    // Both shapes run clockwise, so the default winding rule fills their overlap instead of
    // cutting it out.
    cairo_rectangle(cr, cx - r * 0.8, cy - r * 0.1, r * 1.6, r * 1.05);
    setRgb(cr, fill);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - r * 0.22, cy + r * 0.35, r * 0.44, r * 0.6);
    // The door keeps this blue whatever fill is passed, so using the house on a button of another
    // colour means changing it here too. It ends at cy + 0.95 r, level with the walls.
    setRgb(cr, hex(0x2A6AB6));
    cairo_fill(cr);
}

void drawRetryArrow(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    const double r = s * 0.24;
    cairo_new_path(cr);
    // The arc runs from -63 to 243 degrees, a sweep of 306, which leaves a gap of 54 degrees
    // centred at the top. The head below is placed at the arc's start, so both must use the same
    // angle.
    cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
    setRgb(cr, fill);
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    const double ax = cx + r * std::cos(-M_PI * 0.35), ay = cy + r * std::sin(-M_PI * 0.35);
    cairo_move_to(cr, ax + s * 0.1, ay - s * 0.02);
    cairo_line_to(cr, ax - s * 0.05, ay - s * 0.12);
    cairo_line_to(cr, ax - s * 0.04, ay + s * 0.08);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void drawPlayTriangle(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    const double r = s * 0.26;
    // The tip reaches r to the right but the back only 0.7 r to the left, which brings the
    // triangle's centre of mass close to cx. With s = 100 it spans -18.2 to +26.
    roundedPolygon(cr, {cx - r * 0.7, cy - r, cx + r, cy, cx - r * 0.7, cy + r}, s * 0.03);
    setRgb(cr, fill);
    cairo_fill(cr);
}

// Sun rays behind a result's stars.
PicPtr raysPic(int size) {
    auto p = newPic(size, size);
    cairo_t* cr = p->cr();
    const double c = size / 2.0;
    // The gradient's radius equals the rays' length, so they have faded to nothing at the
    // picture's edge and their straight outer ends don't show.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees close the circle, and each ray fills the first 11.25 of
        // its step, so rays and gaps are equally wide.
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + c * std::cos(a0), c + c * std::sin(a0));
        cairo_line_to(cr, c + c * std::cos(a1), c + c * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one made here.
    cairo_pattern_destroy(g);
    return p;
}

// A speech bubble of the tutorial: a rounded white panel with a small tail at the bottom.
PicPtr bubblePic(int w, int h) {
    // h counts the bubble without its tail, so the picture is 24 taller: 540 x 210 gives 540 x
    // 234, with the tail's tip at y = 230.
    auto p = newPic(w, h + 24);
    cairo_t* cr = p->cr();
    roundedRect(cr, 4, 4, w - 8, h - 8, 28);
    cairo_move_to(cr, w * 0.5 - 22, h - 6);
    cairo_line_to(cr, w * 0.5, h + 20);
    cairo_line_to(cr, w * 0.5 + 22, h - 6);
    cairo_close_path(cr);
    shadowPath(cr, 4, 0.3);
    setRgb(cr, hex(0xFFFDF6));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x8A4FD0));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return p;
}

PicPtr arrowPic() {
    auto p = newPic(60, 80);
    cairo_t* cr = p->cr();
    // The points run clockwise from the shaft's top left corner, mirrored about x = 30, with the
    // tip pointing down at y = 76.
    roundedPolygon(cr, {18, 4, 42, 4, 42, 44, 56, 44, 30, 76, 4, 44, 18, 44}, 4);
    shadowPath(cr, 3, 0.3);
    setRgb(cr, hex(0xFFD23A));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0x8A5A10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return p;
}

// The comet trail of a converted step: bright at its head (the right end), fading to the left.
PicPtr trailPic() {
    auto p = newPic(120, 26);
    cairo_t* cr = p->cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 120, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 1);
    cairo_move_to(cr, 0, 13);
    cairo_line_to(cr, 108, 3);
    // The half circle starts at (108, 3), where the line above ended, and passes x = 118 on its
    // way to (108, 23). Closing the path then tapers the tail back to its point at (0, 13).
    cairo_arc(cr, 108, 13, 10, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return p;
}

// A soft glowing band behind the bonus-time banner.
PicPtr bandPic(int w, int h) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    // The band fades towards its top and bottom edges but keeps its strength along the full width,
    // so its left and right ends are hard.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.3, 0.9, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.55, 0.3, 0.9, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.3, 0.9, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return p;
}

PicPtr sparklesPic(int w, int h) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    // Each entry holds x and y as fractions of the picture, then a radius in pixels that does not
    // scale. In 520 x 150 the fourth star sits at (468, 105); the last needs h of at least 90 to
    // stay clear of the top edge.
    const double pts[][3] = {{0.1, 0.3, 14}, {0.22, 0.75, 10}, {0.8, 0.25, 12}, {0.9, 0.7, 16}, {0.5, 0.1, 9}};
    for (const auto& s : pts) {
        roundedPolygon(cr, starPolygon(w * s[0], h * s[1], s[2], s[2] * 0.35, 4), 1);
        setRgb(cr, hex(0xFFF3A0));
        cairo_fill(cr);
    }
    return p;
}

}  // namespace

void drawLevelWindows(AssetSet& out) {
    // Panels and insets.
    out.file("levelwin/panel_start.png", panelPic(580, 720));
    out.file("levelwin/panel_result.png", panelPic(560, 620));
    out.file("levelwin/panel_small.png", panelPic(520, 460));
    out.file("levelwin/inset_wide.png", insetPic(480, 90));
    out.file("levelwin/slot_bg.png", insetPic(150, 180));
    out.file("levelwin/title_ribbon.png", ribbonPic(480, 104, kPurple, "", 40));
    out.file("levelwin/title_ribbon_grey.png", ribbonPic(480, 104, hex(0x7A7A8A), "", 40));
    // Stars, badges, lock, coin.
    out.file("levelwin/star_on.png", starPic(84, true));
    out.file("levelwin/star_off.png", starPic(84, false));
    out.file("levelwin/star_big.png", starPic(120, true));
    out.file("levelwin/star_big_off.png", starPic(120, false));
    out.file("levelwin/go.png", playPic(48));
    out.file("levelwin/lock.png", lockPic(90));
    out.file("levelwin/coin.png", coinPic(36));
    out.file("levelwin/light.png", raysPic(460));
    // Buttons: faces without words (their titles are drawn by the buttons) and round ones.
    for (int pressed = 0; pressed < 2; ++pressed) {
        const char* state = pressed ? "down" : "up";
        out.file(strf("levelwin/btn_green_%s.png", state), buttonPic(260, 92, kGreen, "", pressed));
        out.file(strf("levelwin/btn_orange_%s.png", state), buttonPic(260, 92, kOrange, "", pressed));
        out.file(strf("levelwin/btn_small_%s.png", state), buttonPic(180, 76, kGreen, "", pressed));
        out.file(strf("levelwin/btn_home_%s.png", state), roundButtonPic(110, kBlue, drawHouse, pressed));
        out.file(strf("levelwin/btn_restart_%s.png", state), roundButtonPic(110, kOrange, drawRetryArrow, pressed));
        out.file(strf("levelwin/btn_next_%s.png", state), roundButtonPic(110, kGreen, drawPlayTriangle, pressed));
        out.file(strf("levelwin/btn_continue_%s.png", state), roundButtonPic(110, kGreen, drawPlayTriangle, pressed));
    }
    // The countdown.
    for (const char* n : {"1", "2", "3"})
        out.file(strf("levelwin/ready_%s.png", n), textPic(n, 150, hex(0xFFD23A), kDarkBrown, 8));
    out.file("levelwin/ready_go.png", textPic("Go!", 140, kGreen.lighter(0.2), kDarkBrown, 8));
    // The tutorial's bubble and arrow.
    out.file("levelwin/bubble.png", bubblePic(540, 210));
    out.file("help/arrow.png", arrowPic());
    // Bonus time.
    out.file("game/bonusTime_trail.png", trailPic());
    out.file("game/bonusTime_bg.png", bandPic(640, 150));
    out.file("game/bonusTime_0.png", textPic("Bonus Time!", 72, kWhite, kPurple.darker(0.3), 6));
    out.file("game/bonusTime_1.png", sparklesPic(520, 150));
    (void)kRed;
}

}  // namespace art
