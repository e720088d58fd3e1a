// UI layout JSON: the parser with its checks, the widget tree built from it on a running
// scene, its animations played, and a few frames drawn.
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/LayoutReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto desc = eng::ui::parseLayout(text, "fuzz.json");
    if (!desc) return 0;
    if (auto* hb = dynamic_cast<eng::HeadlessBackend*>(eng::Director::S().getRenderBackend()))
        hb->setBuildDrawList(true);
    eng::Scene* scene = eng::Scene::create();
    eng::Director::S().runWithScene(scene);
    if (eng::ui::Widget* root = eng::ui::LayoutReader::S().widgetFromDesc(desc)) {
        scene->addChild(root);
        for (const auto& a : desc->animations) eng::ui::LayoutAnimationManager::playOn(root, a.name);
    }
    for (int i = 0; i < 3; ++i) eng::Director::S().mainLoop(0.25f);
    fuzz::resetEngine();
    eng::ui::purgeUiCaches();
    return 0;
}
