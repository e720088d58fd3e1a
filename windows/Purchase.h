// Purchases for real money: what each offer sells, the request that hands an item to the
// Java side's payment service (HJNI::Pay) and records it as the pending purchase, and the
// result entry that credits the pending purchase and shows it in ShopBuyed. Depends on G,
// HJNI, HPersistence, the engine's frame-thread handover and ShopBuyed.
#pragma once

#include <vector>

#include "data/Records.h"
#include "engine/Ref.h"

// What ShopBuyed is opened with: the goods of one purchase, in order. The window owns it.
struct ShopBuyedList {
    std::vector<eng::RefPtr<RewardInfo>> rewards;
};

namespace Purchase {

// Kinds of the pending purchase (G::g_last_buytype).
constexpr int kNone = 0;
constexpr int kShopItem = 1;
constexpr int kQuickItem = 2;

// The bundle of the title menu's gift offer.
constexpr int kBundleItem = 9;
constexpr int kBundleCoins = 30000;
constexpr int kBundleToolUses = 2;
// Coins of shop items 0 to 3 and of quick item 0.
constexpr int kShopCoins[4] = {1000, 3000, 7000, 24500};
constexpr int kQuickCoins = 7000;

// Pending purchases. Every request is recorded, oldest first (G::g_pending_purchases), before
// it is handed to the payment service; the service answers each request once, in the order
// they were made, and every answer spends the purchase it answers: a success credits it, any
// other result drops it. So two purchases that overlap (a second buy before the first result)
// are both credited, each with its own goods. An answer given from inside the payment call
// (the service answers at once) answers the request being made. A request that reached no
// payment service (HJNI::Pay refused it) is dropped at once. G::g_last_buytype and
// G::g_last_buyid name the oldest pending purchase (kind 0 when none).

// Shop item n (0..3 or 9): click sound, pending purchase (1, n), HJNI::Pay with "k<n>" and
// "v<n>", the item's analytics event and its "shop<n+1>Button" event. Other items: nothing.
void requestShopItem(int n);
// Quick item 0: pending purchase (2, 0), HJNI::Pay with "q0" and "qv0", "event16". No sound.
void requestQuickItem(int j);

// The goods a pending purchase stands for (empty for none or an unknown item).
std::vector<eng::RefPtr<RewardInfo>> goodsOf(int kind, int id);

// The Java side's result of a purchase (1 = paid). On the frame-loop thread it is applied at
// once; from another thread it is queued and applied at the start of the next frame (or by
// the quit request, whichever comes first), never on that thread.
void onResult(int result);
// Applies a result on the frame-loop thread to the purchase it answers (above). A result
// other than 1 drops it and shows nothing. A success logs "buyed success ! " and the kind and
// id, reports the sale with HJNI::umengBuy, opens ShopBuyed with the goods on the current
// scene's window layer (ShopBuyed grants them) and saves; with nothing pending (a repeated
// report) it opens an empty ShopBuyed and credits nothing.
void applyResult(int result);

}  // namespace Purchase
