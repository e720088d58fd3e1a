// The player-state globals of G and the shared rules on coins, tools and stages.
#include "data/G.h"

#include <sys/time.h>

#include <algorithm>

#include "engine/Log.h"
#include "level/LevelGlobals.h"  // G::g_game_stage, the stage being played

namespace G {

int32_t g_mCoin = 0;
bool g_mIsBackgroundMusicOn = false;
bool g_mIsEffectVolumeOn = false;
StageInfoArray g_stageInfos;
ToolInfoArray g_toolinfos;
std::vector<HelpInfoList> g_help_infos;
bool g_cloud_isOpened[CLOUD_COUNT] = {};
int32_t g_hole_total_depth = 0;
int32_t g_intro_seen = 0;
bool g_has_first_saved = false;
bool isFirstIn = true;
int32_t g_gamescene_type = 0;
HScene* g_currentScene = nullptr;
std::vector<std::string> g_m_played_effects;

int32_t payType = -1;
bool is3W = false;
int32_t shop_item_prices[SHOP_ITEM_COUNT] = {};
int32_t quick_buy_prices[QUICK_BUY_COUNT] = {};
std::deque<PendingPurchase> g_pending_purchases;
int32_t g_last_buytype = 0;
int32_t g_last_buyid = 0;

namespace {
// Returns null for an index outside the loaded array as well as for an empty slot, so callers need
// one test for both.
ToolInfo* toolAt(int index) {
    if (index < 0 || index >= static_cast<int>(g_toolinfos.size())) return nullptr;
    return g_toolinfos[static_cast<size_t>(index)].get();
}

// A held count plus a grant, kept within int32 (a hand-edited save may hold the maximum).
int32_t addSaturated(int32_t held, int32_t n) {
    // The sum is formed in 64 bits because a 32-bit addition would overflow before the clamp could
    // act: INT32_MAX plus 5 stays INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{held} + n, INT32_MIN, INT32_MAX));
}
}  // namespace

// The coin total goes to raw 0, not to the bias, so G_getCoins() reads -200 until LoadGameData or
// G_setCoins runs.
void G_resetPlayerState() {
    g_mCoin = 0;
    g_mIsBackgroundMusicOn = false;
    g_mIsEffectVolumeOn = false;
    g_stageInfos.clear();
    g_toolinfos.clear();
    g_help_infos.clear();
    std::fill(std::begin(g_cloud_isOpened), std::end(g_cloud_isOpened), false);
    g_hole_total_depth = 0;
    g_intro_seen = 0;
    g_has_first_saved = false;
    isFirstIn = true;
    g_gamescene_type = 0;
    g_currentScene = nullptr;
    g_m_played_effects.clear();
    payType = -1;
    is3W = false;
    std::fill(std::begin(shop_item_prices), std::end(shop_item_prices), 0);
    std::fill(std::begin(quick_buy_prices), std::end(quick_buy_prices), 0);
    g_pending_purchases.clear();
    g_last_buytype = 0;
    g_last_buyid = 0;
}

int32_t G_getToolCount(int index) {
    ToolInfo* t = toolAt(index);
    return t ? t->count - TOOL_BIAS : 0;
}

void G_setToolCount(int index, int32_t uses) {
    if (ToolInfo* t = toolAt(index)) t->count = uses + TOOL_BIAS;
}

// Adds straight to the held values, since the bias is unaffected by adding n. Types 2 to 7 become
// tool indices 0 to 5, so type 4 feeds tool 2; type 1 matches neither branch.
void G_getReward(int type, int n) {
    eng::log("get_reward %d  %d", type, n);
    if (type == REWARD_COIN) {
        g_mCoin = addSaturated(g_mCoin, n);
    } else if (type >= REWARD_TOOL_0 && type <= REWARD_TOOL_5) {
        if (ToolInfo* t = toolAt(type - REWARD_TOOL_0)) t->count = addSaturated(t->count, n);
    }
}

bool G_costTool(int index) {
    // Leaves before the lookup, so neither the held uses nor the coins change on a free stage.
    if (G_toolsFreeOn(g_game_stage)) return true;
    ToolInfo* t = toolAt(index);
    if (!t) return false;
    // A held count of 61 is one use left; paying brings it to 60, and the next call falls through
    // to the coins.
    if (t->count > TOOL_BIAS) {
        t->count -= 1;
        return true;
    }
    // Compares plain coins but subtracts from the held total: with 1000 plain coins g_mCoin is
    // 1200, and a price of 1000 leaves 200, which is plain 0.
    if (G_getCoins() >= TOOL_PRICES[index]) {
        g_mCoin -= TOOL_PRICES[index];
        return true;
    }
    return false;
}

int32_t G_getCurrentTime() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int32_t>(tv.tv_sec);
}

// Counts open records wherever they stand, so the result is the index of the first locked stage
// only while stages are opened without gaps.
int32_t G_getCurrentStage() {
    int32_t open = 0;
    for (const auto& s : g_stageInfos)
        if (s && s->isOpen) ++open;
    return open;
}

int32_t G_getTotalStar() {
    int64_t total = 0;  // wide, so hand-edited star counts cannot overflow the sum
    for (const auto& s : g_stageInfos)
        if (s) total += s->stars;
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

}  // namespace G
