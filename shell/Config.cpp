#include "shell/Config.h"

#include <cstdio>

#include "data/G.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace {

// Price in whole units under `key`; false when the configuration lacks the key.
bool readPrice(const eng::ValueMap& config, const char* fmt, int index, int32_t& price) {
    char key[16];
    std::snprintf(key, sizeof key, fmt, index);
    auto it = config.find(key);
    price = it == config.end() ? 0 : it->second.asInt() / 100;
    return it != config.end();
}

}  // namespace

void loadPayPrices(const std::string& file, bool logEach) {
    eng::ValueMap config = eng::readPlistDictionary(file);
    int missing = 0;
    for (int i = 0; i < G::SHOP_ITEM_COUNT; ++i) {
        if (!readPrice(config, "v%d", i, G::shop_item_prices[i])) ++missing;
        if (logEach) eng::log("p[%d] %d", i, G::shop_item_prices[i]);
    }
    for (int j = 0; j < G::QUICK_BUY_COUNT; ++j) {
        if (!readPrice(config, "qv%d", j, G::quick_buy_prices[j])) ++missing;
        if (logEach) eng::log("p[%d] %d", j, G::quick_buy_prices[j]);
    }
    if (missing == 0) return;
    // The reader has already named a missing or broken file; say it here only for a file that
    // was read but lacks keys (a well-formed empty dictionary reads like a broken file).
    eng::ValueMap probe;
    std::string text;
    if (!config.empty() || (eng::FileUtils::S().getContents(file, text, eng::kMaxPlistFileSize) &&
                            eng::parsePlistDictionary(text, probe)))
        eng::log("pay config %s lacks %d price keys; those prices are 0", file.c_str(), missing);
}

void G::G_loadConfig() {
    if (!G::is3W) loadPayPrices("a.plist", false);

    G::g_help_infos.clear();
    G::g_help_infos.shrink_to_fit();
    G::g_help_infos.resize(G::HELP_LIST_COUNT);
    for (int r = 0; r < GuideTable::kRowCount; ++r) {
        const int* row = GuideTable::kSteps[r];
        if (row[0] == GuideTable::kEndStage) break;
        int list = row[0] - 1;
        if (list < 0 || list >= G::HELP_LIST_COUNT) continue;
        HELP_INFO* step = HELP_INFO::create();
        step->cell = row[1] + row[2] * 9;
        step->dir = row[3];
        step->targetCell = row[4] + row[5] * 9;
        step->maskType = row[6];
        step->tipsId = row[7];
        step->tipsFlag = row[8];
        step->isShowed = false;
        G::g_help_infos[list].push_back(step);
    }
}
