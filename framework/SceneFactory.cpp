// The scene for each id. The stage map and the level come with later work: until then
// their ids open a placeholder scene; each is replaced by one line here.
#include "framework/HSceneManager.h"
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
            return PlaceholderScene::create(M_SCENE_GAME);  // GameScene::create()
        case M_SCENE_MAIN:
        default:
            return PlaceholderScene::create(M_SCENE_MAIN);  // MainScene::create()
    }
}
