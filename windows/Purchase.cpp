#include "windows/Purchase.h"

#include <string>

#include "engine/TextFormat.h"
#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/FrameThread.h"
#include "engine/Log.h"
#include "framework/GUtils.h"
#include "framework/HScene.h"
#include "shell/AppShell.h"
#include "shell/HJNI.h"
#include "windows/ShopBuyed.h"

namespace Purchase {
namespace {

// Null also means "not sold": requestShopItem stops on it before any sound or payment. A new shop
// item therefore needs a case here as well as its goods in goodsOf.
const char* shopEvent(int n) {
    switch (n) {
        case 0: return "event12";
        case 1: return "event13";
        case 2: return "event14";
        case 3: return "event15";
        case kBundleItem: return "event20";
        default: return nullptr;
    }
}

// Inside HJNI::Pay on the frame-loop thread: a result reported now answers that request.
int g_paying = 0;

// G::g_last_buytype / g_last_buyid name the oldest pending purchase; with none, the kind is 0
// and the id is left as it was.
void showOldest() {
    if (G::g_pending_purchases.empty()) {
        G::g_last_buytype = kNone;
        return;
    }
    G::g_last_buytype = G::g_pending_purchases.front().kind;
    G::g_last_buyid = G::g_pending_purchases.front().id;
}

// Records the purchase, then hands it over: a service that answers at once finds it pending.
void request(int kind, int id, const std::string& key, const std::string& priceKey) {
    G::g_pending_purchases.push_back({kind, id});
    showOldest();
    const size_t before = G::g_pending_purchases.size();
    ++g_paying;
    const bool sent = HJNI::Pay(key.c_str(), priceKey.c_str());
    --g_paying;
    // Nothing will ever answer a request that reached no payment service.
    if (!sent && G::g_pending_purchases.size() == before) {
        G::g_pending_purchases.pop_back();
        showOldest();
    }
}

// Takes the purchase a result answers: the one being requested, when the service answers
// from inside the payment call, else the oldest. Kind 0 when nothing is pending.
G::PendingPurchase takeAnswered() {
    G::PendingPurchase p;
    if (G::g_pending_purchases.empty()) return p;
    if (g_paying > 0) {
        p = G::g_pending_purchases.back();
        G::g_pending_purchases.pop_back();
    } else {
        p = G::g_pending_purchases.front();
        G::g_pending_purchases.pop_front();
    }
    showOldest();
    return p;
}

}  // namespace

void requestShopItem(int n) {
    const char* event = shopEvent(n);
    if (!event) return;
    G::G_playEffect("normal_click.ogg");
    request(kShopItem, n, eng::strf("k%d", n), eng::strf("v%d", n));
    HJNI::callumeng(event);
    HJNI::callumengs(eng::strf("shop%dButton", n + 1).c_str(), "tool_use", static_cast<const char*>(nullptr));
}

void requestQuickItem(int j) {
    if (j != 0) return;  // only quick item 0 is offered
    request(kQuickItem, j, eng::strf("q%d", j), eng::strf("qv%d", j));
    HJNI::callumeng("event16");
}

// Example: (kShopItem, 2) gives one reward of 7000 coins. kNone matches no branch, which is how a
// spent purchase comes to yield an empty list.
std::vector<eng::RefPtr<RewardInfo>> goodsOf(int kind, int id) {
    std::vector<eng::RefPtr<RewardInfo>> goods;
    if (kind == kShopItem && id == kBundleItem) {
        goods.emplace_back(RewardInfo::create(G::REWARD_COIN, kBundleCoins));
        // Counts through the tool rewards, so their constants must stay consecutive.
        for (int t = G::REWARD_TOOL_0; t <= G::REWARD_TOOL_5; ++t)
            goods.emplace_back(RewardInfo::create(t, kBundleToolUses));
    } else if (kind == kShopItem && id >= 0 && id < 4) {
        goods.emplace_back(RewardInfo::create(G::REWARD_COIN, kShopCoins[id]));
    } else if (kind == kQuickItem && id == 0) {
        goods.emplace_back(RewardInfo::create(G::REWARD_COIN, kQuickCoins));
    }
    return goods;
}

void onResult(int result) {
    eng::FrameThread& frame = eng::FrameThread::S();
    if (frame.isCurrent()) {
        applyResult(result);
        return;
    }
    eng::log("purchase result %d from another thread: applied on the next frame", result);
    // The number is captured by value because the lambda runs after this call has returned.
    frame.post([result] { applyResult(result); });
}

void applyResult(int result) {
    const G::PendingPurchase answered = takeAnswered();
    if (result != 1) {
        if (answered.kind != kNone) eng::log("purchase %d %d not paid (result %d)", answered.kind, answered.id, result);
        return;
    }
    const int kind = answered.kind, id = answered.id;
    eng::log("buyed success ! ");
    eng::log("%d", kind);
    eng::log("%d", id);
    auto* list = new ShopBuyedList{goodsOf(kind, id)};
    if (kind == kShopItem && !list->rewards.empty()) {
        if (id == kBundleItem) HPersistence::S().SaveToFile();
        const RewardInfo* first = list->rewards.front().get();
        eng::log("shop %d %d", first->type, first->count);
        const int price = id >= 0 && id < G::SHOP_ITEM_COUNT ? G::shop_item_prices[id] : 0;
        HJNI::umengBuy(eng::strf("shop%d", id + 1).c_str(), 1, price);
    } else if (kind == kQuickItem && !list->rewards.empty()) {
        eng::log("quick %d %d", list->rewards.front()->type, list->rewards.front()->count);
        HJNI::umengBuy(eng::strf("fast%d", id + 1).c_str(), 1, G::quick_buy_prices[0]);
    }
    if (G::g_currentScene) {
        ShopBuyed::show(G::g_currentScene->getWindowLayer(), list);
    } else {  // no scene to show them on (a test host): the goods are granted all the same
        ShopBuyed::grant(*list);
        delete list;
    }
    HPersistence::S().SaveToFile();
}

}  // namespace Purchase

void AppShell::creditPurchaseResult(int result) { Purchase::onResult(result); }
