// The scene for each id: any id other than 0, 2 and 4 opens the stage map.
#include "framework/HSceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PreScene.h"

HScene* HSceneManager::createScene(M_SCENE id) {
    switch (canonicalSceneId(id)) {
        case M_SCENE_PRE:
            return PreScene::create();
        case M_SCENE_MENU:
            return MenuScene::create();
        case M_SCENE_GAME:
            return GameScene::create();
        case M_SCENE_MAIN:
        default:
            return MainScene::create();
    }
}
