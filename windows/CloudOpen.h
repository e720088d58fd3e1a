// CloudOpen: the offer to buy away a cloud of the stage map for coins when the player lacks
// the stars for it: 500 coins a missing star. "btn_ok" pays and runs the callback (the map
// removes the cloud); with too few coins the coin offer opens instead and nothing is spent.
// Depends on HCCWindow, the tip texts, G's coins.
#pragma once

#include <cstdint>

#include "engine/ui/Widget.h"
#include "framework/HCCWindow.h"
#include "framework/HCallback.h"

class CloudOpen : public HCCWindow {
public:
    friend class HCCWindow;
    static inline CloudOpen* s_instance = nullptr;
    // `arg`: a heap int, the number of missing stars; the window frees it.
    static CloudOpen* show(eng::ui::UILayer* layer, void* arg) { return create<CloudOpen>(layer, arg); }
    using HCCWindow::show;
    static void discardArg(void* arg) { delete static_cast<int*>(arg); }

    // The base drop, then "btn_close" and "btn_ok" take touches; "btn_close" pops in after 0.4 s.
    void startAnim() override;
    // Pays and runs the callback, or opens the coin offer when the coins do not reach the price.
    void onOpen();

    // Run after a purchase; bound by the opener.
    void setCallback(const HCallback<>& callback) { m_callback = callback; }
    int32_t getPrice() const { return m_price; }

    static constexpr const char* kLayout = "CloudOpen.json";
    static constexpr int32_t kCoinsPerStar = 500;
    static constexpr float kPopInDelay = 0.4f;

protected:
    CloudOpen() = default;
    void init(void* arg) override;

private:
    void onCloseButton(eng::Ref* sender, eng::ui::TouchEventType type);
    void onOkButton(eng::Ref* sender, eng::ui::TouchEventType type);

    int32_t m_price = 0;
    HCallback<> m_callback;
};
