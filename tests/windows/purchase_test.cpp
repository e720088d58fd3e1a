// Purchases end to end on the title menu's scene: the offers' buttons and what a request
// sends towards the Java side, the result entry crediting the pending purchase once (a
// repeated report credits nothing), results of 0, results from another thread, and the
// goods panel's rows, size and button place.
#include <gtest/gtest.h>

#include <thread>

#include "engine/TextFormat.h"
#include "data/SaveCodec.h"
#include "engine/ui/Text.h"
#include "framework/game_fixture.h"
#include "harness/JavaCallLog.h"
#include "scenes/MenuScene.h"
#include "shell/HJNI.h"
#include "shell/JniExports.h"
#include "windows/Purchase.h"
#include "windows/QuickBuy.h"
#include "windows/ShopBuyed.h"
#include "windows/TestPurchase.h"
#include "windows/WindowPlace.h"

namespace {

using nlohmann::json;

class PurchaseTest : public gametest::GameFixture {
protected:
    MenuScene* menu = nullptr;
    JavaCallLog calls;

    void SetUp() override {
        GameFixture::SetUp();
        G::isFirstIn = false;
        menu = goTo<MenuScene>(M_SCENE_MENU);
        ASSERT_NE(menu, nullptr);
        frames(40);
        G::G_setCoins(100);
        G::g_toolinfos.clear();
        for (int t = 0; t < G::TOOL_COUNT; ++t) {
            G::g_toolinfos.emplace_back(ToolInfo::create());
            G::G_setToolCount(t, 1);
        }
        G::g_last_buytype = 0;
        G::g_last_buyid = 0;
        G::payType = -1;
        for (int i = 0; i < G::SHOP_ITEM_COUNT; ++i) G::shop_item_prices[i] = 10 + i;
        for (int j = 0; j < G::QUICK_BUY_COUNT; ++j) G::quick_buy_prices[j] = 20 + j;
        calls.start();
    }
    void TearDown() override {
        calls.stop();
        G::g_toolinfos.clear();
        GameFixture::TearDown();
    }
    static eng::ui::Widget* widget(HCCWindow* w, const std::string& name) {
        return w ? eng::ui::seekWidgetByName(w->getRootWidget(), name) : nullptr;
    }
    static std::string textOf(eng::ui::Widget* w) {
        if (auto* l = dynamic_cast<eng::ui::Label*>(w)) return l->getString();
        if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w)) return b->getString();
        return "(no text widget)";
    }
    static void report(int result) { Java_com_moravel_tiddok_Bomb_getpay(nullptr, nullptr, result); }
    // The newest window if it is a ShopBuyed.
    static ShopBuyed* shown() { return dynamic_cast<ShopBuyed*>(HWindowsManager::S().topWindow()); }
    static std::vector<int> tools() {
        std::vector<int> out;
        for (int t = 0; t < G::TOOL_COUNT; ++t) out.push_back(G::G_getToolCount(t));
        return out;
    }
};

TEST_F(PurchaseTest, TheBundleIsRequestedCreditedOnceAndListedInSevenRows) {
    StartQuickGift* gift = StartQuickGift::show(menu->getWindowLayer(), nullptr);
    frames(60);
    EXPECT_FALSE(widget(gift, "btn_buy_1")->isVisible());
    eng::ui::Widget* buy = widget(gift, "btn_buy_0");
    EXPECT_EQ(buy->getParent(), gift->getBg());
    // The tag is the shop index, counted from 0, while the names sent out count from 1: tag 9
    // gives key k9, code TDK010 and shop10.
    EXPECT_EQ(buy->getTag(), 9);
    tap(buy);
    // take also empties the log, so each later comparison sees only the calls made since the one
    // before.
    EXPECT_EQ(calls.take(), json::parse(R"([
        {"method": "paymsg", "args": ["TDK010", "1500", "k9"]},
        {"method": "callumeng", "args": ["event20"]},
        {"method": "callumeng", "args": ["shop10Button", ["tool_use"]]}])"));
    EXPECT_EQ(std::make_pair(G::g_last_buytype, G::g_last_buyid), std::make_pair(1, 9));
    EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 1u);
    EXPECT_NE(StartQuickGift::s_instance, nullptr) << "the offer stays open";

    report(1);
    // 100 + 30000 coins, and each of the six tools goes from 1 to 3. Coins and six tools make the
    // seven rows below.
    EXPECT_EQ(G::G_getCoins(), 30100);
    EXPECT_EQ(tools(), (std::vector<int>{3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(calls.take(), json::parse(R"([{"method": "umengBuy", "args": ["shop10", 1, 19]}])"));
    ShopBuyed* goods = shown();
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->rows().size(), 7u);
    EXPECT_EQ(G::g_last_buytype, 0) << "the pending purchase is spent";
    EXPECT_TRUE(logged("buyed success ! "));
    EXPECT_TRUE(logged("shop 0 30000"));

    // The payment service reports the same success again: nothing more is credited.
    report(1);
    EXPECT_EQ(G::G_getCoins(), 30100);
    EXPECT_EQ(tools(), (std::vector<int>{3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(calls.take(), json::array());
    // The repeated report comes back to the panel that is already open and empties its rows; it
    // does not put a second one on top.
    ASSERT_NE(shown(), goods);
    EXPECT_EQ(shown()->rows().size(), 0u) << "an empty goods panel, as for a result nobody asked for";
}

// Every answer spends the purchase it answers: a failure drops it without crediting, so a
// later success never pays for an item whose payment failed.
TEST_F(PurchaseTest, AResultOtherThanOneCreditsNothingAndEndsItsPurchase) {
    QuickBuy_Coin* offer = QuickBuy_Coin::show(menu->getWindowLayer(), nullptr);
    frames(60);
    tap(widget(offer, "btn_buy"));
    EXPECT_EQ(calls.take(), json::parse(R"([
        {"method": "paymsg", "args": ["TDQ001", "1200", "q0"]},
        {"method": "callumeng", "args": ["event16"]}])"));
    EXPECT_EQ(countAudio("playEffect normal_click.ogg"), 0u) << "the quick offer's buy makes no sound";
    Purchase::requestShopItem(1);
    Purchase::requestShopItem(2);
    calls.take();
    const std::pair<int, int> oldestAfter[] = {{1, 1}, {1, 2}, {0, 2}};
    int k = 0;
    for (int r : {0, -1, 2}) {
        report(r);
        EXPECT_EQ(G::G_getCoins(), 100) << r;
        EXPECT_EQ(std::make_pair(G::g_last_buytype, G::g_last_buyid), oldestAfter[k++]) << r;
        EXPECT_EQ(HWindowsManager::S().openCount(), 1u) << r;
        EXPECT_EQ(calls.take(), json::array()) << r;
    }
    report(1);
    EXPECT_EQ(G::G_getCoins(), 100) << "the failed purchases are not paid for by a later success";
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->rows().size(), 0u);
    Purchase::requestQuickItem(0);
    report(1);
    EXPECT_EQ(G::G_getCoins(), 7100);
    EXPECT_EQ(calls.take(), json::parse(R"([
        {"method": "paymsg", "args": ["TDQ001", "1200", "q0"]},
        {"method": "callumeng", "args": ["event16"]},
        {"method": "umengBuy", "args": ["fast1", 1, 20]}])"));
}

// A second buy before the first result: each success credits the oldest purchase still
// waiting, so both are credited, each with its own goods and sale.
TEST_F(PurchaseTest, OverlappingPurchasesAreEachCreditedInTheOrderTheyWereMade) {
    Purchase::requestQuickItem(0);
    Purchase::requestShopItem(0);
    Purchase::requestShopItem(9);
    calls.take();
    EXPECT_EQ(G::g_pending_purchases.size(), 3u);
    EXPECT_EQ(std::make_pair(G::g_last_buytype, G::g_last_buyid), std::make_pair(2, 0)) << "the oldest";
    report(1);
    EXPECT_EQ(G::G_getCoins(), 7100);
    EXPECT_EQ(std::make_pair(G::g_last_buytype, G::g_last_buyid), std::make_pair(1, 0));
    std::thread java([] { report(1); });  // the next answer from the payment service's thread
    java.join();
    frame();
    EXPECT_EQ(G::G_getCoins(), 8100);
    report(1);
    EXPECT_EQ(G::G_getCoins(), 38100);
    EXPECT_EQ(tools(), (std::vector<int>{3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(calls.take(), json::parse(R"([
        {"method": "umengBuy", "args": ["fast1", 1, 20]},
        {"method": "umengBuy", "args": ["shop1", 1, 10]},
        {"method": "umengBuy", "args": ["shop10", 1, 19]}])"));
    EXPECT_EQ(G::g_last_buytype, 0);
    report(1);
    EXPECT_EQ(G::G_getCoins(), 38100) << "a fourth report has nothing to credit";
}

// A payment service that answers from inside the payment call finds the purchase recorded,
// and its answer is for that request even while an older one still waits.
TEST_F(PurchaseTest, AnAnswerFromInsideThePaymentCallCreditsThatRequest) {
    Purchase::requestShopItem(0);  // answered later
    int answer = 1;
    HJNI::setLocalPayment([&answer](const std::string&, const std::string&, const std::string&) { report(answer); });
    Purchase::requestShopItem(3);
    EXPECT_EQ(G::G_getCoins(), 24600) << "credited from inside the call";
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->rows().size(), 1u);
    answer = 0;
    Purchase::requestQuickItem(0);  // refused at once: dropped, nothing credited
    EXPECT_EQ(G::G_getCoins(), 24600);
    HJNI::setLocalPayment(nullptr);
    EXPECT_EQ(std::make_pair(G::g_last_buytype, G::g_last_buyid), std::make_pair(1, 0)) << "the older one waits";
    report(1);
    EXPECT_EQ(G::G_getCoins(), 25600);
    EXPECT_TRUE(G::g_pending_purchases.empty());
}

// A request that reaches no payment service (the configuration lacks its keys) is not left
// waiting for an answer that never comes.
TEST_F(PurchaseTest, ARequestThatReachedNoPaymentServiceIsNotLeftPending) {
    G::payType = 77;  // "77.plist" does not exist
    Purchase::requestShopItem(0);
    EXPECT_TRUE(G::g_pending_purchases.empty());
    EXPECT_EQ(G::g_last_buytype, 0);
}

// A result handed over by another thread waits for the next frame; a quit before it credits
// and saves it (the 24,500 coins were once neither credited nor saved).
TEST_F(PurchaseTest, TheQuitCreditsAndSavesAResultStillHandedOver) {
    Purchase::requestShopItem(3);
    std::thread java([] { report(1); });
    java.join();
    EXPECT_EQ(G::G_getCoins(), 100);
    AppShell::onQuit();
    EXPECT_EQ(G::G_getCoins(), 24600);
    std::string text;
    ASSERT_TRUE(eng::FileUtils::readFile(data.file(eng::Settings::kFileName), text));
    const json saved = json::parse(text);
    EXPECT_EQ(ParseData(saved.value("game_coin", std::string())), "24600");
}

TEST_F(PurchaseTest, TheCoinOfferLeadsToTheFourPacksAndTheirCloseLeadsBack) {
    QuickBuy_Coin* offer = QuickBuy_Coin::show(menu->getWindowLayer(), nullptr);
    frames(60);
    tap(widget(offer, "btn_close"));
    QuickBuy_Coins* packs = QuickBuy_Coins::s_instance;
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(packs->getWindowLayer(), menu->getWindowLayer());
    frames(60);
    EXPECT_EQ(QuickBuy_Coin::s_instance, nullptr);
    for (int k = 0; k < 4; ++k) {
        eng::ui::Widget* b = widget(packs, eng::strf("btn_buy_%d", k));
        EXPECT_EQ(b->getTag(), 3 - k);
        auto* price = dynamic_cast<eng::ui::Label*>(eng::ui::seekWidgetByName(b, "price"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), std::to_string(10 + 3 - k));
    }
    G::G_setCoins(4321);
    frame();
    auto* coins = dynamic_cast<eng::ui::TextBMFont*>(widget(packs, "mCoin"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "4321");
    tap(widget(packs, "btn_buy_1"));  // shop item 2
    EXPECT_EQ(calls.take(), json::parse(R"([
        {"method": "paymsg", "args": ["TDK003", "1200", "k2"]},
        {"method": "callumeng", "args": ["event14"]},
        {"method": "callumeng", "args": ["shop3Button", ["tool_use"]]}])"));
    tap(widget(packs, "btn_close"));
    frames(60);
    EXPECT_EQ(HWindowsManager::S().openCount(), 0u) << "back where the coins were missing";
    report(1);
    EXPECT_EQ(G::G_getCoins(), 4321 + 7000);
}

TEST_F(PurchaseTest, AResultFromAnotherThreadIsAppliedOnTheNextFrame) {
    Purchase::requestShopItem(0);
    calls.take();
    std::thread java([] { report(1); });
    java.join();
    EXPECT_EQ(G::G_getCoins(), 100) << "nothing is applied on the reporting thread";
    EXPECT_EQ(HWindowsManager::S().openCount(), 0u);
    frame();
    EXPECT_EQ(G::G_getCoins(), 1100);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(calls.take(), json::parse(R"([{"method": "umengBuy", "args": ["shop1", 1, 10]}])"));
}

TEST_F(PurchaseTest, TheGoodsPanelIsSizedToItsRows) {
    auto* list = new ShopBuyedList;
    for (auto [type, n] : {std::pair{0, 500}, {4, 99}, {6, 2}}) list->rewards.emplace_back(RewardInfo::create(type, n));
    ShopBuyed* w = ShopBuyed::show(menu->getWindowLayer(), list);
    EXPECT_EQ(G::G_getCoins(), 600);
    EXPECT_EQ(G::G_getToolCount(2), 100);
    EXPECT_EQ(G::G_getToolCount(4), 3);
    eng::ui::Widget* bg = w->getBg();
    EXPECT_EQ(bg->getContentSize(), eng::Size(568, 430));
    eng::ui::Widget* button = widget(w, "btn_buy");
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_EQ(button->getPosition(), placeFromAnchor(bg, eng::Vec2(0, -445)));
    std::vector<std::string> texts;
    for (size_t k = 0; k < w->rows().size(); ++k) {
        EXPECT_EQ(w->rows()[k]->getPosition(), placeFromAnchor(bg, ShopBuyed::rowPlace(static_cast<int>(k))));
        auto* label = dynamic_cast<eng::ui::TextBMFont*>(w->rows()[k]->getChildren().at(0));
        ASSERT_NE(label, nullptr);
        texts.push_back(label->getString());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"500 coins", "MAX", "Wand x 2"}));
    frames(60);
    EXPECT_EQ(bg->getPosition(), AutoSceneSize::S().center() + eng::Vec2(0, 215));
    tap(widget(w, "btn_close"));
    frames(60);
    EXPECT_EQ(HWindowsManager::S().openCount(), 0u);
}

// Without a Java side (the desktop game) a payment opens the marked test purchase, whose two
// buttons report 1 or 0 through the same result entry.
TEST_F(PurchaseTest, WithoutAJavaSideTheTestPurchaseReportsTheResultChosen) {
    TestPurchase::installAsLocalPayment();
    const struct {
        const char* button;
        int coinsAfter;
        bool failed;
    } cases[] = {{"btn_cancel", 100, true}, {"btn_pay", 1100, false}};
    for (const auto& c : cases) {
        Purchase::requestShopItem(0);
        TestPurchase* test = TestPurchase::s_instance;
        ASSERT_NE(test, nullptr) << c.button;
        EXPECT_EQ(test->request().key, "k0");
        EXPECT_EQ(test->request().code, "TDK001");
        Purchase::requestShopItem(0);  // a second request while it is open: refused at once
        EXPECT_EQ(TestPurchase::s_instance, test);
        EXPECT_EQ(G::g_pending_purchases.size(), 1u) << "the refused one does not wait";
        EXPECT_EQ(textOf(widget(test, "item")), "Test purchase: 1000 Coins, 2.00");
        frames(60);
        tap(widget(test, c.button));
        EXPECT_EQ(G::G_getCoins(), c.coinsAfter) << c.button;
        if (c.failed) {
            // The failure is answered on the panel, which closes by itself a moment later.
            EXPECT_EQ(TestPurchase::s_instance, test);
            EXPECT_EQ(textOf(widget(test, "price")), "Payment failed: nothing was bought.");
            EXPECT_FALSE(widget(test, "btn_pay")->isVisible());
            frames(int(TestPurchase::kFailedShown * 60));
        }
        frames(60);
        EXPECT_EQ(TestPurchase::s_instance, nullptr) << c.button;
        HWindowsManager::S().closeAllWindows();
        frame();
    }
    HJNI::setLocalPayment(nullptr);
}

TEST(TestPurchaseText, NamesTheItemAndItsPriceInPlainWords) {
    const struct {
        const char *key, *name;
    } items[] = {{"k9", "Gift Pack"}, {"k0", "1000 Coins"}, {"k3", "24500 Coins"}, {"q0", "7000 Coins"},
                 {"k5", "Shop Item 6"}, {"k", "k"}, {"kx", "kx"}, {"", "an item"}};
    for (const auto& c : items) EXPECT_EQ(TestPurchase::itemName(c.key), c.name) << c.key;
    const struct {
        const char *hundredths, *shown;
    } prices[] = {{"1500", "15.00"}, {"600", "6.00"}, {"5", "0.05"}, {"0", "0.00"}, {"", ""}, {"12a", "12a"}, {"-100", "-100"}};
    for (const auto& c : prices) EXPECT_EQ(TestPurchase::priceText(c.hundredths), c.shown) << c.hundredths;
}

}  // namespace
