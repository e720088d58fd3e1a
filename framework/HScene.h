// HScene: the base of the game's scenes. Each has a window layer (z-order 50) for its own
// layouts and the windows opened on it, a per-frame tick that drives the window stack and
// empties the frame's effect list, a list of pictures to preload, and a hook through which it
// asks for another scene. Depends on the engine scene, the UI layer, HWindowsManager and G.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/ui/UILayer.h"
#include "framework/HCallback.h"

// Scene ids. Any id other than 0, 2 and 4 selects the stage map.
enum M_SCENE : int32_t {
    M_SCENE_PRE = 0,   // platform logo, the first scene
    M_SCENE_MENU = 2,  // title menu
    M_SCENE_MAIN = 3,  // stage map
    M_SCENE_GAME = 4,  // a level
};
// The id of the scene that `id` opens (0, 2, 3 or 4).
M_SCENE canonicalSceneId(int32_t id);

constexpr int kWindowLayerZOrder = 50;

class HScene : public eng::Scene {
public:
    ~HScene() override;

    // Becoming visible: the engine's part, then the tick is switched on, then the window
    // layer is created and added at z-order 50. Subclasses call this first.
    void onEnter() override;
    // Leaving the stage: the engine's part, then ReleaseResource().
    void onExit() override;
    // The engine's tick, then HWindowsManager::update(dt), then G::g_m_played_effects emptied.
    void update(float dt) override;

    // Base: starts an empty resource list; a subclass calls it, then appends picture paths.
    virtual void loadResource();
    // Base: nothing; a subclass frees what it loaded.
    virtual void ReleaseResource() {}
    const std::vector<std::string>& getResourceList() const { return m_resources; }

    // Asks for another scene through the change hook; nothing when no hook is set.
    void changeScene(M_SCENE id, void* arg);
    void setChangeHook(const HCallback<M_SCENE, void*>& hook) { m_changeHook = hook; }
    const HCallback<M_SCENE, void*>& getChangeHook() const { return m_changeHook; }

    eng::ui::UILayer* getWindowLayer() const { return m_windowLayer; }
    void* getSceneArg() const { return m_sceneArg; }
    void setSceneArg(void* arg) { m_sceneArg = arg; }
    // The id this scene was created for (set by the scene manager).
    M_SCENE getSceneId() const { return m_sceneId; }
    void setSceneId(M_SCENE id) { m_sceneId = id; }
    // The class name, as tools print it.
    virtual const char* getSceneClassName() const { return "HScene"; }
    virtual bool isLoadingScene() const { return false; }

    // Called whenever a scene of the game comes on stage (the loading scene included); tools
    // use it to report scene changes. Empty by default.
    using StageObserver = std::function<void(HScene* scene)>;
    static void setStageObserver(StageObserver observer);

protected:
    // Scenes are made by their static create(), which uses Node::createWith (init, then
    // autoreleased; null when init fails).
    HScene() = default;
    static void notifyOnStage(HScene* scene);

    eng::ui::UILayer* m_windowLayer = nullptr;  // a child of the scene once visible
    void* m_sceneArg = nullptr;
    std::vector<std::string> m_resources;
    HCallback<M_SCENE, void*> m_changeHook;
    M_SCENE m_sceneId = M_SCENE_PRE;
};
