/*
 * Fills the screen with one coloured panel in place of a scene and logs the id it stands for.
 */
#include "scenes/PlaceholderScene.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Layout.h"
#include "shell/AutoSceneSize.h"

PlaceholderScene* PlaceholderScene::create(M_SCENE standsFor) {
    return createWith(new PlaceholderScene(standsFor));
}

void PlaceholderScene::onEnter() {
    HScene::onEnter();
    eng::Director::S().getKeypadDispatcher()->addDelegate(this);
    AutoSceneSize* screen = AutoSceneSize::S();
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setBackgroundColor(m_standsFor == M_SCENE_GAME ? eng::Color3B(40, 60, 90) : eng::Color3B(60, 110, 60));
    panel->setSize(screen->size());
    m_windowLayer->addWidget(panel);
    eng::log("placeholder scene for scene id %d", int(m_standsFor));
}

void PlaceholderScene::onExit() {
    HScene::onExit();
    eng::Director::S().getKeypadDispatcher()->removeDelegate(this);
}

void PlaceholderScene::keyBackClicked() {
    // Repeated presses are dropped once the change to the menu has been asked for.
    if (m_leaving) return;
    m_leaving = true;
    changeScene(M_SCENE_MENU, nullptr);
}
