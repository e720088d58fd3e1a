/*
 * Plays a scripted scenario through the real engine and game scene and writes the board's state as
 * JSON lines. Run does the work: it resets the process, sets up engine, level and player, runs
 * frames until the board exists, then turns each action into touches and frames. Its destructor
 * undoes the set-up on success and failure alike. runScenario plays a whole script in one call,
 * while ScenarioSession exposes the same steps to a caller that picks its actions as it goes.
 * Everything acts on process-wide singletons, so two runs must not be alive together.
 */
#include "scenes/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "board/BoardDriver.h"
#include "board/DrawingCheck.h"
#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/headless/HeadlessBackend.h"
#include "framework/HSceneManager.h"
#include "level/LevelGlobals.h"
#include "scenes/GameScene.h"
#include "scenes/JavaCallLog.h"
#include "scenes/ProcessContext.h"
#include "shell/AppShell.h"
#include "shell/AutoSceneSize.h"
#include "shell/Config.h"
#include "shell/JniExports.h"
#include "level/Random.h"

namespace {

namespace fs = std::filesystem;

// The shortest text that reads back as the same float (whole numbers without exponent).
std::string floatText(float v) {
    char buf[48];
    // Whole numbers need their own branch: the loop below would turn 100 into "1e+02", which
    // already reads back as 100.
    if (std::isfinite(v) && std::fabs(v) < 1e9f && v == std::trunc(v)) {
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        return buf;
    }
    // Precision grows until the text reads back equal: 12.5 gives "1e+01", then "12", then "12.5".
    // Nine significant digits are enough for any finite float, so the loop needs no further
    // fallback.
    for (int prec = 1; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

// Writes n integers as a JSON array, asking the callable for the value at each index; n = 0 gives
// "[]".
template <class F>
void appendArray(std::string& s, int n, F value) {
    s += '[';
    for (int i = 0; i < n; ++i) {
        if (i) s += ',';
        s += std::to_string(value(i));
    }
    s += ']';
}

// A running hash in the FNV-1a order, xor first and then multiply, so the order in which values
// are fed changes the result.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void byte(uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    void u32(uint32_t v) {
        // Low byte first by shifting, so the result does not depend on the byte order of the
        // machine.
        for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) {
        uint32_t bits = 0;
        // Hashes the exact bits, not a rounded text, so the smallest difference in a float shows.
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
};

// A fresh folder below the system's temporary folder; "" when none can be made.
std::string makeTempDir() {
    std::error_code ec;
    std::string templ = (fs::temp_directory_path(ec) / "tiddok-run-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X characters in place, so the same string then
    // holds the real path.
    if (ec || !mkdtemp(templ.data())) return "";
    return templ;
}

// One run: the engine and the game's singletons set up as the launch sequence sets them
// (without its first scene), and torn down again however the run ends.
class Run {
public:
    // Only references are kept: the scenario, the options and the stream must outlive the run.
    Run(const Scenario& sc, const ScenarioRunOptions& opt, std::ostream& out) : sc_(sc), opt_(opt), out_(out) {}
    ~Run() { teardown(); }

    // Returns 0 after playing all actions and writing a last line labelled "end". A failed start
    // returns its code at once, 2 for set-up or level and 1 for a scene that never appeared, and
    // leaves the clean-up to the destructor.
    int execute(std::string& error) {
        if (int rc = start(error)) return rc;
        for (const ScenarioAction& a : sc_.actions) act(a);
        dump("end");
        return 0;
    }

    // Everything before the first action: set-up, level, player, and the game scene up.
    int start(std::string& error) {
        if (int rc = setUp(error)) return rc;
        if (int rc = applyLevel(error)) return rc;
        applyPlayer();
        markIntroShown();
        // The level globals, coins, tools and tutorial flags are in place by now, because the
        // scene is handed no argument and builds its board on entry.
        HSceneManager::S()->changeScene(M_SCENE_GAME, nullptr);
        // The loading scene hands over to the game scene, which builds the board on entry.
        for (int i = 0; i < 600 && !board(); ++i) frame();
        if (!board()) {
            error = "the game scene did not come up";
            return 1;
        }
        return 0;
    }

    // Null while another scene, such as the loading one, is running; callers have to test for it.
    GameLogic* board() const {
        auto* scene = dynamic_cast<GameScene*>(eng::Director::S().getRunningScene());
        return scene ? scene->getLogic() : nullptr;
    }

    // True when the next move is the player's: no fills or reshuffle clears are queued, the
    // custom-time check passes, and either play is on with a hint showing or the state is GAME_WON
    // or beyond. A finished game thus counts as waiting, so settling ends there too.
    bool waitsForPlayer() const {
        GameLogic* l = board();
        if (!l || !l->fillQueue.empty() || !l->reshuffleClearQueue.empty() || !l->isInCustomTime()) return false;
        return l->gameState >= GAME_WON || (l->gameState == GAME_PLAYING && l->hasHelp());
    }

    bool settled() const { return settled_; }

private:
    int setUp(std::string& error) {
        dataDir_ = opt_.dataDir;
        if (dataDir_.empty()) {
            tempDir_ = makeTempDir();
            if (tempDir_.empty()) {
                error = "cannot make a temporary data folder";
                return 2;
            }
            dataDir_ = tempDir_;
        }
        ProcessContext::reset();  // nothing of an earlier game in this process carries over
        // From here on teardown has something to undo. A failure to make the folder returns
        // earlier, before any global state was touched.
        live_ = true;
        eng::FileUtils& files = eng::FileUtils::S();
        files.setAssetRoot(opt_.assetDir);
        for (const char* p : {"ccs", "game", "sounds"}) files.addSearchPath(p);
        // Must follow the reset above, which closes the settings and clears the search paths.
        eng::Settings::S().open(dataDir_);
        eng::TextureCache::S().setLoaderThreadEnabled(false);  // loads complete in a fixed order
        eng::Director& d = eng::Director::S();
        d.setWindowSizeInPixels(opt_.windowW, opt_.windowH);
        d.setAnimationInterval(AppShell::kFrameInterval);
        // Only the headless backend has this switch; with another backend the cast gives null and
        // nothing changes.
        if (auto* hb = dynamic_cast<eng::HeadlessBackend*>(d.getRenderBackend())) hb->setBuildDrawList(false);
        AutoSceneSize::S()->setVirtualScreenWidth(AppShell::kVirtualWidth);
        G::G_seedRandom(sc_.seed);
        G::G_loadConfig();
        HPersistence::S().LoadGameData();
        // Saves are written at once, never spread over frames by the clock, so a run repeats
        // frame for frame; the game scene saves the whole state when it comes up.
        G::g_has_first_saved = true;
        javaCalls_.start();
        return 0;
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
                // G_applyLevelRecord takes the buffs as an argument, but G_loadGameMap does not,
                // so they are copied here once the load has succeeded.
                for (int i = 0; i < 3; ++i) G::g_game_buff[i] = sc_.buff[i];
                break;
        }
        return 0;
    }

    // Runs after the saved data is loaded, so the scenario's values win; what it does not set
    // keeps the loaded value.
    void applyPlayer() {
        if (sc_.setCoins) G::G_setCoins(sc_.coins);
        if (sc_.setTools)
            for (int i = 0; i < G::TOOL_COUNT; ++i) G::G_setToolCount(i, sc_.tools[static_cast<size_t>(i)]);
    }

    // Play begins as soon as the starting board is drawn: the stage's tutorial steps count
    // as shown (the start windows and the countdown come with the level start).
    void markIntroShown() {
        // The sign is tested before the cast, since a negative stage would become a huge index.
        // Stages without an entry are left alone.
        if (sc_.stage < 0 || static_cast<size_t>(sc_.stage) >= G::g_help_infos.size()) return;
        for (auto& step : G::g_help_infos[static_cast<size_t>(sc_.stage)])
            if (step) step->isShowed = true;
    }

    void teardown() {
        if (!live_) return;
        // Cleared first, so a second call does nothing.
        live_ = false;
        javaCalls_.stop();
        ProcessContext::reset();
        std::error_code ec;
        // Removed only after the reset has closed the store inside it. A data folder named in the
        // options is never deleted.
        if (!tempDir_.empty()) fs::remove_all(tempDir_, ec);
    }

    void frame() { eng::Director::S().mainLoop(sc_.dt); }

    // A cell centre in window pixels (origin top-left), as a finger would give it.
    eng::Vec2 cellPixel(int cell) const {
        GameLogic* l = board();
        const eng::Vec2 world = l ? l->GetBlockPos(cell) : eng::Vec2();
        return eng::Director::S().convertToUI(world);
    }

    void touch(char phase, int cell) { touchAt(phase, cellPixel(cell)); }

    // The centre of tool t's button in window pixels; false when the bar has no such button.
    bool toolPixel(int tool, eng::Vec2& out) const {
        // On false, the output point is left as it was.
        GameLogic* l = board();
        if (!l || tool < 0 || tool >= G::TOOL_COUNT || !l->toolButtons[tool].bg) return false;
        out = eng::Director::S().convertToUI(l->toolButtonPosition(tool));
        return true;
    }

    // Phases are 'b' for began, 'm' for moved and 'e' for ended, all sent as finger 0.
    void touchAt(char phase, const eng::Vec2& p) {
        eng::TouchDispatcher* t = eng::Director::S().getTouchDispatcher();
        if (phase == 'b') t->touchBegan(0, p.x, p.y);
        if (phase == 'm') t->touchMoved(0, p.x, p.y);
        if (phase == 'e') t->touchEnded(0, p.x, p.y);
    }

public:
    void act(const ScenarioAction& a) {
        switch (a.kind) {
            case ScenarioAction::Settle: {
                settled_ = false;
                // The test comes before each frame and once more after the last: a board already
                // waiting costs no frame, and one that never settles stops after kSettleFrames.
                // The flag then holds until the next Settle and is repeated in every dump between.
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
                float sum = 0;
                // Rounds up to whole frames: 0.6 s at a dt of 0.25 runs three, ending at 0.75. The
                // loop needs a dt above zero to end.
                while (sum < a.seconds) {
                    frame();
                    sum += sc_.dt;
                }
                break;
            }
            case ScenarioAction::Tap:
                touch('b', a.a);
                touch('e', a.a);
                frame();
                break;
            case ScenarioAction::SwapHint: {
                // The board's hint pair while it shows a hint; otherwise the frame passes untouched.
                GameLogic* l = board();
                int x = -1, y = -1;
                // The hinted pair is played as two taps, like Swap, with all four touches sent
                // before the frame runs.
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
            // One press that moves to the second cell and is released there, where Swap makes two
            // separate taps.
            case ScenarioAction::Drag:
                touch('b', a.a);
                touch('m', a.b);
                touch('e', a.b);
                frame();
                break;
            case ScenarioAction::Tool: {
                eng::Vec2 p;
                // Without such a button neither the tap nor its frame happens, yet the cell below
                // is still tapped. A negative second value means the tool gets no target cell.
                if (toolPixel(a.a, p)) {
                    touchAt('b', p);
                    touchAt('e', p);
                    frame();
                }
                if (a.b >= 0) {
                    touch('b', a.b);
                    touch('e', a.b);
                    frame();
                }
                break;
            }
            case ScenarioAction::Pay:
                // The Java side reports the result of the purchase through the real entry.
                Java_com_moravel_tiddok_Bomb_getpay(nullptr, nullptr, a.result);
                break;
            case ScenarioAction::Dump:
                dump(a.label);
                break;
        }
    }

private:
    void dump(const std::string& label) {
        GameLogic* l = board();
        // Without a board the dump is skipped and no line is written.
        if (!l) return;
        std::string line = scenarioDumpLine(label, eng::Director::S().getTotalFrames(), settled_, *l);
        line.pop_back();  // the closing brace: the Java side's fields follow
        out_ << line << javaCalls_.dumpFields() << "}\n";
        // Flushed per line, so a reader on a pipe sees each state as soon as it is dumped.
        out_.flush();
    }

    static constexpr int kSettleFrames = 6000;

    const Scenario& sc_;
    const ScenarioRunOptions& opt_;
    std::ostream& out_;
    std::string dataDir_, tempDir_;
    bool live_ = false;
    bool settled_ = false;
    JavaCallLog javaCalls_;
};

}  // namespace

// A fingerprint of gems, blocks, score, win progress, time and steps left, for comparing runs.
// Moves, combo, coins and tools stay out. Changing the feeding order or adding a field changes
// every hash, so stored ones would no longer match.
std::string scenarioStateHash(const GameLogic& l) {
    Fnv f;
    for (const GemObject* g : l.gems) f.i32(g->value);
    for (const BlockObject* b : l.blocks) f.i32(b->value);
    f.i32(l.score);
    for (int p : l.winProgress) f.i32(p);
    f.f32(l.timeLeft);
    f.f32(l.stepsLeft);
    char buf[24];
    // Padded to 16 hex digits, so small values keep the same width.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(f.h));
    return buf;
}

// Built by hand to keep the keys in a fixed order. It must end with the closing brace, because
// Run::dump cuts off the last character to append more fields. Coins and tools come from G, not
// from the board passed in.
std::string scenarioDumpLine(const std::string& label, uint64_t frame, bool settled, const GameLogic& l) {
    // The label is free text, so the JSON library adds the quotes and escapes; the other values
    // need none.
    std::string s = "{\"label\":" + nlohmann::json(label).dump();
    s += ",\"frame\":" + std::to_string(frame);
    s += std::string(",\"settled\":") + (settled ? "true" : "false");
    s += ",\"gameState\":" + std::to_string(l.gameState);
    s += ",\"score\":" + std::to_string(l.score);
    s += ",\"gems\":";
    appendArray(s, lv::kCells, [&](int i) { return l.gems[i]->value; });
    s += ",\"blocks\":";
    appendArray(s, lv::kCells, [&](int i) { return l.blocks[i]->value; });
    s += ",\"progress\":";
    appendArray(s, kWinConditionCount, [&](int i) { return l.winProgress[i]; });
    s += ",\"timeLeft\":" + floatText(l.timeLeft);
    s += ",\"stepsLeft\":" + floatText(l.stepsLeft);
    s += ",\"movesMade\":" + std::to_string(l.movesMade);
    s += ",\"comboCount\":" + std::to_string(l.comboCount);
    // Lists the cells whose gem shows the hint animation, so cells 12 and 13 give [12,13] and no
    // hint gives []. The count is not known beforehand, hence the separate comma flag.
    s += ",\"hint\":[";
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
    s += ",\"hash\":\"" + scenarioStateHash(l) + "\"";
    s += ",\"drawn_mismatch\":";
    const std::vector<int> mismatch = drawnMismatchCells(l);
    appendArray(s, static_cast<int>(mismatch.size()), [&](int i) { return mismatch[static_cast<size_t>(i)]; });
    s += '}';
    return s;
}

// Deriving from Run lets the session reach it by name while the class itself stays private to
// these sources.
struct ScenarioSession::Impl : Run {
    using Run::Run;
};

// Stores references and sets nothing up; start has to succeed before the first act. Unlike
// runScenario, a session writes no closing "end" line by itself.
ScenarioSession::ScenarioSession(const Scenario& scenario, const ScenarioRunOptions& options, std::ostream& out)
    : impl_(std::make_unique<Impl>(scenario, options, out)) {}
// Defaulted here, where Impl is complete, as the unique_ptr needs the full type to delete it.
ScenarioSession::~ScenarioSession() = default;
int ScenarioSession::start(std::string& error) { return impl_->start(error); }
void ScenarioSession::act(const ScenarioAction& action) { impl_->act(action); }
GameLogic* ScenarioSession::board() const { return impl_->board(); }
bool ScenarioSession::waitsForPlayer() const { return impl_->waitsForPlayer(); }
bool ScenarioSession::settled() const { return impl_->settled(); }

int runScenario(const Scenario& scenario, const ScenarioRunOptions& options, std::ostream& out, std::string& error) {
    // A local object, so everything is torn down before the caller gets the result code.
    Run run(scenario, options, out);
    return run.execute(error);
}
