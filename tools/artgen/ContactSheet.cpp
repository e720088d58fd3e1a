// The contact sheet: frames whose names contain a filter, drawn in a grid over a checkerboard
// with their names, so a reviewer can look at the art without the game.
#include <algorithm>
#include <cmath>

#include "Output.h"

namespace art {

// Collects the matching pictures, lays them out in rows of twelve and writes the result as one
// PNG. An empty filter takes all sheet frames, and a filter equal to a sheet's name takes that
// whole sheet. With no match it returns false and writes nothing.
bool writeContactSheet(const AssetSet& set, const std::string& path, const std::string& filter) {
    std::vector<std::pair<std::string, const Pic*>> items;
    for (auto& [sheet, frames] : set.sheets())
        for (auto& f : frames)
            if (filter.empty() || f.name.find(filter) != std::string::npos || sheet == filter)
                items.emplace_back(f.name, f.pic.get());
    // Loose pictures join only when a filter is given, and only by name.
    for (auto& [name, pic] : set.files())
        if (!filter.empty() && name.find(filter) != std::string::npos) items.emplace_back(name, pic.get());
    if (items.empty()) return false;
    const int cell = 120, label = 14, cols = 12;
    // Rounds up, so 13 items need (13 + 11) / 12 = 2 rows.
    int rows = int(items.size() + cols - 1) / cols;
    // Large pictures get scaled down to the cell.
    Pic sheet(cols * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.32);
    cairo_paint(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + label);
        for (int y = 0; y < cell; y += 10)
            for (int x = 0; x < cell; x += 10) {
                double v = ((x + y) / 10) % 2 ? 0.26 : 0.3;
                cairo_set_source_rgb(cr, v, v + 0.04, v + 0.12);
                cairo_rectangle(cr, cx + x, cy + y, 10, 10);
                cairo_fill(cr);
            }
        const Pic* pic = items[i].second;
        // Small pictures keep their size. Larger ones shrink to 114, which leaves a margin of 3: a
        // side of 240 is scaled by 0.475.
        double s = std::min(1.0, (cell - 6.0) / std::max(pic->w(), pic->h()));
        cairo_save(cr);
        cairo_translate(cr, cx + (cell - pic->w() * s) / 2, cy + (cell - pic->h() * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, pic->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        selectFont(cr, Font::Regular, 10);
        std::string name = items[i].first;
        // Keeps the end of a long name, where numbered frames differ.
        if (name.size() > 21) name = "…" + name.substr(name.size() - 20);
        cairo_set_source_rgb(cr, 0.9, 0.92, 1);
        cairo_move_to(cr, cx + 2, cy + cell + 11);
        cairo_show_text(cr, name.c_str());
    }
    return writePng(sheet, path);
}

}  // namespace art
