// The coin offers: QuickBuy_Coin (one pack, quick item 0), opened wherever a coin payment
// falls short; QuickBuy_Coins (shop items 3, 2, 1, 0), which closing the first leads to; and
// StartQuickGift (the bundle, shop item 9), shown once per run on the title menu. Their buy
// buttons request purchases (windows/Purchase.h); none waits for the result. Depends on
// HCCWindow, G, Purchase.
#pragma once

#include "framework/HCCWindow.h"

class QuickBuy_Coin : public HCCWindow {
public:
    friend class HCCWindow;
    static inline QuickBuy_Coin* s_instance = nullptr;
    static QuickBuy_Coin* show(eng::ui::UILayer* layer, void* arg) { return create<QuickBuy_Coin>(layer, arg); }
    using HCCWindow::show;
    using HCCWindow::onClose;  // the window's own close, beside the button handler below

    // "btn_buy" requests quick item 0; "btn_close" pops in after 0.4 s.
    void startAnim() override;

    static constexpr const char* kLayout = "QuickBuy_Coin.json";

protected:
    QuickBuy_Coin() = default;
    void init(void* arg) override;

private:
    void onBuy(eng::Ref* sender, eng::ui::TouchEventType type);
    // Closes this offer and opens the four packs on the same layer.
    void onClose(eng::Ref* sender, eng::ui::TouchEventType type);
};

class QuickBuy_Coins : public HCCWindow {
public:
    friend class HCCWindow;
    static inline QuickBuy_Coins* s_instance = nullptr;
    static QuickBuy_Coins* show(eng::ui::UILayer* layer, void* arg) { return create<QuickBuy_Coins>(layer, arg); }
    using HCCWindow::show;
    using HCCWindow::onClose;  // the window's own close, beside the button handler below

    // "btn_buy_<k>" (k = 0..3) stands for shop item 3 - k: its price, a pop-in after 0.4 s;
    // "btn_close" pops in after 0.6 s.
    void startAnim() override;
    // The coin label "mCoin" shows the player's coins.
    void update(float dt) override;

    static constexpr const char* kLayout = "QuickBuy_Coins.json";

protected:
    QuickBuy_Coins() = default;
    void init(void* arg) override;

private:
    void onBuy(eng::Ref* sender, eng::ui::TouchEventType type);
    void onClose(eng::Ref* sender, eng::ui::TouchEventType type);
};

class StartQuickGift : public HCCWindow {
public:
    friend class HCCWindow;
    static inline StartQuickGift* s_instance = nullptr;
    static StartQuickGift* show(eng::ui::UILayer* layer, void* arg) { return create<StartQuickGift>(layer, arg); }
    using HCCWindow::show;
    using HCCWindow::onClose;  // the window's own close, beside the button handler below

    // "btn_close" and the bundle's buy button "btn_buy_0" (tag 9) appear and pop in;
    // "btn_buy_1" stays hidden.
    void startAnim() override;

    static constexpr const char* kLayout = "QuickBuy_Boook.json";

protected:
    StartQuickGift() = default;
    void init(void* arg) override;

private:
    void onBuy(eng::Ref* sender, eng::ui::TouchEventType type);
    void onClose(eng::Ref* sender, eng::ui::TouchEventType type);
};
