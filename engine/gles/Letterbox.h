// The game's area inside a window or surface of any shape: the design is portrait, so a window
// of another shape shows the game at its own aspect, centred, with bars around it (pillarbox
// on a wide window, letterbox on a very tall one). Pure arithmetic, no dependencies.
#pragma once

namespace eng {

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;  // window pixels, origin top left
    bool operator==(const ViewRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The shapes (height / width) the game takes as they are: from 16:9 to a tall phone's 2.2.
constexpr double kWidestAspect = 16.0 / 9.0;
constexpr double kTallestAspect = 2.2;

// The aspect the game keeps in a window first opened at w x h pixels: the window's own when it
// lies in that range, else the nearer bound.
double gameAspectFor(int w, int h);
// The largest rectangle of `aspect` (height / width) centred in a window of w x h pixels.
ViewRect fitView(int w, int h, double aspect);

}  // namespace eng
