// HSceneManager: the one place scene changes go through. It creates the scene for an id,
// hooks it up, hands it to the loading scene and closes every open window. Depends on
// HScene, LoadingScene, HWindowsManager; the scene classes are reached through the factory
// (scenes/SceneFactory.cpp, the one framework function the game layer defines).
#pragma once

#include <functional>

#include "engine/Ref.h"
#include "framework/HScene.h"

class HSceneManager : public eng::Ref {
public:
    // Created on first use; destroyInstance() deletes it (teardown).
    static HSceneManager& S();
    static void destroyInstance();

    // Creates the scene for `id` (null when its creator fails: the change is skipped), sets its
    // change hook to this manager and its argument, passes it to LoadingScene::Load, and in
    // every case closes all open windows.
    void changeScene(M_SCENE id, void* arg);

    // The scene for an id, made by its static creator (autoreleased, or null).
    static HScene* createScene(M_SCENE id);
    // Tests and tools may replace the factory; an empty function restores createScene.
    using Factory = std::function<HScene*(M_SCENE id)>;
    static void setSceneFactory(Factory factory);

private:
    HSceneManager() = default;
    static HSceneManager* s_instance;
};
