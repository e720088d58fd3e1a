/*
 * Turns a scene id into a scene on its way to the stage. changeScene() takes the scene from the
 * replacement factory if one is set, otherwise from createScene(), prepares it and passes it to
 * the loading scene.
 */
#include "framework/HSceneManager.h"

#include "framework/HWindowsManager.h"
#include "framework/LoadingScene.h"

HSceneManager* HSceneManager::s_instance = nullptr;

namespace {
HSceneManager::Factory& factoryOverride() {
    static HSceneManager::Factory factory;
    return factory;
}
}  // namespace

HSceneManager& HSceneManager::S() {
    if (!s_instance) s_instance = new HSceneManager();
    return *s_instance;
}

void HSceneManager::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

void HSceneManager::setSceneFactory(Factory factory) { factoryOverride() = std::move(factory); }

void HSceneManager::changeScene(M_SCENE id, void* arg) {
    HScene* scene = factoryOverride() ? factoryOverride()(id) : createScene(id);
    if (scene) {
        // Id, hook and argument are set before Load(), because a first scene without pictures can
        // be handed the stage inside that call.
        scene->setSceneId(canonicalSceneId(id));
        scene->setChangeHook(HCallback<M_SCENE, void*>(this, &HSceneManager::changeScene));
        scene->setSceneArg(arg);
        LoadingScene::Load(scene);
    }
    // The old scene's windows close at once, before it leaves the stage.
    HWindowsManager::S().closeAllWindows();
}
