// The six gem colours and their shapes (so colour-blind players can tell them apart):
// 1 red circle, 2 orange square, 3 yellow triangle, 4 green diamond, 5 blue hexagon,
// 6 purple star. Depends on Canvas.
#pragma once

#include "Canvas.h"

namespace art {

Rgb gemColour(int colour);          // 1..6; anything else is a neutral grey
const char* gemShapeName(int colour);
// The outline path of colour c's shape centred on (cx, cy) with nominal radius r.
void gemShapePath(cairo_t* cr, int colour, double cx, double cy, double r);
// A whole glossy gem with its drop shadow.
void drawGem(cairo_t* cr, int colour, double cx, double cy, double r);
// A flat white emblem of the shape (for eggs, bombs and icons).
void drawEmblem(cairo_t* cr, int colour, double cx, double cy, double r, Rgb fill, double alpha = 1.0);

}  // namespace art
