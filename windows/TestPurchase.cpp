#include "windows/TestPurchase.h"

#include <memory>

#include "data/G.h"
#include "engine/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "framework/HScene.h"
#include "shell/HJNI.h"
#include "shell/JniExports.h"

using eng::ui::TouchEventType;

void TestPurchase::discardArg(void* arg) { delete static_cast<Request*>(arg); }

void TestPurchase::installAsLocalPayment() {
    HJNI::setLocalPayment([](const std::string& code, const std::string& price, const std::string& key) {
        // One payment at a time: a request made while the panel waits is refused at once (an
        // answer from inside the payment call answers that request), so none waits unanswered.
        if (!G::g_currentScene || s_instance) {
            eng::log("test purchase: %s refused, another payment is waiting for its answer", key.c_str());
            Java_com_moravel_tiddok_Bomb_getpay(nullptr, nullptr, 0);
            return;
        }
        show(G::g_currentScene->getWindowLayer(), new Request{code, price, key});
    });
}

void TestPurchase::init(void* arg) {
    std::unique_ptr<Request> request(static_cast<Request*>(arg));
    if (request) m_request = *request;
    m_rootWidget = eng::ui::loadLayout(kLayout);
    if (!m_rootWidget) return;
    if (auto* item = dynamic_cast<eng::ui::TextBMFont*>(eng::ui::seekWidgetByName(m_rootWidget.get(), "item")))
        item->setString(m_request.key + "  " + m_request.code);
    if (auto* price = dynamic_cast<eng::ui::TextBMFont*>(eng::ui::seekWidgetByName(m_rootWidget.get(), "price")))
        price->setString("price " + m_request.price + " (hundredths)");
}

void TestPurchase::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    const char* names[2] = {"btn_cancel", "btn_pay"};
    for (int r = 0; r < 2; ++r) {
        eng::ui::Widget* w = eng::ui::seekWidgetByName(m_rootWidget.get(), names[r]);
        if (!w) continue;
        w->setTag(r);
        w->setTouchEnabled(true);
        w->addTouchEventListener(this, &TestPurchase::onButton);
    }
}

void TestPurchase::onButton(eng::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    auto* w = dynamic_cast<eng::ui::Widget*>(sender);
    if (!w) return;
    const int result = w->getTag();
    G::G_playEffect("normal_click.ogg");
    closeWindow();
    Java_com_moravel_tiddok_Bomb_getpay(nullptr, nullptr, result);
}
