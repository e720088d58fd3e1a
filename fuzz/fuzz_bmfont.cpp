// Bitmap fonts ("BMFont text" .fnt files): the parser, and a label laid out and drawn with
// the font on a running scene.
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/TextureCache.h"
#include "engine/headless/HeadlessBackend.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    // The page picture, 32 x 32 opaque white, is the same for every input, so it is written once
    // per process.
    static const bool once = [] {
        eng::Image img;
        img.width = img.height = 32;
        img.rgba.assign(32 * 32 * 4, 255);
        std::vector<uint8_t> png;
        eng::encodePng(img, png);
        fuzz::writeScratch("font/font.png", png.data(), png.size());
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::BMFont parsed;
    // Refused text ends the run here, before any scene is built.
    if (!eng::BMFont::parse(text, parsed)) return 0;
    eng::FileUtils::S().setAssetRoot(fuzz::scratchDir());
    // The label takes its font by path, so the bytes just parsed are also stored as a file under
    // the asset root.
    fuzz::writeScratch("font/f.fnt", data, size);
    if (auto* hb = dynamic_cast<eng::HeadlessBackend*>(eng::Director::S().getRenderBackend()))
        hb->setBuildDrawList(true);
    eng::Scene* scene = eng::Scene::create();
    eng::Director::S().runWithScene(scene);
    scene->addChild(eng::LabelBMFont::create("Stage 12: 3,400 pts\nAgain!", "font/f.fnt"));
    eng::Director::S().mainLoop(1.0f / 60);
    // Resetting here keeps this input's scene and cached font picture from reaching the next
    // input.
    fuzz::resetEngine();
    return 0;
}
