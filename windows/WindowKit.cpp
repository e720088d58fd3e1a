/*
 * Stateless helpers that look up tips, stage stars and open coin offers on each call, giving an
 * empty or zero default when a key, widget or record is missing.
 */
#include "windows/WindowKit.h"

#include "data/G.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "framework/HWindowsManager.h"
#include "windows/QuickBuy.h"

namespace wk {

std::string normalTip(const std::string& key) {
    const eng::ValueMap tips = eng::readPlistDictionary(kTipsFile);
    auto it = tips.find(key);
    if (it == tips.end()) {
        eng::log("%s: no text \"%s\"", kTipsFile, key.c_str());
        return "";
    }
    return it->second.asString();
}

eng::ui::Widget* find(eng::ui::Widget* root, const char* name) { return eng::ui::seekWidgetByName(root, name); }

void setShown(eng::ui::Widget* w, bool shown) {
    if (w) w->setVisible(shown);
}

eng::Vec2 worldPos(const eng::ui::Widget* w) { return w ? w->getWorldPosition() : eng::Vec2(); }

// Stages count from 0 but names from 1, so stage 0 gives "level1".
std::string levelName(int stage) { return "level" + std::to_string(stage + 1); }

int stageStars(int stage) {
    // The range tests must precede the indexing; a slot within range may still be null.
    if (stage < 0 || size_t(stage) >= G::g_stageInfos.size() || !G::g_stageInfos[size_t(stage)]) return 0;
    return G::g_stageInfos[size_t(stage)]->stars;
}

void openCoinOffer(eng::ui::UILayer* layer) { QuickBuy_Coin::show(layer, nullptr); }

bool coinOfferOpen() {
    // Matches class names as text, so renaming either window class must be mirrored here.
    for (const auto& w : HWindowsManager::S()->openWindows())
        if (w->getClassName() == "QuickBuy_Coin" || w->getClassName() == "QuickBuy_Coins") return true;
    return false;
}

}  // namespace wk
