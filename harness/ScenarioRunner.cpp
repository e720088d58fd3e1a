/*
 * Takes a scenario from an unopened engine to a series of JSON lines describing its board. Run
 * does the work: start opens the session, seeds and loads the game data, fills the level globals
 * and steps frames until the game scene has a board; act then turns an action into queued touches
 * and frames. start has to succeed before act is used. The outcome of the latest settle is kept in
 * the run and reported by the dumps after it. runScenario plays the whole list and ends with an
 * "end" dump, while ScenarioSession wraps the same Run for callers that pick actions as they go.
 */
#include "harness/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "harness/BoardDriver.h"
#include "harness/DrawingCheck.h"
#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameCount.h"
#include "framework/HSceneManager.h"
#include "level/LevelGlobals.h"
#include "scenes/GameScene.h"
#include "harness/HeadlessSession.h"
#include "harness/JavaCallLog.h"
#include "harness/TapTarget.h"
#include "shell/AppShell.h"
#include "shell/AutoSceneSize.h"
#include "shell/Config.h"
#include "shell/JniExports.h"
#include "level/Random.h"

namespace {

// The shortest text that reads back as the same float (whole numbers without exponent).
std::string floatText(float v) {
    char buf[48];
    // Whole numbers take their own path because %g at low precision would give an exponent: 30
    // prints as "30" here, but as "3e+01" on the loop's first try.
    if (std::isfinite(v) && std::fabs(v) < 1e9f && v == std::trunc(v)) {
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        return buf;
    }
    // Nine significant digits are enough to tell any two floats apart, so the loop ends with an
    // exact text for every finite value. For 12.5 it tries "1e+01" and "12", which read back as
    // other numbers, and stops at "12.5".
    for (int prec = 1; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

// Calls value(i) once for each index in rising order; n = 0 gives "[]".
template <class F>
void appendArray(std::string& s, int n, F value) {
    s += '[';
    for (int i = 0; i < n; ++i) {
        if (i) s += ',';
        s += std::to_string(value(i));
    }
    s += ']';
}

// Running hash: each byte is mixed in by xor, then multiplied, so the order and width of the
// values fed in are part of the result. Adding, dropping or reordering a value changes every
// digest.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void byte(uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    void u32(uint32_t v) {
        // Low byte first by shifting, not by reading memory, so the digest does not depend on the
        // machine's byte order.
        for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) {
        uint32_t bits = 0;
        // Hashes the exact bit pattern: two floats that differ only in the last bit, or 0 and -0,
        // give different digests.
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
};

// One run: the engine and the game's singletons set up as the launch sequence sets them
// (without its first scene), and torn down again however the run ends.
class Run {
public:
    // Only references are kept, so the scenario, the options and the stream must outlive the run.
    Run(const Scenario& sc, const ScenarioRunOptions& opt, std::ostream& out) : sc_(sc), opt_(opt), out_(out) {}

    // The first step that returns non-zero ends the run with that code, and the "end" dump is then
    // not written.
    int execute(std::string& error) {
        if (int rc = start(error)) return rc;
        for (const ScenarioAction& a : sc_.actions)
            if (int rc = act(a, error)) return rc;
        return dump("end", error);
    }

    // Everything before the first action: set-up, level, player, and the game scene up.
    int start(std::string& error) {
        if (!session_.open(opt_.assetDir, opt_.dataDir, opt_.windowW, opt_.windowH, error)) return 2;
        setUp();
        if (int rc = applyLevel(error)) return rc;
        applyPlayer();
        if (!sc_.intro) markIntroShown();
        HSceneManager::S().changeScene(M_SCENE_GAME, nullptr);
        // The loading scene hands over to the game scene, which builds the board on entry.
        for (int i = 0; i < 600 && !board(); ++i) frame();
        // Reached with no board only after 600 frames have been spent waiting, which is 10 seconds
        // of game time at a dt of 1/60.
        if (!board()) {
            error = "the game scene did not come up";
            return 1;
        }
        if (!sc_.intro) board()->skipLevelStart();
        return 0;
    }

    // Looked up afresh on each call, since a frame may replace the running scene. Any scene other
    // than GameScene gives null, so callers have to check the result.
    GameLogic* board() const {
        auto* scene = dynamic_cast<GameScene*>(eng::Director::S().getRunningScene());
        return scene ? scene->getLogic() : nullptr;
    }

    bool waitsForPlayer() const {
        GameLogic* l = board();
        return l && scenarioWaitsForPlayer(*l);
    }

    // False until a settle succeeds. Later actions leave it alone, so a dump taken after more
    // frames still reports how the last settle ended.
    bool settled() const { return settled_; }

private:
    void setUp() {
        eng::FileUtils& files = eng::FileUtils::S();
        for (const char* p : {"ccs", "game", "sounds"}) files.addSearchPath(p);
        AutoSceneSize::S().setVirtualScreenWidth(AppShell::kVirtualWidth);
        G::G_seedRandom(sc_.seed);
        G::G_loadConfig();
        HPersistence::S().LoadGameData();
        // Saves are written at once, never spread over frames by the clock, so a run repeats
        // frame for frame; the game scene saves the whole state when it comes up.
        G::g_has_first_saved = true;
    }

    int applyLevel(std::string& error) {
        switch (sc_.source) {
            case Scenario::Inline:
            case Scenario::MapFile:
                G::G_applyLevelRecord(sc_.level, GAMEMODE_NORMAL, sc_.stage, sc_.buff);
                break;
            case Scenario::AssetStage:
                if (!G::G_loadGameMap(GAMEMODE_NORMAL, sc_.stage)) {
                    error = "level.stage: stage " + std::to_string(sc_.stage) + " has no map file (" +
                            G::G_mapAssetName(sc_.stage) + ")";
                    return 2;
                }
                // G_loadGameMap is not given the buffs, unlike G_applyLevelRecord above, so they
                // are copied into the globals once the load has succeeded.
                for (int i = 0; i < 3; ++i) G::g_game_buff[i] = sc_.buff[i];
                break;
            case Scenario::Hole:
                G::G_loadGameMap(GAMEMODE_HOLE, G::kHoleStage);  // drawn from the seed set above
                break;
        }
        return 0;
    }

    // Runs after LoadGameData, so the scenario's values replace those of the save. The flags tell
    // "set to 0" from "not given": without them a scenario that names no coins would wipe the
    // saved ones.
    void applyPlayer() {
        if (sc_.setCoins) G::G_setCoins(sc_.coins);
        if (sc_.setTools)
            for (int i = 0; i < G::TOOL_COUNT; ++i) G::G_setToolCount(i, sc_.tools[static_cast<size_t>(i)]);
    }

    // Play begins as soon as the starting board is drawn: the stage's tutorial steps count
    // as shown, and the board skips its start windows and countdown.
    void markIntroShown() {
        // A stage outside the help table has no tutorial steps to mark. Entries within a stage can
        // be null and are skipped.
        if (sc_.stage < 0 || static_cast<size_t>(sc_.stage) >= G::g_help_infos.size()) return;
        for (auto& step : G::g_help_infos[static_cast<size_t>(sc_.stage)])
            if (step) step->isShowed = true;
    }

    void frame() { HeadlessSession::frame(sc_.dt); }

    // A cell centre in design units, as a finger would give it.
    eng::Vec2 cellPoint(int cell) const {
        // The position is read when the touch is queued, not when it is delivered. Without a board
        // the point is a default Vec2.
        GameLogic* l = board();
        return l ? l->GetBlockPos(cell) : eng::Vec2();
    }

    // Phases: 'b' puts the finger down, 'm' moves it, 'e' lifts it.
    void touch(char phase, int cell) { HeadlessSession::queueTouch(phase, cellPoint(cell)); }

public:
    // 0, or 3 with `error` set when a step cannot be done (a widget to tap is missing).
    int act(const ScenarioAction& a, std::string& error) {
        switch (a.kind) {
            case ScenarioAction::Settle: {
                settled_ = false;
                // Checks the condition up to 6001 times but runs at most 6000 frames: the last
                // pass only looks at what the final frame left. Running out of frames is no error;
                // the action still returns 0 and settled_ stays false.
                for (int i = 0; i <= kSettleFrames; ++i) {
                    if (waitsForPlayer()) {
                        settled_ = true;
                        break;
                    }
                    if (i < kSettleFrames) frame();
                }
                break;
            }
            case ScenarioAction::Frames:
                for (int64_t i = 0; i < a.frames; ++i) frame();
                break;
            case ScenarioAction::Seconds: {
                // The count follows the scenario's dt, so 2 seconds are about 120 frames at 1/60
                // and about 60 at 1/30.
                const int64_t n = eng::framesForSeconds(a.seconds, sc_.dt, kScenarioMaxFrames);
                for (int64_t i = 0; i < n; ++i) frame();
                break;
            }
            case ScenarioAction::Tap:
                if (a.target.kind == TapTarget::Cell) {
                    touch('b', a.target.cell);
                    touch('e', a.target.cell);
                } else {
                    std::string why;
                    // The widget is looked up when the action runs, against the windows open at
                    // that moment. If it is not found, nothing is queued and no frame passes.
                    eng::ui::Widget* w = findTapWidget(a.target, why);
                    if (!w) {
                        error = "tap: " + why;
                        return 3;
                    }
                    HeadlessSession::queueTap(widgetCentre(w));
                }
                frame();
                break;
            case ScenarioAction::SwapHint: {
                // The board's hint pair while it shows a hint; otherwise the frame passes untouched.
                GameLogic* l = board();
                int x = -1, y = -1;
                if (l && l->hasHelp() && l->findHelpSwap(x, y)) {
                    touch('b', x);
                    touch('e', x);
                    touch('b', y);
                    touch('e', y);
                }
                frame();
                break;
            }
            case ScenarioAction::Swap:
                touch('b', a.a);
                touch('e', a.a);
                touch('b', a.b);
                touch('e', a.b);
                frame();
                break;
            case ScenarioAction::Drag:
                touch('b', a.a);
                // The finger jumps straight from a to b, with no points in between.
                touch('m', a.b);
                touch('e', a.b);
                frame();
                break;
            case ScenarioAction::Tool: {
                GameLogic* l = board();
                // a.a is used directly as an index, so it must be a valid tool number. A missing
                // board and a button without a background end in the same error.
                const GameLogic_ui::ToolButton* b = l ? &l->toolButtons[a.a] : nullptr;
                if (!b || !b->bg) {
                    error = "tool " + std::to_string(a.a) + ": no such button on the tool bar";
                    return 3;
                }
                // Checked before the tap is queued, so a locked tool is reported as a failed step
                // and no frame is run for it.
                if (!b->bg->isTouchEnabled()) {
                    error = "tool " + std::to_string(a.a) + ": its button is locked";
                    return 3;
                }
                HeadlessSession::queueTap(l->toolButtonPosition(a.a));
                frame();
                // The button's tap gets a frame of its own before the cell is touched. touch looks
                // the board up again, as that frame may have changed the scene.
                if (a.b >= 0) {
                    touch('b', a.b);
                    touch('e', a.b);
                    frame();
                }
                break;
            }
            case ScenarioAction::Pay:
                // The Java side reports the purchase's result through the real entry.
                Java_com_moravel_tiddok_Bomb_getpay(nullptr, nullptr, a.result);
                break;
            case ScenarioAction::Dump:
                return dump(a.label, error);
        }
        return 0;
    }

private:
    // 0, or 3 when there is no level to dump: the game scene has left the stage (a result
    // window's button went to the stage map), and a dump that cannot be taken is no success.
    int dump(const std::string& label, std::string& error) {
        GameLogic* l = board();
        if (!l) {
            // The label goes through the JSON writer, so quotes and line breaks in it are escaped
            // and the message stays on one line.
            error = "dump " + nlohmann::json(label).dump() + ": no level on stage (the game scene has left), nothing to dump";
            return 3;
        }
        // The frame number is the director's total, which includes the frames start spent bringing
        // the scene up.
        std::string line = scenarioDumpLine(label, eng::Director::S().getTotalFrames(), settled_, *l);
        line.pop_back();  // the closing brace: the Java side's fields follow
        out_ << line << JavaCallLog::dumpFields() << "}\n";
        // Flushed per line, so the dumps already taken are out even when a later action fails.
        out_.flush();
        return 0;
    }

    // 100 seconds of game time at a dt of 1/60.
    static constexpr int kSettleFrames = 6000;

    const Scenario& sc_;
    const ScenarioRunOptions& opt_;
    std::ostream& out_;
    HeadlessSession session_;
    bool settled_ = false;
};

}  // namespace

// Covers what decides play on the board. Coins, tools, moves made, combo count and hints are left
// out, so two dumps can differ in those and still share a hash.
std::string scenarioStateHash(const GameLogic& l) {
    Fnv f;
    for (const GemObject* g : l.gems) f.i32(g->getValue());
    for (const BlockObject* b : l.blocks) f.i32(b->getValue());
    f.i32(l.score);
    for (int p : l.winProgress) f.i32(p);
    f.f32(l.timeLeft);
    f.f32(l.stepsLeft);
    // The hole values go in only in that mode, so whatever they hold during a normal level cannot
    // change its digest.
    if (G::g_game_mode == GAMEMODE_HOLE) {
        f.i32(l.holeScore);
        f.i32(l.holeDepth);
        for (int n : l.holeTreasures) f.i32(n);
    }
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(f.h));
    return buf;
}

bool scenarioWaitsForPlayer(GameLogic& l) {
    // Gems still to be filled in or cleared for a reshuffle rule out waiting in every state, a
    // decided level included.
    if (!l.fillQueue.empty() || !l.reshuffleClearQueue.empty()) return false;
    // A decided level waits once its board is still, whether or not its result or the
    // continue offer is open.
    if (l.gameState >= GAME_WON) return l.isBoardStill();
    return l.gameState == GAME_PLAYING && l.isInCustomTime() && l.hasHelp();
}

std::string scenarioLevelFields(bool settled, const GameLogic& l) {
    std::string s = std::string("\"settled\":") + (settled ? "true" : "false");
    s += ",\"gameState\":" + std::to_string(l.gameState);
    s += ",\"windows\":" + nlohmann::json(openWindowNames()).dump();
    s += ",\"score\":" + std::to_string(l.score);
    s += ",\"gems\":";
    appendArray(s, lv::kCells, [&](int i) { return l.gems[i]->getValue(); });
    s += ",\"blocks\":";
    appendArray(s, lv::kCells, [&](int i) { return l.blocks[i]->getValue(); });
    s += ",\"progress\":";
    appendArray(s, kWinConditionCount, [&](int i) { return l.winProgress[i]; });
    s += ",\"timeLeft\":" + floatText(l.timeLeft);
    s += ",\"stepsLeft\":" + floatText(l.stepsLeft);
    s += ",\"movesMade\":" + std::to_string(l.movesMade);
    s += ",\"comboCount\":" + std::to_string(l.comboCount);
    s += ",\"hint\":[";
    // Cells without a hint animation are skipped, so the index cannot tell where a comma belongs;
    // the flag does. Hints on cells 12 and 13 give [12,13].
    bool first = true;
    for (int i = 0; i < lv::kCells; ++i) {
        if (!l.gems[i]->hasHelpAnim()) continue;
        if (!first) s += ',';
        first = false;
        s += std::to_string(i);
    }
    s += "],\"coins\":" + std::to_string(G::G_getCoins());
    s += ",\"tools\":";
    appendArray(s, G::TOOL_COUNT, [](int i) { return G::G_getToolCount(i); });
    if (G::g_game_mode == GAMEMODE_HOLE) {
        s += ",\"holeScore\":" + std::to_string(l.holeScore);
        s += ",\"holeDepth\":" + std::to_string(l.holeDepth);
        s += ",\"treasures\":";
        appendArray(s, lv::kHoleTreasureCount, [&](int i) { return l.holeTreasures[i]; });
        s += ",\"totalDepth\":" + std::to_string(G::g_hole_total_depth);
    }
    s += ",\"hash\":\"" + scenarioStateHash(l) + "\"";
    s += ",\"drawn_mismatch\":";
    // An empty list prints as [], so the field is present in every dump.
    const std::vector<int> mismatch = drawnMismatchCells(l);
    appendArray(s, static_cast<int>(mismatch.size()), [&](int i) { return mismatch[static_cast<size_t>(i)]; });
    return s;
}

// The text has to end with the closing brace and nothing after it: Run::dump removes exactly one
// character to append its own fields.
std::string scenarioDumpLine(const std::string& label, uint64_t frame, bool settled, const GameLogic& l) {
    return "{\"label\":" + nlohmann::json(label).dump() + ",\"frame\":" + std::to_string(frame) + "," +
           scenarioLevelFields(settled, l) + "}";
}

// Lets the header name a type without showing Run, which is local to this source. Run's private
// parts stay out of reach for the session.
struct ScenarioSession::Impl : Run {
    using Run::Run;
};

ScenarioSession::ScenarioSession(const Scenario& scenario, const ScenarioRunOptions& options, std::ostream& out)
    : impl_(std::make_unique<Impl>(scenario, options, out)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
ScenarioSession::~ScenarioSession() = default;
int ScenarioSession::start(std::string& error) { return impl_->start(error); }
// The return code and the message are dropped, so a caller learns the effect of an action from
// board() and settled().
void ScenarioSession::act(const ScenarioAction& action) {
    std::string error;
    impl_->act(action, error);
}
GameLogic* ScenarioSession::board() const { return impl_->board(); }
bool ScenarioSession::waitsForPlayer() const { return impl_->waitsForPlayer(); }
bool ScenarioSession::settled() const { return impl_->settled(); }

int runScenario(const Scenario& scenario, const ScenarioRunOptions& options, std::ostream& out, std::string& error) {
    Run run(scenario, options, out);
    return run.execute(error);
}
