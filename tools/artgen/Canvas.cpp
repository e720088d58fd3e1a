// Drawing helpers: pictures, rounded paths, glossy fills, glows and DejaVu text.
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

// Wraps cairo for the drawing modules: a Pic owns a surface and its context, the path helpers add
// shapes to that context, and the fill helpers paint them. Colour, line width and font persist on
// the context between calls, while fills and strokes use up the path unless they preserve it. Font
// faces are loaded on first use into a cache shared by all pictures, and releaseFonts empties it
// at the end.
Pic::Pic(int w, int h) : w_(w), h_(h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Pic::~Pic() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

const uint32_t* Pic::row(int y) const {
    auto* data = cairo_image_surface_get_data(surface_);
    // The stride counts bytes and may exceed four times the width, so the offset is added before
    // the cast to pixels.
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_));
}

PicPtr newPic(int w, int h) { return std::make_unique<Pic>(w, h); }

void setRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void roundedPolygon(cairo_t* cr, const std::vector<double>& xy, double radius) {
    const size_t n = xy.size() / 2;
    // Fewer than three points enclose no area; the current path is left as it was.
    if (n < 3) return;
    // Indexes wrap round, so the last corners can use the first points as their neighbours.
    auto px = [&](size_t i) { return xy[(i % n) * 2]; };
    auto py = [&](size_t i) { return xy[(i % n) * 2 + 1]; };
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        // Corner at vertex i+1, between edges (i, i+1) and (i+1, i+2).
        double x0 = px(i), y0 = py(i), x1 = px(i + 1), y1 = py(i + 1), x2 = px(i + 2), y2 = py(i + 2);
        double l1 = std::hypot(x1 - x0, y1 - y0), l2 = std::hypot(x2 - x1, y2 - y1);
        // At most half of each edge goes to a corner, so neighbouring curves cannot overlap: with
        // edges of 10 and a radius of 8, d is 5 and they meet in the middle. Consecutive points
        // must differ, since the edge lengths are divisors below.
        double d = std::min({radius, l1 / 2, l2 / 2});
        double ax = x1 + (x0 - x1) * d / l1, ay = y1 + (y0 - y1) * d / l1;
        double bx = x1 + (x2 - x1) * d / l2, by = y1 + (y2 - y1) * d / l2;
        if (i == 0) cairo_move_to(cr, ax, ay);
        else cairo_line_to(cr, ax, ay);
        // A cubic with both controls near the vertex approximates a round corner.
        cairo_curve_to(cr, ax + (x1 - ax) * 0.55, ay + (y1 - ay) * 0.55, bx + (x1 - bx) * 0.55,
                       by + (y1 - by) * 0.55, bx, by);
    }
    cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    double r = std::min({radius, w / 2, h / 2});
    // Stops cairo drawing a line from an earlier point to the first arc. The arcs after it rely on
    // just that joining line for the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

std::vector<double> regularPolygon(double cx, double cy, double r, int n, double turn) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        double a = turn + 2 * M_PI * i / n;
        // Sine for x and minus cosine for y put angle 0 at the top and go clockwise, as y grows
        // downwards.
        v.push_back(cx + r * std::sin(a));
        v.push_back(cy - r * std::cos(a));
    }
    return v;
}

std::vector<double> starPolygon(double cx, double cy, double r, double inner, int points) {
    std::vector<double> v;
    // Outer and inner corners alternate, so 10 points give 20 vertices, 18 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        double a = M_PI * i / points;
        double rr = (i % 2) ? inner : r;
        v.push_back(cx + rr * std::sin(a));
        v.push_back(cy - rr * std::cos(a));
    }
    return v;
}

void shadowPath(cairo_t* cr, double dy, double alpha) {
    // The path is not part of what cairo_save keeps, so it is copied here and put back after the
    // shadow's fill has used it up.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, 0, dy);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.15, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void glossyFill(cairo_t* cr, Rgb base, double cx, double cy, double r, double outline) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.25);
    Rgb hi = base.lighter(0.45), lo = base.darker(0.28);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline > 0) {
        setRgb(cr, base.darker(0.55));
        cairo_set_line_width(cr, outline);
        cairo_stroke_preserve(cr);
    }
    // Gloss: a soft white ellipse in the upper left, clipped to the shape.
    cairo_save(cr);
    // Clipping also clears the path, which leaves the ellipse below to start afresh; the restore
    // then lifts the clip.
    cairo_clip(cr);
    cairo_translate(cr, cx - r * 0.22, cy - r * 0.45);
    cairo_scale(cr, 1.0, 0.6);
    cairo_pattern_t* s = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.62);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0);
    cairo_set_source(cr, s);
    cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    cairo_restore(cr);
    // Small bright sparkle.
    cairo_new_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_arc(cr, cx - r * 0.42, cy - r * 0.42, r * 0.09, 0, 2 * M_PI);
    cairo_fill(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    // An arc joins on to an open path, so callers must have finished theirs before asking for a
    // glow.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

double Rng::next() {
    // A xorshift step. A state of zero would stay zero for good.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // Takes the low 24 bits and divides by 2 to the 24th, so the result stays below 1.
    return (s_ & 0xffffff) / double(0x1000000);
}

namespace {
FT_Library g_ft = nullptr;
cairo_font_face_t* g_faces[3] = {nullptr, nullptr, nullptr};
// Cairo tells user data apart by the key's address; its contents do not matter.
const cairo_user_data_key_t g_faceKey{};

const char* fontFile(Font f) {
    switch (f) {
        case Font::Regular: return "DejaVuSans.ttf";
        case Font::CondensedBold: return "DejaVuSansCondensed-Bold.ttf";
        default: return "DejaVuSans-Bold.ttf";
    }
}

void doneFace(void* p) { FT_Done_Face(static_cast<FT_Face>(p)); }

cairo_font_face_t* face(Font f) {
    int i = int(f);
    // Each face is opened once and then shared by every picture.
    if (g_faces[i]) return g_faces[i];
    if (!g_ft && FT_Init_FreeType(&g_ft) != 0) {
        std::fprintf(stderr, "artgen: cannot start FreeType\n");
        std::exit(1);
    }
    const char* dir = std::getenv("TIDDOK_FONT_DIR");
    std::string path = std::string(dir ? dir : "/usr/share/fonts/truetype/dejavu") + "/" + fontFile(f);
    FT_Face ft = nullptr;
    if (FT_New_Face(g_ft, path.c_str(), 0, &ft) != 0) {
        std::fprintf(stderr, "artgen: cannot open font %s (install fonts-dejavu-core)\n", path.c_str());
        std::exit(1);
    }
    g_faces[i] = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // The FreeType face lives as long as cairo holds the font face.
    cairo_font_face_set_user_data(g_faces[i], &g_faceKey, ft, doneFace);
    return g_faces[i];
}
}  // namespace

void selectFont(cairo_t* cr, Font f, double size) {
    cairo_set_font_face(cr, face(f));
    cairo_set_font_size(cr, size);
}

TextBox measure(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.width, e.height, e.x_bearing, e.y_bearing, e.x_advance};
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, Rgb fill, Rgb outline,
                 double outlineWidth) {
    // Measures with the font now set on the context, so selectFont has to come first.
    TextBox b = measure(cr, text);
    // Centres the inked box, not the advance. With a width of 8, a bearing of 1 and cx 56, x is 51
    // and the ink covers 52 to 60.
    double x = cx - b.width / 2 - b.xBearing, y = cy - b.height / 2 - b.yBearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setRgb(cr, outline);
        // Doubled because the fill afterwards covers the inner half of the stroke.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setRgb(cr, fill);
    cairo_fill(cr);
}

void releaseFonts() {
    for (auto*& f : g_faces) {
        if (f) cairo_font_face_destroy(f);
        f = nullptr;
    }
    // Makes cairo drop cached faces, so that doneFace runs while FreeType is still up. Cairo
    // requires that none of its objects are in use by then, so the pictures must be gone first.
    cairo_debug_reset_static_data();
    if (g_ft) FT_Done_FreeType(g_ft);
    g_ft = nullptr;
}

}  // namespace art
