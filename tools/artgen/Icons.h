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

// White pictograms for buttons and labels (flat, so they read on any button colour).
void drawGear(cairo_t* cr, double cx, double cy, double r, Rgb fill);
void drawExitDoor(cairo_t* cr, double cx, double cy, double s, Rgb fill);
void drawPauseBars(cairo_t* cr, double cx, double cy, double s, Rgb fill);
void drawCrossMark(cairo_t* cr, double cx, double cy, double s, Rgb fill);
void drawMusicNote(cairo_t* cr, double cx, double cy, double s, Rgb fill);
void drawSpeaker(cairo_t* cr, double cx, double cy, double s, Rgb fill);
// A small five-petal flower with an orange heart (meadows of the menu and the map).
void drawFlower(cairo_t* cr, double cx, double cy, Rgb petal);
// A green tick with a white rim.
void drawTick(cairo_t* cr, double cx, double cy, double s);

// A rounded, glossy button face with an optional label; `pressed` darkens it and moves the
// label down a little.
PicPtr buttonPic(int w, int h, Rgb colour, const std::string& label, bool pressed, double fontSize = 0);
// A round glossy button of diameter `size` with a pictogram drawn by `icon` at its centre
// (s = the face's diameter); `pressed` darkens it and moves the face down.
using IconFn = void (*)(cairo_t* cr, double cx, double cy, double s, Rgb fill);
PicPtr roundButtonPic(int size, Rgb colour, IconFn icon, bool pressed);
// A ribbon banner (folded tails at both ends) with a title on it.
PicPtr ribbonPic(int w, int h, Rgb colour, const std::string& title, double fontSize);
// A soft rounded panel (cream with a brown rim).
void panel(cairo_t* cr, double x, double y, double w, double h, double radius);
// A lettered banner picture: bold text with outline on a transparent ground.
PicPtr textPic(const std::string& text, double size, Rgb fill, Rgb outline, double outlineWidth, int pad = 8);

}  // namespace art
