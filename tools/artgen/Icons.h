// Shared pictograms (coin, star, clock, tools) and widget pieces (buttons, badges, banners)
// used by the HUD, the menus and the windows. Each draws centred on (cx, cy) at size s.
#pragma once

#include <string>

#include "Canvas.h"

namespace art {

void drawCoin(cairo_t* cr, double cx, double cy, double r);
void drawStar(cairo_t* cr, double cx, double cy, double r, Rgb fill);
void drawClock(cairo_t* cr, double cx, double cy, double r);
void drawFootsteps(cairo_t* cr, double cx, double cy, double s);
void drawHammer(cairo_t* cr, double cx, double cy, double s);
void drawShuffle(cairo_t* cr, double cx, double cy, double s);
void drawWand(cairo_t* cr, double cx, double cy, double s);
void drawScoreBoost(cairo_t* cr, double cx, double cy, double s);
// The tool pictograms by tool number: 0 extra time, 1 extra steps, 2 hammer, 3 reshuffle,
// 4 magic wand, 5 score bonus.
void drawTool(cairo_t* cr, int tool, double cx, double cy, double s);
const char* toolTitle(int tool);

// A rounded, glossy button face with an optional label; `pressed` darkens it and moves the
// label down a little.
PicPtr buttonPic(int w, int h, Rgb colour, const std::string& label, bool pressed, double fontSize = 0);
// A soft rounded panel (cream with a brown rim).
void panel(cairo_t* cr, double x, double y, double w, double h, double radius);
// A lettered banner picture: bold text with outline on a transparent ground.
PicPtr textPic(const std::string& text, double size, Rgb fill, Rgb outline, double outlineWidth, int pad = 8);

}  // namespace art
