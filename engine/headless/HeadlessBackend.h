// The headless render backend: draws nothing (pictures load by their size alone unless
// pixels are asked for), but counts what the desktop backend would
// draw: consecutive quads with the same texture and blending are one draw call, consecutive
// colour rectangles with the same blending one call, each stencil begin one call.
// Depends on Render.
#pragma once

#include <cstdint>

#include "engine/Render.h"

namespace eng {

class HeadlessBackend : public RenderBackend {
public:
    const char* name() const override { return "headless"; }
    bool wantsDrawList() const override { return buildDrawList_; }
    bool wantsPixels() const override { return keepPixels_; }
    void render(const DrawList& list) override;
    // Switch off to skip building the draw list (benchmarks of pure stepping).
    void setBuildDrawList(bool on) { buildDrawList_ = on; }
    // Switch on to keep the pixels of pictures loaded from now on (tests that read them).
    void setKeepPixels(bool on) { keepPixels_ = on; }

    // Counts a draw list the way it is counted per frame.
    static uint32_t countDrawCalls(const DrawList& list);

    uint32_t lastDrawCalls() const { return lastDrawCalls_; }
    uint32_t lastQuads() const { return lastQuads_; }

private:
    bool buildDrawList_ = true;
    bool keepPixels_ = false;
    uint32_t lastDrawCalls_ = 0;
    uint32_t lastQuads_ = 0;
};

}  // namespace eng
