#include "engine/ui/Text.h"

namespace eng::ui {

// --- TextAtlas ---

TextAtlas* TextAtlas::create() { return createWith(new TextAtlas()); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, int startChar) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            int startChar) {
    text_ = text;
    charMap_ = charMapFile;
    label_ = charMapFile.empty() ? nullptr : LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
    if (label_) label_->setAnchorPoint(Vec2(0, 0));
    setContentSize(label_ ? label_->getContentSize() : Size());
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

void TextAtlas::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    setProperty(d.text, d.charMap.file, d.itemWidth, d.itemHeight, d.startChar);
}

void TextAtlas::draw(DrawList& list, const AffineTransform& toWorld) { drawRenderer(label_.get(), list, toWorld); }

// --- TextBMFont ---

TextBMFont* TextBMFont::create() { return createWith(new TextBMFont()); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    if (t) {
        t->text_ = text;
        t->setFntFile(fntFile);
    }
    return t;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void TextBMFont::rebuild() {
    label_ = fnt_.empty() ? nullptr : LabelBMFont::create(text_, fnt_);
    if (label_) label_->setAnchorPoint(Vec2(0, 0));
    setContentSize(label_ ? label_->getContentSize() : Size());
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    fnt_ = fntFile;
    rebuild();
}

void TextBMFont::setString(const std::string& text) {
    text_ = text;
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

void TextBMFont::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    text_ = d.text;
    setFntFile(d.font);
}

void TextBMFont::draw(DrawList& list, const AffineTransform& toWorld) { drawRenderer(label_.get(), list, toWorld); }

// --- Label ---

Label* Label::create() { return createWith(new Label()); }

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    Label* l = create();
    if (l) {
        l->font_ = fontName;
        l->fontSize_ = fontSize;
        l->setString(text);
    }
    return l;
}

bool Label::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Label::estimateSize() {
    size_t chars = 0;
    for (unsigned char c : text_)
        if ((c & 0xC0) != 0x80) ++chars;
    setContentSize(Size(chars * fontSize_ * 0.6f, text_.empty() ? 0 : fontSize_ * 1.2f));
}

void Label::setString(const std::string& text) {
    text_ = text;
    estimateSize();
}

void Label::setFontSize(float size) {
    fontSize_ = size > 0 ? size : 1;
    estimateSize();
}

void Label::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    font_ = d.font;
    fontSize_ = d.fontSize;
    setString(d.text);
}

}  // namespace eng::ui
