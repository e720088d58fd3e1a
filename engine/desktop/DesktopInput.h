// Desktop input and window events: the left mouse button is the single touch (down, moves
// while held, up) queued in window pixels for the director's touch dispatcher; Escape and
// Backspace are the device back key; focus, minimising and closing the window reach the
// call-backs the app installs. Depends on SDL2 events and the engine director.
#pragma once

#include <functional>

union SDL_Event;

namespace eng {

class DesktopInput {
public:
    // Touch id of the mouse.
    static constexpr int kMouseTouchId = 0;

    struct Handlers {
        std::function<void(bool hasFocus)> focusChanged;
        std::function<void(bool minimised)> minimisedChanged;
        std::function<void()> quitRequested;
    };

    // `pixelsPerPointX/Y`: drawable pixels per window coordinate (1 unless high-DPI).
    explicit DesktopInput(Handlers handlers, float pixelsPerPointX = 1, float pixelsPerPointY = 1);

    // Handles every pending SDL event; false once the window was asked to close.
    bool pump();
    // Handles one event (tests feed synthetic ones).
    void handle(const SDL_Event& event);

    bool quitRequested() const { return quit_; }
    bool touchHeld() const { return held_; }

private:
    void cancelTouch();
    Handlers handlers_;
    float sx_, sy_;
    float lastX_ = 0, lastY_ = 0;
    bool held_ = false;
    bool quit_ = false;
    bool minimised_ = false;
    int focus_ = -1;  // unknown until the first focus event
};

}  // namespace eng
