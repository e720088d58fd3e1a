/*
 * Turns a text script into checked steps and plays them against the running game as SDL events.
 * parseScript() gives up the whole script at the first bad line, so the player works from steps
 * whose numbers are already in range. start() puts tick() on the director's scheduler; tick()
 * hands the step at next_ to run() and moves on only when run() returns true. A waiting step keeps
 * its progress between frames in waitFrames_ and settleFrames_, which tick() clears for the next
 * step.
 */
#include "app/desktop/InputScript.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/HScene.h"
#include "framework/HWindowsManager.h"
#include "level/LevelValues.h"
#include "scenes/GameScene.h"
#include "scenes/MainScene.h"
#include "harness/ScenarioRunner.h"

namespace desktop {
namespace {

// Accepts a token only if all of it is a decimal number within lo..hi; `out` is written on success
// alone. errno is cleared first because strtoll sets it on overflow but does not reset it, so an
// old value would refuse a good number.
bool whole(const std::string& t, long long lo, long long hi, long long& out) {
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(t.c_str(), &end, 10);
    // "12x" leaves `end` on the x and "x" leaves it at the start, so both are refused here.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

constexpr long long kMaxPoint = 16384;  // the largest window

// Key names of the `key` step.
struct NamedKey {
    const char* name;
    int key;
    int mod;
};
// Names match exactly, lower case included. "alt+enter" sends the same key code as "enter" and
// differs only in its modifier bits. A new name also belongs in the message parseScript() gives
// for `key`.
const NamedKey kKeys[] = {
    {"up", SDLK_UP, 0},          {"down", SDLK_DOWN, 0},       {"left", SDLK_LEFT, 0},
    {"right", SDLK_RIGHT, 0},    {"space", SDLK_SPACE, 0},     {"enter", SDLK_RETURN, 0},
    {"escape", SDLK_ESCAPE, 0},  {"backspace", SDLK_BACKSPACE, 0}, {"f11", SDLK_F11, 0},
    {"alt+enter", SDLK_RETURN, KMOD_LALT},
};

// Null when no scene runs or the running one is not a GameScene. It is looked up afresh for each
// use, because a scene change between frames would leave a kept pointer stale.
GameLogic* runningBoard() {
    auto* scene = dynamic_cast<GameScene*>(eng::Director::S().getRunningScene());
    return scene ? scene->getLogic() : nullptr;
}

}  // namespace

std::vector<ScriptStep> parseScript(const std::string& text, const std::string& fileName, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Takes the line number current at the call and returns the emptied list, so `return bad(...)`
    // is the whole error path.
    auto bad = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        steps.clear();
        return steps;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and the whole line is kept. The cut comes before any
        // parsing, so a dump label cannot hold a '#' either.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        // Blank and comment lines give no step but have been counted, which keeps lineNo equal to
        // the line in the file.
        if (w.empty()) continue;
        ScriptStep s;
        s.line = lineNo;
        const std::string& cmd = w[0];
        const size_t args = w.size() - 1;
        long long a = 0, b = 0;
        // Uses `a` as scratch and leaves `out` alone when the token is refused.
        auto cell = [&](const std::string& t, int& out) {
            if (!whole(t, 0, lv::kCells - 1, a)) return false;
            out = int(a);
            return true;
        };
        if (cmd == "settle" || cmd == "quit") {
            if (args != 0) return bad(cmd + " takes nothing");
            s.kind = cmd == "settle" ? ScriptStep::Settle : ScriptStep::Quit;
        } else if (cmd == "frames") {
            // The lower limit of 1 matters: with 0, run() would set waitFrames_ to 0 and return
            // false on each frame, and the step would not end.
            if (args != 1 || !whole(w[1], 1, 1000000000LL, s.n)) return bad("frames takes a number from 1 to 1000000000");
            s.kind = ScriptStep::Frames;
        } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "click") {
            s.kind = cmd == "down" ? ScriptStep::Down
                     : cmd == "move" ? ScriptStep::Move
                     : cmd == "up"   ? ScriptStep::Up
                                     : ScriptStep::Click;
            // The number of arguments decides the form. A window point leaves cellA at -1, which
            // is how run() later knows not to look up a cell.
            if (args == 1) {
                if (!cell(w[1], s.cellA)) return bad(cmd + ": '" + w[1] + "' is not a cell (0 to 89)");
            } else if (args == 2) {
                if (!whole(w[1], 0, kMaxPoint, a) || !whole(w[2], 0, kMaxPoint, b))
                    return bad(cmd + ": '" + w[1] + " " + w[2] + "' is not a window point (X Y, each 0 to 16384)");
                s.x = int(a);
                s.y = int(b);
            } else {
                return bad(cmd + " takes a cell or a window point X Y");
            }
        } else if (cmd == "swap" && args == 1 && w[1] == "hint") {
            // Has to be tested before the general swap branch, which would refuse 'hint' as not
            // being two cells.
            s.kind = ScriptStep::SwapHint;
        } else if (cmd == "swap" || cmd == "drag") {
            s.kind = cmd == "swap" ? ScriptStep::Swap : ScriptStep::Drag;
            // Only the range is checked; equal or distant cells pass and are left to the board's
            // own rules.
            if (args != 2 || !cell(w[1], s.cellA) || !cell(w[2], s.cellB))
                return bad(cmd + " takes two cells (0 to 89)" + (cmd == "swap" ? " or 'hint'" : ""));
        } else if (cmd == "key") {
            s.kind = ScriptStep::Key;
            const NamedKey* k = nullptr;
            // A wrong argument count matches no name, so it ends in the same message as an unknown
            // key.
            for (const NamedKey& n : kKeys)
                if (args == 1 && w[1] == n.name) k = &n;
            if (!k) return bad("key takes one of up, down, left, right, space, enter, escape, backspace, f11, alt+enter");
            s.key = k->key;
            s.keyMod = k->mod;
        } else if (cmd == "window") {
            s.kind = ScriptStep::Window;
            if (args != 2 || !whole(w[1], 64, kMaxPoint, a) || !whole(w[2], 64, kMaxPoint, b))
                return bad("window takes a size W H, each 64 to 16384");
            s.x = int(a);
            s.y = int(b);
        } else if (cmd == "dump") {
            if (args == 0) return bad("dump needs a label");
            s.kind = ScriptStep::Dump;
            // The label is cut from the line rather than joined from the words, so "dump after
            // swap" keeps both inner spaces. At least one argument is known to exist here, so both
            // searches find a character; trimming '\r' covers files with CRLF line ends.
            size_t from = line.find_first_not_of(" \t", line.find("dump") + 4);
            size_t to = line.find_last_not_of(" \t\r");
            s.label = line.substr(from, to + 1 - from);
        } else {
            return bad("unknown step '" + cmd + "'");
        }
        steps.push_back(s);
    }
    if (steps.empty()) error = fileName + ": the script has no steps";
    return steps;
}

// A scale that is zero, negative or NaN becomes 1, since it would otherwise collapse or mirror the
// cell points.
ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, std::string fileName, uint32_t windowId,
                           float pointsPerPixelX, float pointsPerPixelY)
    : steps_(std::move(steps)),
      file_(std::move(fileName)),
      windowId_(windowId),
      ppx_(pointsPerPixelX > 0 ? pointsPerPixelX : 1),
      ppy_(pointsPerPixelY > 0 ? pointsPerPixelY : 1) {}

// The timer's lambda holds a bare `this`, so the timer has to go before the object does.
ScriptPlayer::~ScriptPlayer() { stop(); }

// A start after stop() resumes at the same step with its counters, as stop() resets neither.
void ScriptPlayer::start() {
    if (running_) return;
    running_ = true;
    eng::Director::S().getScheduler()->schedule(this, "input script", [this](float) { tick(); }, 0,
                                                eng::kRepeatForever, 0, false);
}

void ScriptPlayer::stop() {
    if (!running_) return;
    running_ = false;
    eng::Director::S().getScheduler()->unschedule(this, "input script");
}

// Steps that finish at once share a frame: a settle whose board is ready and the dump after it run
// in one call. next_ stays on a waiting or failed step, which is what pendingLine() reports.
void ScriptPlayer::tick() {
    while (running_ && !failed_ && next_ < steps_.size()) {
        if (!run(steps_[next_])) return;
        ++next_;
        waitFrames_ = 0;
        settleFrames_ = 0;
    }
}

// The runner's rule, so a script's settle and a scenario's end on the same frames.
bool boardWaitsForPlayer() {
    GameLogic* l = runningBoard();
    return l && scenarioWaitsForPlayer(*l);
}

// Leaves x and y untouched without a board. The scale turns drawable pixels into SDL window
// coordinates: at 0.5, pixel 301 becomes 150.5 and rounds to 151.
bool ScriptPlayer::cellPoint(int cell, int& x, int& y) const {
    GameLogic* l = runningBoard();
    if (!l) return false;
    const eng::Vec2 px = eng::Director::S().convertToUI(l->GetBlockPos(cell));
    x = int(std::lround(px.x * ppx_));
    y = int(std::lround(px.y * ppy_));
    return true;
}

// Motion events report the left button as held even if no `down` step came before. SDL copies the
// event into its queue, so the local may go; a refused event is logged and the script carries on.
void ScriptPlayer::push(uint32_t type, int x, int y) {
    SDL_Event e;
    SDL_zero(e);
    if (type == SDL_MOUSEMOTION) {
        e.motion.type = type;
        e.motion.windowID = windowId_;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.type = type;
        e.button.windowID = windowId_;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    if (SDL_PushEvent(&e) != 1) eng::log("script: an event could not be queued: %s", SDL_GetError());
}

// Setting failed_ keeps tick() from running further steps, even while the timer is still
// scheduled. Callers return false afterwards so that next_ stays on the failed step.
void ScriptPlayer::fail(const ScriptStep& s, const std::string& what) {
    eng::log("script %s:%d: %s", file_.c_str(), s.line, what.c_str());
    std::fprintf(stderr, "tiddok: script %s:%d: %s\n", file_.c_str(), s.line, what.c_str());
    failed_ = true;
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// For `frames 3` the first call sets waitFrames_ to 3 and returns false; the next three calls
// count 2, 1, 0 and the last returns true. Counting comes before the switch, so a waiting step
// does not push its events again.
bool ScriptPlayer::run(const ScriptStep& s) {
    // Steps that wait: the first call starts them, later frames count down.
    if (waitFrames_ > 0) return --waitFrames_ == 0;
    switch (s.kind) {
        case ScriptStep::Settle:
            if (boardWaitsForPlayer()) {
                settled_ = true;
                return true;
            }
            // The limit is passed on the 6001st call that finds the board busy. settled_ goes into
            // board dumps and keeps a success until another settle times out.
            if (++settleFrames_ > kSettleFrames) {
                settled_ = false;
                fail(s, "the board did not wait for the player within " + std::to_string(kSettleFrames) + " frames");
            }
            return false;
        case ScriptStep::Frames:
            waitFrames_ = s.n;
            return false;
        case ScriptStep::Dump:
            dump(s.label);
            return true;
        // Returns true, so a script ending in `quit` counts as finished rather than stopped at
        // that line.
        case ScriptStep::Quit: {
            SDL_Event quit;
            SDL_zero(quit);
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return true;
        }
        default:
            break;
    }
    if (s.kind == ScriptStep::Key) {
        for (uint32_t type : {uint32_t(SDL_KEYDOWN), uint32_t(SDL_KEYUP)}) {
            SDL_Event e;
            SDL_zero(e);
            e.key.type = type;
            e.key.windowID = windowId_;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = s.key;
            e.key.keysym.mod = Uint16(s.keyMod);
            if (SDL_PushEvent(&e) != 1) eng::log("script: a key could not be queued: %s", SDL_GetError());
        }
        waitFrames_ = 1;
        return false;
    }
    if (s.kind == ScriptStep::Window) {
        // The window manager (or the X server) answers with a size event a few frames later.
        if (SDL_Window* w = SDL_GetWindowFromID(windowId_)) SDL_SetWindowSize(w, s.x, s.y);
        // A fixed wait, not a check: the step ends after five frames whatever size the window has
        // by then.
        waitFrames_ = 5;
        return false;
    }
    // Mouse steps: the events are queued now, delivered in the next frame's input step.
    int a = s.cellA, b = s.cellB;
    // The hint is looked up when the step runs, since it depends on the board at that moment. It
    // fills the local a and b, and from there the step follows the same path as a swap of two
    // named cells.
    if (s.kind == ScriptStep::SwapHint) {
        GameLogic* l = runningBoard();
        if (!l || !l->findHelpSwap(a, b)) {
            fail(s, l ? "the board has no swap that makes a line" : "no board to swap on");
            return false;
        }
    }
    int ax = s.x, ay = s.y, bx = 0, by = 0;
    if (a >= 0 && !cellPoint(a, ax, ay)) {
        fail(s, "no board to press on (wait for it with settle)");
        return false;
    }
    // The result needs no check: a step with a second cell also has a first, whose lookup just
    // above has already found the board.
    if (b >= 0) cellPoint(b, bx, by);
    switch (s.kind) {
        case ScriptStep::Down: push(SDL_MOUSEBUTTONDOWN, ax, ay); break;
        case ScriptStep::Move: push(SDL_MOUSEMOTION, ax, ay); break;
        case ScriptStep::Up: push(SDL_MOUSEBUTTONUP, ax, ay); break;
        case ScriptStep::Click:
            push(SDL_MOUSEBUTTONDOWN, ax, ay);
            push(SDL_MOUSEBUTTONUP, ax, ay);
            break;
        // A swap is two separate taps, while a drag is one press that jumps to the second cell and
        // is released there.
        case ScriptStep::Swap:
        case ScriptStep::SwapHint:
            push(SDL_MOUSEBUTTONDOWN, ax, ay);
            push(SDL_MOUSEBUTTONUP, ax, ay);
            push(SDL_MOUSEBUTTONDOWN, bx, by);
            push(SDL_MOUSEBUTTONUP, bx, by);
            break;
        case ScriptStep::Drag:
            push(SDL_MOUSEBUTTONDOWN, ax, ay);
            push(SDL_MOUSEMOTION, bx, by);
            push(SDL_MOUSEBUTTONUP, bx, by);
            break;
        default:
            break;
    }
    waitFrames_ = 1;
    return false;
}

// Collects the additions as text fragments that each begin with a comma, so they can be spliced
// into an object that already has members. Strings go through nlohmann::json for quoting and
// escaping.
void ScriptPlayer::dump(const std::string& label) {
    const uint64_t frame = eng::Director::S().getTotalFrames();
    auto* hscene = dynamic_cast<HScene*>(eng::Director::S().getRunningScene());
    std::string extra = ",\"scene\":" + nlohmann::json(hscene ? hscene->getSceneClassName() : "").dump();
    const eng::Director& d = eng::Director::S();
    extra += ",\"view\":[" + std::to_string(d.getViewOriginX()) + "," + std::to_string(d.getViewOriginY()) + "," +
             std::to_string(d.getWindowWidthInPixels()) + "," + std::to_string(d.getWindowHeightInPixels()) + "]";
    GameLogic* l = runningBoard();
    if (l) extra += ",\"selectedPos\":" + std::to_string(l->selectedPos);
    if (l && keyboardCursor) extra += ",\"cursor\":" + std::to_string(keyboardCursor());
    // Casting a null hscene gives null, so a scene of another type simply has no page entry.
    if (auto* map = dynamic_cast<MainScene*>(hscene)) extra += ",\"page\":" + std::to_string(map->getCurrentPageIndex());
    if (!l) {
        std::vector<std::string> open;
        for (const auto& w : HWindowsManager::S().openWindows()) open.push_back(w->getClassName());
        extra += ",\"windows\":" + nlohmann::json(open).dump();
    }
    if (takeMixerCalls) extra += ",\"mixer\":" + nlohmann::json(takeMixerCalls()).dump();
    std::string line;
    if (l) {
        line = scenarioDumpLine(label, frame, settled_, *l);
        // Inserts before the last character, which relies on the line ending in its closing brace:
        // {"a":1} becomes {"a":1,"scene":...}.
        line.insert(line.size() - 1, extra);
    } else {
        line = "{\"label\":" + nlohmann::json(label).dump() + ",\"frame\":" + std::to_string(frame) + extra + "}";
    }
    std::printf("%s\n", line.c_str());
    // On a pipe stdout is buffered in blocks; flushing lets a reader see each dump as it happens.
    std::fflush(stdout);
}

}  // namespace desktop
