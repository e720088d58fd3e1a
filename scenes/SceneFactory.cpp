// The scene for each id. The stage map comes with later work: until then its id opens a
// placeholder scene, replaced by one line here.
#include "framework/HSceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PlaceholderScene.h"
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
            return PlaceholderScene::create(M_SCENE_MAIN);  // MainScene::create()
    }
}
