/*
 * Owns SDL's video subsystem, one window and its OpenGL ES context. open() acquires them in that
 * order and close() releases them in reverse, testing each on its own, so it also clears up after
 * an open() that failed halfway. First opening and re-creation share makeContext(), which checks
 * the context and counts it. The sizes are cached copies, so refreshSize() has to run after the
 * window changes before the getters are right.
 */
#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng {
namespace {
// Keeps the loaded GL drivers ("..._dri.so") for the rest of the process. Closing the display
// would unload them, and their next load costs time; unloaded, their allocations also can no
// longer be named by a leak checker.
void pinGlDrivers() {
#ifndef __EMSCRIPTEN__  // a browser's GL is no loaded library
    // The scan runs once per process, at the first working context, when the driver is already
    // loaded.
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string path = info->dlpi_name ? info->dlpi_name : "";
            // The length test keeps the subtraction from wrapping; "abc_dri.so" has 10 characters
            // and is compared from position 3. RTLD_NOLOAD loads nothing new, it only lets
            // RTLD_NODELETE be applied to the library already in memory.
            if (path.size() > 7 && path.compare(path.size() - 7, 7, "_dri.so") == 0)
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues with the next library; any other value would stop the walk.
            return 0;
        },
        nullptr);
#endif
}
}  // namespace

DesktopWindow::~DesktopWindow() { close(); }

void DesktopWindow::fitToScreen(int& w, int& h, int screenW, int screenH) {
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (screenW <= 0 || screenH <= 0 || (w <= screenW && h <= screenH)) return;
    // The tighter side sets one scale for both: 2000x1000 on a 1000x800 screen gives min(0.5, 0.8)
    // = 0.5, so 1000x500. Rounding down keeps the result within the screen, and a side that would
    // reach 0 becomes 1.
    double scale = std::min(double(screenW) / w, double(screenH) / h);
    w = std::max(1, int(std::floor(w * scale)));
    h = std::max(1, int(std::floor(h * scale)));
}

bool DesktopWindow::open(const std::string& title, int width, int height, std::string& error) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    // Set as soon as the subsystem is up, so that close() quits it exactly once, even when a later
    // step fails.
    videoInit_ = true;
    SDL_Rect usable{0, 0, 0, 0};
    // If the usable area cannot be read, the requested size is kept.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        int w = width, h = height;
        fitToScreen(w, h, usable.w, usable.h);
        if (w != width || h != height)
            log("window: %dx%d does not fit the screen (%dx%d usable); using %dx%d", width, height, usable.w,
                usable.h, w, h);
        width = w;
        height = h;
    }
    // The attributes must be in place before the window is created, because SDL chooses the
    // window's pixel format from them. The reset drops values left from earlier use.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                   SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        close();
        return false;
    }
    if (!makeContext(error)) {
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 64, 64);
    // The system may have granted another size than the one asked for, so the real one is read
    // back.
    refreshSize();
    return true;
}

void DesktopWindow::refreshSize() {
    if (!window_) return;
    // The two sizes differ on a high-DPI display: an 800x600 window may have 1600x1200 pixels.
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &pixelW_, &pixelH_);
}

void DesktopWindow::toggleFullscreen() {
    if (!window_) return;
    const bool full = isFullscreen();
    if (!full) {
        // Saved before the window is moved and resized below, which would overwrite the place and
        // size to return to.
        windowedW_ = width_;
        windowedH_ = height_;
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        // Without a window manager nobody makes the window as large as the screen: it is
        // moved and sized to the display first (a window manager then takes it from there).
        SDL_Rect screen;
        // SDL reports an unknown display as a negative index, which is turned into display 0.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("window: fullscreen could not be %s (%s)", full ? "left" : "entered", SDL_GetError());
    } else {
        // Without a window manager nobody gives the window its old size back.
        if (full && windowedW_ > 0) {
            // Reached only with a saved size; the width is still 0 if fullscreen was never entered
            // through this method.
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
        log("window: %s", full ? "windowed" : "fullscreen");
    }
    refreshSize();
}

bool DesktopWindow::isFullscreen() const {
    // The desktop fullscreen flag contains the bit of plain fullscreen, so the whole mask is
    // compared; a nonzero test would accept either mode.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool DesktopWindow::setIcon(const uint8_t* rgba, int w, int h) {
    if (!window_ || !rgba || w <= 0 || h <= 0) return false;
    // The surface borrows the caller's pixels without copying them, so they stay the caller's to
    // free. Rows must be packed without padding: 32 pixels take 128 bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return false;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

bool DesktopWindow::makeContext(std::string& error) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 2.0 context (") + SDL_GetError() + ")";
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        error = std::string("cannot use the OpenGL ES context (") + SDL_GetError() + ")";
        // Deleted at once, so that a context_ that is not null is one that was made current.
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
    // The requested stencil size is no guarantee, so the real one is read. Too few bits are logged
    // but do not fail the call.
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < 8) log("window: the context has %d stencil bits; clipping needs 8", stencil);
    pinGlDrivers();
    // Counts successes only, and close() does not reset it, so it goes on growing when the window
    // is opened again.
    ++generation_;
    return true;
}

bool DesktopWindow::recreateContext(std::string& error) {
    if (!window_) {
        error = "no window";
        return false;
    }
    if (context_) {
        // The context is released from the thread before it is deleted.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    return makeContext(error);
}

void DesktopWindow::close() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInit_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
    }
    pixelW_ = pixelH_ = width_ = height_ = 0;
}

void DesktopWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// The swap interval belongs to the current context, so a context must exist before this can
// succeed.
bool DesktopWindow::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

// SDL never gives a window the id 0, so 0 stands for no window.
uint32_t DesktopWindow::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

}  // namespace eng
