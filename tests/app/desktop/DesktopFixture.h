// Shared fixture of the in-process desktop tests: a clean director with a real window and
// the GL ES renderer as its backend (under the tests' Xvfb server), frames drawn and read
// back, pixels looked up by design position. Also PNG reading and the screenshot comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/gles/GlRenderer.h"
#include "support/Png.h"

namespace desktoptest {

class DesktopTest : public ::testing::Test {
protected:
    // Window size in pixels and the design size shown on it.
    int windowW = 200, windowH = 300;
    eng::Size design{400, 600};

    void SetUp() override;
    void TearDown() override;
    // Runs one frame and reads what it drew.
    eng::Image frame(float dt = 1.0f / 60);
    // The colour drawn at a design position (y up).
    eng::Color4B at(const eng::Image& image, eng::Vec2 designPos) const;
    static eng::Color4B pixel(const eng::Image& image, int x, int y);
    // A plain-colour texture of w x h texels.
    static eng::Texture* solidTexture(int w, int h, eng::Color4B c);

    eng::DesktopWindow window;
    eng::GlRenderer* renderer = nullptr;  // owned by the director
    eng::Scene* scene = nullptr;
    std::vector<std::string> logs;
};

// Channels within `tolerance` of each other.
bool near(eng::Color4B a, eng::Color4B b, int tolerance = 6);
::testing::AssertionResult colorNear(eng::Color4B actual, eng::Color4B expected, int tolerance = 6);

bool writePng(const std::string& path, const eng::Image& image);

// How two screenshots differ: pixels whose colour is off by more than `tolerance` in some
// channel and that also have no such match among the other picture's 8 neighbours (edges
// that moved by one pixel do not count).
struct ImageDiff {
    bool sameSize = false;
    size_t differing = 0;
    size_t total = 0;
    double share() const { return total ? double(differing) / double(total) : 1.0; }
};
ImageDiff compareImages(const eng::Image& actual, const eng::Image& expected, int tolerance = 24,
                        eng::Image* diffOut = nullptr);

}  // namespace desktoptest
