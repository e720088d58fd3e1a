/*
 * Translates SDL events into queued touches, queued keys and direct call-backs. pump() and wait()
 * feed handle(), which only queues touches and engine keys for the dispatchers to deliver later,
 * while the installed handlers run at once, inside handle(). The flags `held_`, `minimised_`,
 * `focus_` and `quit_` filter out repeated or unmatched events, so one press gives one began and
 * one ended or cancelled.
 */
#include "engine/desktop/DesktopInput.h"

#include <SDL.h>

#include "engine/Director.h"

namespace eng {

// A scale of zero or less falls back to 1, so positions never collapse to 0 or change sign.
DesktopInput::DesktopInput(Handlers handlers, float pixelsPerPointX, float pixelsPerPointY)
    : handlers_(std::move(handlers)),
      sx_(pixelsPerPointX > 0 ? pixelsPerPointX : 1),
      sy_(pixelsPerPointY > 0 ? pixelsPerPointY : 1) {}

// The queue is drained even after a close request, and since quit_ is never cleared, every later
// call returns false too.
bool DesktopInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !quit_;
}

bool DesktopInput::wait(int ms) {
    SDL_Event e;
    // SDL takes the event it returns off the queue, so it must be handled here or pump() would
    // miss it.
    if (SDL_WaitEventTimeout(&e, ms)) handle(e);
    return pump();
}

void DesktopInput::cancelTouch() {
    // Focus loss and minimising can follow each other; the second finds nothing held and queues no
    // second cancel. Those events carry no position, so the last known one is sent.
    if (!held_) return;
    held_ = false;
    Director::S().getTouchDispatcher()->touchCancelled(kMouseTouchId, lastX_, lastY_);
}

void DesktopInput::handle(const SDL_Event& e) {
    TouchDispatcher* touches = Director::S().getTouchDispatcher();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || held_) break;
            held_ = true;
            // Window coordinates become drawable pixels: x 300 at a scale of 2 is queued as 600.
            lastX_ = float(e.button.x) * sx_;
            lastY_ = float(e.button.y) * sy_;
            touches->touchBegan(kMouseTouchId, lastX_, lastY_);
            break;
        case SDL_MOUSEMOTION:
            if (!held_) break;
            lastX_ = float(e.motion.x) * sx_;
            lastY_ = float(e.motion.y) * sy_;
            touches->touchMoved(kMouseTouchId, lastX_, lastY_);
            break;
        case SDL_MOUSEBUTTONUP:
            // A button-up arriving after cancelTouch() is dropped, since that touch is already
            // over.
            if (e.button.button != SDL_BUTTON_LEFT || !held_) break;
            held_ = false;
            lastX_ = float(e.button.x) * sx_;
            lastY_ = float(e.button.y) * sy_;
            touches->touchEnded(kMouseTouchId, lastX_, lastY_);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // The cursor keys repeat while held; every other key acts once per press.
            if (handlers_.playKey && !alt) {
                using P = PlayKey;
                if (k == SDLK_UP) handlers_.playKey(P::Up);
                if (k == SDLK_DOWN) handlers_.playKey(P::Down);
                if (k == SDLK_LEFT) handlers_.playKey(P::Left);
                if (k == SDLK_RIGHT) handlers_.playKey(P::Right);
                if (!e.key.repeat && (k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER)) handlers_.playKey(P::Select);
            }
            // Must come after the play keys, or held arrows would stop repeating. Select tests the
            // repeat flag itself, and Alt is excluded above so that Alt+Enter does not also
            // select.
            if (e.key.repeat) break;
            if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                if (handlers_.fullscreenToggled) handlers_.fullscreenToggled();
            } else if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                // The engine's back key is queued when no handler is installed or the handler
                // returns false.
                if (!handlers_.backKey || !handlers_.backKey()) Director::S().getKeypadDispatcher()->queueBackKey();
            } else if (k == SDLK_MENU) {
                Director::S().getKeypadDispatcher()->queueMenuKey();
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    if (!gained) cancelTouch();  // the button-up goes to another window
                    // focus_ starts at -1, which equals neither 0 nor 1, so the first focus event
                    // is always reported; after that only changes are.
                    if (focus_ == int(gained)) break;
                    focus_ = int(gained);
                    if (handlers_.focusChanged) handlers_.focusChanged(gained);
                    break;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                    cancelTouch();
                    if (minimised_) break;
                    minimised_ = true;
                    if (handlers_.minimisedChanged) handlers_.minimisedChanged(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Set before the check below, so leaving the maximised state also asks for a
                    // redraw.
                    redraw_ = true;
                    if (!minimised_) break;  // also sent after a maximised window is restored
                    minimised_ = false;
                    if (handlers_.minimisedChanged) handlers_.minimisedChanged(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redraw_ = true;
                    if (handlers_.resized) handlers_.resized();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    // SDL sends SDL_QUIT as well when the last window closes; testing quit_ in
                    // both places makes the handler run once. It runs before quit_ is set, so
                    // quitRequested() still reads false inside it.
                    if (!quit_ && handlers_.quitRequested) handlers_.quitRequested();
                    quit_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_QUIT:
            if (!quit_ && handlers_.quitRequested) handlers_.quitRequested();
            quit_ = true;
            break;
        default:
            break;
    }
}

}  // namespace eng
