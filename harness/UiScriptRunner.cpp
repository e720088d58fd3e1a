// The UI script runner: the launch sequence of the game over a headless session, the player's
// data written into its data folder before the first frame, then the actions frame by frame.
#include <nlohmann/json.hpp>

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Director.h"
#include "engine/FrameCount.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/Widget.h"
#include "framework/HScene.h"
#include "framework/HSceneManager.h"
#include "framework/HWindowsManager.h"
#include "level/LevelGlobals.h"
#include "scenes/GameScene.h"
#include "harness/HeadlessSession.h"
#include "harness/JavaCallLog.h"
#include "scenes/MainScene.h"
#include "harness/ScenarioRunner.h"
#include "harness/UiScript.h"
#include "shell/AppShell.h"
#include "shell/JniExports.h"
#include "windows/GameStartShow.h"

namespace {

// The cast gives null both when no scene runs and when the running one is not an HScene, so each
// caller tests the result before using it.
HScene* runningScene() { return dynamic_cast<HScene*>(eng::Director::S().getRunningScene()); }

// The stage map on stage (not while the loading scene is), or null.
MainScene* runningMap() { return dynamic_cast<MainScene*>(eng::Director::S().getRunningScene()); }

// Null outside a game scene, which the callers use as the test for "no level on stage". The
// pointer is fetched anew for each action because a frame can replace the scene and its board.
GameLogic* runningBoard() {
    auto* scene = dynamic_cast<GameScene*>(eng::Director::S().getRunningScene());
    return scene ? scene->getLogic() : nullptr;
}

// What the stage map does for a stage: its start window's start button asks for the game.
class StageStarter {
public:
    // Looks the scene up when the button is pressed instead of keeping one from when the window
    // opened. With no running scene the press does nothing.
    void start() {
        if (HScene* scene = runningScene()) scene->changeScene(M_SCENE_GAME, nullptr);
    }
};

// One run of one script. execute() sets the game up and hands each action to act(), which queues
// input and steps the game through frame(). The object serves a single run, since stageOpened_ is
// never reset.
class UiRun {
public:
    static constexpr int kSwipeMoves = 6;

    // The script, the options and the stream are kept as references, so the caller's objects must
    // outlive the run.
    UiRun(const UiScript& sc, const UiScriptOptions& opt, std::ostream& out) : sc_(sc), opt_(opt), out_(out) {}

    // Stops at the first step that gives a status other than 0 and returns that status with
    // `error` filled; the actions after it are not run.
    int execute(std::string& error) {
        const std::string dataDir = !sc_.dataDir.empty() ? sc_.dataDir : opt_.dataDir;
        if (!session_.open(opt_.assetDir, dataDir, opt_.windowW, opt_.windowH, error)) return 2;
        // The seed has to be in place before the launch call. It is taken back right after, so it
        // holds for this launch only.
        AppShell::setLaunchSeed(sc_.seed);
        AppShell::applicationDidFinishLaunching();  // loads the store and asks for the logo scene
        AppShell::setLaunchSeed(std::nullopt);
        // Saves are written at once, never spread over frames, so a run repeats frame for frame.
        G::g_has_first_saved = true;
        // Must follow the launch, which loads the store: values written earlier would be replaced
        // by the loaded ones. It must also come before the actions, because they run the first
        // frames.
        if (int rc = applyPlayer(error)) return rc;
        for (const UiAction& a : sc_.actions)
            if (int rc = act(a, error)) return rc;
        return 0;
    }

private:
    // The script's player fields, written into the data folder (the stages' keys with the
    // rest) before the first frame. A save already in the folder is kept beside it first.
    int applyPlayer(std::string& error) {
        // An optional counts as given even when its value is 0, so "coins 0" replaces the saved
        // coins. A script with none of these fields leaves the save as it is and makes no backup.
        const bool any = sc_.coins || sc_.tools || sc_.stagesOpen || !sc_.stars.empty() || sc_.clouds;
        if (!any) return 0;
        eng::Settings& store = eng::Settings::S();
        // Every state but Absent gets a backup, and it is made before the first setter below. A
        // failed backup can therefore return with the save and the player's state untouched.
        if (store.fileState() != eng::Settings::FileState::Absent) {
            std::string why;
            const std::string backup = eng::keepBackupBeside(store.path(), &why);
            if (backup.empty()) {
                error = "player: cannot keep the save in " + store.path() + " beside it (" + why +
                        "); nothing was changed";
                return 2;
            }
            note("the save in " + store.path() + " is kept as " + backup + "; the script's player fields replace it");
        }
        if (sc_.coins) G::G_setCoins(*sc_.coins);
        // The script's array has 6 entries, so TOOL_COUNT must not grow past 6 without widening
        // UiScript::tools.
        if (sc_.tools)
            for (int i = 0; i < G::TOOL_COUNT; ++i) G::G_setToolCount(i, (*sc_.tools)[size_t(i)]);
        HPersistence& p = HPersistence::S();
        // Writes both ways: with 3, stages 0, 1 and 2 are opened and all later ones closed,
        // whatever the save said. With 0 every stage is closed.
        if (sc_.stagesOpen)
            for (size_t i = 0; i < G::g_stageInfos.size(); ++i)
                if (G::g_stageInfos[i]) G::g_stageInfos[i]->isOpen = int(i) < *sc_.stagesOpen;
        // Ends at the shorter of the two lists. Stages past the end of the script's list keep the
        // stars they had.
        for (size_t i = 0; i < sc_.stars.size() && i < G::g_stageInfos.size(); ++i) {
            if (!G::g_stageInfos[i]) continue;
            G::g_stageInfos[i]->stars = sc_.stars[i];
            // Played follows from the stars: a stage given 0 stars becomes unplayed even if the
            // save had it played.
            G::g_stageInfos[i]->isPlay = sc_.stars[i] > 0;
        }
        // Goes over all stages, since opening changes the flag of each one. It has to run before
        // SaveToFile, which writes these keys out with the rest.
        if (sc_.stagesOpen || !sc_.stars.empty())
            for (int i = 0; i < int(G::g_stageInfos.size()); ++i) p.StoreStage(i);
        // As with the tools, CLOUD_COUNT must stay within the 15 entries of the script's array.
        if (sc_.clouds)
            for (int i = 0; i < G::CLOUD_COUNT; ++i) G::g_cloud_isOpened[i] = (*sc_.clouds)[size_t(i)];
        p.SaveToFile();  // the rest of the state, and one flush for all of it
        return 0;
    }

    void note(const std::string& text) {
        if (opt_.note)
            opt_.note(text);
        else
            eng::log("%s", text.c_str());
    }

    // Every frame the script runs passes through here, so the start_stage check below sees the
    // state after each one, whichever action asked for it.
    void frame() {
        HeadlessSession::frame(sc_.dt);
        // start_stage: once the title menu is on stage, the stage's start window opens on it.
        HScene* scene = runningScene();
        // stageOpened_ makes this happen once per run. It is set before the window is shown, so
        // coming back to the title menu does not open the window again, and neither does a show()
        // that returned null.
        if (sc_.startStage && !stageOpened_ && scene && scene->getSceneId() == M_SCENE_MENU &&
            !scene->isLoadingScene()) {
            stageOpened_ = true;
            G::G_loadGameMap(GAMEMODE_NORMAL, *sc_.startStage);
            // The window gets a pointer to starter_, a member of the run, so it stays valid for as
            // long as the run does.
            if (GameStartShow* w = GameStartShow::show(scene->getWindowLayer(), nullptr))
                w->setStartCallback(&starter_, &StageStarter::start);
        }
    }

    // Only reads the state and runs no frame, so Until can test it as often as it likes. A
    // condition about a scene, page or board that is not there is false, not an error.
    bool holds(const UiCondition& c) const {
        HScene* scene = runningScene();
        switch (c.kind) {
            case UiCondition::Scene:
                return scene && !scene->isLoadingScene() && int(scene->getSceneId()) == c.scene;
            case UiCondition::Window:
                // Any open window with exactly this name will do; it need not be the topmost.
                for (const std::string& n : openWindowNames())
                    if (n == c.window) return true;
                return false;
            case UiCondition::NoWindow:
                return HWindowsManager::S().openCount() == 0;
            case UiCondition::Page: {
                MainScene* map = runningMap();
                return map && map->getCurrentPageIndex() == c.page;
            }
            // True only with a level on stage that is being played and waits for the player. On
            // the title menu or the stage map it stays false, so an until idle there ends in a
            // timeout.
            case UiCondition::Idle: {
                GameLogic* l = runningBoard();
                return l && l->gameState == GAME_PLAYING && scenarioWaitsForPlayer(*l);
            }
        }
        return false;
    }

    // Puts the action's place in front of the message, as in "actions[3]: swap: no level on
    // stage", and returns status 3 so that a case can return the call directly.
    int stepFailed(const UiAction& a, const std::string& what, std::string& error) {
        error = a.where + ": " + what;
        return 3;
    }

    // Touch and key actions queue their input and then run the frame that takes it. Pay and Dump
    // run no frame. What an action sets going over later frames needs a wait or an until after it.
    int act(const UiAction& a, std::string& error) {
        switch (a.kind) {
            case UiAction::Seconds: {
                const int64_t n = eng::framesForSeconds(a.seconds, sc_.dt, kScenarioMaxFrames);
                for (int64_t i = 0; i < n; ++i) frame();
                return 0;
            }
            case UiAction::Frames:
                for (int64_t i = 0; i < a.frames; ++i) frame();
                return 0;
            case UiAction::Until: {
                const int64_t most = eng::framesForSeconds(a.seconds, sc_.dt, kScenarioMaxFrames);
                // The condition is tested before each frame, so one that already holds costs no
                // frames. With most = 2 there are three tests and two frames before the timeout.
                for (int64_t waited = 0; !holds(a.until); ++waited) {
                    if (waited >= most) {
                        char buf[64];
                        std::snprintf(buf, sizeof buf, " timed out after %g s", double(a.seconds));
                        return stepFailed(a, "until " + a.until.describe() + buf, error);
                    }
                    frame();
                }
                return 0;
            }
            case UiAction::Tap:
                if (a.target.kind == TapTarget::Cell) {
                    GameLogic* l = runningBoard();
                    if (!l) return stepFailed(a, "tap of " + a.target.describe() + ": no level on stage", error);
                    HeadlessSession::queueTap(l->GetBlockPos(a.target.cell));
                } else {
                    std::string why;
                    // The widget is looked up when the action's turn comes, so it can belong to a
                    // window that an earlier action opened. On null, `why` holds the reason for
                    // the message.
                    eng::ui::Widget* w = findTapWidget(a.target, why);
                    if (!w) return stepFailed(a, "tap: " + why, error);
                    HeadlessSession::queueTap(widgetCentre(w));
                }
                frame();
                return 0;
            // Both taps are queued before a single frame. Status 0 means the taps were sent, not
            // that the board accepted the swap.
            case UiAction::Swap: {
                GameLogic* l = runningBoard();
                if (!l) return stepFailed(a, "swap: no level on stage", error);
                HeadlessSession::queueTap(l->GetBlockPos(a.a));
                HeadlessSession::queueTap(l->GetBlockPos(a.b));
                frame();
                return 0;
            }
            case UiAction::Swipe: {
                // A drag across the page's centre: down, kSwipeMoves moves a frame apart, up.
                MainScene* map = runningMap();
                if (!map) return stepFailed(a, "swipe: no stage map on stage", error);
                // The drag is centred on the page: with dx = -300 it starts 150 right of the
                // centre, moves 50 left on each of the 6 moves and ends 150 left of it.
                const eng::Vec2 from = map->getPageCentre() - eng::Vec2(a.dx / 2, 0);
                HeadlessSession::queueTouch('b', from);
                frame();
                for (int k = 1; k <= kSwipeMoves; ++k) {
                    HeadlessSession::queueTouch('m', from + eng::Vec2(a.dx * float(k) / kSwipeMoves, 0));
                    frame();
                }
                // The last move already reached this point, so the finger lifts without a further
                // jump. The whole swipe takes 8 frames: one down, six moves, one up.
                HeadlessSession::queueTouch('e', from + eng::Vec2(a.dx, 0));
                frame();
                return 0;
            }
            case UiAction::SwapHint: {
                GameLogic* l = runningBoard();
                int x = -1, y = -1;
                // The order matters: the null test guards the two calls after it, and findHelpSwap
                // must succeed before x and y are used, as they start at -1.
                if (!l || !l->hasHelp() || !l->findHelpSwap(x, y))
                    return stepFailed(a, "swap_hint: no hint on the board", error);
                HeadlessSession::queueTap(l->GetBlockPos(x));
                HeadlessSession::queueTap(l->GetBlockPos(y));
                frame();
                return 0;
            }
            case UiAction::Back:
                eng::Director::S().getKeypadDispatcher()->queueBackKey();
                frame();
                return 0;
            // No frame is run here, so what the result starts on later frames shows only after an
            // action that steps the game.
            case UiAction::Pay:
                // The Java side reports the purchase's result through the real entry.
                Java_com_moravel_tiddok_Bomb_getpay(nullptr, nullptr, a.result);
                return 0;
            case UiAction::Dump:
                dump(a.label);
                return 0;
        }
        return 0;
    }

    // Writes one JSON object on one line. The text is put together by hand so the keys keep this
    // order, while the label and window names go through the JSON library for their escaping.
    void dump(const std::string& label) {
        HScene* scene = runningScene();
        std::string s = "{\"label\":" + nlohmann::json(label).dump();
        s += ",\"frame\":" + std::to_string(eng::Director::S().getTotalFrames());
        // -1 stands for no scene and for the loading scene, the same states in which a Scene
        // condition is false.
        s += ",\"scene\":" + std::to_string(!scene || scene->isLoadingScene() ? -1 : int(scene->getSceneId()));
        s += ",\"windows\":" + nlohmann::json(openWindowNames()).dump();
        s += ",\"coins\":" + std::to_string(G::G_getCoins());
        nlohmann::json tools = nlohmann::json::array(), stars = nlohmann::json::array(),
                       played = nlohmann::json::array(), clouds = nlohmann::json::array();
        for (int i = 0; i < G::TOOL_COUNT; ++i) tools.push_back(G::G_getToolCount(i));
        // Runs to STAGE_COUNT, not to the size of the list, so both arrays have the same length in
        // every dump. A stage without info shows as 0 stars and not played.
        for (int i = 0; i < G::STAGE_COUNT; ++i) {
            const StageInfo* st = size_t(i) < G::g_stageInfos.size() ? G::g_stageInfos[size_t(i)].get() : nullptr;
            stars.push_back(st ? st->stars : 0);
            played.push_back(st && st->isPlay);
        }
        for (bool c : G::g_cloud_isOpened) clouds.push_back(c);
        s += ",\"tools\":" + tools.dump();
        s += ",\"stages_open\":" + std::to_string(G::G_getCurrentStage());
        s += ",\"stars\":" + stars.dump();
        s += ",\"played\":" + played.dump();
        s += ",\"clouds\":" + clouds.dump();
        // The page keys appear only on the stage map and the level key only in a game scene;
        // elsewhere they are left out, not null.
        if (MainScene* map = runningMap()) {
            s += ",\"page\":" + std::to_string(map->getCurrentPageIndex());
            s += ",\"tree_stars\":" + nlohmann::json(map->getShownStars()).dump();
        }
        if (GameLogic* l = runningBoard()) s += ",\"level\":{" + scenarioLevelFields(true, *l) + "}";
        // Appended with no comma in between, so dumpFields must bring its own leading comma when
        // it returns any fields.
        s += JavaCallLog::dumpFields();
        s += "}";
        out_ << s << '\n';
        // Flushed per dump, so the lines written so far can be read even if the run stops later.
        out_.flush();
    }

    const UiScript& sc_;
    const UiScriptOptions& opt_;
    std::ostream& out_;
    HeadlessSession session_;
    StageStarter starter_;
    bool stageOpened_ = false;
};

}  // namespace

int runUiScript(const UiScript& script, const UiScriptOptions& options, std::ostream& out, std::string& error) {
    // The headless session is a member of the run, so it ends when this function returns.
    UiRun run(script, options, out);
    return run.execute(error);
}
