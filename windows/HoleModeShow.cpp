/*
 * Shows what the treasure walls are worth before a hole game. init loads the layout, starts the
 * endless spin of "wind", binds the close button and writes the values; startAnim then adds the
 * entrances on the same widgets. Without a layout only the base class's start animation runs.
 */
#include "windows/HoleModeShow.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/LayoutReader.h"
#include "framework/GUtils.h"
#include "level/LevelValues.h"
#include "windows/HoleWindows.h"

using eng::ui::TouchEventType;

void HoleModeShow::init(void* /*arg*/) {
    m_rootWidget = eng::ui::loadLayout(kLayout);
    if (!m_rootWidget) return;
    eng::ui::Widget* root = m_rootWidget.get();
    if (auto* wind = eng::ui::seekWidgetByName(root, "wind"))
        wind->runAction(eng::RepeatForever::create(eng::RotateBy::create(4.0f, -360.0f)));
    if (auto* close = eng::ui::seekWidgetByName(root, "btn_close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener(this, &HoleModeShow::onClose);
    }
    if (auto* start = eng::ui::seekWidgetByName(root, "btn_start")) {
        start->setVisible(false);
        start->setTouchEnabled(false);
    }
    for (int k = 0; k < lv::kHoleTreasureCount; ++k) showTreasureIcon(root, k, std::to_string(lv::kHoleTreasureValues[k]));
}

void HoleModeShow::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    eng::ui::Widget* root = m_rootWidget.get();
    if (auto* wind = eng::ui::seekWidgetByName(root, "wind")) {
        wind->setVisible(false);
        // Transparent as well as hidden: otherwise Show would flash it at full strength before the
        // fade. The spin from init keeps running meanwhile.
        wind->setOpacity(0);
        wind->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::Show::create(), eng::FadeIn::create(0.2f)}));
    }
    G::G_popIn(eng::ui::seekWidgetByName(root, "btn_close"), 0.6f);
    // The start button keeps its entrance but stays hidden: a hole game starts from the board.
    G::G_popIn(eng::ui::seekWidgetByName(root, "btn_start"), 0.3f);
}

void HoleModeShow::onClose(eng::Ref*, TouchEventType type) {
    // A touch reports several phases, and only its end closes the window.
    if (type != TouchEventType::Ended) return;
    closeWindow();
}
