// TestPurchase: the desktop game's stand-in for the phone's payment service, where no Java
// side exists. A payment request opens this plainly marked "test purchase" panel with the
// item's key and price; "btn_pay" reports success (1) and "btn_cancel" failure (0) through
// the same result entry the Java side calls; a request while the panel waits is answered 0
// at once. No money is involved. Depends on HCCWindow and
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
    const Request& request() const { return m_request; }

    static constexpr const char* kLayout = "TestPurchase.json";

protected:
    TestPurchase() = default;
    void init(void* arg) override;

private:
    void onButton(eng::Ref* sender, eng::ui::TouchEventType type);
    Request m_request;
};
