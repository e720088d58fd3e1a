/*
 * Shows pictures chosen by the widget's state. Loading replaces the sprite and remembers its file
 * name; for a button only the normal picture also sets the content size, so the other looks never
 * resize it. Drawing derives the look from the bright and highlighted flags each time, so no state
 * change has to swap sprites. The title label exists only while there is text, and its size and
 * colour are kept apart from it so they can be set earlier.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

// --- ImageView ---

ImageView* ImageView::create() { return createWith(new ImageView()); }

ImageView* ImageView::create(const std::string& file, bool plist) {
    ImageView* v = create();
    if (v) v->loadTexture(file, plist);
    return v;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ImageView::loadTexture(const std::string& file, bool plist) {
    file_ = file;
    sprite_ = createPictureSprite(file, plist);
    // A null sprite shrinks the widget to size 0 instead of keeping the previous picture's size.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ImageView::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    loadTexture(d.image.file, d.image.plist);
}

void ImageView::draw(DrawList& list, const AffineTransform& toWorld) { drawRenderer(sprite_.get(), list, toWorld); }

// --- Button ---

Button* Button::create() { return createWith(new Button()); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       bool plist) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled, plist);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    touchEnabled_ = true;
    return true;
}

void Button::load(int index, const std::string& file, bool plist) {
    files_[index] = file;
    sprites_[index] = createPictureSprite(file, plist);
    // Index 0 is the normal picture, 1 the pressed and 2 the disabled one. Layout and title
    // position depend on the normal size alone.
    if (index == 0) setContentSize(sprites_[0] ? sprites_[0]->getContentSize() : Size());
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          bool plist) {
    load(0, normal, plist);
    load(1, pressed, plist);
    load(2, disabled, plist);
}

void Button::loadTextureNormal(const std::string& file, bool plist) { load(0, file, plist); }
void Button::loadTexturePressed(const std::string& file, bool plist) { load(1, file, plist); }

Button::Look Button::getLook() const {
    // Tested first, so a button that is not bright looks disabled even while highlighted.
    if (!bright_) return Look::Disabled;
    if (highlighted_) return Look::Pressed;
    return Look::Normal;
}

Sprite* Button::getShownRenderer() const {
    Look look = getLook();
    if (look == Look::Disabled && sprites_[2]) return sprites_[2].get();
    if (look == Look::Pressed && sprites_[1]) return sprites_[1].get();
    // Also the fallback for a look without its own picture; null when the normal picture is
    // missing too.
    return sprites_[0].get();
}

void Button::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    load(0, d.normal.file, d.normal.plist);
    load(1, d.pressed.file, d.pressed.plist);
    load(2, d.disabled.file, d.disabled.plist);
    setTitleText(d.titleText);
    setTitleFontSize(d.titleFontSize);
    setTitleColor(d.titleColor);
    setEnabled(d.enabled);
    setBright(d.bright);
}

void Button::setTitleText(const std::string& text) {
    title_ = text;
    if (title_.empty()) {
        titleLabel_.reset();
        return;
    }
    // An existing label is reused, so changing the text keeps the renderer that getTitleRenderer()
    // returned; emptying the title drops it.
    if (!titleLabel_) titleLabel_ = LabelText::create(title_, titleSize_);
    titleLabel_->setString(title_);
}

void Button::setTitleFontSize(float size) {
    // Stored even without a label, since setTitleText creates the label with this size.
    titleSize_ = size;
    if (titleLabel_) titleLabel_->setFontSize(size);
}

void Button::draw(DrawList& list, const AffineTransform& toWorld) {
    const Size& s = getContentSize();
    if (Sprite* shown = getShownRenderer()) {
        // Pictures of another size than the normal one are centred on it.
        const Size& p = shown->getContentSize();
        // A 90 x 36 pressed picture on a 100 x 40 button goes to (5, 2). A larger picture gets a
        // negative offset and sticks out evenly.
        shown->setPosition((s.width - p.width) * 0.5f, (s.height - p.height) * 0.5f);
        drawRenderer(shown, list, toWorld);
    }
    if (titleLabel_) {
        titleLabel_->setPosition(s.width * 0.5f, s.height * 0.5f);
        // Applied at each draw, which is why setTitleColor only has to store the colour.
        titleLabel_->setColor(titleColor_);
        drawRenderer(titleLabel_.get(), list, toWorld);
    }
}

}  // namespace eng::ui
