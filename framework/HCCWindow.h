// HCCWindow: the base of every dialog. A window is a layout shown on the current scene's
// window layer, above all open windows; it drops in from the top (or slides in from the
// right), stays until closed, drops out and is destroyed by the window manager on the next
// frame. Depends on HIWindow, HWindowsManager, HUIWidgetHelper, AutoSceneSize, the UI kit.
//
// The creator convention: a window class W derives from HCCWindow, declares
//     friend class HCCWindow;
//     static inline W* s_instance = nullptr;
// overrides init(arg) to load its layout into m_rootWidget and wire its widgets, and has
//     static W* show(eng::ui::UILayer* layer, void* arg) { return create<W>(layer, arg); }
// At most one W exists at a time; the instance pointer is cleared when the window closes.
// `arg` is null or a heap block for this window alone, which init reads and frees. A class
// whose argument is such a block also defines `static void discardArg(void* arg)` to free it
// when show returns the window already open.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/Node.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "framework/HIWindow.h"
#include "framework/HUIWidgetHelper.h"
#include "framework/HWindowsManager.h"

class HCCWindow : public HIWindow {
public:
    enum AnimKind : int32_t { ANIM_DROP = 0, ANIM_SLIDE = 1, ANIM_NONE = 2 };

    ~HCCWindow() override;

    // With a root widget: sized to the virtual screen, made touch-enabled (so the dialog is
    // modal), added to the window layer at getTopZOrder(); "bg" placed at the screen centre
    // when the centre flag is set, and the touch guard made over "bg". Then pushed on the
    // window stack and the opening animation started.
    virtual void show();
    virtual void startAnim();
    // End of the opening animation of kinds 0 and 1 (base: nothing).
    virtual void onStartAnimOver() {}
    virtual void endAnim();
    // End of the closing animation: queues the window for destruction.
    virtual void onClose();

    void update(float dt) override { (void)dt; }
    // Just before destruction: the root widget leaves its parent and is forgotten (it stays in
    // memory until the frame's pool drains), and the class's instance pointer is cleared.
    void close() override;

    // Touch of the widgets under "bg" off (remembering which) or back on.
    void setTocuhEnable(bool on);
    // What a close button calls: touch off, then the closing animation.
    void closeWindow();
    void onCloseAnimOver(eng::Node* node);

    eng::ui::Widget* getRootWidget() const { return m_rootWidget.get(); }
    eng::ui::UILayer* getWindowLayer() const { return m_layer.get(); }
    // The child "bg" of the root widget, or null.
    eng::ui::Widget* getBg() const;
    int32_t getAnimKind() const { return m_animKind; }
    bool isCenter() const { return m_isCenter; }
    HUIWidgetHelper* getTouchGuard() const { return m_touchGuard.get(); }

    // Tag of the opening and closing moves on "bg".
    static constexpr int kAnimTag = 0x57494e;
    // Drop and slide distances beyond the screen edge.
    static constexpr float kDropHeight = 480.0f;
    static constexpr float kSlideWidth = 640.0f;

    // The default for windows whose argument is not a heap block: nothing to free.
    static void discardArg(void* arg) { (void)arg; }

protected:
    HCCWindow() = default;
    // Loads the layout into m_rootWidget, finds and wires its widgets, may change the
    // animation kind or the centre flag; reads and frees `arg`.
    virtual void init(void* arg) { (void)arg; }

    template <class W>
    static W* create(eng::ui::UILayer* layer, void* arg) {
        if (W::s_instance) {
            W::discardArg(arg);
            return W::s_instance;
        }
        W* window = new W();  // not autoreleased: the window manager owns it once shown
        W::s_instance = window;
        window->m_className = className(typeid(W));
        window->m_clearInstance = [](HCCWindow* self) {
            if (W::s_instance == self) W::s_instance = nullptr;
        };
        window->m_layer = layer;
        HCCWindow* base = window;
        base->init(arg);
        base->show();
        return window;
    }

    bool m_isCenter = true;
    eng::RefPtr<eng::ui::Widget> m_rootWidget;
    eng::RefPtr<eng::ui::UILayer> m_layer;
    std::unique_ptr<HUIWidgetHelper> m_touchGuard;
    int32_t m_animKind = ANIM_DROP;

private:
    // The readable name of a window class (without namespaces).
    static std::string className(const std::type_info& type);
    void clearInstance();
    void (*m_clearInstance)(HCCWindow* self) = nullptr;
};
