#include "harness/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <vector>

#include "board/BoardEnv.h"
#include "board/GameLogic.h"
#include "harness/SwapChooser.h"
#include "engine/Director.h"
#include "level/LevelSource.h"
#include "level/Random.h"
#include "windows/LevelEndWindows.h"

namespace {

// Once decided, a level runs its end (bonus time, win wave) until the result: state 4, an
// open window (the continue offer or a result), or a board left idle this long.
constexpr int kEndIdleFrames = 120;
constexpr int kEndMaxFrames = 6000;
// Refused swaps in a row before the bot plays the board's own hint instead.
constexpr int kMaxRefused = 2;
// Lookahead: the candidates tried at each level of the search (the best of the one-move model
// first) and what a won or lost level is worth there.
constexpr int kSearchWidth = 3;
constexpr double kWinValue = 1e6;
// The player's own draws (mistakes, sampled refills) start from the game's seed and this.
constexpr long kPlayerSeedSalt = 0x5EED;

const AutoplayPersona kPersonas[] = {
    // Looks two moves ahead, plays at once, makes no mistakes.
    {"expert", 0.0f, 0.0, 2, false},
    // The one-move choice, a second and a half a move, one move in five a random legal swap.
    {"casual", 1.5f, 0.2, 1, false},
    // The board's hint or a random legal swap, three seconds a move.
    {"novice", 3.0f, 0.5, 1, true},
};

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
        : g_(g), opt_(opt), out_(out), rnd_(static_cast<uint64_t>(g.seed)), draws_(g.seed ^ kPlayerSeedSalt) {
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
            if (g_.think > 0) {
                // The player looks at the board before moving; a time level's clock runs meanwhile.
                run(action(ScenarioAction::Frames, -1, -1, std::max<int64_t>(1, std::llround(g_.think * 60.0))));
                l = session.board();
                if (!l) break;
                if (decided(*l)) continue;
            }
            BotSwap m;
            if (refused < kMaxRefused) m = g_.lookahead > 1 ? search(*l, g_.lookahead, true) : choosePlayerSwap(*l, style(), draws_, rnd_);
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
    BotStyle style() const {
        BotStyle st;
        st.mistakes = g_.mistakes;
        st.hintOnly = g_.hintOnly;
        return st;
    }

    // What a board reached in the search is worth: a decided level its verdict, otherwise the
    // share of each open goal that is met (100 a goal).
    static double boardValue(const GameLogic& l) {
        if (decided(l)) return l.Win_Condition_Finished() ? kWinValue : -kWinValue;
        double v = 0;
        for (int slot = 0; slot < kWinConditionCount; ++slot)
            if (l.winConditions[slot] > 0) v += 100.0 * l.winProgress[slot] / l.winConditions[slot];
        return v;
    }

    // The best swap by a search `depth` moves deep over the real rules: each of the best few
    // candidates of the one-move model is played in a forked copy of this process (board,
    // scene, clock and all), with the board's random source reseeded there by a draw of the
    // player's own, so the refills are a sample rather than the game's own future. The game
    // here is not touched. At the top a mistake may still be drawn; ties go to the model.
    BotSwap search(GameLogic& l, int depth, bool top) {
        if (top && g_.mistakes > 0 && drawChance(draws_, g_.mistakes)) {
            BotStyle st;
            st.mistakes = 1;
            return choosePlayerSwap(l, st, draws_, rnd_);
        }
        std::vector<BotSwap> cands;
        for (BotSwap s : legalSwaps(l)) {
            s.value = swapValue(l, s.a, s.b);
            cands.push_back(s);
        }
        std::stable_sort(cands.begin(), cands.end(), [](const BotSwap& x, const BotSwap& y) { return x.value > y.value; });
        if (cands.size() > static_cast<size_t>(kSearchWidth)) cands.resize(kSearchWidth);
        BotSwap best;
        double bestRank = -1e18;
        for (const BotSwap& c : cands) {
            const long sample = draws_.next();
            double v = 0;
            if (!tryInCopy(c, depth, sample, v)) return chooseSwap(l, rnd_);  // no copy could be made
            const double rank = v + 0.1 * (c.value + 0.5 * rnd_.next());
            if (rank > bestRank) {
                bestRank = rank;
                best = c;
                best.value = v;
            }
        }
        return best;
    }

    // Plays `c` in a forked copy and reads back the value of the best line below it.
    bool tryInCopy(const BotSwap& c, int depth, long sample, double& value) {
        std::cout.flush();
        std::fflush(nullptr);
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            ::close(fds[0]);
            double v = -kWinValue;
            G::G_seedRandom(sample);
            GameLogic* l = s_->board();
            const int before = l ? l->movesMade : 0;
            s_->act(action(ScenarioAction::Swap, c.a, c.b));
            s_->act(action(ScenarioAction::Settle));
            l = s_->board();
            if (l && l->movesMade > before) {
                // A win found sooner is worth a little more than one found later.
                v = boardValue(*l) + (decided(*l) ? depth : 0);
                if (depth > 1 && !decided(*l) && s_->settled() && s_->waitsForPlayer()) {
                    const BotSwap next = search(*l, depth - 1, false);
                    if (next.a >= 0) v = std::max(v, next.value);
                }
            }
            ssize_t n;
            do {
                n = ::write(fds[1], &v, sizeof v);
            } while (n < 0 && errno == EINTR);
            ::_exit(0);
        }
        ::close(fds[1]);
        double v = 0;
        size_t got = 0;
        while (got < sizeof v) {
            const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(&v) + got, sizeof v - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        ::close(fds[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (got != sizeof v) return false;
        value = v;
        return true;
    }

    void run(const ScenarioAction& a) {
        s_->act(a);
        out_.replay.actions.push_back(a);
    }

    void noteGoals(const GameLogic& l) {
        if (out_.goalMoves < 0 && l.Win_Condition_Finished()) out_.goalMoves = l.movesMade;
        for (int slot = 0; slot < kWinConditionCount && slot < lv::kGoalSlots; ++slot)
            if (out_.slotMoves[slot] < 0 && l.winConditions[slot] > 0 && l.winProgress[slot] >= l.winConditions[slot])
                out_.slotMoves[slot] = l.movesMade;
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
            if (!l || l->gameState == GAME_RESULT || l->env().windowOpen()) break;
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
    G::Random48 draws_;  // the player's own: mistakes and the search's refill samples
    std::ostringstream sink_;  // the session's dumps (none are asked for)
    ScenarioSession* s_ = nullptr;
};

}  // namespace

const AutoplayPersona* findAutoplayPersona(const std::string& name) {
    for (const AutoplayPersona& p : kPersonas)
        if (name == p.name) return &p;
    return nullptr;
}

void applyPersona(const AutoplayPersona& p, AutoplayGame& g) {
    g.think = p.think;
    g.mistakes = p.mistakes;
    g.lookahead = p.lookahead;
    g.hintOnly = p.hintOnly;
}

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
    nlohmann::ordered_json met = nlohmann::ordered_json::object();
    for (int slot = 0; slot < lv::kGoalSlots; ++slot) {
        if (game.level.goals[slot] <= 0) continue;
        if (r.slotMoves[slot] >= 0)
            met[lv::goalSlotName(slot)] = r.slotMoves[slot];
        else
            met[lv::goalSlotName(slot)] = nullptr;
    }
    j["goalsMet"] = met;
    j["frames"] = r.frames;
    return j.dump();
}
