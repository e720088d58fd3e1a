// tiddok-cli autoplay: the bot plays stages (or a map file) headless through the real game
// scene, K games each, and prints one JSON line per game and one summary line per stage.
// Every game runs in a worker process of its own (the engine and the game's state are per
// process), at most --jobs at once; the output comes in stage and seed order whatever the
// number of workers. Bad input: one line on stderr, exit 2.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/Command.h"
#include "data/G.h"
#include "level/LevelGlobals.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "level/MapCodec.h"
#include "harness/Autoplay.h"

namespace {

namespace fs = std::filesystem;

// Turns the arguments into a list of tasks, one per level and seed, plays each in a forked child,
// and reads the result back through a pipe. parseOptions fills Options, autoplay loads the levels
// and builds the tasks, runAll forks and polls, and the flush callback prints from the front of
// the list. The task vector is the shared state: an index into it ties a worker to its result and
// fixes the output order, so it must not be resized or reordered while runAll is running.
const char* kUsage =
    "usage: tiddok-cli autoplay (--stage N[-M][,...] | --map FILE) [--games K] [--seed S] [--jobs J] "
    "[--replays DIR] [--steps N | --time S] [--until-goals] [--max-moves N] [--hint-only] [--persona expert|casual|novice] [--think S] [--mistakes P] "
    "[--lookahead N] [--summary-only]";

// Defaults hold until parseOptions overwrites them. A jobs value of 0 means one worker per
// hardware thread, which autoplay fills in before runAll sees it.
struct Options {
    std::vector<int> stages;
    std::string map;
    int games = 20;
    long seed = 1;
    int jobs = 0;
    std::string replays;
    int steps = -1, time = -1;  // limits played instead of the level's own; -1 keeps them
    bool untilGoals = false;
    int maxMoves = 500;
    bool summaryOnly = false;
    bool hintOnly = false;
    // The player model: a persona's knobs, then any knob given on its own.
    const AutoplayPersona* persona = nullptr;
    // For these three knobs -1 lies outside what parseOptions accepts, so it marks a knob that was
    // not given and leaves the persona's value alone. A given 0 for think or mistakes is therefore
    // a real setting.
    float think = -1;
    double mistakes = -1;
    int lookahead = -1;
};

// Accepts the text only if strtod consumes all of it and the value lies in lo..hi; out is
// untouched on failure. The range test is written as a negated "inside" test so that NaN, which
// fails both comparisons, is refused too.
bool parseNumber(const std::string& text, double lo, double hi, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno || *end || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

// The integer counterpart of parseNumber. Base 10 is fixed, so "010" is ten; "7x" is refused
// because parsing stops at the x, and an overflowing number is refused through errno.
bool parseInt(const std::string& text, long lo, long hi, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// "7", "20-199", "3,5,9-12": stage indexes in the order given.
bool parseStages(const std::string& text, std::vector<int>& out) {
    std::string part;
    std::vector<std::string> parts;
    // The added comma closes the last part, so no extra step is needed after the loop. "3,5" gives
    // "3" and "5"; "3,,5" gives an empty middle part, which parseInt later refuses.
    for (char c : text + ",") {
        if (c == ',') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    for (const std::string& p : parts) {
        // The search skips the first character so that a leading minus stays part of the number:
        // "-3" has no dash to split at and fails the range check, while "20-199" splits into 20
        // and 199.
        const size_t dash = p.find('-', 1);
        long a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!parseInt(p, 0, G::STAGE_COUNT - 1, a)) return false;
            b = a;
        } else if (!parseInt(p.substr(0, dash), 0, G::STAGE_COUNT - 1, a) ||
                   !parseInt(p.substr(dash + 1), 0, G::STAGE_COUNT - 1, b) || b < a) {
            return false;
        }
        // Both ends are included, so "9-12" adds 9, 10, 11 and 12. Stages are appended without
        // removing duplicates, and a second --stage adds to the first.
        for (long s = a; s <= b; ++s) out.push_back(static_cast<int>(s));
    }
    return !out.empty();
}

// Returns 0 to carry on, or the exit code of a fault whose message has already been printed. When
// an option other than --stage is repeated, the last value wins.
int parseOptions(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop's own step then passes over it.
        // The value may start with a dash, which is what lets "--seed -5" work. The reference a
        // still names the option afterwards, as it is bound to the string and not to the index.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (a == "--until-goals") {
            o.untilGoals = true;
        } else if (a == "--summary-only") {
            o.summaryOnly = true;
        } else if (a == "--hint-only") {
            o.hintOnly = true;
        } else if (a == "--persona" || a == "--think" || a == "--mistakes" || a == "--lookahead") {
            if (!value(v)) return cli::fail("autoplay: " + a + " needs a value; " + kUsage);
            const std::string bad = "autoplay: " + a + " does not take '" + v + "'";
            double x = 0;
            if (a == "--persona") {
                o.persona = findAutoplayPersona(v);
                if (!o.persona) return cli::fail(bad + " (expert, casual or novice)");
            } else if (a == "--think") {
                if (!parseNumber(v, 0, 60, x)) return cli::fail(bad + " (seconds, 0 to 60)");
                o.think = static_cast<float>(x);
            } else if (a == "--mistakes") {
                if (!parseNumber(v, 0, 1, x)) return cli::fail(bad + " (a chance, 0 to 1)");
                o.mistakes = x;
            } else {
                if (!parseInt(v, 1, 4, n)) return cli::fail(bad + " (moves, 1 to 4)");
                o.lookahead = static_cast<int>(n);
            }
        } else if (a == "--stage" || a == "--map" || a == "--games" || a == "--seed" || a == "--jobs" ||
                   a == "--replays" || a == "--steps" || a == "--time" || a == "--max-moves") {
            if (!value(v)) return cli::fail("autoplay: " + a + " needs a value; " + kUsage);
            const std::string bad = "autoplay: " + a + " does not take '" + v + "'";
            if (a == "--stage") {
                if (!parseStages(v, o.stages))
                    return cli::fail(bad + " (stage indexes 0 to " + std::to_string(G::STAGE_COUNT - 1) +
                                     ", such as 7, 20-199 or 3,5)");
            } else if (a == "--map") {
                o.map = v;
            } else if (a == "--replays") {
                if (v.empty()) return cli::fail(bad);
                o.replays = v;
            } else if (a == "--seed") {
                if (!parseInt(v, -2147483647L, 2147483647L, n)) return cli::fail(bad + " (a whole number)");
                o.seed = n;
            } else {
                const long hi = a == "--jobs" ? 1024 : 100000;
                // A limit of 0 passes here so that the check after the loop can refuse it with its
                // own message; the other counts start at 1.
                const long lo = a == "--steps" || a == "--time" ? 0 : 1;
                if (!parseInt(v, lo, hi, n)) return cli::fail(bad + " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
                if (a == "--games") o.games = static_cast<int>(n);
                if (a == "--jobs") o.jobs = static_cast<int>(n);
                if (a == "--max-moves") o.maxMoves = static_cast<int>(n);
                if (a == "--steps") o.steps = static_cast<int>(n);
                if (a == "--time") o.time = static_cast<int>(n);
            }
        } else {
            return cli::fail("autoplay: unknown argument '" + a + "'; " + kUsage);
        }
    }
    // The two sides are equal when both sources are missing or both are given, so exactly one must
    // be present. An empty --map value counts as missing.
    if (o.stages.empty() == o.map.empty())
        return cli::fail(std::string("autoplay: give either --stage or --map; ") + kUsage);
    if (o.steps >= 0 && o.time >= 0) return cli::fail("autoplay: --steps and --time exclude each other");
    if (o.steps == 0 || o.time == 0) return cli::fail("autoplay: a limit of 0 would never end the level");
    return cli::kExitOk;
}

// The parent's record of one game. While the worker runs, line collects the raw bytes from its
// pipe; once the worker is reaped, at most one of line and error holds text.
struct Task {
    AutoplayGame game;
    std::string line;  // the worker's JSON line (empty until it is in)
    std::string error;
};

// One game in this (worker) process: its JSON line on `fd`, its replay if it was won.
[[noreturn]] void runWorker(const Task& t, const ScenarioRunOptions& opt, const std::string& replays, int fd) {
    AutoplayResult r;
    std::string error;
    const int rc = playAutoGame(t.game, opt, r, error);
    std::string msg;
    if (rc != 0) {
        // A leading '!' marks an error message on the pipe. JSON text cannot begin with that
        // character, so runAll can tell the two apart.
        msg = "!" + error + "\n";
    } else {
        msg = autoplayResultLine(t.game, r) + "\n";
        if (r.won && !replays.empty()) {
            const fs::path file = fs::path(replays) / ("stage" + std::to_string(t.game.stage) + "-seed" +
                                                      std::to_string(t.game.seed) + ".json");
            std::string why;
            // A replay that cannot be written replaces the result line with an error, although the
            // process still exits with 0. The parent therefore has to look for the '!' before it
            // looks at the exit status.
            if (!eng::writeFileAtomically(file.string(), scenarioToJson(r.replay), &why)) msg = "!" + why + "\n";
        }
    }
    // A pipe may take fewer bytes than offered, so each write resumes at done, and an interrupted
    // one is repeated. The process then ends through _exit, which skips the static destructors and
    // exit handlers copied from the parent.
    size_t done = 0;
    while (done < msg.size()) {
        const ssize_t n = ::write(fd, msg.data() + done, msg.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    ::_exit(rc == 0 ? 0 : 1);
}

// Runs every task in worker processes, at most `jobs` at once. False if a worker could not
// be started or failed; the tasks keep what came in.
bool runAll(std::vector<Task>& tasks, const ScenarioRunOptions& opt, const Options& o,
            const std::function<void(size_t)>& onDone) {
    struct Live {
        size_t task;
        pid_t pid;
        int fd;
    };
    std::vector<Live> live;
    // Index of the first task not yet started; the tasks before it are running or finished.
    size_t next = 0;
    bool ok = true;
    while (next < tasks.size() || !live.empty()) {
        std::cout.flush();
        std::fflush(stdout);  // a worker must not inherit unwritten output
        // Tops the pool up to o.jobs workers. The number must be at least 1, which autoplay
        // ensures: with 0, nothing would start and the poll below would wait forever on an empty
        // list.
        while (next < tasks.size() && live.size() < static_cast<size_t>(o.jobs)) {
            int fds[2];
            if (::pipe(fds) != 0) {
                // onDone is not called for a task that could not start, so its error stays here
                // and autoplay prints it after runAll returns.
                tasks[next].error = std::string("cannot make a pipe: ") + std::strerror(errno);
                return false;
            }
            const pid_t pid = ::fork();
            if (pid < 0) {
                ::close(fds[0]);
                ::close(fds[1]);
                tasks[next].error = std::string("cannot start a worker: ") + std::strerror(errno);
                return false;
            }
            if (pid == 0) {
                ::close(fds[0]);
                // The child inherits the read ends of its siblings' pipes and has no use for them.
                for (const Live& l : live) ::close(l.fd);
                runWorker(tasks[next], opt, o.replays, fds[1]);
            }
            ::close(fds[1]);
            // The parent has closed its copy of the write end by now, before any later fork can
            // copy it. Only then does the worker's exit show up as end of file on fds[0].
            live.push_back({next, pid, fds[0]});
            ++next;
        }
        std::vector<pollfd> pfds;
        // Built in the order of live, so pfds[k] and live[k] describe the same worker.
        for (const Live& l : live) pfds.push_back({l.fd, POLLIN, 0});
        // After an interrupted poll the revents fields are still 0, so the loop below skips every
        // entry and the outer loop polls again.
        if (::poll(pfds.data(), pfds.size(), -1) < 0 && errno != EINTR) return false;
        // Goes backwards because a finished worker is erased from live: the entries below k keep
        // their places and still match pfds.
        for (size_t k = pfds.size(); k-- > 0;) {
            if (!(pfds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Live& l = live[k];
            char buf[4096];
            const ssize_t n = ::read(l.fd, buf, sizeof buf);
            // One read per round. A line longer than the buffer arrives over several rounds, and
            // the worker counts as finished only when read reports end of file or an error.
            if (n > 0) {
                tasks[l.task].line.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            ::close(l.fd);
            int status = 0;
            while (::waitpid(l.pid, &status, 0) < 0 && errno == EINTR) {
            }
            Task& t = tasks[l.task];
            if (!t.line.empty() && t.line.back() == '\n') t.line.pop_back();
            // The worker's own message comes first, as it says more than the general one below.
            // That one covers a worker that sent nothing, was killed by a signal or exited with a
            // non-zero status; whatever part of a line it had sent is dropped.
            if (!t.line.empty() && t.line[0] == '!') {
                t.error = t.line.substr(1);
                t.line.clear();
            } else if (t.line.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                t.error = "the worker of stage " + std::to_string(t.game.stage) + ", seed " +
                          std::to_string(t.game.seed) + " failed";
                t.line.clear();
            }
            if (!t.error.empty()) ok = false;
            // Copied out because l refers into live and is no longer valid after the erase.
            const size_t done = l.task;
            live.erase(live.begin() + static_cast<long>(k));
            onDone(done);
        }
    }
    return ok;
}

// q-th quantile (0..1) of sorted values by the nearest rank.
double quantile(const std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    // The rank counts from 1 and the index from 0. With 5 values and q = 0.25, ceil(1.25) is 2, so
    // v[1] is returned; with 4 values the median is v[1], the lower of the middle two.
    const size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) ;
    return v[std::min(v.size() - 1, i == 0 ? 0 : i - 1)];
}

// Whole-number quantiles: min, p25, median, p75, p80, max.
nlohmann::ordered_json quantiles(std::vector<double> v) {
    // No values gives a JSON null, for instance win_score when no game was won.
    if (v.empty()) return nullptr;
    std::sort(v.begin(), v.end());
    nlohmann::ordered_json j;
    auto whole = [](double x) { return static_cast<long long>(std::llround(x)); };
    j["min"] = whole(v.front());
    j["p25"] = whole(quantile(v, 0.25));
    j["median"] = whole(quantile(v, 0.5));
    j["p75"] = whole(quantile(v, 0.75));
    j["p80"] = whole(quantile(v, 0.8));
    j["max"] = whole(v.back());
    return j;
}

// The stage's summary line from its games' lines.
std::string summaryLine(int stage, const std::vector<const Task*>& games) {
    std::vector<double> scores, winScores, goalMoves;
    int wins = 0;
    for (const Task* t : games) {
        // Parsing with exceptions off turns a malformed line into a discarded value. Such a game
        // adds no score or win but still counts in games.
        const auto j = nlohmann::json::parse(t->line, nullptr, false);
        if (j.is_discarded()) continue;
        scores.push_back(j.value("score", 0));
        if (j.value("won", false)) {
            ++wins;
            winScores.push_back(j.value("score", 0));
        }
        // Games without a numeric goalMoves are left out, so goal_moves describes only those that
        // report one.
        if (j.contains("goalMoves") && j["goalMoves"].is_number()) goalMoves.push_back(j["goalMoves"].get<double>());
    }
    nlohmann::ordered_json s;
    s["stage"] = stage;
    s["games"] = games.size();
    s["wins"] = wins;
    // Rounded to three decimals: 1 win in 3 games gives 333.3, then 333, then 0.333. The caller
    // passes only games without an error, so a failed worker does not lower the rate.
    s["win_rate"] = games.empty() ? 0.0 : std::round(1000.0 * wins / static_cast<double>(games.size())) / 1000.0;
    s["score"] = quantiles(scores);
    s["win_score"] = quantiles(winScores);
    s["goal_moves"] = quantiles(goalMoves);
    return s.dump();
}

int autoplay(const cli::Invocation& inv) {
    Options o;
    if (int rc = parseOptions(inv.args, o)) return rc;
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    if (o.jobs <= 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    ScenarioRunOptions opt;
    opt.assetDir = cli::resolveAssetDir(inv);
    opt.dataDir = inv.common.dataDir;
    opt.windowW = inv.common.windowW;
    opt.windowH = inv.common.windowH;
    std::error_code ec;
    if (!fs::is_directory(opt.assetDir, ec))
        return cli::fail("autoplay: no asset folder at " + opt.assetDir + " (see --assets)");
    if (!opt.dataDir.empty())
        return cli::fail("autoplay: games never touch a player's data; --data-dir is not taken");
    if (!o.replays.empty()) {
        fs::create_directories(o.replays, ec);
        // Judged by whether the folder is there now, so one that already existed is fine.
        if (!fs::is_directory(o.replays, ec)) return cli::fail("autoplay: cannot make the replay folder " + o.replays);
    }

    // The levels, read before any worker starts.
    std::vector<std::pair<int, lv::LevelRecord>> levels;
    std::string why;
    if (!o.map.empty()) {
        lv::LevelRecord rec;
        if (!lv::loadMapFile(o.map, rec, &why)) return cli::fail("autoplay: --map " + o.map + ": " + why);
        // A map file has no stage index; it runs as stage 0, which also appears in its summary and
        // replay names.
        levels.emplace_back(0, rec);
    }
    for (int s : o.stages) {
        lv::LevelRecord rec;
        const std::string path = opt.assetDir + "/" + G::G_mapAssetName(s);
        if (!lv::loadMapFile(path, rec, &why)) return cli::fail("autoplay: stage " + std::to_string(s) + ": " + why);
        levels.emplace_back(s, rec);
    }

    std::vector<Task> tasks;
    for (auto& [stage, rec] : levels) {
        // Both fields are replaced, so a step limit also clears the level's time limit and the
        // other way round: --steps 30 gives {0, 30} and --time 60 gives {60, 0}.
        if (o.steps > 0) rec.limits = {0, o.steps};
        if (o.time > 0) rec.limits = {o.time, 0};
        for (int k = 0; k < o.games; ++k) {
            Task t;
            t.game.level = rec;
            t.game.stage = stage;
            // Seeds count up from --seed and start again for each level, so with the defaults
            // every stage is played with seeds 1 to 20.
            t.game.seed = o.seed + k;
            t.game.maxMoves = o.maxMoves;
            t.game.stopAtGoals = o.untilGoals;
            t.game.hintOnly = o.hintOnly;
            // The persona goes first and the single knobs after it, so a knob given on the command
            // line wins. --hint-only is set again for the same reason.
            if (o.persona) applyPersona(*o.persona, t.game);
            if (o.hintOnly) t.game.hintOnly = true;
            if (o.think >= 0) t.game.think = o.think;
            if (o.mistakes >= 0) t.game.mistakes = o.mistakes;
            if (o.lookahead > 0) t.game.lookahead = o.lookahead;
            // Each level adds exactly o.games tasks in a row; the summary step in flush relies on
            // these equal blocks.
            tasks.push_back(std::move(t));
        }
    }

    // Lines go out in task order as soon as every earlier task is in; a stage's summary
    // follows its last game.
    eng::setLogToStderr(false);
    size_t printed = 0;
    std::vector<bool> done(tasks.size(), false);
    // Called by runAll with the index of a task that has just finished. If task 2 ends first, it
    // is only marked; once 0 and 1 are in, the loop prints all three.
    auto flush = [&](size_t finished) {
        done[finished] = true;
        while (printed < tasks.size() && done[printed]) {
            const Task& t = tasks[printed];
            if (!o.summaryOnly && t.error.empty()) std::cout << t.line << '\n';
            if (!t.error.empty()) cli::printError("autoplay: " + t.error);
            ++printed;
            // The end of a stage's block. With 20 games, printed reaches 40 after the second
            // stage, and tasks 20 to 39 make up its summary. Failed games are filtered out here.
            if (printed % static_cast<size_t>(o.games) == 0) {
                std::vector<const Task*> games;
                for (size_t k = printed - static_cast<size_t>(o.games); k < printed; ++k)
                    if (tasks[k].error.empty()) games.push_back(&tasks[k]);
                std::cout << summaryLine(t.game.stage, games) << '\n';
            }
            std::cout.flush();
        }
    };
    const bool ok = runAll(tasks, opt, o, flush);
    eng::setLogToStderr(true);
    if (!ok) {
        // Finds something only when runAll gave up early, because otherwise flush has already
        // passed over every task. Errors before printed are already out and are not repeated.
        for (size_t k = printed; k < tasks.size(); ++k)
            if (!tasks[k].error.empty()) cli::printError("autoplay: " + tasks[k].error);
        return cli::kExitFaults;
    }
    return cli::kExitOk;
}

const cli::CommandRegistrar registrar({"autoplay", "autoplay --stage N | --map FILE [--games K] ...",
                                       "the bot plays stages headless: a JSON line per game, a summary per stage",
                                       autoplay});

}  // namespace
