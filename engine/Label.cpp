#include "engine/Label.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Placeholder.h"
#include "engine/Render.h"
#include "engine/TextureCache.h"

namespace eng {
namespace {

// Placeholder glyph boxes when a font is missing.
constexpr float kBoxWidth = 16, kBoxHeight = 24;

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = uint8_t(s[i]);
        uint32_t cp;
        int extra;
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
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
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
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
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

int intOf(const std::map<std::string, std::string>& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0 : int(std::strtol(it->second.c_str(), nullptr, 10));
}

std::map<std::string, BMFont*>& fontCache() {
    static auto* cache = new std::map<std::string, BMFont*>();
    return *cache;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

// --- LabelAtlas ---

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startChar) {
    LabelAtlas* l = createWith(new LabelAtlas());
    if (!TextureCache::S().findAtlasPicture(charMapFile, l->texture_, l->mapRect_)) {
        l->texture_ = TextureCache::S().addImage(charMapFile);
        l->mapRect_ = Rect(0, 0, float(l->texture_->getPixelsWide()), float(l->texture_->getPixelsHigh()));
    }
    l->texture_->retain();
    l->itemWidth_ = std::max(1, itemWidth);
    l->itemHeight_ = std::max(1, itemHeight);
    l->startChar_ = startChar;
    l->setString(text);
    return l;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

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
    int rows = int(mapRect_.size.height) / itemHeight_;
    Color4B color(drawColor(), drawOpacity());
    for (size_t i = 0; i < text_.size(); ++i) {
        Rect quad(float(i) * float(itemWidth_), 0, float(itemWidth_), float(itemHeight_));
        if (texture_->isPlaceholder()) {
            list.addQuad(texture_, toWorld, quad, Rect(0, 0, 1, 1), false, false, false, color, BlendMode::Normal);
            continue;
        }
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
    std::istringstream in(text);
    std::string line;
    bool common = false;
    while (std::getline(in, line)) {
        size_t sp = line.find_first_of(" \t");
        std::string tag = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
        if (tag == "common") {
            auto kv = pairsOf(rest);
            out.lineHeight = intOf(kv, "lineHeight");
            out.base = intOf(kv, "base");
            common = true;
        } else if (tag == "page") {
            auto kv = pairsOf(rest);
            int id = intOf(kv, "id");
            if (id < 0 || id > 255) continue;
            if (out.pageFiles.size() <= size_t(id)) out.pageFiles.resize(size_t(id) + 1);
            out.pageFiles[size_t(id)] = kv["file"];
        } else if (tag == "char") {
            auto kv = pairsOf(rest);
            BMFontGlyph g;
            g.x = intOf(kv, "x");
            g.y = intOf(kv, "y");
            g.width = std::max(0, intOf(kv, "width"));
            g.height = std::max(0, intOf(kv, "height"));
            g.xoffset = intOf(kv, "xoffset");
            g.yoffset = intOf(kv, "yoffset");
            g.xadvance = intOf(kv, "xadvance");
            g.page = intOf(kv, "page");
            out.glyphs[uint32_t(intOf(kv, "id"))] = g;
        } else if (tag == "kerning") {
            auto kv = pairsOf(rest);
            uint64_t k = uint64_t(uint32_t(intOf(kv, "first"))) << 32 | uint32_t(intOf(kv, "second"));
            out.kerning[k] = intOf(kv, "amount");
        }
    }
    if (!common || out.lineHeight <= 0) {
        if (error) *error = "no common line with a line height";
        return false;
    }
    if (out.pageFiles.empty() || out.pageFiles[0].empty()) {
        if (error) *error = "no page";
        return false;
    }
    return true;
}

BMFont* BMFont::load(const std::string& fntFile) {
    auto& cache = fontCache();
    auto it = cache.find(fntFile);
    if (it != cache.end()) return it->second;
    std::string text;
    if (!FileUtils::S().getContents(fntFile, text)) return nullptr;
    BMFont* font = new BMFont();
    if (!parse(text, *font)) {
        font->release();
        return nullptr;
    }
    for (const std::string& page : font->pageFiles) {
        Texture* t = TextureCache::S().addImage(page.empty() ? std::string() : folderOf(fntFile) + page);
        t->retain();
        font->pages.push_back(t);
    }
    cache[fntFile] = font;  // the cache's reference
    return font;
}

void BMFont::clearCache() {
    auto& cache = fontCache();
    std::map<std::string, BMFont*> all;
    all.swap(cache);
    for (auto& [n, f] : all) f->release();
}

BMFont::~BMFont() {
    for (Texture* t : pages) t->release();
}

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

void LabelBMFont::setString(const std::string& text) {
    text_ = text;
    layout();
}

void LabelBMFont::setAlignment(TextAlignment a) {
    alignment_ = a;
    layout();
}

void LabelBMFont::layout() {
    placed_.clear();
    std::vector<uint32_t> cps = decodeUtf8(text_);
    float lineHeight = font_ ? float(font_->lineHeight) : kBoxHeight;
    std::vector<std::vector<PlacedGlyph>> lines(1);
    std::vector<float> widths(1, 0);
    uint32_t prev = 0;
    float pen = 0;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            widths.back() = pen;
            lines.emplace_back();
            widths.push_back(0);
            pen = 0;
            prev = 0;
            continue;
        }
        if (!font_) {
            if (cp != ' ')
                lines.back().push_back(
                    {placeholderTexture(), Rect(0, 0, 32, 32), Rect(pen, -kBoxHeight, kBoxWidth, kBoxHeight)});
            pen += kBoxWidth;
            continue;
        }
        const BMFontGlyph* g = font_->glyph(cp);
        if (!g) continue;
        if (prev) pen += float(font_->kerningAmount(prev, cp));
        prev = cp;
        if (g->width > 0 && g->height > 0 && g->page >= 0 && size_t(g->page) < font_->pages.size()) {
            // y measured down from the line top; the quad in a line-local space whose top is 0.
            Rect quad(pen + float(g->xoffset), -float(g->yoffset) - float(g->height), float(g->width), float(g->height));
            lines.back().push_back(
                {font_->pages[size_t(g->page)], Rect(float(g->x), float(g->y), float(g->width), float(g->height)), quad});
        }
        pen += float(g->xadvance);
    }
    widths.back() = pen;
    float maxWidth = 0;
    for (float w : widths) maxWidth = std::max(maxWidth, w);
    float total = lineHeight * float(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        float shift = 0;
        if (alignment_ == TextAlignment::Center) shift = (maxWidth - widths[i]) * 0.5f;
        if (alignment_ == TextAlignment::Right) shift = maxWidth - widths[i];
        float top = total - lineHeight * float(i);
        for (PlacedGlyph g : lines[i]) {
            g.quad.origin.x += shift;
            g.quad.origin.y += top;
            placed_.push_back(g);
        }
    }
    setContentSize(Size(maxWidth, total));
}

void LabelBMFont::draw(DrawList& list, const AffineTransform& toWorld) {
    Color4B color(drawColor(), drawOpacity());
    for (const PlacedGlyph& g : placed_) {
        float tw = float(g.texture->getPixelsWide()), th = float(g.texture->getPixelsHigh());
        if (tw <= 0 || th <= 0) continue;
        Rect uv(g.texRect.origin.x / tw, g.texRect.origin.y / th, g.texRect.size.width / tw, g.texRect.size.height / th);
        list.addQuad(g.texture, toWorld, g.quad, uv, false, false, false, color, BlendMode::Normal);
    }
}

}  // namespace eng
