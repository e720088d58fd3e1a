// Property lists: the parser and writer, and the two places where a plist decides what is
// drawn: a sprite sheet's frames and the picture-atlas index (char-map labels drawn from it).
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The textures the real plists name, as small pictures in the scratch folder.
void writeTextures() {
    eng::Image img;
    img.width = img.height = 64;
    img.rgba.assign(64 * 64 * 4, 200);
    std::vector<uint8_t> png;
    eng::encodePng(img, png);
    for (const char* name : {"picture_atlas_0.png", "picture_atlas_1.png", "Gems.png", "sheet.png"})
        fuzz::writeScratch(name, png.data(), png.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static const bool once = [] {
        writeTextures();
        return true;
    }();
    (void)once;
    const std::string xml(reinterpret_cast<const char*>(data), size);
    eng::ValueMap map;
    if (eng::parsePlistDictionary(xml, map)) {
        eng::ValueMap back;
        eng::parsePlistDictionary(eng::writePlistDictionary(map), back);
    }

    eng::FileUtils::S().setAssetRoot(fuzz::scratchDir());
    fuzz::writeScratch("picture_atlas.plist", data, size);
    fuzz::writeScratch("sheet.plist", data, size);
    eng::TextureCache::S().reset();
    eng::TextureCache::S().setLoaderThreadEnabled(false);
    eng::SpriteFrameCache::S().addSpriteFramesWithFile("sheet.plist");

    eng::Scene* scene = eng::Scene::create();
    eng::Director::S().runWithScene(scene);
    int shown = 0;
    for (const auto& [name, value] : map) {
        if (++shown > 16) break;
        if (eng::SpriteFrame* f = eng::SpriteFrameCache::S().getSpriteFrameByName(name))
            scene->addChild(eng::Sprite::createWithSpriteFrame(f));
        scene->addChild(eng::LabelAtlas::create("0123", name, 8, 8, '0'));
    }
    eng::Director::S().mainLoop(1.0f / 60);
    eng::SpriteFrameCache::S().removeSpriteFramesFromFile("sheet.plist");
    fuzz::resetEngine();
    eng::AutoreleasePool::S().drain();
    return 0;
}
