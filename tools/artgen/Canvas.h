// Drawing helpers shared by every picture of the art generator: a picture (an ARGB cairo
// surface with its asset name), paths for rounded shapes, gradients, glossy bodies and text.
// Depends on cairo and the DejaVu font files only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace art {

// printf-style name building ("gem_%d_%d_a.png").
template <typename... A>
std::string strf(const char* fmt, A... args) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

struct Rgb {
    double r, g, b;
    Rgb lighter(double t) const { return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t}; }
    Rgb darker(double t) const { return {r * (1 - t), g * (1 - t), b * (1 - t)}; }
};
constexpr Rgb hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

// Colours many pictures share.
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kInk = hex(0x2A2440);  // outlines and dark text
inline constexpr Rgb kGreen = hex(0x4DBE48);
inline constexpr Rgb kPurple = hex(0x8A4FD0);
inline constexpr Rgb kBrown = hex(0x7A4E22);
inline constexpr Rgb kRed = hex(0xE8503A);

// One drawn picture. `cr` draws on `surface`; both are released with the picture.
class Pic {
public:
    Pic(int w, int h);
    ~Pic();
    Pic(const Pic&) = delete;
    Pic& operator=(const Pic&) = delete;
    int w() const { return w_; }
    int h() const { return h_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // Pixel access after cairo_surface_flush: premultiplied ARGB, one uint32 per pixel.
    const uint32_t* row(int y) const;

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
using PicPtr = std::unique_ptr<Pic>;
PicPtr newPic(int w, int h);

void setRgb(cairo_t* cr, Rgb c, double a = 1.0);
// A path through the points with every corner rounded by `radius` (clamped to half an edge).
void roundedPolygon(cairo_t* cr, const std::vector<double>& xy, double radius);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Regular polygon / star vertices around (cx, cy); angle 0 points up.
std::vector<double> regularPolygon(double cx, double cy, double r, int n, double turn = 0);
std::vector<double> starPolygon(double cx, double cy, double r, double inner, int points);

// Fills the current path with a top-left-lit gradient of `base`, strokes a darker outline and
// adds a glossy highlight clipped to the path. The path is consumed.
void glossyFill(cairo_t* cr, Rgb base, double cx, double cy, double r, double outline = 3.0);
// A soft round glow (radial gradient from `alpha` to 0).
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// Soft shadow of the current path, offset downwards; keeps the path.
void shadowPath(cairo_t* cr, double dy, double alpha);

// Deterministic pseudo random numbers for specks and sparks, so every build draws the same.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
    double next();  // in [0, 1)
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    uint32_t s_;
};

// Text in DejaVu Sans (bold by default). `size` is the font size in pixels.
enum class Font { Bold, Regular, CondensedBold };
void selectFont(cairo_t* cr, Font f, double size);
struct TextBox {
    double width, height, xBearing, yBearing, xAdvance;
};
TextBox measure(cairo_t* cr, const std::string& text);
// Text centred on (cx, cy) filled with `fill` and outlined with `outline` (width 0 = none).
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, Rgb fill,
                 Rgb outline, double outlineWidth);
// Releases the font faces (at exit).
void releaseFonts();

}  // namespace art
