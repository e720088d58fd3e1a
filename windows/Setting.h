// Setting: the title menu's settings dialog, the music and sound-effect switches. Changes
// are kept in the window until "btn_save" stores them; "btn_close" drops them. Depends on
// HCCWindow, G, HPersistence, the engine audio.
#pragma once

#include "engine/ui/Widget.h"
#include "framework/HCCWindow.h"

class Setting : public HCCWindow {
public:
    friend class HCCWindow;
    static inline Setting* s_instance = nullptr;
    static Setting* show(eng::ui::UILayer* layer, void* arg) { return create<Setting>(layer, arg); }
    using HCCWindow::show;

    // Redraws the switches when they changed.
    void update(float dt) override;

    // Tags of the four switches: 0 music on, 1 music off, 2 effects on, 3 effects off.
    void onSwitch(int tag);

    bool musicFlag() const { return m_music; }
    bool effectsFlag() const { return m_effects; }
    bool isDirty() const { return m_dirty; }
    eng::ui::Widget* switchWidget(int tag) const { return tag >= 0 && tag < 4 ? m_switches[tag] : nullptr; }

    static constexpr const char* kLayout = "Setting.json";

protected:
    Setting() = default;
    void init(void* arg) override;

private:
    void onCloseButton(eng::Ref* sender, eng::ui::TouchEventType type);
    void onSaveButton(eng::Ref* sender, eng::ui::TouchEventType type);
    void onSwitchTouched(eng::Ref* sender, eng::ui::TouchEventType type);
    void redrawSwitches();

    eng::ui::Widget* m_switches[4] = {};  // music on, music off, effects on, effects off
    bool m_music = false;
    bool m_effects = false;
    bool m_dirty = false;
};
