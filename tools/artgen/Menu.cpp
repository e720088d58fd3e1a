// Front-end pictures: the platform logo, the title menu's buttons, the settings switches and
// the board background of a normal stage.
#include <cmath>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

const Rgb kWhite{1, 1, 1};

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
    out.file("setting/voiceOn_up.png", voiceSwitch(true, false));
    out.file("setting/voiceOn_down.png", voiceSwitch(true, true));
    out.file("setting/voiceOff_up.png", voiceSwitch(false, false));
    out.file("setting/voiceOff_down.png", voiceSwitch(false, true));
}

}  // namespace art
