// HoleModeShow: the hole mode's opening window, showing what each of the five treasure walls
// is worth. Opened by the board's start-of-level step; the board waits until it is closed.
// Nothing is charged for a hole game. Depends on HCCWindow and the board's treasure values.
#pragma once

#include "engine/ui/Widget.h"
#include "framework/HCCWindow.h"

class HoleModeShow : public HCCWindow {
public:
    friend class HCCWindow;
    static inline HoleModeShow* s_instance = nullptr;
    // The argument is not read.
    static HoleModeShow* show(eng::ui::UILayer* layer, void* arg) { return create<HoleModeShow>(layer, arg); }
    using HCCWindow::show;
    using HCCWindow::onClose;  // the window's own close, beside the button handler below

    // The base drop; "wind" fades in after 0.3 s, "btn_close" pops in after 0.6 s.
    void startAnim() override;

    static constexpr const char* kLayout = "newHoleModeShow.json";

protected:
    HoleModeShow() = default;
    void init(void* arg) override;

private:
    void onClose(eng::Ref* sender, eng::ui::TouchEventType type);
};
