// Front-end pictures: the platform logo, the title menu (background, light, title logo and
// buttons), the settings switches and the board background of a normal stage.
#include <cmath>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

// Logo on the logo screen's own background colour (234, 247, 255).
PicPtr logo() {
    auto p = newPic(480, 320);
    cairo_t* cr = p->cr();
    setRgb(cr, hex(0xEAF7FF));
    cairo_paint(cr);
    for (int c = 1; c <= 6; ++c) drawGem(cr, c, 65 + (c - 1) * 70, 90, 25);
    selectFont(cr, Font::Bold, 92);
    centredText(cr, "Tiddok", 240, 200, hex(0x8A4FD0), kWhite, 6);
    selectFont(cr, Font::Regular, 22);
    centredText(cr, "match  \xC2\xB7  swap  \xC2\xB7  sparkle", 240, 275, hex(0x5A6A8A), kWhite, 0);
    return p;
}

// Tall enough for the tallest virtual screen (640 x 1138).
PicPtr gameBackground() {
    const int W = 640, H = 1138;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.72, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.68, 0.86, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.82, 0.62);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Rng rng(11);
    for (int i = 0; i < 7; ++i) {  // clouds
        double x = rng.range(-40, 680), y = rng.range(40, 700), s = rng.range(0.6, 1.3);
        for (int k = 0; k < 4; ++k) {
            cairo_arc(cr, x + (k - 1.5) * 30 * s, y - (k % 2) * 14 * s, 28 * s, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
            cairo_fill(cr);
        }
    }
    for (int k = 0; k < 2; ++k) {  // hills
        cairo_move_to(cr, 0, H);
        for (int x = 0; x <= W; x += 8)
            cairo_line_to(cr, x, H - 150 + k * 60 - 40 * std::sin(x / 120.0 + k * 2.0));
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        setRgb(cr, k ? hex(0x5CB85C) : hex(0x7ACB6A));
        cairo_fill(cr);
    }
    return p;
}

// The title menu's sky: a sunny morning with clouds, faint gem shapes and hills at the
// bottom. The title and its light sit 250 above the centre, the buttons around the centre.
PicPtr menuBackground() {
    const int W = 640, H = 1138;
    const double sunY = H / 2.0 - 250;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.62, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.60, 0.84, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.78, 1.0, 0.90, 0.80);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.86, 0.70);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    glow(cr, W / 2.0, sunY, 420, hex(0xFFF6D0), 0.75);
    Rng rng(23);
    for (int i = 0; i < 14; ++i) {  // faint gem shapes drifting in the sky
        int c = 1 + i % 6;
        double x = rng.range(20, 620), y = rng.range(30, 860), r = rng.range(14, 30);
        if (std::fabs(y - sunY) < 130 && std::fabs(x - W / 2.0) < 260) y += 260;  // keep the title clear
        drawEmblem(cr, c, x, y, r, kWhite, 0.22);
    }
    for (int i = 0; i < 6; ++i) {  // clouds
        double x = rng.range(-30, 670), y = rng.range(60, 780), s = rng.range(0.7, 1.4);
        for (int k = 0; k < 5; ++k) {
            cairo_arc(cr, x + (k - 2) * 26 * s, y - (k % 2) * 16 * s - (k == 2) * 8 * s, (k == 2 ? 32 : 24) * s, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            cairo_fill(cr);
        }
    }
    const Rgb hills[3] = {hex(0x9ED67E), hex(0x6CC05A), hex(0x4FA84A)};
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 0, H);
        for (int x = 0; x <= W; x += 8)
            cairo_line_to(cr, x, H - 250 + k * 70 - 36 * std::sin(x / (110.0 + 30 * k) + k * 1.7));
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        setRgb(cr, hills[k]);
        cairo_fill(cr);
    }
    // Flowers and a few gems resting on the hills.
    for (int i = 0; i < 26; ++i) {
        double x = rng.range(10, 630), y = rng.range(H - 150, H - 20);
        const Rgb petals[3] = {kWhite, hex(0xFFD84A), hex(0xFF9CC8)};
        drawFlower(cr, x, y, petals[i % 3]);
    }
    const double gems[4][3] = {{170, H - 200, 3}, {205, H - 188, 5}, {452, H - 176, 1}, {488, H - 192, 6}};
    for (auto& gm : gems) drawGem(cr, int(gm[2]), gm[0], gm[1], 17);
    return p;
}

// Sun rays behind the title, fading outwards; the menu turns it slowly at half opacity, so it
// is round and centred.
PicPtr menuLight() {
    const int S = 560;
    auto p = newPic(S, S);
    cairo_t* cr = p->cr();
    const double c = S / 2.0, R = S / 2.0;
    const int rays = 18;
    for (int i = 0; i < rays; ++i) {
        double a = 2 * M_PI * i / rays, half = M_PI / rays * 0.55;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, R, a - half, a + half);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, R);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.93, 0.6, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glow(cr, c, c, R * 0.55, hex(0xFFFBE8), 0.9);
    return p;
}

// The title logo: "Tiddok" in bouncy glossy letters, one gem colour each, with a white and a
// dark rim, a little sparkle and a ribbon line below.
PicPtr menuTitle() {
    const int W = 580, H = 250;
    const std::string word = "Tiddok";
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    selectFont(cr, Font::Bold, 138);
    double total = 0;
    std::vector<double> adv;
    for (char ch : word) {
        adv.push_back(measure(cr, std::string(1, ch)).xAdvance - 6);
        total += adv.back();
    }
    const double baseline = 170;
    const double tilt[6] = {-0.07, 0.05, -0.04, 0.06, -0.05, 0.07};
    const double lift[6] = {0, -8, 4, -6, 2, -4};
    auto letterPath = [&](size_t i, double x) {
        cairo_save(cr);
        cairo_translate(cr, x + adv[i] / 2, baseline + lift[i]);
        cairo_rotate(cr, tilt[i]);
        cairo_move_to(cr, -adv[i] / 2 - 3, 0);
        cairo_text_path(cr, std::string(1, word[i]).c_str());
        cairo_restore(cr);
    };
    auto allLetters = [&] {
        cairo_new_path(cr);
        double x = (W - total) / 2;
        for (size_t i = 0; i < word.size(); ++i) {
            letterPath(i, x);
            x += adv[i];
        }
    };
    // Shadow, dark rim, white rim.
    cairo_save(cr);
    cairo_translate(cr, 0, 8);
    allLetters();
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.25, 0.35);
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    cairo_restore(cr);
    allLetters();
    setRgb(cr, hex(0x3A1A6A));
    cairo_set_line_width(cr, 24);
    cairo_stroke(cr);
    allLetters();
    setRgb(cr, kWhite);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    double x = (W - total) / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        Rgb base = gemColour(int(i) + 1);
        cairo_new_path(cr);
        letterPath(i, x);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - 102, 0, baseline + 5);
        Rgb hi = base.lighter(0.5), lo = base.darker(0.25);
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, base.r, base.g, base.b);
        cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        // Gloss on the upper half of the letter.
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, x - 10, 0, adv[i] + 20, baseline - 58 + lift[i]);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
        x += adv[i];
    }
    cairo_new_path(cr);
    // Sparkles at the corners of the word.
    const double sparks[3][3] = {{(W - total) / 2 + 8, 44, 16}, {W - (W - total) / 2 - 4, 58, 12}, {W / 2.0 + 30, 22, 9}};
    for (auto& s : sparks) {
        glow(cr, s[0], s[1], s[2] * 1.8, hex(0xFFF6C0), 0.8);
        roundedPolygon(cr, starPolygon(s[0], s[1], s[2], s[2] * 0.28, 4), 1);
        setRgb(cr, kWhite);
        cairo_fill(cr);
    }
    // A small ribbon of the six gems under the word.
    for (int c = 1; c <= 6; ++c) drawGem(cr, c, W / 2.0 + (c - 3.5) * 44, 218, 15);
    return p;
}

void gearIcon(cairo_t* cr, double cx, double cy, double s, Rgb fill) { drawGear(cr, cx, cy, s * 0.34, fill); }
void exitIcon(cairo_t* cr, double cx, double cy, double s, Rgb fill) { drawExitDoor(cr, cx + s * 0.02, cy, s * 0.52, fill); }

// A setting switch side: "down" is the chosen side (lit), "up" the other (grey).
PicPtr voiceSwitch(bool on, bool chosen) {
    Rgb c = chosen ? (on ? hex(0x4DBE48) : hex(0xE8603A)) : hex(0xB4B8C0);
    return buttonPic(120, 60, c, on ? "ON" : "OFF", chosen, 26);
}

}  // namespace

void drawMenu(AssetSet& out) {
    out.file("plat_mm/logo.jpg", logo());
    out.file("game/game_bg.jpg", gameBackground());
    out.file("menu/btn_about_up.png", buttonPic(300, 110, hex(0x4DBE48), "Play", false));
    out.file("menu/btn_about_down.png", buttonPic(300, 110, hex(0x4DBE48), "Play", true));
    out.file("menu/btn_help_up.png", buttonPic(300, 96, hex(0xF5901E), "Treasure Dig", false, 34));
    out.file("menu/btn_help_down.png", buttonPic(300, 96, hex(0xF5901E), "Treasure Dig", true, 34));
    out.file("menu/menu_bg.jpg", menuBackground());
    out.file("menu/light.png", menuLight());
    out.file("menu/title.png", menuTitle());
    // The layout's own start button (the menu hides it and adds the Play button instead).
    out.file("menu/btn_start_up.png", buttonPic(300, 110, hex(0x4DBE48), "Start", false));
    out.file("menu/btn_start_down.png", buttonPic(300, 110, hex(0x4DBE48), "Start", true));
    out.file("menu/btn_setting_up.png", roundButtonPic(100, hex(0x3FA0E8), gearIcon, false));
    out.file("menu/btn_setting_down.png", roundButtonPic(100, hex(0x3FA0E8), gearIcon, true));
    out.file("menu/btn_back_up.png", roundButtonPic(100, hex(0xE8603A), exitIcon, false));
    out.file("menu/btn_back_down.png", roundButtonPic(100, hex(0xE8603A), exitIcon, true));
    out.file("setting/voiceOn_up.png", voiceSwitch(true, false));
    out.file("setting/voiceOn_down.png", voiceSwitch(true, true));
    out.file("setting/voiceOff_up.png", voiceSwitch(false, false));
    out.file("setting/voiceOff_down.png", voiceSwitch(false, true));
}

}  // namespace art
