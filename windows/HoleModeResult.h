// HoleModeResult: the end of a hole game. Shows the treasures found and the score, pays the
// score out as coins, adds the game's depth to the player's total depth and saves, all when
// it opens (a second opening while it is open returns it and grants nothing). The total
// rolls forward on an eight-digit odometer. "btn_home" and "btn_next" call the home and
// restart call-backs; the window stays open until the scene changes.
// Depends on HCCWindow, HCallback, G, HPersistence.
#pragma once

#include <cstdint>

#include "engine/ui/Widget.h"
#include "framework/HCCWindow.h"
#include "framework/HCallback.h"

// The window's argument, allocated by the opener with new and deleted by the window.
struct HoleModeResultArg {
    int32_t score = 0;                // coins collected in this game
    const int32_t* counts = nullptr;  // treasure walls found, by kind 0 to 4 (read at once)
    int32_t depth = 0;                // depth dug in this game
};

class HoleModeResult : public HCCWindow {
public:
    friend class HCCWindow;
    static inline HoleModeResult* s_instance = nullptr;
    static HoleModeResult* show(eng::ui::UILayer* layer, void* arg) { return create<HoleModeResult>(layer, arg); }
    using HCCWindow::show;
    static void discardArg(void* arg) { delete static_cast<HoleModeResultArg*>(arg); }

    // The base drop, then the light and the title, the two buttons and the odometer.
    void startAnim() override;

    template <class T>
    void setRestartCallback(T* target, void (T::*op)()) {
        m_restart.bind(target, op);
    }
    template <class T>
    void setHomeCallback(T* target, void (T::*op)()) {
        m_home.bind(target, op);
    }

    int32_t oldTotalDepth() const { return m_oldTotal; }
    int32_t gameDepth() const { return m_depth; }

    static constexpr const char* kLayout = "newHoleModeResult.json";
    static constexpr int kOdometerDigits = 8;

protected:
    HoleModeResult() = default;
    void init(void* arg) override;

private:
    // The digits that differ between the old and the new total roll up together.
    void rollOdometer();
    void onHome(eng::Ref* sender, eng::ui::TouchEventType type);
    void onRestart(eng::Ref* sender, eng::ui::TouchEventType type);

    int32_t m_oldTotal = 0;
    int32_t m_depth = 0;
    int32_t m_newTotal = 0;  // old total + depth, at most the int32 limit
    HCallback<> m_restart;
    HCallback<> m_home;
};
