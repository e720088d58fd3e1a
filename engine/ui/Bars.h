// Bars: LoadingBar (a picture shown up to a percentage, from the left or the right) and
// Slider (a bar, a progress picture up to the percentage and a ball the player drags).
// The cut-off part is masked with a stencil, so any picture (sheet frame or file) works.
// Depends on Widget.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    static LoadingBar* create();
    const char* getTypeName() const override { return "LoadingBar"; }

    void loadTexture(const std::string& file, bool plist = false);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(BarDirection d) { direction_ = d; }
    BarDirection getDirection() const { return direction_; }
    // The shown part in the widget's space.
    Rect getShownRect() const;

    void applyDesc(const WidgetDesc& desc) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

    bool init() override;

protected:
    LoadingBar() = default;
    RefPtr<Sprite> sprite_;
    float percent_ = 100;
    BarDirection direction_ = BarDirection::Left;
};

class Slider : public Widget {
public:
    static Slider* create();
    const char* getTypeName() const override { return "Slider"; }

    void loadBarTexture(const std::string& file, bool plist = false);
    void loadProgressBarTexture(const std::string& file, bool plist = false);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    // The ball's centre in the widget's space.
    Vec2 getBallPosition() const;

    // Called when the player moves the ball (not for setPercent).
    void addPercentChangedListener(std::function<void(Slider*)> listener) { percentListener_ = std::move(listener); }

    void applyDesc(const WidgetDesc& desc) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch, bool inside) override;

    bool init() override;

protected:
    Slider() = default;
    void percentFromTouch(const Vec2& worldPoint);
    Sprite* shownBall() const;

    RefPtr<Sprite> bar_, progress_, ball_[3];
    float percent_ = 0;
    std::function<void(Slider*)> percentListener_;
};

}  // namespace eng::ui
