/*
 * Reads a JSON script of interface actions and checks it whole before the caller gets any of it;
 * nothing is played here. loadUiScriptFile reads the text and hands it to parseUiScript with the
 * script's folder, and parseUiScript walks the document with a UiParser. The checks return false
 * as soon as one fails, leaving a single message in the parser's `error`, so the first fault found
 * is the one reported. The result is built in a local script and moved to the caller on success
 * alone, so a failed parse leaves the caller's script as it was.
 */
#include "harness/UiScript.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/FileUtils.h"
#include "harness/JsonCheck.h"
#include "harness/Scenario.h"

// Every check names where the fault is ("actions[3].until") so that the message alone says
// what to fix. The key "comment" is allowed in every object.

std::string UiCondition::describe() const {
    switch (kind) {
        case Scene: return "{\"scene\": " + std::to_string(scene) + "}";
        case Window: return "{\"window\": \"" + window + "\"}";
        case NoWindow: return "{\"no_window\": true}";
        case Page: return "{\"page\": " + std::to_string(page) + "}";
        case Idle: break;
    }
    return "{\"idle\": true}";
}

namespace {

using json = nlohmann::json;

struct UiParser : JsonCheck {
    // Only a literal true is accepted: {"idle": false} is an error, not a way to leave the
    // condition out.
    bool trueFlag(const json& j, const std::string& where) {
        if (!j.is_boolean() || !j.get<bool>()) return fail(where + " must be true");
        return true;
    }

    bool condition(const json& j, const std::string& where, UiCondition& c) {
        // Exactly one key is required, which also makes it valid to read begin() below: an empty
        // object has no first entry.
        if (!j.is_object() || j.size() != 1)
            return fail(where + " must be one of {\"scene\": ID}, {\"window\": \"CLASS\"}, {\"no_window\": true}, "
                                "{\"idle\": true}, {\"page\": K}");
        const std::string key = j.begin().key();
        const json& v = j.begin().value();
        if (key == "scene") {
            c.kind = UiCondition::Scene;
            return integer(v, where + ".scene", 0, 4, c.scene);
        }
        if (key == "window") {
            c.kind = UiCondition::Window;
            if (!v.is_string() || v.get<std::string>().empty()) return fail(where + ".window must be a window class");
            c.window = v.get<std::string>();
            return true;
        }
        if (key == "no_window") {
            c.kind = UiCondition::NoWindow;
            return trueFlag(v, where + ".no_window");
        }
        if (key == "idle") {
            c.kind = UiCondition::Idle;
            return trueFlag(v, where + ".idle");
        }
        if (key == "page") {
            c.kind = UiCondition::Page;
            return integer(v, where + ".page", 0, 12, c.page);
        }
        return fail(where + ": unknown condition '" + key + "'");
    }

    // One key besides "comment" and "max_seconds" names the action, and its value holds the
    // argument. {"until": {"idle": true}, "max_seconds": 5} becomes an Until with the Idle
    // condition and seconds 5. `where` is kept in the action so that later messages can name it
    // too.
    bool action(const json& j, const std::string& where, UiAction& out) {
        out.where = where;
        if (!j.is_object()) return fail(where + " must be an object such as {\"seconds\": 2}");
        std::string kind;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "comment" || it.key() == "max_seconds") continue;
            // The library walks an object's keys in sorted order, so the message may not follow
            // the script: "tap" written before "back" is reported as 'back' and 'tap'.
            if (!kind.empty()) return fail(where + " holds two actions, '" + kind + "' and '" + it.key() + "'");
            kind = it.key();
        }
        if (kind.empty()) return fail(where + " holds no action");
        if (j.contains("max_seconds") && kind != "until") return fail(where + ": 'max_seconds' belongs to an until");
        // The object is const, so [] must not be used on a missing key; `kind` was taken from this
        // object, and the optional keys are tested with contains first.
        const json& v = j[kind];
        const std::string at = where + "." + kind;
        // The frame cap expressed in seconds at 60 frames a second, so that "seconds" and "until"
        // have a limit that matches "frames".
        const double maxSeconds = double(kScenarioMaxFrames) / 60;
        if (kind == "seconds") {
            out.kind = UiAction::Seconds;
            double s = 0;
            if (!number(v, at, 0, maxSeconds, s)) return false;
            out.seconds = float(s);
        } else if (kind == "frames") {
            out.kind = UiAction::Frames;
            return integer(v, at, 0, kScenarioMaxFrames, out.frames);
        } else if (kind == "until") {
            out.kind = UiAction::Until;
            if (!condition(v, at, out.until)) return false;
            // An until without max_seconds gets 60. For this kind `seconds` holds the longest
            // wait, not a fixed delay.
            double s = 60;
            if (j.contains("max_seconds") && !number(j["max_seconds"], where + ".max_seconds", 0, maxSeconds, s))
                return false;
            out.seconds = float(s);
        } else if (kind == "tap") {
            out.kind = UiAction::Tap;
            std::string why;
            // The message already begins with `at`, so it is passed on without a prefix.
            if (!parseTapTarget(v, at, out.target, why)) return fail(why);
        } else if (kind == "tap_cell") {
            // Gives the same action as "tap" with a number, but refuses widget names: {"tap_cell":
            // 12} and {"tap": 12} both end as a Tap on cell 12.
            out.kind = UiAction::Tap;
            out.target.kind = TapTarget::Cell;
            return cell(v, at, out.target.cell);
        } else if (kind == "swap") {
            out.kind = UiAction::Swap;
            if (!v.is_array() || v.size() != 2) return fail(at + " must hold two cells, such as [39, 40]");
            // The second cell is not looked at when the first is bad, so the first message stands.
            // Whether the two are neighbours is not checked here.
            return cell(v[0], at + "[0]", out.a) && cell(v[1], at + "[1]", out.b);
        } else if (kind == "swipe") {
            out.kind = UiAction::Swipe;
            double dx = 0;
            if (!number(v, at, -2000, 2000, dx)) return false;
            out.dx = float(dx);
        } else if (kind == "swap_hint") {
            out.kind = UiAction::SwapHint;
            return trueFlag(v, at);
        } else if (kind == "back") {
            out.kind = UiAction::Back;
            return trueFlag(v, at);
        } else if (kind == "pay") {
            out.kind = UiAction::Pay;
            // The full 32-bit range is allowed, negative values included; the bounds keep a larger
            // JSON number from being cut down to fit.
            return integer(v, at, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), out.result);
        } else if (kind == "dump") {
            if (!v.is_string()) return fail(at + " must be a label (a string)");
            out.kind = UiAction::Dump;
            out.label = v.get<std::string>();
        } else {
            return fail(where + ": unknown action '" + kind + "'");
        }
        return true;
    }

    // Each key is optional, and an absent one leaves its field as UiScript sets it up. Values are
    // read into a local first and stored once they pass.
    bool player(const json& j, UiScript& sc) {
        if (!j.is_object()) return fail("player must be an object");
        if (!onlyKeys(j, "player: ", {"coins", "tools", "stages_open", "stars", "clouds"})) return false;
        if (j.contains("coins")) {
            int c = 0;
            if (!integer(j["coins"], "player.coins", 0, 100'000'000, c)) return false;
            sc.coins = c;
        }
        if (j.contains("tools")) {
            std::array<int, 6> t{};
            if (!intArray(j["tools"], "player.tools", 0, 1'000'000, t)) return false;
            sc.tools = t;
        }
        if (j.contains("stages_open")) {
            int n = 0;
            if (!integer(j["stages_open"], "player.stages_open", 1, 200, n)) return false;
            sc.stagesOpen = n;
        }
        if (j.contains("stars")) {
            const json& s = j["stars"];
            // The list may be shorter than 200, or empty; entries keep their order. They go
            // straight into the script, which is harmless on a failure because parseUiScript then
            // drops it.
            if (!s.is_array() || s.size() > 200) return fail("player.stars must be a list of at most 200 star counts");
            for (size_t i = 0; i < s.size(); ++i) {
                int v = 0;
                if (!integer(s[i], "player.stars[" + std::to_string(i) + "]", 0, 3, v)) return false;
                sc.stars.push_back(v);
            }
        }
        if (j.contains("clouds")) {
            const json& c = j["clouds"];
            // Unlike the stars, this list must be complete: 14 or 16 values are refused.
            if (!c.is_array() || c.size() != 15) return fail("player.clouds must be a list of 15 true/false values");
            std::array<bool, 15> open{};
            for (size_t i = 0; i < 15; ++i) {
                if (!c[i].is_boolean()) return fail("player.clouds[" + std::to_string(i) + "] must be true or false");
                open[i] = c[i].get<bool>();
            }
            sc.clouds = open;
        }
        return true;
    }
};

}  // namespace

bool parseUiScript(const std::string& text, const std::string& baseDir, UiScript& out, std::string& error) {
    UiParser p;
    UiScript sc;
    // With exceptions off, bad JSON comes back as a discarded value, which must be tested before
    // anything else is read from it.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // Every exit after the syntax check goes through here. Pass false only once the parser has set
    // its message; fail does both, as it records the text and returns false. On true the script is
    // moved out, so nothing may use `sc` afterwards.
    auto done = [&](bool ok) {
        if (!ok) {
            error = p.error;
            return false;
        }
        out = std::move(sc);
        return true;
    };
    if (!doc.is_object()) return done(p.fail("a UI script must be a JSON object"));
    if (!p.onlyKeys(doc, "", {"seed", "dt", "start_stage", "player", "data_dir", "actions"})) return done(false);
    if (!p.seedAndDt(doc, sc.seed, sc.dt)) return done(false);
    if (doc.contains("start_stage")) {
        int s = 0;
        if (!p.integer(doc["start_stage"], "start_stage", 0, 199, s)) return done(false);
        sc.startStage = s;
    }
    if (doc.contains("player") && !p.player(doc["player"], sc)) return done(false);
    if (doc.contains("data_dir")) {
        if (!doc["data_dir"].is_string() || doc["data_dir"].get<std::string>().empty())
            return done(p.fail("data_dir must be the path of a folder"));
        std::filesystem::path d(doc["data_dir"].get<std::string>());
        // A relative folder is taken from the script's own place, not the working directory:
        // "data" in scripts/a.json becomes scripts/data. Whether the folder exists is not checked
        // here.
        if (d.is_relative() && !baseDir.empty()) d = std::filesystem::path(baseDir) / d;
        sc.dataDir = d.string();
    }
    if (!doc.contains("actions")) return done(p.fail("a UI script needs actions"));
    const json& list = doc["actions"];
    if (!list.is_array()) return done(p.fail("actions must be an array"));
    // Actions keep the order of the list, and an empty list is accepted. Positions in messages
    // count from 0.
    for (size_t i = 0; i < list.size(); ++i) {
        UiAction a;
        if (!p.action(list[i], "actions[" + std::to_string(i) + "]", a)) return done(false);
        sc.actions.push_back(std::move(a));
    }
    return done(true);
}

bool loadUiScriptFile(const std::string& path, UiScript& out, std::string& error) {
    std::string text, why;
    if (!eng::FileUtils::readFile(path, text, kUiScriptMaxFileSize, &why)) {
        error = "cannot read " + path + " (" + why + ")";
        return false;
    }
    // For a bare file name the parent path is empty, and a relative data_dir then stays as
    // written.
    const std::string base = std::filesystem::path(path).parent_path().string();
    if (!parseUiScript(text, base, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
