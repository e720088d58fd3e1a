/*
 * Turns a count of missing stars into a coin price and settles it when the player agrees. The
 * price is fixed once in init, the buttons are wired in startAnim, and both handlers act only when
 * a touch ends.
 */
#include "windows/CloudOpen.h"

#include <memory>

#include "data/G.h"
#include "engine/TextFormat.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "windows/WindowKit.h"

using eng::ui::TouchEventType;

void CloudOpen::init(void* arg) {
    // Taking ownership here frees the int on the early return too. A null argument counts as 0
    // stars and so a price of 0; 3 stars give 1500.
    std::unique_ptr<int> missing(static_cast<int*>(arg));
    const int stars = missing ? *missing : 0;
    m_price = stars * kCoinsPerStar;
    m_rootWidget = eng::ui::loadLayout(kLayout);
    if (!m_rootWidget) return;
    const std::pair<const char*, long long> texts[2] = {{"cloud_d_0", stars}, {"cloud_d_1", m_price}};
    for (int k = 0; k < 2; ++k) {
        const std::string name = "d_" + std::to_string(k);
        eng::ui::setText(wk::find(m_rootWidget.get(), name.c_str()),
                         eng::formatNumber(wk::normalTip(texts[k].first), texts[k].second));
    }
}

void CloudOpen::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    if (auto* close = eng::ui::seekWidgetByName(m_rootWidget.get(), "btn_close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener(this, &CloudOpen::onCloseButton);
        G::G_popIn(close, kPopInDelay);
    }
    if (auto* ok = eng::ui::seekWidgetByName(m_rootWidget.get(), "btn_ok")) {
        ok->setTouchEnabled(true);
        ok->addTouchEventListener(this, &CloudOpen::onOkButton);
    }
}

void CloudOpen::onOpen() {
    // Having exactly the price is enough: 1500 coins pay 1500 and leave 0. The coins are taken
    // before the callback runs, so the callback already sees the reduced balance.
    if (G::G_getCoins() < m_price) {
        wk::openCoinOffer(m_layer.get());  // the dialog stays open; nothing is spent
        return;
    }
    G::G_setCoins(G::G_getCoins() - m_price);
    HCallback<> callback = m_callback;  // closing may be the last thing this window does
    closeWindow();
    callback();
}

void CloudOpen::onCloseButton(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) closeWindow();
}

void CloudOpen::onOkButton(eng::Ref*, TouchEventType type) {
    if (type == TouchEventType::Ended) onOpen();
}
