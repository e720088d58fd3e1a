// GameQuit: the quit question of the title menu. "label" quits the game at once (frame loop
// stopped, app ended, no save); "btn_continue" and "btn_close" close the dialog. Depends on
// HCCWindow and the shell's quit entry point.
#pragma once

#include "engine/ui/Widget.h"
#include "framework/HCCWindow.h"

class GameQuit : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GameQuit* s_instance = nullptr;
    static GameQuit* show(eng::ui::UILayer* layer, void* arg) { return create<GameQuit>(layer, arg); }
    using HCCWindow::show;

    // The base drop, then the two close buttons take touches and pop in after 0.4 s.
    void startAnim() override;

    static constexpr const char* kLayout = "GameQuit.json";
    static constexpr float kPopInDelay = 0.4f;

protected:
    GameQuit() = default;
    void init(void* arg) override;

private:
    void onQuit(eng::Ref* sender, eng::ui::TouchEventType type);
    void onCloseButton(eng::Ref* sender, eng::ui::TouchEventType type);
};
