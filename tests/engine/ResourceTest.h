// Fixture for engine tests that read assets: a temporary asset root with helpers to write
// pictures and sheets into it.
#pragma once

#include <cstdio>

#include "EngineTest.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/TempDir.h"

namespace enginetest {

class ResourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils::S().setAssetRoot(dir.path());
    }

public:
    // A w x h picture whose texel (x, y) is (x, y, seed, 255).
    static eng::Image picture(int w, int h, uint8_t seed = 7) {
        eng::Image img;
        img.width = w;
        img.height = h;
        img.rgba.resize(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &img.rgba[size_t(y * w + x) * 4];
                p[0] = uint8_t(x);
                p[1] = uint8_t(y);
                p[2] = seed;
                p[3] = 255;
            }
        return img;
    }

protected:
    std::string writePng(const std::string& name, int w, int h, uint8_t seed = 7) {
        std::vector<uint8_t> png;
        EXPECT_TRUE(eng::encodePng(picture(w, h, seed), png));
        return dir.write(name, std::string(png.begin(), png.end()));
    }
    // Pictures loaded from now on keep their pixels (the headless backend keeps sizes only).
    static void keepPixels() {
        auto* hb = dynamic_cast<eng::HeadlessBackend*>(eng::Director::S().getRenderBackend());
        ASSERT_NE(hb, nullptr);
        hb->setKeepPixels(true);
    }
    std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        return dir.write(name, std::string(bytes.begin(), bytes.end()));
    }

    testsupport::TempDir dir;
};

}  // namespace enginetest
