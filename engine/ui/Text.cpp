/*
 * Each widget here wraps one text renderer, passes text on to it and copies the renderer's
 * measured size back as its own content size, so hit testing follows the text shown. The atlas and
 * bitmap-font widgets build their renderer from a file and have none while the file name is empty;
 * the plain label gets its renderer in init() and keeps it.
 */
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

// Builds a new renderer on each call, even when only the text differs; setString() keeps the
// present one. An empty file name leaves no renderer and a zero size, which hitTest() refuses.
void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            int startChar) {
    text_ = text;
    charMap_ = charMapFile;
    label_ = charMapFile.empty() ? nullptr : LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
    // drawRenderer() draws in this widget's space, so the renderer's corner goes to (0, 0) and
    // covers the rectangle (0, 0, size), whatever the widget's own anchor.
    if (label_) label_->setAnchorPoint(Vec2(0, 0));
    setContentSize(label_ ? label_->getContentSize() : Size());
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    // Without a renderer the text is only kept for getString(); a later setProperty() brings its
    // own text.
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

void TextAtlas::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    // Comes after the base call because it replaces the size taken from the description with that
    // of the text.
    setProperty(d.text, d.charMap.file, d.itemWidth, d.itemHeight, d.startChar);
}

void TextAtlas::draw(DrawList& list, const AffineTransform& toWorld) { drawRenderer(label_.get(), list, toWorld); }

// --- TextBMFont ---

TextBMFont* TextBMFont::create() { return createWith(new TextBMFont()); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    if (t) {
        // Stored directly because there is no renderer yet; setFntFile() then builds one from
        // text_.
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
    // The stored text is not lost here: the next setFntFile() builds its renderer from it.
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

void TextBMFont::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    // Must precede setFntFile(), whose rebuild() reads text_; otherwise the old text would be
    // shown.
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
        l->label_->setFontSize(fontSize);
        l->setString(text);
    }
    return l;
}

bool Label::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The other methods use label_ without a null check, so they rely on init() having run.
    label_ = LabelText::create("", 20);
    return true;
}

// Has to run after a change that affects the measured size. The renderer's position is the middle
// of the widget, so a 120 x 30 text puts it at (60, 15).
void Label::syncSize() {
    const Size s = label_->getContentSize();
    setContentSize(s);
    label_->setPosition(s.width * 0.5f, s.height * 0.5f);
}

void Label::setString(const std::string& text) {
    label_->setString(text);
    syncSize();
}

const std::string& Label::getString() const { return label_->getString(); }


void Label::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    font_ = d.font;
    label_->setFontSize(d.fontSize);
    label_->setTextArea(d.textArea);
    label_->setAlignment(static_cast<TextAlignment>(d.hAlign), static_cast<TextVAlignment>(d.vAlign));
    // Last, because setString() measures: the font size, text area and alignment must already be
    // set.
    setString(d.text);
}

void Label::draw(DrawList& list, const AffineTransform& toWorld) { drawRenderer(label_.get(), list, toWorld); }

void setText(Widget* w, const std::string& text) {
    if (auto* a = dynamic_cast<TextAtlas*>(w))
        a->setString(text);
    else if (auto* b = dynamic_cast<TextBMFont*>(w))
        b->setString(text);
    else if (auto* l = dynamic_cast<Label*>(w))
        l->setString(text);
}

}  // namespace eng::ui
