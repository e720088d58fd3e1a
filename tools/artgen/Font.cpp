// Text pictures drawn from DejaVu: the digit atlases of atlas labels (fixed cells in
// character order from '0', one row) and the bitmap font "font/font.fnt" with its page
// "font/font.png" (BMFont text format, printable ASCII).
#include <cmath>
#include <sstream>

#include "Assets.h"
#include "Pack.h"

namespace art {
namespace {

struct AtlasSpec {
    const char* path;
    int w, h;
    uint32_t fill, outline;
    // What the cells after '9' show: ':' then ';'.
    const char* colon;
    const char* semicolon;
};

// Digit atlas: cells of w x h for '0'..'9', ':' and ';'.
PicPtr digitAtlas(const AtlasSpec& s) {
    const char* glyphs[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", s.colon, s.semicolon};
    auto p = newPic(s.w * 12, s.h);
    cairo_t* cr = p->cr();
    double outline = std::max(1.5, s.h / 16.0);
    // The largest size at which "8" fits the cell with its outline.
    double size = s.h;
    for (; size > 6; size -= 0.5) {
        selectFont(cr, Font::Bold, size);
        TextBox b = measure(cr, "8");
        if (b.width + 2 * outline + 1 <= s.w && b.height + 2 * outline + 1 <= s.h) break;
    }
    selectFont(cr, Font::Bold, size);
    for (int i = 0; i < 12; ++i) {
        double cx = i * s.w + s.w / 2.0, cy = s.h / 2.0;
        centredText(cr, glyphs[i], cx, cy, hex(s.fill), hex(s.outline), outline);
    }
    return p;
}

void bitmapFont(AssetSet& out) {
    const double size = 28, pad = 2.5;
    auto probe = newPic(4, 4);
    cairo_t* pcr = probe->cr();
    selectFont(pcr, Font::Bold, size);
    cairo_font_extents_t fe;
    cairo_font_extents(pcr, &fe);
    struct Glyph {
        int id;
        TextBox box;
        int w, h;
    };
    std::vector<Glyph> glyphs;
    std::vector<PackRect> rects;
    for (int c = 32; c < 127; ++c) {
        std::string s(1, char(c));
        TextBox b = measure(pcr, s);
        int w = c == ' ' ? 1 : int(std::ceil(b.width + 2 * pad)) + 1;
        int h = c == ' ' ? 1 : int(std::ceil(b.height + 2 * pad)) + 1;
        glyphs.push_back({c, b, w, h});
        rects.push_back({w, h, 0, 0});
    }
    PackResult r = shelfPack(rects, 2, 1024);
    auto page = newPic(r.width, r.height);
    cairo_t* cr = page->cr();
    selectFont(cr, Font::Bold, size);
    int base = int(std::ceil(fe.ascent));
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans Bold\" size=" << int(size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << int(std::ceil(fe.height)) << " base=" << base << " scaleW=" << r.width
        << " scaleH=" << r.height << " pages=1 packed=0\n"
        << "page id=0 file=\"font.png\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        double ox = std::floor(g.box.xBearing - pad), oy = std::floor(g.box.yBearing - pad);
        if (g.id != ' ') {
            std::string s(1, char(g.id));
            cairo_new_path(cr);
            cairo_move_to(cr, rects[i].x - ox, rects[i].y - oy);
            cairo_text_path(cr, s.c_str());
            cairo_set_source_rgba(cr, 0.12, 0.08, 0.2, 1);
            cairo_set_line_width(cr, 2 * 2.0);
            cairo_stroke_preserve(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
        // Offsets are from the pen position at the top of the line to the glyph's top-left.
        fnt << "char id=" << g.id << " x=" << rects[i].x << " y=" << rects[i].y << " width=" << g.w
            << " height=" << g.h << " xoffset=" << (g.id == ' ' ? 0 : int(ox))
            << " yoffset=" << (g.id == ' ' ? 0 : base + int(oy)) << " xadvance=" << int(std::lround(g.box.xAdvance))
            << " page=0 chnl=15\n";
    }
    out.file("font/font.png", std::move(page));
    out.text("font/font.fnt", fnt.str());
}

}  // namespace

void drawFonts(AssetSet& out) {
    const AtlasSpec atlases[] = {
        {"game/score_num_blue.png", 26, 35, 0x2F86E6, 0xFFFFFF, ":", "+"},
        {"game/score_num_green.png", 26, 35, 0x3FB83A, 0xFFFFFF, ":", "+"},
        {"hole/time_num.png", 25, 26, 0xFFFFFF, 0x2A2440, ":", "+"},
        {"hole/m_num.png", 20, 28, 0xFFE066, 0x5A3A10, ":", "+"},
        {"newHoleASea/num_2.png", 29, 45, 0xFFD23A, 0x6A3A08, "\xC3\x97", "+"},  // ':' shows a times sign
        {"newMain/num_tree.png", 34, 49, 0xFFFFFF, 0x7A4A1A, ":", "+"},
        {"newMain/num_tree_disable.png", 34, 49, 0xC8C8C8, 0x5A5A5A, ":", "+"},
        {"numbers/num3.png", 20, 28, 0xFFFFFF, 0x5A2A8A, ":", "+"},
        {"cloud/num_cloud.png", 20, 28, 0x3A5A9A, 0xFFFFFF, ":", "+"},
    };
    for (const AtlasSpec& a : atlases) out.file(a.path, digitAtlas(a));
    bitmapFont(out);
}

}  // namespace art
