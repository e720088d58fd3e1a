// Text nodes drawn from pictures: LabelAtlas (fixed-size glyphs in a character-map image,
// in character order from a first character) and LabelBMFont (a bitmap font in the plain
// "BMFont text" .fnt format, see docs/engine.md). Missing pictures or fonts draw placeholder
// boxes. Depends on Node, Texture, TextureCache.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace eng {

enum class TextAlignment : uint8_t { Left, Center, Right };

class LabelAtlas : public Node {
public:
    // Glyph of character c = cell (c - startChar) of the map, cells itemWidth x itemHeight
    // laid out left to right, top to bottom. Characters outside the map leave a gap.
    // Anchor (0, 0); content size = length * itemWidth by itemHeight.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    ~LabelAtlas() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }
    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    LabelAtlas() = default;
    std::string text_;
    Texture* texture_ = nullptr;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    Rect mapRect_;  // the char map in texture_ (texels, origin top-left)
};

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the page texture, origin top-left
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

// A parsed .fnt file with its page textures (shared by every label using the file).
class BMFont : public Ref {
public:
    // Parses "BMFont text" lines; false when there is no "common" line or no page.
    static bool parse(const std::string& text, BMFont& out, std::string* error = nullptr);
    // Through the lookup, cached by name; null (no log) when missing or malformed.
    static BMFont* load(const std::string& fntFile);
    static void clearCache();
    ~BMFont() override;

    int lineHeight = 0;
    int base = 0;
    std::vector<std::string> pageFiles;  // relative to the .fnt's folder
    std::vector<Texture*> pages;
    std::map<uint32_t, BMFontGlyph> glyphs;
    std::map<uint64_t, int> kerning;  // (first << 32 | second) -> amount
    const BMFontGlyph* glyph(uint32_t codepoint) const;
    int kerningAmount(uint32_t first, uint32_t second) const;

    BMFont() = default;
};

class LabelBMFont : public Node {
public:
    // UTF-8 text; '\n' breaks lines; lines aligned within the widest one; anchor (0.5, 0.5). A missing or
    // malformed font shows one placeholder box per character (logged once, counted once).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               TextAlignment alignment = TextAlignment::Left);
    ~LabelBMFont() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment a);
    const std::string& getFntFile() const { return fntFile_; }
    bool isPlaceholder() const { return font_ == nullptr; }
    void draw(DrawList& list, const AffineTransform& toWorld) override;

    struct PlacedGlyph {
        Texture* texture;
        Rect texRect;   // texels, origin top-left
        Rect quad;      // node space, y up
    };
    const std::vector<PlacedGlyph>& placedGlyphs() const { return placed_; }

protected:
    LabelBMFont() = default;
    void layout();
    std::string text_;
    std::string fntFile_;
    TextAlignment alignment_ = TextAlignment::Left;
    BMFont* font_ = nullptr;
    std::vector<PlacedGlyph> placed_;
};

}  // namespace eng
