// GameStartShow: the pre-level window. It shows the stage number, the stars already earned
// and the kind of limit, and lets the player take up to three boosts into the level (extra
// steps, extra time, score bonus: tools 1, 0 and 5), from the inventory first and then for
// coins, billed when the level starts. A boost slot unlocked for the first time plays its
// unlock animation and shows two bubbles (over the slot, then over the start button).
// Opened by the stage map and by the game scene (retry, next stage), who bind its close and
// start callbacks. Depends on HCCWindow, G, HPersistence, HJNI, the help mask and bubbles.
#pragma once

#include "framework/HCCWindow.h"
#include "framework/HCallback.h"

class GameStartShow : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GameStartShow* s_instance = nullptr;
    // `arg`: null, or a heap bool, the retry flag (the slots wiggle).
    static GameStartShow* show(eng::ui::UILayer* layer, void* arg) { return create<GameStartShow>(layer, arg); }
    static void discardArg(void* arg) { delete static_cast<bool*>(arg); }
    using HCCWindow::show;

    static constexpr int kSlots = 3;
    static constexpr int kSlotTool[kSlots] = {1, 0, 5};     // extra steps, extra time, score bonus
    static constexpr int kSlotUnlock[kSlots] = {4, 5, 6};   // stage index from which a slot is open
    static constexpr int kSlotMostUnits[kSlots] = {1, 1, 2};
    static constexpr const char* kLayout = "GameStartShow.json";

    template <class T>
    void setCloseCallback(T* target, void (T::*op)()) {
        m_close.bind(target, op);
    }
    template <class T>
    void setStartCallback(T* target, void (T::*op)()) {
        m_start.bind(target, op);
    }

    void startAnim() override;
    void update(float dt) override;

    // Slot i's icon was touched: one more unit, unless it has its most or the coins fall short
    // (then the coin offer opens).
    void onToolClick(int slot);
    void onStartGame();
    void onCloseClick();
    // The unlock animation of a slot has ended: its bubble over the slot.
    void onShowLockOutOver(eng::ui::Widget* icon);
    // Help step k (0..5): even k the bubble 35 + k over slot k / 2, odd k the bubble over the
    // start button.
    void showHelpMask(int k);
    void removeHelpMask();

    // The coins the selection would cost with one more unit in `slot` (-1: none more).
    int priceWithOneMore(int slot) const;
    // The coins that starting now takes.
    int bill() const;
    bool isSlotUnlocked(int slot) const;
    // The slot can take units in this level (extra steps need a step limit, extra time a time limit).
    bool isSlotUsable(int slot) const;
    int ownedUnits(int slot) const { return m_owned[slot]; }
    int pendingHelpStep() const { return m_pendingHelp; }
    eng::ui::Widget* helpMask() const { return m_helpMask.get(); }
    eng::ui::Widget* slotIcon(int slot) const;

protected:
    GameStartShow() = default;
    ~GameStartShow() override;
    void init(void* arg) override;

private:
    void refreshSlots();

    HCallback<> m_close, m_start;
    bool m_retry = false;
    int m_owned[kSlots] = {};
    eng::ui::Widget* m_slotBg[kSlots] = {};
    eng::RefPtr<eng::ui::Widget> m_helpMask;
    int m_pendingHelp = -1;
    bool m_started = false;
};
