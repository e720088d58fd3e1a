// The desktop window: a resizable, high-DPI aware SDL2 window with an OpenGL ES 2.0 context
// (double buffered, 8-bit stencil), never larger than the screen at first, fullscreen on
// demand, with the game's icon; and the loss and re-creation of that context (what a phone
// does when the app's drawing surface goes away). Depends on SDL2.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace eng {

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens a window of width x height pixels, scaled down with its proportions kept when
    // the screen's usable area is smaller, with its GL ES 2.0 context current. False (and
    // `error` set) when there is no display or no such context.
    bool open(const std::string& title, int width, int height, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Destroys the context (every GL object goes with it) and makes a new one current.
    bool recreateContext(std::string& error);
    // How often the context was made (1 after open; each re-creation adds one).
    uint64_t contextGeneration() const { return generation_; }

    // Reads the sizes again (after the window was resized or went fullscreen).
    void refreshSize();
    // Fullscreen on the desktop's own resolution, and back to the window it was.
    void toggleFullscreen();
    bool isFullscreen() const;
    // The window's icon from RGBA pixels (row by row, top first); false when SDL refuses it.
    bool setIcon(const uint8_t* rgba, int w, int h);

    void swap();
    // Waits for the display's refresh on swap; false when the driver cannot.
    bool setVsync(bool on);

    // The drawable size in pixels (what the director calls the window size).
    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }
    // The size in window coordinates, in which the mouse is reported.
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t id() const;

    // `w` x `h` scaled down, proportions kept, to fit `screenW` x `screenH` (unchanged when it
    // fits; never below 1 x 1).
    static void fitToScreen(int& w, int& h, int screenW, int screenH);

private:
    bool makeContext(std::string& error);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    uint64_t generation_ = 0;
    int pixelW_ = 0, pixelH_ = 0, width_ = 0, height_ = 0;
    int windowedW_ = 0, windowedH_ = 0;  // the size to go back to from fullscreen
    int windowedX_ = 0, windowedY_ = 0;  // and the place
    bool videoInit_ = false;
};

}  // namespace eng
