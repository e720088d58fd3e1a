/*
 * Takes a payment request through HJNI's local payment hook, shows it on a panel and returns 1 or
 * 0 through Java_com_moravel_tiddok_Bomb_getpay. The hook packs the request on the heap, init
 * takes it over and fills the texts, and startAnim connects the buttons, whose tags are the
 * results. A success closes the panel and then reports; a failure reports at once and leaves the
 * panel up until update has counted m_failedLeft down.
 */
#include "windows/TestPurchase.h"

#include <memory>

#include "engine/TextFormat.h"
#include "data/G.h"
#include "engine/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "framework/HScene.h"
#include "shell/HJNI.h"
#include "shell/JniExports.h"
#include "windows/Purchase.h"

using eng::ui::TouchEventType;

// The cast back to Request matters: deleting a plain void* would not run the destructors of its
// strings.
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

std::string TestPurchase::itemName(const std::string& key) {
    // Reads one or two digits from `from` to the end of the key, so n stays within 0 to 99; "q07"
    // gives 7, while "q123" and "q1x" fail and itemName returns the key itself.
    auto number = [&key](size_t from, int& n) {
        if (key.size() <= from || key.size() > from + 2) return false;
        n = 0;
        for (size_t i = from; i < key.size(); ++i) {
            if (key[i] < '0' || key[i] > '9') return false;
            n = n * 10 + (key[i] - '0');
        }
        return true;
    };
    int n = 0;
    // Keys count from 0 and the shown names from 1, so "q3" reads "Quick Item 4".
    if (key.size() > 1 && key[0] == 'q' && number(1, n)) return n == 0 ? eng::strf("%d Coins", Purchase::kQuickCoins) : eng::strf("Quick Item %d", n + 1);
    if (key.size() > 1 && key[0] == 'k' && number(1, n)) {
        if (n == Purchase::kBundleItem) return "Gift Pack";
        if (n >= 0 && n < 4) return eng::strf("%d Coins", Purchase::kShopCoins[n]);
        return eng::strf("Shop Item %d", n + 1);
    }
    return key.empty() ? "an item" : key;
}

std::string TestPurchase::priceText(const std::string& hundredths) {
    // Nine digits at most keep n below 1000000000, which fits even a 32-bit long.
    if (hundredths.empty() || hundredths.size() > 9) return hundredths;
    long n = 0;
    for (char c : hundredths) {
        if (c < '0' || c > '9') return hundredths;  // shown as the configuration has it
        n = n * 10 + (c - '0');
    }
    // The remainder is padded to two digits, so "5" becomes "0.05".
    return eng::strf("%ld.%02ld", n / 100, n % 100);
}

void TestPurchase::init(void* arg) {
    // Owns the request from here on, so it is freed even when the layout fails to load; a null
    // argument leaves m_request empty.
    std::unique_ptr<Request> request(static_cast<Request*>(arg));
    if (request) m_request = *request;
    m_rootWidget = eng::ui::loadLayout(kLayout);
    if (!m_rootWidget) return;
    eng::ui::setText(eng::ui::seekWidgetByName(m_rootWidget.get(), "item"),
                     "Test purchase: " + itemName(m_request.key) + ", " + priceText(m_request.price));
    eng::ui::setText(eng::ui::seekWidgetByName(m_rootWidget.get(), "price"), "Pay to get it, or try a failed payment.");
    fitLines();
}

void TestPurchase::fitLines() {
    for (const char* name : {"item", "price"})
        if (eng::ui::Widget* w = eng::ui::seekWidgetByName(m_rootWidget.get(), name)) {
            const float width = w->getContentSize().width;
            w->setScale(width > kLineWidth ? kLineWidth / width : 1.0f);
        }
}

void TestPurchase::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    // The order is the protocol: the index becomes the widget's tag, and onButton reports that tag
    // as the payment result.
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
    if (result == 1 || m_failed) {
        closeWindow();
        Java_com_moravel_tiddok_Bomb_getpay(nullptr, nullptr, result);
        return;
    }
    // A failed payment changes nothing in the game, so the panel says so before it goes.
    m_failed = true;
    for (const char* name : {"btn_cancel", "btn_pay"})
        if (eng::ui::Widget* b = eng::ui::seekWidgetByName(m_rootWidget.get(), name)) {
            // The failure is reported below while the panel stays up; a tap on "btn_pay" in that
            // time would otherwise report 1 after the 0.
            b->setTouchEnabled(false);
            b->setVisible(false);
        }
    if (auto* answer = eng::ui::seekWidgetByName(m_rootWidget.get(), "price")) {
        eng::ui::setText(answer, "Payment failed: nothing was bought.");
        answer->setColor(eng::Color3B(190, 40, 30));
    }
    fitLines();
    m_failedLeft = kFailedShown;
    Java_com_moravel_tiddok_Bomb_getpay(nullptr, nullptr, 0);
}

void TestPurchase::update(float dt) {
    // Idle until a payment has failed, and idle again once the time has run out, so the countdown
    // calls closeWindow a single time.
    if (!m_failed || m_failedLeft <= 0) return;
    m_failedLeft -= dt;
    if (m_failedLeft <= 0) closeWindow();
}
