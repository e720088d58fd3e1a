/*
 * Asks whether to leave the game and passes a yes to the shell. The quit label is wired in init,
 * while the two ways back are wired in startAnim, after the base animation has been started.
 */
#include "windows/GameQuit.h"

#include "engine/ui/LayoutReader.h"
#include "framework/GUtils.h"
#include "shell/AppShell.h"

using eng::ui::TouchEventType;

void GameQuit::init(void* /*arg*/) {
    m_rootWidget = eng::ui::loadLayout(kLayout);
    if (!m_rootWidget) return;
    if (auto* label = eng::ui::seekWidgetByName(m_rootWidget.get(), "label")) {
        label->setTouchEnabled(true);
        label->addTouchEventListener(this, &GameQuit::onQuit);
    }
}

void GameQuit::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    // Both names share one handler, and a layout that lacks one of them still gets the other.
    for (const char* name : {"btn_continue", "btn_close"}) {
        eng::ui::Widget* w = eng::ui::seekWidgetByName(m_rootWidget.get(), name);
        if (!w) continue;
        w->setTouchEnabled(true);
        w->addTouchEventListener(this, &GameQuit::onCloseButton);
        G::G_popIn(w, kPopInDelay);
    }
}

void GameQuit::onQuit(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    AppShell::onQuit();
}

void GameQuit::onCloseButton(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    G::G_playEffect("normal_click.ogg");
    closeWindow();
}
