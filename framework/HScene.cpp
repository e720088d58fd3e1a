/*
 * Drives a scene while it is on stage. onEnter() switches on the tick and sets up the window layer
 * before the stage observer hears of the scene; update() then runs the window stack each frame,
 * and changeScene() only passes the request to the hook.
 */
#include "framework/HScene.h"

#include "data/G.h"
#include "framework/HWindowsManager.h"

namespace {
HScene::StageObserver& stageObserver() {
    static HScene::StageObserver observer;
    return observer;
}
}  // namespace

M_SCENE canonicalSceneId(int32_t id) {
    switch (id) {
        case M_SCENE_PRE:
        case M_SCENE_MENU:
        case M_SCENE_GAME:
            return static_cast<M_SCENE>(id);
        default:
            return M_SCENE_MAIN;
    }
}

HScene::~HScene() = default;

void HScene::onEnter() {
    eng::Scene::onEnter();
    scheduleUpdate();
    // A scene that enters again keeps the layer it already has.
    if (!m_windowLayer) {
        m_windowLayer = eng::ui::UILayer::create();
        addChild(m_windowLayer, kWindowLayerZOrder);
    }
    notifyOnStage(this);
}

void HScene::onExit() {
    eng::Scene::onExit();
    ReleaseResource();
}

void HScene::update(float dt) {
    eng::Scene::update(dt);
    HWindowsManager::S().update(dt);
    // Emptied last, so effects noted during the windows' tick are cleared too.
    G::g_m_played_effects.clear();
}

void HScene::loadResource() { m_resources.clear(); }

void HScene::changeScene(M_SCENE id, void* arg) { m_changeHook(id, arg); }

void HScene::setStageObserver(StageObserver observer) { stageObserver() = std::move(observer); }

void HScene::notifyOnStage(HScene* scene) {
    if (stageObserver()) stageObserver()(scene);
}
