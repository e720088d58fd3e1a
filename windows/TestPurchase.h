// TestPurchase: the desktop game's stand-in for the phone's payment service, where no Java
// side exists. A payment request opens this plainly marked "test purchase" panel with the
// item's name and price in plain words; "btn_pay" reports success (1) and "btn_cancel" failure
// (0) through the same result entry the Java side calls, and a failure is shown on the panel
// for a moment before it closes. A request while the panel is open is answered 0 at once.
// No money is involved. Depends on HCCWindow and
// the shell's JNI exports.
#pragma once

#include <string>

#include "framework/HCCWindow.h"

class TestPurchase : public HCCWindow {
public:
    friend class HCCWindow;
    static inline TestPurchase* s_instance = nullptr;
    // `arg` is a heap TestPurchase::Request, freed by the window.
    static TestPurchase* show(eng::ui::UILayer* layer, void* arg) { return create<TestPurchase>(layer, arg); }
    using HCCWindow::show;
    static void discardArg(void* arg);

    struct Request {
        std::string code, price, key;
    };
    // Makes HJNI's payments without a Java side open this window on the current scene.
    static void installAsLocalPayment();

    void startAnim() override;
    void update(float dt) override;
    const Request& request() const { return m_request; }

    static constexpr const char* kLayout = "TestPurchase.json";
    // How long the panel tells of a failed payment before it closes.
    static constexpr float kFailedShown = 1.5f;
    // What the panel calls the item of a pay key ("k9": "Gift Pack", "k0": "1000 Coins"), and a
    // price given in hundredths ("1500": "15.00"; anything but digits is shown as it is).
    static std::string itemName(const std::string& key);
    static std::string priceText(const std::string& hundredths);

protected:
    TestPurchase() = default;
    void init(void* arg) override;

private:
    void onButton(eng::Ref* sender, eng::ui::TouchEventType type);
    // The two text lines shrunk to the panel's width where they are longer.
    void fitLines();
    static constexpr float kLineWidth = 460;
    Request m_request;
    bool m_failed = false;     // the failed payment is being shown
    float m_failedLeft = 0;    // until the panel closes
};
