/*
 * Turns percentages into masked pictures, and touches back into percentages. Values set on either
 * widget pass through one clamp. When drawing, the percentage becomes a rectangle in widget space
 * and the picture is drawn through a stencil of that shape. On a slider, touch handlers convert
 * the point to widget space, store the new percentage and tell the listener if it changed. Both
 * directions measure against the content size, which comes from the bar's picture.
 */
#include "engine/ui/Bars.h"

#include <algorithm>
#include <cmath>

#include "engine/Render.h"

namespace eng::ui {
namespace {
float clampPercent(float p) {
    // Negated because comparisons with NaN are false: `p <= 0` would let NaN through into the
    // widths.
    if (!(p > 0)) return 0;  // also NaN
    return p > 100 ? 100 : p;
}

// Draws `sprite` only inside `rect` (widget space).
void drawMasked(Sprite* sprite, const Rect& rect, DrawList& list, const AffineTransform& toWorld,
                uint8_t opacity, const Color3B& color) {
    if (!sprite || rect.size.width <= 0 || rect.size.height <= 0) return;
    list.beginStencil(toWorld, {rect}, false);
    sprite->visit(list, toWorld, opacity, color);
    list.endStencil();
}
}  // namespace

// --- LoadingBar ---

LoadingBar* LoadingBar::create() { return createWith(new LoadingBar()); }

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void LoadingBar::loadTexture(const std::string& file, bool plist) {
    sprite_ = createPictureSprite(file, plist);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void LoadingBar::setPercent(float percent) { percent_ = clampPercent(percent); }

Rect LoadingBar::getShownRect() const {
    const Size& s = getContentSize();
    // Width 200 at 25 percent gives w = 50, with x = 0 for Left and x = 150 otherwise, so the
    // strip ends at the right edge.
    float w = s.width * percent_ / 100;
    float x = direction_ == BarDirection::Left ? 0 : s.width - w;
    return Rect(x, 0, w, s.height);
}

void LoadingBar::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    // Runs after the base step, so the picture's size replaces any content size set there.
    loadTexture(d.image.file, d.image.plist);
    setDirection(d.barDirection);
    setPercent(d.percent);
}

void LoadingBar::draw(DrawList& list, const AffineTransform& toWorld) {
    // A full bar needs no mask, so it skips the stencil.
    if (percent_ >= 100) {
        drawRenderer(sprite_.get(), list, toWorld);
        return;
    }
    drawMasked(sprite_.get(), getShownRect(), list, toWorld, drawOpacity(), drawColor());
}

// --- Slider ---

Slider* Slider::create() { return createWith(new Slider()); }

bool Slider::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    touchEnabled_ = true;
    return true;
}

void Slider::loadBarTexture(const std::string& file, bool plist) {
    bar_ = createPictureSprite(file, plist);
    setContentSize(bar_ ? bar_->getContentSize() : Size());
}

void Slider::loadProgressBarTexture(const std::string& file, bool plist) { progress_ = createPictureSprite(file, plist); }

void Slider::setPercent(float percent) { percent_ = clampPercent(percent); }

Vec2 Slider::getBallPosition() const {
    const Size& s = getContentSize();
    return Vec2(s.width * percent_ / 100, s.height * 0.5f);
}

Sprite* Slider::shownBall() const {
    // A missing picture falls through to the next test: a slider that is highlighted but not
    // bright, without a disabled ball, shows the pressed one.
    if (!bright_ && ball_[2]) return ball_[2].get();
    if (highlighted_ && ball_[1]) return ball_[1].get();
    return ball_[0].get();
}

void Slider::applyDesc(const WidgetDesc& d) {
    Widget::applyDesc(d);
    loadBarTexture(d.bar.file, d.bar.plist);
    loadProgressBarTexture(d.progressBar.file, d.progressBar.plist);
    ball_[0] = createPictureSprite(d.ball);
    ball_[1] = createPictureSprite(d.ballPressed);
    ball_[2] = createPictureSprite(d.ballDisabled);
    setPercent(d.percent);
}

void Slider::draw(DrawList& list, const AffineTransform& toWorld) {
    drawRenderer(bar_.get(), list, toWorld);
    const Size& s = getContentSize();
    drawMasked(progress_.get(), Rect(0, 0, s.width * percent_ / 100, s.height), list, toWorld, drawOpacity(),
               drawColor());
    if (Sprite* ball = shownBall()) {
        const Size& b = ball->getContentSize();
        Vec2 c = getBallPosition();
        // Turns the centre into a corner: a 40 x 40 ball at 50 percent of a 200 x 20 bar goes to
        // (80, -10).
        ball->setPosition(c.x - b.width * 0.5f, c.y - b.height * 0.5f);
        drawRenderer(ball, list, toWorld);
    }
}

void Slider::percentFromTouch(const Vec2& worldPoint) {
    float w = getContentSize().width;
    // Without a bar picture the width is 0 and the division below has no meaning.
    if (w <= 0) return;
    float before = percent_;
    setPercent(convertToNodeSpace(worldPoint).x / w * 100);
    // Compared after clamping, so dragging on past an end does not call the listener again.
    if (percent_ != before && percentListener_) {
        // Calls a copy, because the listener may replace percentListener_ while it runs.
        auto call = percentListener_;
        call(this);
    }
}

bool Slider::onTouchBegan(Touch* touch) {
    // Keeps the slider alive to the end of the call, even if a listener drops the last other
    // reference.
    RefPtr<Slider> self(this);
    bool claimed = Widget::onTouchBegan(touch);
    percentFromTouch(touch->getLocation());
    return claimed;
}

void Slider::onTouchMoved(Touch* touch, bool inside) {
    RefPtr<Slider> self(this);
    Widget::onTouchMoved(touch, inside);
    percentFromTouch(touch->getLocation());
}

}  // namespace eng::ui
