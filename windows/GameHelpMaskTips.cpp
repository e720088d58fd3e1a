/*
 * Builds a numbered help bubble from its layout and makes sure it closes once only. init takes
 * over the heap argument and picks the placement. BTN_OK and closeOpen both end in closeBubble,
 * where m_closing lets the first close through and turns later ones away.
 */
#include "windows/GameHelpMaskTips.h"

#include "engine/ui/LayoutReader.h"
#include "framework/GUtils.h"
#include "shell/AutoSceneSize.h"

using eng::ui::TouchEventType;

std::string GameHelpMaskTips::layoutName(int tips) { return "GameHelp" + std::to_string(tips) + ".json"; }

void GameHelpMaskTips::init(void* arg) {
    Arg a;
    // The argument is copied and freed before the layout loads, so the early return on a failed
    // load leaks nothing.
    if (arg) {
        a = *static_cast<Arg*>(arg);
        delete static_cast<Arg*>(arg);
    }
    m_tips = a.tips;
    m_rootWidget = eng::ui::loadLayout(layoutName(a.tips));
    if (!m_rootWidget) return;
    if (a.placement == 1) {
        m_animKind = ANIM_SLIDE;  // centred by the base, sliding in from the right
    } else {
        m_isCenter = false;
        if (eng::ui::Widget* bg = getBg()) {
            const eng::Vec2 c = AutoSceneSize::S().center();
            bg->setPosition(c.x, c.y + 360);
        }
    }
    if (eng::ui::Widget* ok = eng::ui::seekWidgetByName(m_rootWidget.get(), "BTN_OK")) {
        ok->setTouchEnabled(true);
        ok->addTouchEventListener([this](eng::Ref*, TouchEventType t) {
            if (t == TouchEventType::Ended) onHelpMaskClosed();
        });
    }
}

void GameHelpMaskTips::show() {
    HCCWindow::show();
    // Not modal: touches outside the bubble's own buttons reach what lies below.
    if (m_rootWidget) m_rootWidget->setTouchEnabled(false);
}

void GameHelpMaskTips::startAnim() {
    HCCWindow::startAnim();
    if (m_rootWidget) G::G_popIn(eng::ui::seekWidgetByName(m_rootWidget.get(), "BTN_OK"), 0.4f);
}

void GameHelpMaskTips::onHelpMaskClosed() {
    if (m_closing) return;
    eng::RefPtr<GameHelpMaskTips> self(this);  // the callback may close this bubble itself
    HCallback<> close = m_close;
    // If the callback has already closed the bubble, m_closing is set by now and the closeBubble
    // below returns at once.
    close();
    closeBubble();
}

void GameHelpMaskTips::closeBubble() {
    if (m_closing || isDisposed()) return;
    m_closing = true;
    closeWindow();
}

void GameHelpMaskTips::closeOpen() {
    if (s_instance) s_instance->closeBubble();
}
