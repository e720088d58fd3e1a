// LoadingScene: the scene every change passes through. It preloads the target scene's
// pictures asynchronously, lets the queued first save finish, then puts the target on
// stage. Depends on HScene, the texture cache, HPersistence and the UI layout reader.
//
// It derives from HScene only so that G::g_currentScene (an HScene*) can point at it during
// a switch; it has no window layer and does not tick the window stack.
#pragma once

#include <string>
#include <vector>

#include "framework/HScene.h"

namespace eng {
class Texture;
}

class LoadingScene : public HScene {
public:
    static LoadingScene* create();
    ~LoadingScene() override;

    // Cuts every touch receiver, makes a loading scene for `scene` (which is retained until it
    // is shown) and puts the loading scene on stage (replacing the running scene, or as the
    // first scene); G::g_currentScene = the loading scene.
    static void Load(HScene* scene);

    // Takes the list of pictures to preload: loaded = 0, total = its count.
    void setList(const std::vector<std::string>& list);
    // Completion of one asynchronous picture load (also of a failed one).
    void OnLoadOver(eng::Texture* texture);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    const char* getSceneClassName() const override { return "LoadingScene"; }
    bool isLoadingScene() const override { return true; }

    HScene* getTarget() const { return m_target; }
    int getLoaded() const { return m_loaded; }
    int getTotal() const { return m_total; }
    // The UI layer of the loading screen; null when no screen was built (empty list).
    eng::ui::UILayer* getLayoutLayer() const { return m_layoutLayer; }

protected:
    LoadingScene() = default;

private:
    void buildLoadingScreen();
    // Puts the target on stage and hands over its extra reference.
    void switchToTarget();

    HScene* m_target = nullptr;                 // retained until shown
    eng::ui::UILayer* m_layoutLayer = nullptr;  // a child once built
    std::vector<std::string> m_list;
    int m_loaded = 0;  // -1 once the switch was made
    int m_total = 0;
};
