// Text widgets: TextAtlas (fixed-size glyphs from a character-map picture), TextBMFont (a
// bitmap font) and Label (plain text of the UI text font at any size, wrapped to its text
// area). Their size is their text's (a Label's is its text area when it has one). setText
// sets the text of any of the three. Depends on Widget, Label.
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
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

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
    const std::string& getString() const;
    LabelText* getRenderer() const { return label_.get(); }

    void applyDesc(const WidgetDesc& desc) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

    bool init() override;

protected:
    Label() = default;
    void syncSize();
    RefPtr<LabelText> label_;
    std::string font_;  // kept as data: every Label draws with the UI text font
};

// Shows `text` on a TextAtlas, TextBMFont or Label; any other widget (or null) is left alone.
void setText(Widget* w, const std::string& text);

}  // namespace eng::ui
