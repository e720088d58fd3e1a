// A shelf packer for sprite-sheet frames: rectangles into one atlas of any size (no power
// of two needed) up to 2048 x 2048, with a transparent gap between frames.
#pragma once

#include <string>
#include <vector>

namespace art {

struct PackRect {
    int w = 0, h = 0;  // input
    int x = 0, y = 0;  // output
};

struct PackResult {
    bool ok = false;
    int width = 0, height = 0;
};

// Places every rectangle; tries atlas widths from narrow to wide and keeps the one with the
// smallest area. Fails when the rectangles cannot fit into maxSide x maxSide.
PackResult shelfPack(std::vector<PackRect>& rects, int gap = 2, int maxSide = 2048);

}  // namespace art
