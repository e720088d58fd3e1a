/*
 * Turns strings into textured quads for three kinds of label: a fixed grid of characters,
 * bitmap-font text at the font's own size, and bitmap-font text scaled, wrapped and aligned in an
 * area. For the bitmap-font labels, BMFont::load supplies a shared font, layoutText turns the text
 * into placed glyphs when a setter runs, and drawPlacedGlyphs only reads that list at draw time.
 * The grid label keeps no such list and works out its cells while drawing. Fonts are shared by
 * path in a process-wide cache and reference counted, so a label retains its font for as long as
 * it may draw.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Placeholder.h"
#include "engine/Render.h"
#include "engine/TextureCache.h"

namespace eng {
namespace {

// Placeholder glyph boxes when a font is missing.
constexpr float kBoxWidth = 16, kBoxHeight = 24;

// The code points of `s` into `out` (its earlier content dropped, its room kept).
void decodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = uint8_t(s[i]);
        uint32_t cp;
        int extra;
        // The lead byte gives the number of continuation bytes and its own payload bits; each
        // continuation byte then adds six. E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC.
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // i + extra is the index of the last byte needed, so this test keeps the loop below inside
        // the string. The whole tail becomes a single U+FFFD.
        if (i + size_t(extra) >= s.size()) {  // truncated sequence at the end
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            uint8_t d = uint8_t(s[i + size_t(k)]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only the lead byte is given up, so the byte that broke the sequence is decoded on its
        // own: C3 41 gives U+FFFD and then 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
}

// "key=value key2="quoted value"" pairs of one .fnt line (after the tag).
std::map<std::string, std::string> pairsOf(const std::string& line) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is passed over; the next round skips the blank it stopped at.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Quotes let a value hold spaces, as in file="my font.png". Without a closing quote
            // the value runs to the end of the line, and i then lies past the end, which stops the
            // outer loop.
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) end = line.size();
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(start, i - start);
        }
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// An absent key and a value that is not a number both read as 0, so callers must check the fields
// for which 0 is no use.
int intOf(const std::map<std::string, std::string>& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0 : int(std::strtol(it->second.c_str(), nullptr, 10));
}

// Fonts by .fnt path. Each entry owns one reference, given back by clearCache. The map itself is
// never deleted, so it stays usable during static destruction.
std::map<std::string, BMFont*>& fontCache() {
    static auto* cache = new std::map<std::string, BMFont*>();
    return *cache;
}

// What parsing a .fnt file gave, by the file's exact bytes (the parse is a function of them
// and logs nothing): a process that plays game after game parses each font once. Only the
// page textures are looked up again with each load.
struct ParsedFont {
    int size = 0, lineHeight = 0, base = 0;
    std::vector<std::string> pageFiles;
    std::map<uint32_t, BMFontGlyph> glyphs;
    std::map<uint64_t, int> kerning;
};

// Two paths with the same contents share one entry. BMFont::clearCache leaves this map alone, so a
// font loaded again after it can skip the parse.
std::map<std::string, ParsedFont>& parsedFonts() {
    static auto* parsed = new std::map<std::string, ParsedFont>();
    return *parsed;
}

// Keeps the slash so that a page name can be appended directly: "fonts/a.fnt" gives "fonts/", and
// a bare file name gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

// --- LabelAtlas ---

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startChar) {
    LabelAtlas* l = createWith(new LabelAtlas());
    // The char map may be one picture inside a larger atlas texture, in which case mapRect_
    // receives its place there. Otherwise the file is a texture of its own and the map covers all
    // of it.
    if (!TextureCache::S().findAtlasPicture(charMapFile, l->texture_, l->mapRect_)) {
        l->texture_ = TextureCache::S().addImage(charMapFile);
        l->mapRect_ = Rect(0, 0, float(l->texture_->getPixelsWide()), float(l->texture_->getPixelsHigh()));
    }
    l->texture_->retain();
    // At least 1, because draw divides by both sizes.
    l->itemWidth_ = std::max(1, itemWidth);
    l->itemHeight_ = std::max(1, itemHeight);
    l->startChar_ = startChar;
    // Comes after the item sizes, from which setString computes the content size.
    l->setString(text);
    return l;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

// Counts bytes, not code points, just as draw does: 5 bytes with items 16 wide make a label 80
// wide.
void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(float(itemWidth_) * float(text_.size()), float(itemHeight_)));
}

void LabelAtlas::draw(DrawList& list, const AffineTransform& toWorld) {
    if (!texture_) return;
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    // The char map is mapRect_ of the texture (all of it, or its rectangle in a picture atlas).
    int cols = std::max(1, int(mapRect_.size.width) / itemWidth_);
    // Only whole rows count, so a map lower than one item has 0 rows and every character is a gap.
    // The column count is held at 1 or more because the index is divided by it.
    int rows = int(mapRect_.size.height) / itemHeight_;
    Color4B color(drawColor(), drawOpacity());
    for (size_t i = 0; i < text_.size(); ++i) {
        Rect quad(float(i) * float(itemWidth_), 0, float(itemWidth_), float(itemHeight_));
        // A placeholder has no grid to look into, so each byte shows the whole texture, even one
        // the real map would not contain.
        if (texture_->isPlaceholder()) {
            list.addQuad(texture_, toWorld, quad, Rect(0, 0, 1, 1), false, false, false, color, BlendMode::Normal);
            continue;
        }
        // The cast keeps bytes from 0x80 up positive. With startChar_ 48 and 4 columns, '7' is 55
        // - 48 = 7, which lies in column 3 of row 1.
        int index = int(uint8_t(text_[i])) - startChar_;
        if (index < 0 || index / cols >= rows) continue;  // not in the map: a gap
        int col = index % cols, row = index / cols;
        Rect uv((mapRect_.origin.x + float(col * itemWidth_)) / tw, (mapRect_.origin.y + float(row * itemHeight_)) / th,
                float(itemWidth_) / tw,
                float(itemHeight_) / th);
        list.addQuad(texture_, toWorld, quad, uv, false, false, false, color, BlendMode::Normal);
    }
}

// --- BMFont ---

bool BMFont::parse(const std::string& text, BMFont& out, std::string* error) {
    // Adds to `out` without clearing it, so pass a fresh BMFont, as load does. After a failure
    // `out` may be partly filled. Lines with other tags are ignored.
    std::istringstream in(text);
    std::string line;
    bool common = false;
    while (std::getline(in, line)) {
        size_t sp = line.find_first_of(" \t");
        std::string tag = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
        if (tag == "info") {
            // The sign is dropped: size=-32 counts as 32.
            out.size = std::abs(intOf(pairsOf(rest), "size"));
        } else if (tag == "common") {
            auto kv = pairsOf(rest);
            out.lineHeight = intOf(kv, "lineHeight");
            out.base = intOf(kv, "base");
            common = true;
        } else if (tag == "page") {
            auto kv = pairsOf(rest);
            int id = intOf(kv, "id");
            // The bound keeps a stray id from growing the list beyond 256 entries. Ids that are
            // skipped over leave empty names, so a position in the list stays equal to the page
            // id.
            if (id < 0 || id > 255) continue;
            if (out.pageFiles.size() <= size_t(id)) out.pageFiles.resize(size_t(id) + 1);
            out.pageFiles[size_t(id)] = kv["file"];
        } else if (tag == "char") {
            auto kv = pairsOf(rest);
            BMFontGlyph g;
            g.x = intOf(kv, "x");
            g.y = intOf(kv, "y");
            // A negative size becomes 0; layoutText draws no quad for such a glyph but still moves
            // the pen.
            g.width = std::max(0, intOf(kv, "width"));
            g.height = std::max(0, intOf(kv, "height"));
            g.xoffset = intOf(kv, "xoffset");
            g.yoffset = intOf(kv, "yoffset");
            g.xadvance = intOf(kv, "xadvance");
            g.page = intOf(kv, "page");
            out.glyphs[uint32_t(intOf(kv, "id"))] = g;
        } else if (tag == "kerning") {
            auto kv = pairsOf(rest);
            // Packs the pair into one key, first character in the high half: 65 and 86 give
            // 0x0000004100000056. The inner casts stop a negative id from spreading its sign bits
            // over the other half. kerningAmount must build its key the same way.
            uint64_t k = uint64_t(uint32_t(intOf(kv, "first"))) << 32 | uint32_t(intOf(kv, "second"));
            out.kerning[k] = intOf(kv, "amount");
        }
    }
    if (!common || out.lineHeight <= 0) {
        if (error) *error = "no common line with a line height";
        return false;
    }
    // LabelText divides by the size to get its scale, so it must not stay 0.
    if (out.size <= 0) out.size = out.lineHeight;
    if (out.pageFiles.empty() || out.pageFiles[0].empty()) {
        if (error) *error = "no page";
        return false;
    }
    return true;
}

// Returns a font owned by the cache, which the caller must retain to keep. Null means that the
// file could not be read or parsed; failures are not remembered, so the next call tries again.
BMFont* BMFont::load(const std::string& fntFile) {
    auto& cache = fontCache();
    auto it = cache.find(fntFile);
    if (it != cache.end()) return it->second;
    std::string text;
    if (!FileUtils::S().getContents(fntFile, text)) return nullptr;
    BMFont* font = new BMFont();
    auto& parsed = parsedFonts();
    if (auto known = parsed.find(text); known != parsed.end()) {
        const ParsedFont& p = known->second;
        font->size = p.size;
        font->lineHeight = p.lineHeight;
        font->base = p.base;
        font->pageFiles = p.pageFiles;
        font->glyphs = p.glyphs;
        font->kerning = p.kerning;
    } else {
        if (!parse(text, *font)) {
            font->release();
            return nullptr;
        }
        // Ours are two files of some kilobytes; files made up on the fly must not grow it for ever.
        constexpr size_t kMaxKeptFonts = 16, kMaxKeptBytes = 1u << 20;
        // Emptied as a whole when full. Fonts already loaded have their own copies of the data, so
        // the only cost is parsing again later.
        if (parsed.size() >= kMaxKeptFonts) parsed.clear();
        if (text.size() <= kMaxKeptBytes)
                parsed.emplace(std::move(text), ParsedFont{font->size, font->lineHeight, font->base, font->pageFiles,
                                                       font->glyphs, font->kerning});
    }
    // Pages are pushed in the order of pageFiles, and an empty name takes a place too, because a
    // glyph's page number is used as an index into this list.
    for (const std::string& page : font->pageFiles) {
        Texture* t = TextureCache::S().addImage(page.empty() ? std::string() : folderOf(fntFile) + page);
        t->retain();
        font->pages.push_back(t);
    }
    cache[fntFile] = font;  // the cache's reference
    return font;
}

void BMFont::clearCache() {
    // The cache is emptied before any release, so it holds no pointer to a font being destroyed.
    // Fonts retained by labels live on, and a later load of the same path creates a new object.
    auto& cache = fontCache();
    std::map<std::string, BMFont*> all;
    all.swap(cache);
    for (auto& [n, f] : all) f->release();
}

BMFont::~BMFont() {
    for (Texture* t : pages) t->release();
}

// The result points into the glyph map, so it is valid only while the font lives and the map keeps
// that entry.
const BMFontGlyph* BMFont::glyph(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BMFont::kerningAmount(uint32_t first, uint32_t second) const {
    auto it = kerning.find(uint64_t(first) << 32 | second);
    return it == kerning.end() ? 0 : it->second;
}

// --- LabelBMFont ---

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, TextAlignment alignment) {
    LabelBMFont* l = createWith(new LabelBMFont());
    l->fntFile_ = fntFile;
    l->alignment_ = alignment;
    l->font_ = BMFont::load(fntFile);
    // The label's own reference keeps the font, and with it the page textures its placed glyphs
    // use, alive after BMFont::clearCache.
    if (l->font_) {
        l->font_->retain();
    } else {
        notePlaceholder("font", fntFile);
    }
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    l->setString(text);
    return l;
}

LabelBMFont::~LabelBMFont() {
    if (font_) font_->release();
}

// The size is part of the test because setContentSize may have been called from elsewhere; in that
// case the layout runs again and restores the text's size.
void LabelBMFont::setString(const std::string& text) {
    // Laid out again, the same text gives the same glyphs and size: a label set every frame to
    // what it already shows costs a comparison.
    if (laidOut_ && text == text_ && getContentSize() == laidOutSize_) return;
    text_ = text;
    layout();
}

void LabelBMFont::layout() {
    TextLayoutSpec spec;
    spec.alignment = alignment_;
    laidOutSize_ = layoutText(font_, text_, spec, placed_);
    laidOut_ = true;
    setContentSize(laidOutSize_);
}

// Colour and opacity are read here, not stored with the glyphs, so changing them needs no new
// layout.
void LabelBMFont::draw(DrawList& list, const AffineTransform& toWorld) {
    drawPlacedGlyphs(placed_, list, toWorld, Color4B(drawColor(), drawOpacity()));
}

// --- Text layout ---

namespace {

// Characters already reported missing, per font.
bool firstMiss(const char* font, uint32_t cp) {
    // insert reports true only for a new pair, which limits the log to one line per font and
    // character. A null font name counts as "".
    static auto* seen = new std::set<std::pair<std::string, uint32_t>>();
    return seen->insert({font ? font : "", cp}).second;
}

// The two lists run in parallel: index i in both is the same character.
struct GlyphRun {
    std::vector<const BMFontGlyph*> glyphs;  // null: a placeholder box (no font)
    std::vector<uint32_t> cps;
};

// A line: [begin, end) of a paragraph.
struct Line {
    // Points into LayoutScratch::runs, so it would dangle if that vector grew. layoutText
    // therefore finishes all paragraphs before it makes the first line.
    const GlyphRun* run;
    size_t begin, end;
    float width;
};

// The lists one layout works in, kept from one layout to the next on each thread: a label
// whose number changes every frame lays out without asking the heap once they have grown.
struct LayoutScratch {
    std::vector<uint32_t> decoded;
    std::vector<GlyphRun> runs;  // the first `paragraphs` are in use
    std::vector<Line> lines;
};

}  // namespace

// Works in unscaled font units and multiplies by the scale only when it writes quads and the
// returned size. Passes run in order: characters to paragraphs, paragraphs to lines, line widths,
// then placement, since alignment needs the widest line first. The block's bottom left is (0, 0)
// and y grows upwards.
Size layoutText(const BMFont* font, const std::string& text, const TextLayoutSpec& spec, std::vector<PlacedGlyph>& out) {
    out.clear();
    const float scale = spec.scale > 0 ? spec.scale : 1;
    const float lineHeight = font ? float(font->lineHeight) : kBoxHeight;
    const BMFontGlyph* replacement = font && spec.useReplacement ? font->glyph(0xFFFD) : nullptr;

    thread_local LayoutScratch scratch;
    // Each paragraph's characters with their glyphs (missing ones replaced or dropped).
    std::vector<GlyphRun>& runs = scratch.runs;
    size_t paragraphs = 0;
    auto startParagraph = [&] {
        // Paragraph entries are reused with the room they have, and one is added only when this
        // text has more paragraphs than any before it on this thread.
        if (runs.size() == paragraphs) runs.emplace_back();
        runs[paragraphs].glyphs.clear();
        runs[paragraphs].cps.clear();
        ++paragraphs;
    };
    // There is at least one paragraph, so even an empty text gives one line and the height of one
    // line.
    startParagraph();
    decodeUtf8(text, scratch.decoded);
    for (uint32_t cp : scratch.decoded) {
        if (cp == '\n') {
            startParagraph();
            continue;
        }
        if (cp == '\r') continue;
        const BMFontGlyph* g = nullptr;
        if (font) {
            g = font->glyph(cp);
            if (!g) {
                // Testing the replacement first matters: firstMiss records the character, and a
                // layout that only drops it must not use up the one report.
                if (replacement && firstMiss(spec.fontName, cp))
                    log("%s: no glyph for U+%04X, drawn as U+FFFD", spec.fontName, unsigned(cp));
                if (!replacement) continue;
                g = replacement;
                // The code point changes along with the glyph, so that kerning is looked up for
                // what is drawn.
                cp = 0xFFFD;
            }
        }
        runs[paragraphs - 1].glyphs.push_back(g);
        runs[paragraphs - 1].cps.push_back(cp);
    }
    // The pen's advance over character i of a line that starts at `begin` (kerning inside it).
    auto advance = [&](const GlyphRun& run, size_t i, size_t begin) {
        // A null glyph stands for a box 16 wide. The first character of a line gets no kerning,
        // because its left neighbour is on another line.
        float a = run.glyphs[i] ? float(run.glyphs[i]->xadvance) : kBoxWidth;
        if (font && i > begin) a += float(font->kerningAmount(run.cps[i - 1], run.cps[i]));
        return a;
    };

    // Lines: [begin, end) ranges of a paragraph; wrapping breaks after the last space that fits.
    std::vector<Line>& lines = scratch.lines;
    lines.clear();
    // The width is given in scaled units: 200 at scale 0.5 allows 400 font units. 0 turns wrapping
    // off.
    const float wrap = spec.wrapWidth > 0 ? spec.wrapWidth / scale : 0;
    for (size_t p = 0; p < paragraphs; ++p) {
        const GlyphRun& run = runs[p];
        size_t begin = 0;
        const size_t n = run.cps.size();
        while (true) {
            float pen = 0;
            size_t i = begin, lastSpace = n;
            for (; i < n; ++i) {
                const float a = advance(run, i, begin);
                // A space may overhang the edge, and i > begin puts at least one character on each
                // line, without which a very narrow width would loop for ever. With wrap 50 and
                // every advance 10, "ab cd ef" stops at 'e' and breaks at the space before it,
                // giving "ab cd" and "ef".
                if (wrap > 0 && run.cps[i] != ' ' && pen + a > wrap && i > begin) break;
                if (run.cps[i] == ' ') lastSpace = i;
                pen += a;
            }
            // The rest fits on one line. An empty paragraph ends here too, so a blank line keeps
            // its height.
            if (i >= n) {
                lines.push_back({&run, begin, n, 0});
                break;
            }
            // Break at the last space of this line when there is one, else inside the word.
            size_t end = lastSpace < n && lastSpace > begin ? lastSpace : i;
            lines.push_back({&run, begin, end, 0});
            begin = end;
            while (begin < n && run.cps[begin] == ' ') ++begin;  // spaces at a break are dropped
            if (begin >= n) break;
        }
    }

    // Widths (trailing spaces of a wrapped line do not count), then placement.
    float maxWidth = 0;
    for (Line& l : lines) {
        size_t end = l.end;
        if (wrap > 0)
            while (end > l.begin && l.run->cps[end - 1] == ' ') --end;
        float w = 0;
        for (size_t i = l.begin; i < end; ++i) w += advance(*l.run, i, l.begin);
        l.width = w;
        maxWidth = std::max(maxWidth, w);
    }
    // The block can be wider than its text: alignWidth 200 at scale 0.5 makes it 400, and a
    // right-aligned line of 100 then starts at 300.
    const float blockWidth = std::max(maxWidth, spec.alignWidth / scale);
    const float total = lineHeight * float(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float pen = 0;
        if (spec.alignment == TextAlignment::Center) pen = (blockWidth - l.width) * 0.5f;
        if (spec.alignment == TextAlignment::Right) pen = blockWidth - l.width;
        // The first line is at the top: two lines of height 30 have their tops at 60 and 30.
        const float top = total - lineHeight * float(li);
        for (size_t i = l.begin; i < l.end; ++i) {
            const BMFontGlyph* g = l.run->glyphs[i];
            // Must follow the same kerning rule as `advance`, or the glyphs would not fill the
            // width they were aligned by.
            if (i > l.begin && font) pen += float(font->kerningAmount(l.run->cps[i - 1], l.run->cps[i]));
            if (!font) {
                if (l.run->cps[i] != ' ')
                    out.push_back({placeholderTexture(), Rect(0, 0, 32, 32),
                                   Rect(pen * scale, (top - kBoxHeight) * scale, kBoxWidth * scale, kBoxHeight * scale)});
                pen += kBoxWidth;
                continue;
            }
            // The no-break space is blank like a space, but wrapping does not break at it, since
            // that looks for ' ' alone.
            const bool blank = l.run->cps[i] == ' ' || l.run->cps[i] == 0xA0;
            // A glyph with no area or with a page the font lacks leaves a gap as wide as its
            // advance.
            if (!blank && g->width > 0 && g->height > 0 && g->page >= 0 && size_t(g->page) < font->pages.size()) {
                // y measured down from the line top.
                Rect quad((pen + float(g->xoffset)) * scale, (top - float(g->yoffset) - float(g->height)) * scale,
                          float(g->width) * scale, float(g->height) * scale);
                // The source rectangle is in texture pixels and the quad in label units. With top
                // 60, yoffset 5 and height 20 the quad's lower edge is at 35 before scaling.
                out.push_back({font->pages[size_t(g->page)], Rect(float(g->x), float(g->y), float(g->width), float(g->height)),
                               quad});
            }
            pen += float(g->xadvance);
        }
    }
    return Size(blockWidth * scale, total * scale);
}

void drawPlacedGlyphs(const std::vector<PlacedGlyph>& glyphs, DrawList& list, const AffineTransform& toWorld,
                      const Color4B& color) {
    for (const PlacedGlyph& g : glyphs) {
        // The sizes turn pixel rectangles into fractions of the texture, so a texture with no size
        // is skipped rather than divided by.
        float tw = float(g.texture->getPixelsWide()), th = float(g.texture->getPixelsHigh());
        if (tw <= 0 || th <= 0) continue;
        Rect uv(g.texRect.origin.x / tw, g.texRect.origin.y / th, g.texRect.size.width / tw, g.texRect.size.height / th);
        list.addQuad(g.texture, toWorld, g.quad, uv, false, false, false, color, BlendMode::Normal);
    }
}

// --- LabelText ---

LabelText* LabelText::create(const std::string& text, float fontSize, const Size& area, TextAlignment h,
                             TextVAlignment v) {
    LabelText* l = createWith(new LabelText());
    l->font_ = BMFont::load(kFontFile);
    if (l->font_) l->font_->retain();
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Zero or a negative size becomes 1, which keeps the scale in layout positive.
    l->fontSize_ = fontSize > 0 ? fontSize : 1;
    l->area_ = area;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->setString(text);
    return l;
}

LabelText::~LabelText() {
    if (font_) font_->release();
}

void LabelText::setString(const std::string& text) {
    text_ = text;
    layout();
}

void LabelText::setFontSize(float size) {
    fontSize_ = size > 0 ? size : 1;
    layout();
}

void LabelText::setTextArea(const Size& area) {
    area_ = area;
    layout();
}

void LabelText::setAlignment(TextAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    layout();
}

void LabelText::layout() {
    if (!font_ && !text_.empty() && !notedMissing_) {
        notedMissing_ = true;  // once per label, when it first has text to show
        notePlaceholder("font", kFontFile);
    }
    TextLayoutSpec spec;
    // Scales the font's nominal size to the one asked for: 24 from a font of size 32 gives 0.75.
    // Without a font the box height takes that role.
    spec.scale = fontSize_ / float(font_ ? font_->size : int(kBoxHeight));
    spec.wrapWidth = area_.width;
    // Aligning in the same width as wrapping places short lines against the area, not against the
    // longest line. With an area width of 0 neither applies.
    spec.alignWidth = area_.width;
    spec.alignment = hAlign_;
    spec.useReplacement = true;
    spec.fontName = kFontFile;
    textSize_ = layoutText(font_, text_, spec, placed_);
    const float lh = float(font_ ? font_->lineHeight : int(kBoxHeight)) * spec.scale;
    // Recovers the line count from the height, rounding away float error: 67.5 at 22.5 a line is
    // 3.
    lines_ = lh > 0 ? int(std::lround(textSize_.height / lh)) : 0;
    // layoutText counts an empty text as one line; here it has no height and no lines.
    if (text_.empty()) textSize_.height = 0, lines_ = 0;
    // Each side is fixed by the area when that is positive and follows the text otherwise.
    Size box(area_.width > 0 ? area_.width : textSize_.width, area_.height > 0 ? area_.height : textSize_.height);
    // The text block sits in the box by the vertical alignment.
    float dy = 0;
    // Glyphs are laid out from y = 0, so bottom alignment needs no shift. A text 40 high in a box
    // of 100 moves up 30 for Center and 60 for Top. When the text is taller than the box, dy is
    // negative and Top lets it spill out below.
    if (vAlign_ == TextVAlignment::Center) dy = (box.height - textSize_.height) * 0.5f;
    if (vAlign_ == TextVAlignment::Top) dy = box.height - textSize_.height;
    if (dy != 0)
        for (PlacedGlyph& g : placed_) g.quad.origin.y += dy;
    setContentSize(box);
}

void LabelText::draw(DrawList& list, const AffineTransform& toWorld) {
    drawPlacedGlyphs(placed_, list, toWorld, Color4B(drawColor(), drawOpacity()));
}

}  // namespace eng
