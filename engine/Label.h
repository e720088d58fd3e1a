// Text nodes drawn from pictures: LabelAtlas (fixed-size glyphs in a character-map image,
// in character order from a first character), LabelBMFont (a bitmap font in the plain
// "BMFont text" .fnt format, see docs/engine.md) and LabelText (plain UI text at any size,
// wrapped to a width, from the UI text font "font/text.fnt"). Missing pictures or fonts draw
// placeholder boxes. Depends on Node, Texture, TextureCache.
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
    int getItemWidth() const { return itemWidth_; }
    int getStartChar() const { return startChar_; }
    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    LabelAtlas() = default;
    std::string text_;
    Texture* texture_ = nullptr;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    Rect mapRect_;  // the char map in texture_ (texels, origin top-left)
};

enum class TextVAlignment : uint8_t { Top, Center, Bottom };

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

    int size = 0;  // the "info" line's size (pixels per em); lineHeight when absent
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

// One glyph placed by layoutText.
struct PlacedGlyph {
    Texture* texture;
    Rect texRect;  // texels, origin top-left
    Rect quad;     // node space, y up
};

struct TextLayoutSpec {
    float scale = 1;                 // node units per font pixel
    float wrapWidth = 0;             // > 0: lines break between words (or inside a word too long) to fit
    float alignWidth = 0;            // lines are aligned within max(this, the widest line)
    TextAlignment alignment = TextAlignment::Left;
    bool useReplacement = false;     // a glyph the font lacks draws U+FFFD (when the font has it)
    const char* fontName = "";       // for the log line of a missing glyph
};

// Lays `text` (UTF-8, '\n' breaks lines) out in `font` (null: one placeholder box per
// character) with its first line at the top and the text block's lower-left corner at (0, 0).
// Returns the block's size: the widest line (or alignWidth) by lines x lineHeight x scale.
// A missing glyph is skipped, or replaced by U+FFFD when `useReplacement` is set, and logged once per character.
Size layoutText(const BMFont* font, const std::string& text, const TextLayoutSpec& spec,
                std::vector<PlacedGlyph>& out);
// Appends the placed glyphs to a draw list, tinted with `color`.
void drawPlacedGlyphs(const std::vector<PlacedGlyph>& glyphs, DrawList& list, const AffineTransform& toWorld,
                      const Color4B& color);

class LabelBMFont : public Node {
public:
    // UTF-8 text; '\n' breaks lines; lines aligned within the widest one; anchor (0.5, 0.5). A missing or
    // malformed font shows one placeholder box per character (logged once, counted once).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               TextAlignment alignment = TextAlignment::Left);
    ~LabelBMFont() override;
    void setString(const std::string& text);
    bool isPlaceholder() const { return font_ == nullptr; }
    void draw(DrawList& list, const AffineTransform& toWorld) override;

    using PlacedGlyph = eng::PlacedGlyph;
    const std::vector<PlacedGlyph>& placedGlyphs() const { return placed_; }

protected:
    LabelBMFont() = default;
    void layout();
    std::string text_;
    std::string fntFile_;
    TextAlignment alignment_ = TextAlignment::Left;
    BMFont* font_ = nullptr;
    std::vector<PlacedGlyph> placed_;
    bool laidOut_ = false;
    Size laidOutSize_;  // the size the last layout gave
};

// Plain UI text: glyphs of the UI text font scaled to `fontSize` (pixels per em), lines broken
// between words to fit the text area's width when it has one, aligned within it. Anchor
// (0.5, 0.5). Content size: the text area where it is set (a height of 0 takes the text's),
// else the text's own size. A character the font lacks draws U+FFFD and is logged once.
class LabelText : public Node {
public:
    static constexpr const char* kFontFile = "font/text.fnt";

    static LabelText* create(const std::string& text, float fontSize = 20, const Size& area = Size(),
                             TextAlignment h = TextAlignment::Center, TextVAlignment v = TextVAlignment::Center);
    ~LabelText() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    void setTextArea(const Size& area);
    void setAlignment(TextAlignment h, TextVAlignment v);
    // The size of the text itself (without the area), and its number of lines.
    int getLineCount() const { return lines_; }
    bool isPlaceholder() const { return font_ == nullptr; }
    const std::vector<PlacedGlyph>& placedGlyphs() const { return placed_; }
    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    LabelText() = default;
    void layout();
    std::string text_;
    float fontSize_ = 20;
    Size area_;
    TextAlignment hAlign_ = TextAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Center;
    BMFont* font_ = nullptr;
    std::vector<PlacedGlyph> placed_;
    Size textSize_;
    int lines_ = 0;
    bool notedMissing_ = false;
};

}  // namespace eng
