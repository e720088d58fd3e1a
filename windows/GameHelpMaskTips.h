// GameHelpMaskTips: the text bubble of a tutorial step or a pre-level introduction, the
// layout "GameHelp<n>.json". Its root takes no touches, so the lit spot below stays usable.
// "BTN_OK", where the layout has one, fires the close callback and closes the bubble.
// Depends on HCCWindow, AutoSceneSize.
#pragma once

#include "framework/HCCWindow.h"
#include "framework/HCallback.h"

class GameHelpMaskTips : public HCCWindow {
public:
    // The heap argument: the bubble's number and its placement (0 high, dropping in; 1 centred,
    // sliding in from the right).
    struct Arg {
        int tips = 0;
        int placement = 0;
    };

    friend class HCCWindow;
    static inline GameHelpMaskTips* s_instance = nullptr;
    static GameHelpMaskTips* show(eng::ui::UILayer* layer, void* arg) { return create<GameHelpMaskTips>(layer, arg); }
    static void discardArg(void* arg) { delete static_cast<Arg*>(arg); }

    // The layout of bubble n.
    static std::string layoutName(int tips);

    template <class T>
    void setCloseCallback(T* target, void (T::*op)()) {
        m_close.bind(target, op);
    }
    void show() override;
    void startAnim() override;
    int getTips() const { return m_tips; }
    // BTN_OK: the close callback, then the bubble closes (once).
    void onHelpMaskClosed();
    // Closes the bubble with its animation; later calls do nothing.
    void closeBubble();
    // Closes the open bubble, if any.
    static void closeOpen();

protected:
    GameHelpMaskTips() = default;
    void init(void* arg) override;

private:
    HCallback<> m_close;
    int m_tips = 0;
    bool m_closing = false;
};
