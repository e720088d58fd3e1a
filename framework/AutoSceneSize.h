// AutoSceneSize: the virtual screen every layout and position is made for (640 wide on tall
// screens, 960 high on wide ones), worked out once from the window size in pixels and set as
// the display's design size. Depends on the engine director.
#pragma once

#include "engine/Geometry.h"

class AutoSceneSize {
public:
    // Created on first use; destroyInstance() deletes it (teardown) and a later S() makes a
    // fresh one with the values of "before adaptation".
    static AutoSceneSize& S();
    static void destroyInstance();

    // Computes the virtual screen for width `w` from the window size in pixels and sets it as
    // the design size (exact fit: the design size has the screen's aspect ratio).
    void setVirtualScreenWidth(float w);

    eng::Vec2 center() const { return eng::Vec2(centerX, centerY); }
    eng::Size size() const { return eng::Size(width, height); }

    // Read directly by scenes, windows and the board; all 0 (scale 1) before adaptation.
    float width = 0;
    float height = 0;
    float centerX = 0;
    float centerY = 0;
    float scale = 1;  // pixels per virtual unit
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

private:
    AutoSceneSize() = default;
    static AutoSceneSize* s_instance;
};
