// Text widgets: TextAtlas (fixed-size glyphs from a character-map picture), TextBMFont (a
// bitmap font) and Label (plain text, kept as data with an estimated size: the engine has no
// renderer for plain fonts). Their size is their text's. Depends on Widget, Label.
#pragma once

#include "engine/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, int startChar);
    const char* getTypeName() const override { return "TextAtlas"; }

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     int startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMap_; }
    LabelAtlas* getRenderer() const { return label_.get(); }

    void applyDesc(const WidgetDesc& desc) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

    bool init() override;

protected:
    TextAtlas() = default;
    RefPtr<LabelAtlas> label_;
    std::string text_, charMap_;
};

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    const char* getTypeName() const override { return "TextBMFont"; }

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fnt_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    LabelBMFont* getRenderer() const { return label_.get(); }

    void applyDesc(const WidgetDesc& desc) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

    bool init() override;

protected:
    TextBMFont() = default;
    void rebuild();
    RefPtr<LabelBMFont> label_;
    std::string text_, fnt_;
};

class Label : public Widget {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName = "", float fontSize = 20);
    const char* getTypeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name) { font_ = name; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void applyDesc(const WidgetDesc& desc) override;

    bool init() override;

protected:
    Label() = default;
    // Width of 0.6 font sizes per character (UTF-8 aware), height of 1.2 font sizes.
    void estimateSize();
    std::string text_, font_;
    float fontSize_ = 20;
};

}  // namespace eng::ui
