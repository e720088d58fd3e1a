// Desktop input and window events: the left mouse button is the single touch (down, moves
// while held, up) queued in window pixels for the director's touch dispatcher; Escape and
// Backspace are the device back key; F11 and Alt+Enter ask for fullscreen, the arrow keys,
// Space and Enter go to the keyboard player; focus, minimising, resizing and closing the
// window reach the call-backs the app installs. Depends on SDL2 events and the director.
#pragma once

#include <functional>

union SDL_Event;

namespace eng {

class DesktopInput {
public:
    // Touch id of the mouse.
    static constexpr int kMouseTouchId = 0;

    // Keys of keyboard play.
    enum class PlayKey { Up, Down, Left, Right, Select };

    struct Handlers {
        std::function<void(bool hasFocus)> focusChanged;
        std::function<void(bool minimised)> minimisedChanged;
        std::function<void()> quitRequested;
        std::function<void()> resized;             // the window's size changed
        std::function<void()> fullscreenToggled;   // F11 or Alt+Enter
        std::function<void(PlayKey)> playKey;      // arrows, Space, Enter (key repeat included)
        std::function<bool()> backKey;             // Escape, Backspace: true when it took the key
                                                   // (else the engine's back key is queued)
    };

    // `pixelsPerPointX/Y`: drawable pixels per window coordinate (1 unless high-DPI).
    explicit DesktopInput(Handlers handlers, float pixelsPerPointX = 1, float pixelsPerPointY = 1);

    // Handles every pending SDL event; false once the window was asked to close.
    bool pump();
    // Waits up to `ms` for an event, then handles every pending one; false once asked to close.
    bool wait(int ms);
    // Handles one event (tests feed synthetic ones).
    void handle(const SDL_Event& event);

    bool quitRequested() const { return quit_; }
    void setPixelsPerPoint(float x, float y) {
        sx_ = x > 0 ? x : 1;
        sy_ = y > 0 ? y : 1;
    }
    // Whether the window asked to be drawn again since the last call (shown, uncovered,
    // resized, restored): what it showed may be gone, so the next frame must draw.
    bool takeRedrawRequest() {
        const bool r = redraw_;
        redraw_ = false;
        return r;
    }

private:
    void cancelTouch();
    Handlers handlers_;
    float sx_, sy_;
    float lastX_ = 0, lastY_ = 0;
    bool held_ = false;
    bool quit_ = false;
    bool minimised_ = false;
    bool redraw_ = false;
    int focus_ = -1;  // unknown until the first focus event
};

}  // namespace eng
