// In-level interface pictures: the pause button, the time and step icons, the score bar, the
// goal progress bar and tick, coin badge, star flags of the score bar, goal icons, tool icons
// and titles, combo and bonus-time pictures, the failed-tool cross.
#include <cmath>
#include <initializer_list>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

// Builds the pictures of the level screen, from the pause button and limit icons to the goal, tool
// and bonus-time art. Each builder makes its own picture, paints it back to front with cairo and
// returns it; nothing is shared between builders. drawHud runs them and hands each result to the
// asset set under a fixed path. Shapes that other screens can use, such as coin, star, clock, tick
// and tools, come from the Icons functions, which paint into the builder's context.
PicPtr coinBadge() {
    auto p = newPic(160, 52);
    cairo_t* cr = p->cr();
    roundedRect(cr, 14, 8, 142, 38, 19);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.25, 0.6);
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0xF5B820));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Painted last so that it overlaps the plate: the coin spans x 4 to 48 while the plate starts
    // at 14, so it juts out 10 to the left.
    drawCoin(cr, 26, 26, 22);
    return p;
}

// Star flag of the score bar: a pin with a star, grey until the score reaches it.
PicPtr flag(int stars, bool lit) {
    auto p = newPic(44, 52);
    cairo_t* cr = p->cr();
    // The pole goes in first; it starts at y 24, so the star, centred at y 20 with radius 18,
    // hides its upper end.
    roundedRect(cr, 20, 24, 4, 26, 2);
    setRgb(cr, hex(0x6A4A2A));
    cairo_fill(cr);
    drawStar(cr, 22, 20, 18, lit ? hex(0xFFCC1A) : hex(0x9AA0AA));
    selectFont(cr, Font::Bold, 14);
    centredText(cr, std::to_string(stars), 22, 22, lit ? hex(0x8A5A00) : hex(0x4A4E56), kWhite, 0);
    return p;
}

// Goal icons by goal slot: 0..5 the gem colours, 6 score, 7 gold, 8 stone, 9 jelly, 10 cage,
// 11 virus.
PicPtr goalIcon(int k) {
    auto p = newPic(64, 64);
    cairo_t* cr = p->cr();
    const double c = 32;
    if (k <= 5) {
        // Goal slots count from 0 but drawGem is given numbers from 1, so slot 0 asks for gem 1
        // and slot 5 for gem 6.
        drawGem(cr, k + 1, c, c, 25);
    } else if (k == 6) {
        drawStar(cr, c, c, 27, hex(0xFFCC1A));
    } else if (k == 7) {
        // The points are a flat list of x, y pairs: a base 48 wide at y 46 and a top 32 wide at y
        // 20.
        roundedPolygon(cr, {8, 46, 16, 20, 48, 20, 56, 46}, 5);
        glossyFill(cr, hex(0xF2B705), c, 34, 26, 2.5);
    } else if (k == 8) {
        roundedRect(cr, 6, 6, 52, 52, 9);
        glossyFill(cr, hex(0xA8A2A0), c, c, 28, 2.5);
    } else if (k == 9) {
        roundedRect(cr, 6, 6, 52, 52, 12);
        setRgb(cr, hex(0xFF8CC0), 0.85);
        cairo_fill_preserve(cr);
        setRgb(cr, hex(0xC0306A));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else if (k == 10) {
        roundedRect(cr, 6, 6, 52, 52, 8);
        setRgb(cr, hex(0xB8C4D0));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        for (int i = 1; i <= 3; ++i) {
            // Bars at x 19, 32 and 45 split the frame from 6 to 58 into four equal gaps of 13.
            // They gather in one path, stroked once after the loop with the frame's colour and
            // width.
            cairo_move_to(cr, 6 + i * 13, 8);
            cairo_line_to(cr, 6 + i * 13, 56);
        }
        cairo_stroke(cr);
    } else {
        // Any slot above 10 ends up here. The inner radius 22 is close to the outer 29, so the ten
        // points read as short spikes on a ball.
        roundedPolygon(cr, starPolygon(c, c, 29, 22, 10), 4);
        glossyFill(cr, hex(0x66C23A), c, c, 26, 2.5);
        for (int s = -1; s <= 1; s += 2) {
            cairo_arc(cr, c + s * 8, c - 3, 5, 0, 2 * M_PI);
            setRgb(cr, kWhite);
            cairo_fill(cr);
            // The pupil sits 1 lower than the white of the eye.
            cairo_arc(cr, c + s * 8, c - 2, 2.4, 0, 2 * M_PI);
            setRgb(cr, kInk);
            cairo_fill(cr);
        }
    }
    return p;
}

PicPtr toolIcon(int t) {
    auto p = newPic(90, 90);
    // Size 80 in a 90 picture leaves 5 spare on each side.
    drawTool(p->cr(), t, 45, 45, 80);
    return p;
}

PicPtr toolTitlePic(int t) {
    auto p = newPic(440, 96);
    cairo_t* cr = p->cr();
    // The points at x 30 and 410 are pulled in by 20 from the ends, which cuts a notch into both
    // sides of the banner.
    roundedPolygon(cr, {10, 20, 430, 20, 410, 48, 430, 76, 10, 76, 30, 48}, 6);
    glossyFill(cr, hex(0x8A4FD0), 220, 48, 120, 3);
    drawTool(cr, t, 70, 48, 64);
    selectFont(cr, Font::Bold, 34);
    // The text is centred 30 to the right of the banner's middle (220), to keep clear of the tool,
    // whose box spans x 38 to 102.
    centredText(cr, art::toolTitle(t), 250, 48, kWhite, hex(0x3A1A6A), 3);
    return p;
}

PicPtr cross() {
    auto p = newPic(64, 64);
    cairo_t* cr = p->cr();
    // White 15 wide first, then red 9 wide, which leaves a white rim of 3 along both sides. The
    // lines are laid again in each pass because cairo_stroke clears the path.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 14, 14);
        cairo_line_to(cr, 50, 50);
        cairo_move_to(cr, 50, 14);
        cairo_line_to(cr, 14, 50);
        setRgb(cr, pass ? hex(0xE8403A) : kWhite);
        cairo_set_line_width(cr, pass ? 9 : 15);
        cairo_stroke(cr);
    }
    return p;
}

PicPtr bonusBand() {
    auto p = newPic(640, 120);
    cairo_t* cr = p->cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 120);
    // The three stops share one colour and differ only in alpha, so the band fades out at top and
    // bottom without a change of hue.
    cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.2, 0.7, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.45, 0.2, 0.7, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.45, 0.2, 0.7, 0);
    cairo_rectangle(cr, 0, 0, 640, 120);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return p;
}

PicPtr bonusRays() {
    auto p = newPic(640, 170);
    cairo_t* cr = p->cr();
    // The seed is fixed and the numbers are drawn in the order x, y, size, alpha for each sparkle;
    // one more draw inside the loop would shift every later sparkle.
    Rng rng(5);
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(10, 630), y = rng.range(10, 160);
        // Four-pointed sparkles rather than rays: the inner radius stays 2.5 while the outer runs
        // from 5 to 11.
        roundedPolygon(cr, starPolygon(x, y, rng.range(5, 11), 2.5, 4), 0.5);
        cairo_set_source_rgba(cr, 1, 0.95, 0.6, rng.range(0.5, 1));
        cairo_fill(cr);
    }
    return p;
}

PicPtr trail() {
    auto p = newPic(96, 24);
    cairo_t* cr = p->cr();
    // The streak tapers to a point at x 0 and is 16 high at x 86, where its straight end is
    // covered by the glow.
    cairo_move_to(cr, 86, 4);
    cairo_curve_to(cr, 50, 8, 20, 10, 0, 12);
    cairo_curve_to(cr, 20, 14, 50, 16, 86, 20);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 90, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.8, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Centre 86 plus radius 10 ends exactly at the picture's width of 96, so moving or enlarging
    // the glow would clip it.
    glow(cr, 86, 12, 10, kWhite, 1);
    return p;
}

// Fits drawPauseBars to the callback form roundButtonPic expects. The size passed in is the face's
// diameter, 68 for a 76 button, so the bars are drawn at about 28.6.
void pauseIcon(cairo_t* cr, double cx, double cy, double s, Rgb fill) { drawPauseBars(cr, cx + s * 0.02, cy + s * 0.02, s * 0.42, fill); }

// A bar a loading bar reveals from the left: a rounded glossy strip in a gradient.
PicPtr barPic(int w, int h, std::initializer_list<uint32_t> colours) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    // Spreads the stops evenly: three colours land at 0, 0.5 and 1. A single colour makes n zero,
    // and the test below then puts it at 0 instead of dividing by zero.
    double i = 0, n = double(colours.size() - 1);
    for (uint32_t c : colours) {
        Rgb rgb = hex(c);
        cairo_pattern_add_color_stop_rgb(g, n > 0 ? i++ / n : 0, rgb.r, rgb.g, rgb.b);
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, hex(0x3A1A6A), 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, h * 0.3, h * 0.18, w - h * 0.6, h * 0.26, h * 0.13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return p;
}

PicPtr tickPic() {
    auto p = newPic(32, 32);
    drawTick(p->cr(), 16, 16, 28);
    return p;
}

// The limit counter's icon: the clock for a time limit, a green badge with two white
// footprints for a step limit (the same disc as the clock, so both read on the dark bar).
PicPtr limitIcon(bool time) {
    auto p = newPic(44, 44);
    cairo_t* cr = p->cr();
    if (time) {
        drawClock(cr, 22, 21, 18);
        return p;
    }
    cairo_arc(cr, 22, 21, 18, 0, 2 * M_PI);
    shadowPath(cr, 1.5, 0.3);
    glossyFill(cr, hex(0x4DBE48), 22, 21, 18, 1.8);
    for (int k = 0; k < 2; ++k) {
        // The left foot (k 0) is 7 lower than the right one, as in a stride.
        double x = k ? 27 : 17, y = k ? 19 : 26;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, k ? 0.25 : -0.25);
        cairo_scale(cr, 0.62, 1.0);
        cairo_arc(cr, 0, 1, 6.5, 0, 2 * M_PI);
        // Restoring here undoes the squeeze but keeps the path, which cairo has already stored
        // transformed.
        cairo_restore(cr);
        setRgb(cr, kWhite);
        // Filling now also empties the path; otherwise the first toe's arc would be joined to the
        // sole by a line.
        cairo_fill(cr);
        for (int t = 0; t < 3; ++t) {
            // The toes are 2.8 apart and shifted 1.2 to the side the foot leans to, the middle one
            // 0.6 higher: the right foot has them at x 25.4, 28.2 and 31.
            cairo_arc(cr, x - 2.8 + t * 2.8 + (k ? 1.2 : -1.2), y - 7.8 + (t == 1 ? -0.6 : 0), 1.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    return p;
}

}  // namespace

void drawHud(AssetSet& out) {
    out.file("normalgame/btn_back_up.png", roundButtonPic(76, hex(0xF5901E), pauseIcon, false));
    out.file("normalgame/btn_back_down.png", roundButtonPic(76, hex(0xF5901E), pauseIcon, true));
    out.file("normalgame/time_icon.png", limitIcon(true));
    out.file("normalgame/step_icon.png", limitIcon(false));
    // The score bar spans the 565 units the star flags are placed along.
    out.file("normalgame/bar.png", barPic(566, 24, {0xFFD23A, 0xFF9A2A, 0xF0508A}));
    out.file("normalgame/target_progress.png", barPic(96, 8, {0x7AD85A, 0x3CB043}));
    out.file("normalgame/target_arrow.png", tickPic());
    out.file("normalgame/coin_bg.png", coinBadge());
    out.file("normalgame/flag_2_down.png", flag(2, false));
    out.file("normalgame/flag_3_down.png", flag(3, false));
    out.file("normalgame/flag_2.png", flag(2, true));
    out.file("normalgame/flag_3.png", flag(3, true));
    out.file("normalgame/x.png", cross());
    // The upper bound must match the slots goalIcon knows; a number beyond 11 would repeat its
    // last picture.
    for (int k = 0; k <= 11; ++k) out.file(strf("icons/icon_gem_%d.png", k), goalIcon(k));
    // The same index picks the drawing in drawTool and the words in toolTitle, so a new tool needs
    // an entry in both.
    for (int t = 0; t <= 5; ++t) {
        out.file(strf("tools/icon_%d.png", t), toolIcon(t));
        out.file(strf("tools/tool_title_%d.png", t), toolTitlePic(t));
    }
    out.file("game/combo_label.png", textPic("Combo", 40, hex(0xFFE04A), hex(0x8A3A00), 3.5));
    out.file("game/bonusTime_bg.png", bonusBand());
    out.file("game/bonusTime_0.png", textPic("Bonus Time!", 64, hex(0xFFE04A), hex(0x5A1A8A), 5));
    out.file("game/bonusTime_1.png", bonusRays());
    out.file("game/bonusTime_trail.png", trail());
}

}  // namespace art
