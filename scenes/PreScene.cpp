/*
 * Puts up a logo and counts its display time down frame by frame until it asks for the menu.
 */
#include "scenes/PreScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "shell/AutoSceneSize.h"

PreScene* PreScene::create() { return createWith(new PreScene()); }

void PreScene::onEnter() {
    HScene::onEnter();
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setBackgroundColor(eng::Color3B(234, 247, 255));
    panel->setBackgroundColorOpacity(255);
    panel->setSize(eng::Size(640, 1138));
    m_windowLayer->addWidget(panel);
    eng::ui::ImageView* logo = eng::ui::ImageView::create("plat_mm/logo.jpg");
    logo->setPosition(AutoSceneSize::S().center());
    m_windowLayer->addWidget(logo, 1);
    m_remaining = kDisplaySeconds;
    m_asked = false;
}

void PreScene::update(float dt) {
    HScene::update(dt);
    m_remaining -= dt;
    // The time must fall below zero: at 0.5 s a frame, the fourth leaves 0 and the fifth asks. The
    // flag stops later frames asking again.
    if (m_remaining < 0 && !m_asked) {
        m_asked = true;
        changeScene(M_SCENE_MENU, nullptr);
    }
}
