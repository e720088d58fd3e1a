/*
 * Chooses a virtual screen with the window's aspect ratio, so one scale serves both axes, and
 * keeps it with its edges and centre in a shared instance. The window's pixel size must be known
 * and not zero when setVirtualScreenWidth() runs.
 */
#include "framework/AutoSceneSize.h"

#include "engine/Director.h"
#include "engine/Log.h"

AutoSceneSize* AutoSceneSize::s_instance = nullptr;

AutoSceneSize& AutoSceneSize::S() {
    if (!s_instance) s_instance = new AutoSceneSize();
    return *s_instance;
}

void AutoSceneSize::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void AutoSceneSize::setVirtualScreenWidth(float w) {
    eng::Director& director = eng::Director::S();
    const float pw = float(director.getWindowWidthInPixels());
    const float ph = float(director.getWindowHeightInPixels());
    // With w = 640, a 1080 x 1920 window gives scale 1.6875 and height 1137.78; 1536 x 2048 gives
    // scale 2.13 and width 720, ignoring w.
    if (ph / pw >= 1.5f) {  // a tall screen: the width is fixed
        width = w;
        scale = pw / w;
    } else {  // a wide screen: the height is fixed at 960
        scale = ph / 960.0f;
        width = pw / scale;
    }
    height = ph / scale;
    director.setDesignResolutionSize(width, height, eng::ResolutionPolicy::ExactFit);
    eng::log("Virtual width: %0.2f, Virtual height: %0.2f, scale: %0.2f", width, height, scale);
    centerX = width / 2;
    centerY = height / 2;
    top = height;
    right = width;
    bottom = 0;
    left = 0;
    eng::log("center x: %0.2f, center y: %0.2f", centerX, centerY);
    eng::log("top: %0.2f, right: %0.2f, bottom: %0.2f, left: %0.2f", top, right, bottom, left);
}
