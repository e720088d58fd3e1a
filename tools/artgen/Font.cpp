// Text pictures drawn from DejaVu: the digit atlases of atlas labels (fixed cells in
// character order from '0', one row) and the bitmap font "font/font.fnt" with its page
// "font/font.png" (BMFont text format, printable ASCII), and the plain-text font of the UI
// "font/text.fnt" with its page "font/text.png" (Latin-1 and typographic punctuation).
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

std::string utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

struct FontSpec {
    const char* fnt;   // e.g. "font/font.fnt"; the page is the same name with ".png"
    const char* face;  // for the info line
    double size;
    double outline;    // 0: plain white glyphs, no outline
    std::vector<uint32_t> codepoints;
};

// A BMFont text file and its one page: white glyphs (with a dark outline when asked), so a
// label's colour tints the fill.
void bitmapFont(AssetSet& out, const FontSpec& spec) {
    const double size = spec.size, pad = 1.5 + spec.outline;
    auto probe = newPic(4, 4);
    cairo_t* pcr = probe->cr();
    selectFont(pcr, Font::Bold, size);
    cairo_font_extents_t fe;
    cairo_font_extents(pcr, &fe);
    struct Glyph {
        uint32_t id;
        TextBox box;
        int w, h;
    };
    std::vector<Glyph> glyphs;
    std::vector<PackRect> rects;
    for (uint32_t c : spec.codepoints) {
        TextBox b = measure(pcr, utf8(c));
        const bool blank = b.width <= 0 || b.height <= 0;
        int w = blank ? 1 : int(std::ceil(b.width + 2 * pad)) + 1;
        int h = blank ? 1 : int(std::ceil(b.height + 2 * pad)) + 1;
        glyphs.push_back({c, b, w, h});
        rects.push_back({w, h, 0, 0});
    }
    PackResult r = shelfPack(rects, 2, 1024);
    auto page = newPic(r.width, r.height);
    cairo_t* cr = page->cr();
    selectFont(cr, Font::Bold, size);
    int base = int(std::ceil(fe.ascent));
    std::string pageName = std::string(spec.fnt).substr(0, std::string(spec.fnt).size() - 4) + ".png";
    std::string pageFile = pageName.substr(pageName.find_last_of('/') + 1);
    std::ostringstream fnt;
    fnt << "info face=\"" << spec.face << "\" size=" << int(size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << int(std::ceil(fe.height)) << " base=" << base << " scaleW=" << r.width
        << " scaleH=" << r.height << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageFile << "\"\n"
        << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const bool blank = g.w == 1 && g.h == 1;
        double ox = std::floor(g.box.xBearing - pad), oy = std::floor(g.box.yBearing - pad);
        if (!blank) {
            cairo_new_path(cr);
            cairo_move_to(cr, rects[i].x - ox, rects[i].y - oy);
            cairo_text_path(cr, utf8(g.id).c_str());
            if (spec.outline > 0) {
                cairo_set_source_rgba(cr, 0.12, 0.08, 0.2, 1);
                cairo_set_line_width(cr, 2 * spec.outline);
                cairo_stroke_preserve(cr);
            }
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
        // Offsets are from the pen position at the top of the line to the glyph's top-left.
        fnt << "char id=" << g.id << " x=" << rects[i].x << " y=" << rects[i].y << " width=" << g.w
            << " height=" << g.h << " xoffset=" << (blank ? 0 : int(ox))
            << " yoffset=" << (blank ? 0 : base + int(oy)) << " xadvance=" << int(std::lround(g.box.xAdvance))
            << " page=0 chnl=15\n";
    }
    out.file(pageName, std::move(page));
    out.text(spec.fnt, fnt.str());
}

std::vector<uint32_t> range(uint32_t from, uint32_t to) {
    std::vector<uint32_t> v;
    for (uint32_t c = from; c <= to; ++c) v.push_back(c);
    return v;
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
        {"numbers/num3.png", 20, 28, 0x2A2440, 0xFFFFFF, ":", "+"},  // solid ink: counts on light panels
        {"numbers/num_ink.png", 34, 49, 0x5A3414, 0xFFF6E4, ":", "+"},  // stage numbers and scores on cream
        {"cloud/num_cloud.png", 20, 28, 0x3A5A9A, 0xFFFFFF, ":", "+"},
    };
    for (const AtlasSpec& a : atlases) out.file(a.path, digitAtlas(a));
    bitmapFont(out, {"font/font.fnt", "DejaVu Sans Bold", 28, 2.0, range(32, 126)});
    // Plain text of the UI (labels, button titles): ASCII, Latin-1, the usual typographic
    // punctuation and U+FFFD, drawn for a glyph the font lacks.
    std::vector<uint32_t> text = range(32, 126);
    for (uint32_t c : range(0xA0, 0xFF)) text.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0xFFFDu})
        text.push_back(c);
    bitmapFont(out, {"font/text.fnt", "DejaVu Sans Bold", 40, 0, text});
}

}  // namespace art
