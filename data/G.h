// The player's state: the process-wide globals of G (coins, tools, stages, clouds, switches,
// prices, the pending purchase) and the few rules on them that several screens share.
// Depends on data/Records.h. The level globals of G (stage, mode, goals, board) live in level/.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/Ref.h"

class HScene;

namespace G {

// Coins and tool uses are held biased: held = plain + bias. Stores and displays use plain.
constexpr int32_t COIN_BIAS = 200;
constexpr int32_t TOOL_BIAS = 60;

constexpr int STAGE_COUNT = 200;
constexpr int TOOL_COUNT = 6;
constexpr int CLOUD_COUNT = 15;
constexpr int HELP_LIST_COUNT = 200;  // list k holds the tutorial steps of stage number k + 1
constexpr int SHOP_ITEM_COUNT = 10;
constexpr int QUICK_BUY_COUNT = 4;

// Coins for one use of a tool, by tool index.
constexpr int32_t TOOL_PRICES[TOOL_COUNT] = {1000, 1000, 1000, 800, 1800, 800};

enum REWARD_TYPE {
    REWARD_COIN = 0,
    REWARD_TOOL_0 = 2,
    REWARD_TOOL_1 = 3,
    REWARD_TOOL_2 = 4,
    REWARD_TOOL_3 = 5,
    REWARD_TOOL_4 = 6,
    REWARD_TOOL_5 = 7,
};

using StageInfoArray = std::vector<eng::RefPtr<StageInfo>>;
using ToolInfoArray = std::vector<eng::RefPtr<ToolInfo>>;
using HelpInfoList = std::vector<eng::RefPtr<HELP_INFO>>;

// Player state (values before the store is loaded are those of a fresh process).
extern int32_t g_mCoin;                          // coins + COIN_BIAS; 0 at process start
extern bool g_mIsBackgroundMusicOn;              // music switch
extern bool g_mIsEffectVolumeOn;                 // sound-effect switch
extern StageInfoArray g_stageInfos;              // 200 once loaded, index = stage index
extern ToolInfoArray g_toolinfos;                // 6 once loaded, index = tool index
extern std::vector<HelpInfoList> g_help_infos;   // 200 lists once the configuration is loaded
extern bool g_cloud_isOpened[CLOUD_COUNT];       // map clouds already opened
extern int32_t g_hole_total_depth;               // depth dug in all hole-mode games
extern int32_t g_intro_seen;                     // bit k: the introduction of mechanic k was shown
extern bool g_has_first_saved;                   // a complete save has been written once
extern bool isFirstIn;                           // title menu not yet entered in this process
extern int32_t g_gamescene_type;                 // scene id of the scene on stage (2, 3, 4)
extern HScene* g_currentScene;                   // scene on stage, or the loading scene
extern std::vector<std::string> g_m_played_effects;  // effects started in this frame

// Prices and the pending purchase.
extern int32_t payType;                          // pay configuration chosen by Java, -1 none
extern bool is3W;                                // prices came from a chosen configuration
extern int32_t shop_item_prices[SHOP_ITEM_COUNT];  // whole currency units
extern int32_t quick_buy_prices[QUICK_BUY_COUNT];
// A purchase handed to the payment service and not yet answered: kind 1 shop item, 2 quick
// buy, and the item's index.
struct PendingPurchase {
    int32_t kind = 0;
    int32_t id = 0;
};
// Every purchase requested and not yet answered, oldest first: the payment service answers
// them in the order they were made (windows/Purchase.h).
extern std::deque<PendingPurchase> g_pending_purchases;
// The oldest of them, the one the next result answers (kind 0 when none).
extern int32_t g_last_buytype;                   // 1 shop item, 2 quick buy
extern int32_t g_last_buyid;                     // item index of the pending purchase

// Puts every player-state global above back to its value at process start (empty arrays, no
// coins, switches off, no pending purchase); part of the process reset.
void G_resetPlayerState();

// Grants n of a REWARD_TYPE; other types change nothing. Logs "get_reward %d  %d".
void G_getReward(int type, int n);
// Tools cost nothing in the first four stages (0..3): the player learns them there.
constexpr bool G_toolsFreeOn(int stage) { return stage <= 3; }
// Pays for one use of tool `index` (0..5): free where G_toolsFreeOn(the stage), else a held
// use, else its price in coins. False (nothing changed) when the player has neither.
bool G_costTool(int index);
// Whole seconds since the epoch.
int32_t G_getCurrentTime();
// Number of unlocked stages (isOpen counted in order); 0 when the array is empty.
int32_t G_getCurrentStage();
// Sum of stars over all stages.
int32_t G_getTotalStar();

// Plain counts over the held forms. A tool index outside the array reads 0 / is ignored.
inline int32_t G_getCoins() { return g_mCoin - COIN_BIAS; }
inline void G_setCoins(int32_t coins) { g_mCoin = coins + COIN_BIAS; }
int32_t G_getToolCount(int index);
void G_setToolCount(int index, int32_t uses);

}  // namespace G
