/*
 * Settles a finished hole game and then shows the result. The settling is done in init: it reads
 * the argument, fills the layout with the total from before this game, then raises the global
 * depth, pays the coins and saves. startAnim runs the entrances and ends with the odometer, which
 * compares the old and new totals that init left in the members. The buttons get their listeners
 * only in startAnim, and they call the bound callbacks without closing the window.
 */
#include "windows/HoleModeResult.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "level/LevelValues.h"
#include "windows/HoleWindows.h"

using eng::ui::TouchEventType;

namespace {

// Null when the widget is missing or is no atlas label, so callers test the result.
eng::ui::TextAtlas* odometerLabel(eng::ui::Widget* root, int i) {
    return dynamic_cast<eng::ui::TextAtlas*>(eng::ui::seekWidgetByName(root, "m_" + std::to_string(i)));
}

}  // namespace

void HoleModeResult::init(void* arg) {
    // The window owns the argument, and the unique_ptr frees it on leaving init. The copy below
    // still points at the opener's counts array, which is why the counts are read here and not
    // kept.
    std::unique_ptr<HoleModeResultArg> a(static_cast<HoleModeResultArg*>(arg));
    const HoleModeResultArg r = a ? *a : HoleModeResultArg{};
    // 1. The totals before and after this game.
    m_oldTotal = G::g_hole_total_depth;
    // A negative depth or score counts as 0, so a game can neither lower the total nor take coins
    // away.
    m_depth = std::max(r.depth, 0);
    const int32_t score = std::max(r.score, 0);

    m_rootWidget = eng::ui::loadLayout(kLayout);
    if (eng::ui::Widget* root = m_rootWidget.get()) {
        // 2. to 4. This mode grants nothing besides its coins.
        if (auto* w = eng::ui::seekWidgetByName(root, "label_noReward")) w->setVisible(true);
        for (int k = 0; k < lv::kHoleTreasureCount; ++k) {
            char count[16];  // ':' is the atlas's times sign
            std::snprintf(count, sizeof count, ":%d", r.counts ? r.counts[k] : 0);
            showTreasureIcon(root, k, count);
        }
        if (auto* w = dynamic_cast<eng::ui::TextAtlas*>(eng::ui::seekWidgetByName(root, "mScore")))
            w->setString(std::to_string(score));
        // The old total goes in first, because rollOdometer later moves only the digits that
        // change.
        for (int i = 0; i < kOdometerDigits; ++i)
            if (auto* d = odometerLabel(root, i)) d->setString(std::to_string(eng::decimalDigit(m_oldTotal, i)));
    }
    // 5. to 7. Granted and saved now, before any button is pressed. A total at the int32
    // limit stays there.
    m_newTotal = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(m_oldTotal) + m_depth, std::numeric_limits<int32_t>::max()));
    // The sum above is formed in 64 bits: 2147483000 + 1000 gives 2147483647 here instead of
    // overflowing. The save comes after both this and the coin grant.
    G::g_hole_total_depth = m_newTotal;
    G::G_getReward(G::REWARD_COIN, score);
    HPersistence::S().SaveToFile();
    eng::log("hole result: score %d, depth %d, total depth %d", score, m_depth, G::g_hole_total_depth);
}

void HoleModeResult::startAnim() {
    HCCWindow::startAnim();
    eng::ui::Widget* root = m_rootWidget.get();
    if (!root) return;
    if (auto* light = eng::ui::seekWidgetByName(root, "light")) {
        light->setVisible(false);
        // The spin never ends, so it cannot be a step of the sequence below. Both actions run side
        // by side, and the light is already turning when it appears.
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
        light->runAction(eng::Sequence::create({eng::DelayTime::create(0.6f), eng::Show::create()}));
    }
    if (auto* title = eng::ui::seekWidgetByName(root, "title_bg"))
        title->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.6f),
             eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.3f, 1.0f)}),
                                 99)}));
    if (auto* home = eng::ui::seekWidgetByName(root, "btn_home")) {
        G::G_popIn(home, 0.4f);
        home->setTouchEnabled(true);
        home->addTouchEventListener(this, &HoleModeResult::onHome);
    }
    if (auto* next = eng::ui::seekWidgetByName(root, "btn_next")) {
        G::G_popIn(next, 0.8f);
        next->setTouchEnabled(true);
        next->addTouchEventListener(this, &HoleModeResult::onRestart);
    }
    rollOdometer();
}

// Each changed digit gets a second label that starts 50 below and rises into place while the old
// one rises out and removes itself. For 1995 + 10 = 2005 three digits roll and the 5 stays. The
// root is not tested here, since startAnim returns early without one.
void HoleModeResult::rollOdometer() {
    eng::ui::Widget* root = m_rootWidget.get();
    for (int i = 0; i < kOdometerDigits; ++i) {
        const int d = eng::decimalDigit(m_newTotal, i);
        eng::ui::TextAtlas* old = odometerLabel(root, i);
        if (!old || d == eng::decimalDigit(m_oldTotal, i)) continue;
        eng::Node* parent = old->getParent();
        if (!parent) continue;
        const eng::Vec2 at = old->getPosition();
        old->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.5f), eng::MoveBy::create(0.3f, eng::Vec2(0, 50)), eng::RemoveSelf::create()}));
        eng::ui::TextAtlas* next = eng::ui::TextAtlas::create(std::to_string(d), "numbers/num3.png", 20, 28, '0');
        // The name is handed on, so that a lookup by name still finds the digit once the old label
        // is gone.
        next->setName(old->getName());
        next->setAnchorPoint(old->getAnchorPoint());
        next->setPosition(at - eng::Vec2(0, 50));
        parent->addChild(next);
        // Same delay and duration as the old label's move, so the two travel as one strip.
        next->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveBy::create(0.3f, eng::Vec2(0, 50))}));
    }
}

void HoleModeResult::onHome(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) m_home();
}

void HoleModeResult::onRestart(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) m_restart();
}
