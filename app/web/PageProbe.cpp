// What a test driving the page in a browser may ask the game: where a widget or a board cell
// is on the page (so that it clicks there as a player would) and what the game shows (the
// scene, the open windows, the board). Answers are JSON text, valid until the next call.
// Depends on the tap grammar of the UI scripts, the scenes and the board.
#include <emscripten.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/desktop/InputScript.h"
#include "board/GameLogic.h"
#include "data/G.h"
#include "engine/Director.h"
#include "framework/HScene.h"
#include "level/LevelGlobals.h"
#include "scenes/GameScene.h"
#include "harness/TapTarget.h"

namespace {

std::string g_answer;

GameLogic* runningBoard() {
    auto* scene = dynamic_cast<GameScene*>(eng::Director::S().getRunningScene());
    return scene ? scene->getLogic() : nullptr;
}

}  // namespace

// `target` in the UI scripts' tap grammar (a cell number, "widget", "a/b", or
// {"window": ..., "widget": ...}); the answer is {"x": .., "y": ..} in the page's CSS pixels
// (the canvas fills the page from its top left corner), or {"error": "..."}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tiddok_web_locate(const char* target) {
    nlohmann::json answer;
    nlohmann::json j = nlohmann::json::parse(target ? target : "", nullptr, false);
    TapTarget t;
    std::string why;
    eng::Vec2 design;
    bool found = false;
    if (j.is_discarded() || !parseTapTarget(j, "target", t, why)) {
        answer["error"] = why.empty() ? "not a tap target" : why;
    } else if (t.kind == TapTarget::Cell) {
        if (GameLogic* l = runningBoard()) {
            design = l->GetBlockPos(t.cell);
            found = true;
        } else {
            answer["error"] = "no board on stage";
        }
    } else if (eng::ui::Widget* w = findTapWidget(t, why)) {
        design = widgetCentre(w);
        found = true;
    } else {
        answer["error"] = why;
    }
    if (found) {
        const eng::Vec2 px = eng::Director::S().convertToUI(design);
        const double ratio = emscripten_get_device_pixel_ratio();
        answer["x"] = std::lround(px.x / ratio);
        answer["y"] = std::lround(px.y / ratio);
    }
    g_answer = answer.dump();
    return g_answer.c_str();
}

// {"scene": id (-1 while loading), "windows": [class names, bottom first], "music" and
// "effects" (the player's sound switches), "board": null or {"gameState", "waits" (the board
// waits for the player), "gems": [90 values], "hint": [the cells carrying the hint], "swap":
// the first swap that makes a line, or null}}
extern "C" EMSCRIPTEN_KEEPALIVE const char* tiddok_web_state() {
    nlohmann::json s;
    auto* scene = dynamic_cast<HScene*>(eng::Director::S().getRunningScene());
    s["scene"] = !scene || scene->isLoadingScene() ? -1 : int(scene->getSceneId());
    s["windows"] = openWindowNames();
    s["music"] = G::g_mIsBackgroundMusicOn;
    s["effects"] = G::g_mIsEffectVolumeOn;
    if (GameLogic* l = runningBoard()) {
        nlohmann::json gems = nlohmann::json::array(), hint = nlohmann::json::array();
        for (int i = 0; i < lv::kCells; ++i) {
            gems.push_back(l->gems[i] ? l->gems[i]->getValue() : -1);
            if (l->gems[i] && l->gems[i]->hasHelpAnim()) hint.push_back(i);
        }
        int a = -1, b = -1;
        nlohmann::json swap = l->findHelpSwap(a, b) ? nlohmann::json::array({a, b}) : nlohmann::json(nullptr);
        s["board"] = {{"gameState", l->gameState}, {"waits", desktop::boardWaitsForPlayer()}, {"gems", gems},
                      {"hint", hint}, {"swap", swap}};
    } else {
        s["board"] = nullptr;
    }
    g_answer = s.dump();
    return g_answer.c_str();
}
