/*
 * Runs the dialog before a stage, where the player picks boosts and starts the level. init reads
 * the owned counts and fills the layout, and startAnim adds the touches and plays the unlocking of
 * new slots. Taps raise the counts in G::g_game_buff, which refreshSlots turns into labels; coins
 * and inventory stay untouched until onStartGame settles both. A newly unlocked slot also starts a
 * two-step help: showHelpMask lights the slot, and once that bubble is gone update moves the light
 * to the start button.
 */
#include "windows/GameStartShow.h"

#include <algorithm>
#include <cstdio>

#include "board/HelpMask.h"
#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "level/LevelGlobals.h"
#include "shell/AutoSceneSize.h"
#include "shell/HJNI.h"
#include "windows/GameHelpMaskTips.h"
#include "windows/WindowKit.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

namespace {

int toolPrice(int tool) { return G::TOOL_PRICES[tool]; }

// Stages count from 0 inside the game but from 1 in this name: stage 0 gives "level1".
std::string levelName(int stage) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "level%d", stage + 1);
    return buf;
}

}  // namespace

// The help mask hangs on the layer, not on this window's root, so it has to be taken down
// separately.
GameStartShow::~GameStartShow() { removeHelpMask(); }

// Null for a slot out of range or absent from the layout, so callers test the result.
Widget* GameStartShow::slotIcon(int slot) const {
    return slot >= 0 && slot < kSlots && m_slotBg[slot] ? wk::find(m_slotBg[slot], "tool_icon") : nullptr;
}

// A slot whose unlocking was already shown stays open even when the player goes back to a stage
// before its unlock stage.
bool GameStartShow::isSlotUnlocked(int slot) const {
    const int tool = kSlotTool[slot];
    const bool seen = size_t(tool) < G::g_toolinfos.size() && G::g_toolinfos[size_t(tool)] &&
                      G::g_toolinfos[size_t(tool)]->isNewShowed;
    return G::g_game_stage >= kSlotUnlock[slot] || seen;
}

// Slot 0 needs a stage with a step limit and slot 1 one with a time limit; the others work
// everywhere.
bool GameStartShow::isSlotUsable(int slot) const {
    if (slot == 0) return G::g_game_lose_conditions[LOSE_STEPS] > 0;
    if (slot == 1) return G::g_game_lose_conditions[LOSE_TIME] > 0;
    return true;
}

void GameStartShow::init(void* arg) {
    // The heap bool is owned here and freed once read; without an argument m_retry keeps its
    // default.
    if (arg) {
        m_retry = *static_cast<bool*>(arg);
        delete static_cast<bool*>(arg);
    }
    const int s = G::g_game_stage;
    m_rootWidget = eng::ui::loadLayout(kLayout);
    for (int i = 0; i < kSlots; ++i) {
        // The picks are global and outlive the window, so a new dialog must clear them or it would
        // bill the previous choice.
        G::g_game_buff[i] = 0;
        // A negative count (a hand-edited save) owns nothing; it would overflow the bill.
        m_owned[i] = std::max(0, G::G_getToolCount(kSlotTool[i]));
    }
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();

    // The stage number between its two title pieces.
    if (Widget* title = wk::find(root, "title_bg")) {
        Widget* num = wk::find(title, "num");
        eng::ui::setText(num, std::to_string(s + 1));
        if (num) {
            // The text is set before measuring, as the width depends on the digits. Each title
            // piece then stands 50 from the number, whatever the anchors. With the number spanning
            // 280 to 320 and a piece 100 wide anchored at 0.5, title_0 goes to 280 - 50 - 50 = 180
            // and title_1 to 320 + 50 + 50 = 420.
            const float w = num->getContentSize().width * num->getScaleX();
            const float left = num->getPositionX() - w * num->getAnchorPoint().x, right = left + w;
            if (Widget* t0 = wk::find(title, "title_0"))
                t0->setPositionX(left - 50 - t0->getContentSize().width * (1 - t0->getAnchorPoint().x));
            if (Widget* t1 = wk::find(title, "title_1"))
                t1->setPositionX(right + 50 + t1->getContentSize().width * t1->getAnchorPoint().x);
        }
    }
    // A stage beyond the table, or one with no record, counts as 0 stars.
    const int stars = size_t(s) < G::g_stageInfos.size() && G::g_stageInfos[size_t(s)] ? G::g_stageInfos[size_t(s)]->stars : 0;
    for (int k = 1; k <= 3; ++k) wk::setShown(wk::find(root, ("Star" + std::to_string(k)).c_str()), k <= stars);
    if (Widget* lose = wk::find(root, "label_lose_condition")) {
        lose->setScale(1.4f);
        eng::ui::setText(lose, wk::normalTip(G::g_game_lose_conditions[LOSE_TIME] > 0 ? "game_start_time_target"
                                                                                : "game_start_step_target"));
    }
    const std::string lockFormat = wk::normalTip("game_start_lock_des");
    for (int i = 0; i < kSlots; ++i) {
        m_slotBg[i] = wk::find(root, ("tool_" + std::to_string(i) + "_bg").c_str());
        if (!m_slotBg[i]) continue;
        const int tool = kSlotTool[i];
        Widget* icon = wk::find(m_slotBg[i], "tool_icon");
        if (icon) {
            wk::setShown(wk::find(icon, "go"), false);
            wk::setShown(wk::find(icon, "usednum"), false);
            Widget* cost = wk::find(icon, "coin_cost");
            eng::ui::setText(cost ? wk::find(cost, "num") : nullptr, std::to_string(toolPrice(tool)));
            Widget* hold = wk::find(icon, "holdnum");
            eng::ui::setText(hold, std::to_string(m_owned[i]));
            wk::setShown(hold, m_owned[i] > 0);
            wk::setShown(cost, m_owned[i] <= 0);
        }
        Widget* lock = wk::find(m_slotBg[i], "lock");
        // The unlock stage counts from 0, so 1 is added for display: a stored 4 reads as 5.
        if (lock) eng::ui::setText(wk::find(lock, "des"), eng::formatNumber(lockFormat, kSlotUnlock[i] + 1));
        // Only the seen flag decides here, not the stage. A slot the current stage has just
        // unlocked still appears locked, so that startAnim can play the lock going away.
        const bool seen = G::g_toolinfos.size() > size_t(tool) && G::g_toolinfos[size_t(tool)] &&
                          G::g_toolinfos[size_t(tool)]->isNewShowed;
        wk::setShown(lock, !seen);
        wk::setShown(icon, seen);
    }
}

void GameStartShow::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    if (Widget* close = wk::find(root, "btn_close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener([this](eng::Ref*, TouchEventType t) {
            if (t == TouchEventType::Ended) onCloseClick();
        });
        G::G_popIn(close, 0.4f);
    }
    if (Widget* start = wk::find(root, "btn_start")) {
        start->setTouchEnabled(true);
        start->addTouchEventListener([this](eng::Ref*, TouchEventType t) {
            if (t == TouchEventType::Ended) onStartGame();
        });
        G::G_popIn(start, 0.8f);
    }
    // Gathers the changes of the loop so that the file is written at most once.
    bool saveFlags = false;
    for (int i = 0; i < kSlots; ++i) {
        if (!m_slotBg[i] || !isSlotUnlocked(i)) continue;
        const int tool = kSlotTool[i];
        Widget* icon = slotIcon(i);
        ToolInfo* info = size_t(tool) < G::g_toolinfos.size() ? G::g_toolinfos[size_t(tool)].get() : nullptr;
        if (info && !info->isNewShowed) {
            // The lock shrinks away and the boost pops in; then its introduction.
            if (Widget* lock = wk::find(m_slotBg[i], "lock"))
                lock->runAction(eng::Sequence::create(
                    {eng::DelayTime::create(0.8f), eng::ScaleTo::create(0.2f, 0.0f), eng::Hide::create()}));
            if (icon) {
                // init left this icon hidden. The lock is gone after 0.8 + 0.2 = 1.0 s, just when
                // the icon begins to pop in and the help opens.
                icon->setVisible(true);
                G::G_popIn(icon, 1.0f);
                icon->runAction(eng::Sequence::create(
                    {eng::DelayTime::create(1.0f), eng::CallFuncN::create([this](eng::Node* n) {
                         onShowLockOutOver(dynamic_cast<Widget*>(n));
                     })}));
            }
            // Set at once rather than after the animation, so closing the dialog early does not
            // bring the unlocking back next time.
            info->isNewShowed = true;
            saveFlags = true;
        }
        if (!icon) continue;
        // onShowLockOutOver reads the slot from this tag. The action above waits 1 s, so the tag
        // is in place before it is needed.
        icon->setTag(i);
        if (!isSlotUsable(i)) {
            icon->setColor(eng::Color3B(128, 128, 128));
            icon->setTouchEnabled(false);
        } else {
            icon->setTouchEnabled(true);
            icon->addTouchEventListener([this, i](eng::Ref*, TouchEventType t) {
                if (t == TouchEventType::Ended) onToolClick(i);
            });
        }
        // On a retry the open slots wiggle to draw the eye: a pause of 1.2 s and five turns of
        // 0.15 s, 1.95 s a round. The last turn ends at 0 degrees, so the rounds join without a
        // jump.
        if (m_retry) {
            std::vector<eng::FiniteTimeAction*> wiggle{eng::DelayTime::create(1.2f)};
            for (float deg : {-20.0f, 15.0f, -10.0f, 5.0f, 0.0f}) wiggle.push_back(eng::RotateTo::create(0.15f, deg));
            m_slotBg[i]->runAction(eng::RepeatForever::create(eng::Sequence::create(wiggle)));
        }
    }
    if (saveFlags) HPersistence::S().SaveToFile();
}

// Shows what is left of the owned units, then the coin price once they are used up. With 2 owned,
// taking 1 shows 1 left; taking 2 shows the price, as the next unit must be bought.
void GameStartShow::refreshSlots() {
    for (int i = 0; i < kSlots; ++i) {
        Widget* icon = slotIcon(i);
        if (!icon) continue;
        const int taken = G::g_game_buff[i];
        Widget* hold = wk::find(icon, "holdnum");
        Widget* cost = wk::find(icon, "coin_cost");
        if (taken < m_owned[i]) {
            eng::ui::setText(hold, std::to_string(m_owned[i] - taken));
            wk::setShown(hold, true);
            wk::setShown(cost, false);
        } else {
            wk::setShown(hold, false);
            wk::setShown(cost, true);
        }
        Widget* used = wk::find(icon, "usednum");
        eng::ui::setText(used, std::to_string(taken));
        wk::setShown(used, taken >= 1);
        wk::setShown(wk::find(icon, "go"), taken >= 1);
    }
}

void GameStartShow::update(float /*dt*/) {
    refreshSlots();
    // A pending step with no open bubble means the player has closed it, so the next step is due.
    if (m_pendingHelp >= 0 && !GameHelpMaskTips::s_instance) {
        const int next = m_pendingHelp + 1;
        showHelpMask(next);
        // Must follow showHelpMask, which stores the step it shows. Without this reset the help
        // would run on from the start button to the next slot.
        m_pendingHelp = -1;
    }
}

// The whole bill if one more unit of this slot were taken, or -1 when the slot is invalid or full.
// With 2 owned, a second unit adds nothing, a third adds one price, and a fourth makes it two: one
// from the loop and one for the extra unit.
int GameStartShow::priceWithOneMore(int slot) const {
    if (slot < 0 || slot >= kSlots || G::g_game_buff[slot] >= kSlotMostUnits[slot]) return -1;
    int price = 0;
    for (int i = 0; i < kSlots; ++i)
        if (G::g_game_buff[i] >= m_owned[i]) price += toolPrice(kSlotTool[i]) * (G::g_game_buff[i] - m_owned[i]);
    // The extra unit is covered by the inventory unless every owned unit is already taken.
    if (G::g_game_buff[slot] >= m_owned[slot]) price += toolPrice(kSlotTool[slot]);
    return price;
}

// Charges only the units beyond the owned ones: 3 taken with 1 owned costs two prices.
int GameStartShow::bill() const {
    int total = 0;
    for (int i = 0; i < kSlots; ++i)
        if (G::g_game_buff[i] >= m_owned[i]) total += toolPrice(kSlotTool[i]) * (G::g_game_buff[i] - m_owned[i]);
    return total;
}

void GameStartShow::onToolClick(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    // A tap during the help ends it and still counts as a pick. Clearing m_pendingHelp keeps
    // update from opening the next step when it finds the bubble gone.
    if (m_helpMask) {
        removeHelpMask();
        GameHelpMaskTips::closeOpen();
        m_pendingHelp = -1;
    }
    const int price = priceWithOneMore(slot);
    if (price < 0) return;  // the slot has its most units
    // Compares the full bill, not just this unit. With 1000 coins and 900 already picked, a unit
    // of 200 makes 1100, so the coin offer opens and the count stays as it was.
    if (price > G::G_getCoins()) {
        wk::openCoinOffer(m_layer.get());
        return;
    }
    ++G::g_game_buff[slot];
}

void GameStartShow::onStartGame() {
    if (m_started) return;  // one start: the scene change closes the window
    m_started = true;
    const int s = G::g_game_stage;
    const int total = bill();
    for (int i = 0; i < kSlots; ++i) {
        const int taken = G::g_game_buff[i];
        // Owned units go first: 3 owned and 1 taken leaves 2, while 1 owned and 3 taken leaves 0,
        // the other 2 being in the bill.
        G::G_setToolCount(kSlotTool[i], taken < m_owned[i] ? m_owned[i] - taken : 0);
    }
    if (G::G_getCoins() >= total) G::G_setCoins(G::G_getCoins() - total);
    G::G_playEffect("game_start.ogg");
    // The callback is copied out and the stage is held in s, so nothing after the call reads a
    // member of a window the scene change may have closed.
    HCallback<> start = m_start;
    start();
    HJNI::umengstartLevel(levelName(s).c_str());
    HPersistence::S().StoreStage(s);
    HPersistence::S().SaveToFile();  // one write: the boosts charged with the stage's record
}

void GameStartShow::onCloseClick() {
    G::G_playEffect("normal_click.ogg");
    // With a callback bound, closing is left to it; the window closes itself only when there is
    // none.
    if (m_close) {
        HCallback<> close = m_close;
        close();
    } else {
        closeWindow();
    }
}

// Each slot has two help steps, so slot 1 starts at step 2, and step 3 is its start button.
void GameStartShow::onShowLockOutOver(Widget* icon) {
    if (icon) showHelpMask(icon->getTag() * 2);
}

void GameStartShow::removeHelpMask() {
    if (!m_helpMask) return;
    m_helpMask->removeFromParent();
    m_helpMask.reset();
}

// Even steps light slot k / 2 and odd ones the start button. The step is noted in m_pendingHelp
// for update, and the old mask goes first so that two never lie on the layer together.
void GameStartShow::showHelpMask(int k) {
    if (k < 0 || k > 5 || !m_layer) return;
    m_pendingHelp = k;
    removeHelpMask();
    Widget* mask = eng::ui::loadLayout(helpmask::kLayout);
    if (!mask) return;
    m_helpMask = mask;
    // Placed above this window's own z-order, so the mask covers the dialog too.
    m_layer->addWidget(mask, m_zOrder + 5);
    wk::setShown(wk::find(mask, "ARROW_CONTAINER"), false);
    eng::Vec2 at;
    const char* picture;
    if (k % 2 == 0) {
        picture = "ccs/help/help_mask_20.png";
        at = wk::worldPos(m_slotBg[k / 2]) + eng::Vec2(0, 40);
    } else {
        picture = "ccs/help/help_mask_21.png";
        at = wk::worldPos(m_rootWidget ? wk::find(m_rootWidget.get(), "btn_start") : nullptr);
    }
    auto* lit = eng::ui::ImageView::create(picture);
    lit->setPosition(at);
    mask->addChild(lit, 10);
    const eng::Size sz = lit->getContentSize();
    // The position is the picture's centre, so half its size is taken off to get the corner: a 200
    // x 100 picture at (320, 600) gives a rectangle starting at (220, 550).
    helpmask::placePanels(mask, eng::Rect(at.x - sz.width / 2, at.y - sz.height / 2, sz.width, sz.height),
                          AutoSceneSize::S().size());
    helpmask::setPanelOpacity(mask, helpmask::kOpacity);
    // The bubble number follows the step, so step 2 loads GameHelp37.json. The bubble's init frees
    // the argument.
    GameHelpMaskTips::show(m_layer.get(), new GameHelpMaskTips::Arg{35 + k, 0});
}
