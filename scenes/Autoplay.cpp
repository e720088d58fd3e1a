#include "scenes/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/BoardEnv.h"
#include "board/GameLogic.h"
#include "board/SwapChooser.h"
#include "engine/Director.h"
#include "windows/LevelEndWindows.h"

namespace {

// Once decided, a level runs its end (bonus time, win wave) until the result: state 4, an
// open window (the continue offer or a result), or a board left idle this long.
constexpr int kEndIdleFrames = 120;
constexpr int kEndMaxFrames = 6000;
// Refused swaps in a row before the bot plays the board's own hint instead.
constexpr int kMaxRefused = 2;

bool decided(const GameLogic& l) { return l.gameState >= GAME_WON; }

ScenarioAction action(ScenarioAction::Kind kind, int a = -1, int b = -1, int64_t frames = 0) {
    ScenarioAction x;
    x.kind = kind;
    x.a = a;
    x.b = b;
    x.frames = frames;
    return x;
}

class Game {
public:
    Game(const AutoplayGame& g, const ScenarioRunOptions& opt, AutoplayResult& out)
        : g_(g), opt_(opt), out_(out), rnd_(static_cast<uint64_t>(g.seed)) {
        Scenario& sc = out_.replay;
        sc = Scenario();
        sc.seed = g.seed;
        sc.source = Scenario::Inline;
        sc.level = g.level;
        sc.stage = g.stage;
    }

    int play(std::string& error) {
        ScenarioSession session(out_.replay, opt_, sink_);
        s_ = &session;
        if (int rc = session.start(error)) return rc;
        int refused = 0;
        while (true) {
            run(action(ScenarioAction::Settle));
            GameLogic* l = session.board();
            if (!l || !session.settled()) break;  // the board never came to rest: given up
            noteGoals(*l);
            if (decided(*l) || (g_.stopAtGoals && out_.goalMoves >= 0) || l->movesMade >= g_.maxMoves) break;
            BotSwap m = refused < kMaxRefused && !g_.hintOnly ? chooseSwap(*l, rnd_) : BotSwap{};
            if (m.a < 0 && !l->findHelpSwap(m.a, m.b)) break;
            if (l->timeLimit > 0 && out_.goalMoves < 0) out_.goalClock = std::max(out_.goalClock, l->timeLimit - l->timeLeft);
            const int before = l->movesMade;
            run(action(ScenarioAction::Swap, m.a, m.b));
            refused = session.board() && session.board()->movesMade == before ? refused + 1 : 0;
            if (refused > kMaxRefused) break;
        }
        finish();
        GameLogic* l = session.board();
        if (l) {
            // What was left when the level was decided: every move took one step (the win's
            // bonus time then spends the rest); the clock stops with the decision.
            out_.stepsLeft = std::max(0.0f, l->stepLimit - static_cast<float>(l->movesMade));
            out_.timeLeft = l->timeLeft;
            noteGoals(*l);
            out_.won = (l->gameState == GAME_WON || l->gameState == GAME_RESULT) && l->Win_Condition_Finished();
            out_.score = l->score;
            out_.stars = out_.won ? GameWin::starsFor(l->score, l->star3Score) : 0;
            out_.moves = l->movesMade;
            out_.timeLevel = l->timeLimit > 0;
            out_.gameState = l->gameState;
        }
        if (out_.goalMoves < 0) out_.goalClock = -1;
        out_.frames = eng::Director::S().getTotalFrames();
        s_ = nullptr;
        return 0;
    }

private:
    void run(const ScenarioAction& a) {
        s_->act(a);
        out_.replay.actions.push_back(a);
    }

    void noteGoals(const GameLogic& l) {
        if (out_.goalMoves < 0 && l.Win_Condition_Finished()) out_.goalMoves = l.movesMade;
    }

    // Frames until the level's result; recorded as one frames action so the replay ends the same.
    void finish() {
        GameLogic* l = s_->board();
        if (!l || !decided(*l)) return;
        const ScenarioAction oneFrame = action(ScenarioAction::Frames, -1, -1, 1);
        int64_t n = 0;
        int idle = 0;
        while (n < kEndMaxFrames && idle < kEndIdleFrames) {
            l = s_->board();
            if (!l || l->gameState == GAME_RESULT || BoardEnv::S().windowOpen()) break;
            s_->act(oneFrame);
            ++n;
            l = s_->board();
            idle = l && s_->waitsForPlayer() ? idle + 1 : 0;
        }
        if (n > 0) out_.replay.actions.push_back(action(ScenarioAction::Frames, -1, -1, n));
    }

    const AutoplayGame& g_;
    const ScenarioRunOptions& opt_;
    AutoplayResult& out_;
    BotRandom rnd_;
    std::ostringstream sink_;  // the session's dumps (none are asked for)
    ScenarioSession* s_ = nullptr;
};

}  // namespace

int playAutoGame(const AutoplayGame& game, const ScenarioRunOptions& options, AutoplayResult& out,
                 std::string& error) {
    out = AutoplayResult();
    Game g(game, options, out);
    return g.play(error);
}

namespace {
// Seconds to two decimals, as a double so the line shows no float noise.
double centis(float seconds) { return std::round(static_cast<double>(seconds) * 100.0) / 100.0; }
}  // namespace

std::string autoplayResultLine(const AutoplayGame& game, const AutoplayResult& r) {
    nlohmann::ordered_json j;
    j["stage"] = game.stage;
    j["seed"] = game.seed;
    j["won"] = r.won;
    j["score"] = r.score;
    j["stars"] = r.stars;
    j["moves"] = r.moves;
    if (r.timeLevel)
        j["timeLeft"] = centis(r.timeLeft);
    else
        j["stepsLeft"] = static_cast<int>(r.stepsLeft);
    if (r.goalMoves >= 0)
        j["goalMoves"] = r.goalMoves;
    else
        j["goalMoves"] = nullptr;
    if (r.timeLevel) {
        if (r.goalClock >= 0)
            j["goalClock"] = centis(r.goalClock);
        else
            j["goalClock"] = nullptr;
    }
    j["frames"] = r.frames;
    return j.dump();
}
