/*
 * Turns a tap on an offer into a payment request, and a payment result into goods. The two halves
 * meet in G::g_last_buytype and G::g_last_buyid: a request records what was asked for, and
 * applyResult reads it back, since the result is a bare number that names no item. The pair holds
 * one purchase, so a later request replaces an earlier one.
 */
#include "windows/Purchase.h"

#include <string>

#include "board/BoardEnv.h"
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

}  // namespace

void requestShopItem(int n) {
    const char* event = shopEvent(n);
    if (!event) return;
    G::G_playEffect("normal_click.ogg");
    HJNI::Pay(strf("k%d", n).c_str(), strf("v%d", n).c_str());
    HJNI::callumeng(event);
    HJNI::callumengs(strf("shop%dButton", n + 1).c_str(), "tool_use", static_cast<const char*>(nullptr));
    G::g_last_buytype = kShopItem;
    G::g_last_buyid = n;
}

void requestQuickItem(int j) {
    if (j != 0) return;  // only quick item 0 is offered
    HJNI::Pay(strf("q%d", j).c_str(), strf("qv%d", j).c_str());
    HJNI::callumeng("event16");
    G::g_last_buytype = kQuickItem;
    G::g_last_buyid = j;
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
    if (result != 1) return;
    const int kind = G::g_last_buytype, id = G::g_last_buyid;
    eng::log("buyed success ! ");
    eng::log("%d", kind);
    eng::log("%d", id);
    // On the heap because ShopBuyed takes ownership; the branch without a scene deletes it itself.
    auto* list = new ShopBuyedList{goodsOf(kind, id)};
    // Spent by the result that credits it: a second report of the same payment finds nothing.
    G::g_last_buytype = kNone;
    // The empty check makes front() valid below.
    if (kind == kShopItem && !list->rewards.empty()) {
        if (id == kBundleItem) HPersistence::S().SaveToFile();
        const RewardInfo* first = list->rewards.front().get();
        eng::log("shop %d %d", first->type, first->count);
        const int price = id >= 0 && id < G::SHOP_ITEM_COUNT ? G::shop_item_prices[id] : 0;
        HJNI::umengBuy(strf("shop%d", id + 1).c_str(), 1, price);
    } else if (kind == kQuickItem && !list->rewards.empty()) {
        eng::log("quick %d %d", list->rewards.front()->type, list->rewards.front()->count);
        HJNI::umengBuy(strf("fast%d", id + 1).c_str(), 1, G::quick_buy_prices[0]);
    }
    if (G::g_currentScene) {
        ShopBuyed::show(G::g_currentScene->getWindowLayer(), list);
    } else {  // no scene to show them on (a test host): the goods are granted all the same
        ShopBuyed::grant(*list);
        delete list;
    }
    // ShopBuyed::init saves too, but grant alone does not, so the branch without a scene relies on
    // this save.
    HPersistence::S().SaveToFile();
}

}  // namespace Purchase

void AppShell::creditPurchaseResult(int result) { Purchase::onResult(result); }
