// Pictograms and widget pieces.
#include "Icons.h"

#include <cmath>

namespace art {

namespace {
const Rgb kWhite{1, 1, 1};
const Rgb kInk = hex(0x2A2440);
}  // namespace

void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    shadowPath(cr, r * 0.08, 0.3);
    glossyFill(cr, hex(0xF5B820), cx, cy, r, std::max(1.5, r * 0.1));
    cairo_arc(cr, cx, cy, r * 0.68, 0, 2 * M_PI);
    setRgb(cr, hex(0xC88A08));
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    roundedPolygon(cr, starPolygon(cx, cy, r * 0.42, r * 0.2, 5), r * 0.04);
    setRgb(cr, hex(0xFFF0A0));
    cairo_fill(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    roundedPolygon(cr, starPolygon(cx, cy + r * 0.08, r, r * 0.5, 5), r * 0.12);
    shadowPath(cr, r * 0.08, 0.3);
    glossyFill(cr, fill, cx, cy, r, std::max(1.5, r * 0.08));
}

void drawClock(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    shadowPath(cr, r * 0.08, 0.3);
    glossyFill(cr, hex(0x3FA8F0), cx, cy, r, r * 0.1);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    setRgb(cr, kWhite);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.1);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
}

void drawFootsteps(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 2; ++k) {
        double x = cx + (k ? s * 0.2 : -s * 0.2), y = cy + (k ? -s * 0.12 : s * 0.12);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, k ? 0.25 : -0.25);
        cairo_scale(cr, 0.6, 1.0);
        cairo_arc(cr, 0, 0, s * 0.2, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, hex(0x4DBE48), x, y, s * 0.2, s * 0.03);
        for (int t = 0; t < 3; ++t) {
            cairo_arc(cr, x - s * 0.08 + t * s * 0.08, y - s * 0.27, s * 0.04, 0, 2 * M_PI);
            setRgb(cr, hex(0x2E8A2A));
            cairo_fill(cr);
        }
    }
}

void drawHammer(cairo_t* cr, double cx, double cy, double s) {
    // Handle from the lower right up to a head in the upper left.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    roundedRect(cr, -s * 0.07, -s * 0.2, s * 0.14, s * 0.62, s * 0.05);
    glossyFill(cr, hex(0xB07A3C), 0, s * 0.1, s * 0.3, s * 0.03);
    roundedRect(cr, -s * 0.3, -s * 0.42, s * 0.6, s * 0.26, s * 0.06);
    glossyFill(cr, hex(0x8C98A8), 0, -s * 0.3, s * 0.3, s * 0.03);
    cairo_restore(cr);
}

void drawShuffle(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 2; ++k) {
        double a0 = k ? M_PI * 0.15 : M_PI * 1.15;
        cairo_arc(cr, cx, cy, s * 0.3, a0, a0 + M_PI * 0.7);
        setRgb(cr, hex(0xF5901E));
        cairo_set_line_width(cr, s * 0.12);
        cairo_stroke(cr);
        double a1 = a0 + M_PI * 0.7;
        double x = cx + s * 0.3 * std::cos(a1), y = cy + s * 0.3 * std::sin(a1);
        double tx = -std::sin(a1), ty = std::cos(a1);
        cairo_move_to(cr, x + tx * s * 0.18, y + ty * s * 0.18);
        cairo_line_to(cr, x + std::cos(a1) * s * 0.14, y + std::sin(a1) * s * 0.14);
        cairo_line_to(cr, x - std::cos(a1) * s * 0.14, y - std::sin(a1) * s * 0.14);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void drawWand(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    roundedRect(cr, -s * 0.06, -s * 0.15, s * 0.12, s * 0.6, s * 0.05);
    glossyFill(cr, hex(0x3A2C6E), 0, s * 0.15, s * 0.3, s * 0.03);
    cairo_rectangle(cr, -s * 0.06, s * 0.3, s * 0.12, s * 0.1);
    setRgb(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
    double sx = cx - s * 0.14, sy = cy - s * 0.14;
    glow(cr, sx, sy, s * 0.3, hex(0xFFF0A0), 0.8);
    drawStar(cr, sx, sy, s * 0.2, hex(0xFFD23A));
}

void drawScoreBoost(cairo_t* cr, double cx, double cy, double s) {
    drawStar(cr, cx - s * 0.05, cy + s * 0.05, s * 0.32, hex(0xFFD23A));
    cairo_move_to(cr, cx + s * 0.28, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.28, cy - s * 0.1);
    cairo_move_to(cr, cx + s * 0.14, cy - s * 0.24);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.24);
    setRgb(cr, hex(0xE8403A));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
}

void drawTool(cairo_t* cr, int tool, double cx, double cy, double s) {
    switch (tool) {
        case 0: drawClock(cr, cx, cy, s * 0.38); break;
        case 1: drawFootsteps(cr, cx, cy, s); break;
        case 2: drawHammer(cr, cx, cy, s); break;
        case 3: drawShuffle(cr, cx, cy, s); break;
        case 4: drawWand(cr, cx, cy, s); break;
        default: drawScoreBoost(cr, cx, cy, s); break;
    }
}

const char* toolTitle(int tool) {
    static const char* titles[] = {"Extra Time", "Extra Moves", "Hammer", "Reshuffle", "Magic Wand", "Score Bonus"};
    return tool >= 0 && tool <= 5 ? titles[tool] : "";
}

PicPtr buttonPic(int w, int h, Rgb colour, const std::string& label, bool pressed, double fontSize) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    Rgb c = pressed ? colour.darker(0.18) : colour;
    double drop = pressed ? 2 : 5;
    roundedRect(cr, 3, 3 + drop, w - 6, h - 6 - drop, h * 0.3);
    setRgb(cr, colour.darker(0.45));
    cairo_fill(cr);
    roundedRect(cr, 3, pressed ? 5 : 3, w - 6, h - 6 - drop, h * 0.3);
    glossyFill(cr, c, w / 2.0, h / 2.0, h * 0.6, 2.5);
    if (!label.empty()) {
        selectFont(cr, Font::Bold, fontSize > 0 ? fontSize : h * 0.42);
        centredText(cr, label, w / 2.0, (h - drop) / 2.0 + (pressed ? 3 : 1), kWhite, colour.darker(0.55), 2.5);
    }
    return p;
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    roundedRect(cr, x, y, w, h, radius);
    shadowPath(cr, 4, 0.3);
    setRgb(cr, hex(0xFFF6E4));
    cairo_fill_preserve(cr);
    setRgb(cr, hex(0xB8864E));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

PicPtr textPic(const std::string& text, double size, Rgb fill, Rgb outline, double outlineWidth, int pad) {
    auto probe = newPic(2, 2);
    selectFont(probe->cr(), Font::Bold, size);
    TextBox b = measure(probe->cr(), text);
    int w = int(std::ceil(b.width + 2 * (pad + outlineWidth))), h = int(std::ceil(b.height + 2 * (pad + outlineWidth)));
    auto p = newPic(w, h);
    selectFont(p->cr(), Font::Bold, size);
    centredText(p->cr(), text, w / 2.0, h / 2.0, fill, outline, outlineWidth);
    return p;
}

}  // namespace art
