/*
 * Gives each desktop test a real window whose frames can be drawn, read back and compared by
 * colour. SetUp opens the window, hands a GL renderer to the director and starts an empty scene;
 * frame() then runs the main loop once and returns the picture. The director owns the renderer,
 * while the fixture keeps a plain pointer that is valid until TearDown. The free functions below
 * work on such pictures without needing the fixture.
 */
#include "DesktopFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "scenes/ProcessContext.h"

namespace desktoptest {
namespace {
// The log takes a plain function pointer, so the vector to fill travels through the untyped
// argument.
void sink(const char* line, void* self) { static_cast<std::vector<std::string>*>(self)->push_back(line); }

// Looks for the wanted colour at (x, y) and its neighbours, ignoring alpha. Positions beyond the
// edge are skipped, so a corner pixel has four candidates instead of nine.
bool matchesAround(const eng::Image& img, int x, int y, const uint8_t* want, int tolerance) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
            const uint8_t* p = &img.rgba[(size_t(ny) * size_t(img.width) + size_t(nx)) * 4];
            bool ok = true;
            for (int c = 0; c < 3; ++c) ok = ok && std::abs(int(p[c]) - int(want[c])) <= tolerance;
            if (ok) return true;
        }
    return false;
}
}  // namespace

void DesktopTest::SetUp() {
    ProcessContext::reset();
    eng::setLogSink(sink, &logs);
    std::string error;
    // A failed assertion leaves SetUp and skips the test body, but TearDown still runs.
    ASSERT_TRUE(window.open("tiddok test", windowW, windowH, error)) << error;
    ASSERT_EQ(window.pixelWidth(), windowW);
    auto owned = std::make_unique<eng::GlRenderer>();
    // The pointer is taken before ownership moves to the director below.
    renderer = owned.get();
    eng::Director& d = eng::Director::S();
    d.setRenderBackend(std::move(owned));
    d.setWindowSizeInPixels(window.pixelWidth(), window.pixelHeight());
    d.setDesignResolutionSize(design.width, design.height);
    eng::TextureCache::S().setLoaderThreadEnabled(false);
    scene = eng::Scene::create();
    d.runWithScene(scene);
}

void DesktopTest::TearDown() {
    ProcessContext::reset();  // frees the renderer while its context is current
    renderer = nullptr;
    window.close();
    // The sink points into this fixture's logs, so it must be removed before the fixture is
    // destroyed. Doing it last still captures what the teardown logs.
    eng::setLogSink(nullptr, nullptr);
}

// The picture is read before the swap, since the back buffer's content is undefined afterwards.
eng::Image DesktopTest::frame(float dt) {
    eng::Director::S().mainLoop(dt);
    eng::Image image;
    EXPECT_TRUE(renderer->readFramebuffer(image));
    EXPECT_EQ(renderer->glErrors(), 0u);
    window.swap();
    return image;
}

eng::Color4B DesktopTest::pixel(const eng::Image& image, int x, int y) {
    // Transparent black stands for a position outside the picture, including every position of an
    // empty one.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return eng::Color4B(0, 0, 0, 0);
    const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

eng::Color4B DesktopTest::at(const eng::Image& image, eng::Vec2 designPos) const {
    eng::Vec2 px = eng::Director::S().convertToUI(designPos);
    return pixel(image, int(px.x), int(px.y));
}

eng::Texture* DesktopTest::solidTexture(int w, int h, eng::Color4B c) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    return eng::Texture::create(w, h, std::move(px));
}

// Alpha is not compared.
bool near(eng::Color4B a, eng::Color4B b, int t) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

::testing::AssertionResult colorNear(eng::Color4B a, eng::Color4B b, int t) {
    if (near(a, b, t)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b)
                                         << "), expected (" << int(b.r) << ", " << int(b.g) << ", " << int(b.b)
                                         << ") within " << t;
}

bool writePng(const std::string& path, const eng::Image& image) {
    std::vector<uint8_t> png;
    // Encoding comes before the file is opened, so a failure here leaves an existing file
    // untouched.
    if (!eng::encodePng(image, png)) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(f);
}

ImageDiff compareImages(const eng::Image& a, const eng::Image& b, int tolerance, eng::Image* diffOut) {
    ImageDiff d;
    // The early return leaves total at 0, for which share() gives 1.0, and diffOut is not written.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return d;
    d.sameSize = true;
    d.total = size_t(a.width) * size_t(a.height);
    if (diffOut) {
        *diffOut = a;
        for (size_t i = 0; i < diffOut->rgba.size(); i += 4)  // the actual picture, dimmed
            for (int c = 0; c < 3; ++c) diffOut->rgba[i + size_t(c)] = uint8_t(diffOut->rgba[i + size_t(c)] / 4);
    }
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
            // Both directions are needed. If a has a one-pixel dot that b lacks, b's background is
            // still found around the dot in a; only the search for the dot's colour in b fails and
            // counts the pixel.
            if (matchesAround(b, x, y, &a.rgba[i], tolerance) && matchesAround(a, x, y, &b.rgba[i], tolerance))
                continue;
            ++d.differing;
            if (diffOut) diffOut->rgba[i] = 255, diffOut->rgba[i + 1] = 0, diffOut->rgba[i + 2] = 255;
        }
    return d;
}

}  // namespace desktoptest
