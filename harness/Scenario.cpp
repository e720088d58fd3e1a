/*
 * Turns scenario JSON into a Scenario and back. parseScenario checks the top-level keys, then seed
 * and dt, level, player, intro and actions, and stops at the first fault; the checks inherited
 * from JsonCheck store a message and return false, so a failure travels up through plain returns.
 * The result grows in a local Scenario and reaches the caller only when the whole document has
 * passed. loadScenarioFile adds the file reading and puts the path before the message, and
 * scenarioToJson writes a scenario out with its level inline.
 */
#include "harness/Scenario.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/FileUtils.h"
#include "level/LevelGlobals.h"
#include "level/LevelLimits.h"
#include "harness/JsonCheck.h"

// Every check names where the fault is ("level.gems[12]", "actions[3]") so the message
// alone tells a level designer what to fix. The key "comment" is allowed in every object.

namespace {

using json = nlohmann::json;

// One instance serves one document, since the first message stays in `error`. A method that
// returns false may have filled part of its output, so the caller must discard it.
struct Parser : JsonCheck {
    bool level(const json& j, const std::string& baseDir, Scenario& sc);
    bool player(const json& j, Scenario& sc);
    bool action(const json& j, const std::string& where, ScenarioAction& out);
};

// The 32-bit range, checked on the 64-bit value before it is narrowed.
constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();

// Picks the level's source in a fixed order: hole, inline blocks, map file, stage of the game. A
// stage may accompany blocks or a map, so stage alone has to be tested last: {"map": "a.map",
// "stage": 12} plays the file as stage 12, while {"stage": 12} picks the game's own stage. Mode 0
// means the same as no mode.
bool Parser::level(const json& j, const std::string& baseDir, Scenario& sc) {
    if (!j.is_object()) return fail("level must be an object");
    if (j.contains("mode")) {
        int mode = 0;
        if (!integer(j["mode"], "level.mode", 0, 1, mode)) return false;
        if (mode == 1) {
            // The hole board is generated from the seed; nothing else describes it.
            if (!onlyKeys(j, "level: the hole mode (mode 1) takes no other key: ", {"mode"})) return false;
            sc.source = Scenario::Hole;
            sc.stage = G::kHoleStage;
            return true;
        }
    }
    // The three remaining forms share buff and stage, so both are read before the source is known.
    if (j.contains("buff") && !intArray(j["buff"], "level.buff", 0, 99, sc.buff)) return false;
    if (j.contains("stage") && !integer(j["stage"], "level.stage", 0, 199, sc.stage)) return false;

    if (j.contains("blocks")) {
        // Each form checks its own key list, so a key of another form, such as a map beside
        // blocks, is refused and not silently ignored.
        if (!onlyKeys(j, "level: ", {"mode", "stage", "colors", "caps", "star2", "star3", "goals", "limits",
                                     "blocks", "gems", "buff"}))
            return false;
        if (!j.contains("gems")) return fail("level: an inline level needs both blocks and gems");
        if (!j.contains("colors")) return fail("level: an inline level needs colors (3 to 6)");
        lv::LevelRecord& r = sc.level;
        sc.source = Scenario::Inline;
        if (!integer(j["colors"], "level.colors", lv::kMinColors, lv::kMaxColors, r.colors)) return false;
        // From here to limits the keys are optional; an absent one leaves the record's default.
        if (j.contains("caps") && !intArray(j["caps"], "level.caps", 0, 255, r.caps)) return false;
        if (j.contains("star2") && !integer(j["star2"], "level.star2", 0, lv::kMaxScoreValue, r.star2)) return false;
        if (j.contains("star3") && !integer(j["star3"], "level.star3", 0, lv::kMaxScoreValue, r.star3)) return false;
        if (j.contains("goals") && !intArray(j["goals"], "level.goals", 0, lv::kMaxScoreValue, r.goals)) return false;
        if (j.contains("limits") && !intArray(j["limits"], "level.limits", 0, lv::kMaxLimitValue, r.limits)) return false;
        // The record's array type fixes the length, so a list that is one number short fails
        // before any value is read.
        if (!intArray(j["blocks"], "level.blocks", kI32Min, kI32Max, r.blocks)) return false;
        if (!intArray(j["gems"], "level.gems", 0, 32767, r.gems)) return false;
        std::string why;
        // A last look at the record as a whole, after each field has passed its own range.
        if (!lv::mapFieldsFit(r, &why)) return fail("level: " + why);
        return true;
    }
    // Caught here because the branches below would report gems only as an unknown key, or as no
    // level at all.
    if (j.contains("gems")) return fail("level: an inline level needs both blocks and gems");
    if (j.contains("map")) {
        if (!onlyKeys(j, "level: ", {"mode", "map", "stage", "buff"})) return false;
        if (!j["map"].is_string() || j["map"].get<std::string>().empty())
            return fail("level.map must be the path of a map file");
        std::filesystem::path p(j["map"].get<std::string>());
        // With baseDir "runs", "maps/a.map" becomes "runs/maps/a.map"; an empty baseDir leaves the
        // path relative to the working directory.
        if (p.is_relative() && !baseDir.empty()) p = std::filesystem::path(baseDir) / p;
        std::string why;
        if (!lv::loadMapFile(p.string(), sc.level, &why)) return fail("level.map: " + why);
        // A file that loads can still hold values out of range; the first such fault is reported.
        const auto faults = lv::levelValueFaults(sc.level);
        if (!faults.empty()) return fail("level.map: " + faults.front().text());
        sc.source = Scenario::MapFile;
        return true;
    }
    if (j.contains("stage")) {
        if (!onlyKeys(j, "level: ", {"mode", "stage", "buff"})) return false;
        // Only the source and the number are kept; the level record is not filled here.
        sc.source = Scenario::AssetStage;
        return true;
    }
    return fail("level needs blocks and gems (inline), map (a map file), stage (a stage of the game) or mode 1 (the hole)");
}

bool Parser::player(const json& j, Scenario& sc) {
    if (!j.is_object()) return fail("player must be an object");
    if (!onlyKeys(j, "player: ", {"coins", "tools"})) return false;
    if (j.contains("coins")) {
        if (!integer(j["coins"], "player.coins", 0, 100'000'000, sc.coins)) return false;
        // The flag tells a written 0 from an absent key: {"coins": 0} sets the coins to 0, while
        // {} leaves them alone.
        sc.setCoins = true;
    }
    if (j.contains("tools")) {
        if (!intArray(j["tools"], "player.tools", 0, 1'000'000, sc.tools)) return false;
        sc.setTools = true;
    }
    return true;
}

// The action's name is its one key besides "comment" and "cell", so {"tool": 2, "cell": 40} is a
// tool action, and {"tap": 5, "settle": true} is refused because the order of the two would be
// unclear.
bool Parser::action(const json& j, const std::string& where, ScenarioAction& out) {
    if (!j.is_object()) return fail(where + " must be an object such as {\"settle\": true}");
    std::string kind;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "comment" || it.key() == "cell") continue;
        if (!kind.empty()) return fail(where + " holds two actions, '" + kind + "' and '" + it.key() + "'");
        kind = it.key();
    }
    if (kind.empty()) return fail(where + " holds no action");
    if (kind == "tool") {
        out.kind = ScenarioAction::Tool;
        if (!integer(j["tool"], where + ".tool", 2, 4, out.a)) return false;
        if (out.a == 3) {
            if (j.contains("cell")) return fail(where + ": the refresh (tool 3) takes no cell");
            // -1 stands for no cell; actionJson relies on it to leave the key out.
            out.b = -1;
            return true;
        }
        if (!j.contains("cell")) return fail(where + ": tool " + std::to_string(out.a) + " needs a 'cell'");
        return cell(j["cell"], where + ".cell", out.b);
    }
    // Tool actions have returned by now, so a cell found here has nothing to belong to.
    if (j.contains("cell")) return fail(where + ": 'cell' belongs to a tool action");
    const json& v = j[kind];
    const std::string at = where + "." + kind;
    if (kind == "settle") {
        // False is refused, as it would ask for an action that does nothing.
        if (!v.is_boolean() || !v.get<bool>()) return fail(at + " must be true");
        out.kind = ScenarioAction::Settle;
    } else if (kind == "frames") {
        out.kind = ScenarioAction::Frames;
        return integer(v, at, 0, kScenarioMaxFrames, out.frames);
    } else if (kind == "seconds") {
        out.kind = ScenarioAction::Seconds;
        double s = 0;
        // The frame limit expressed as time at 60 frames a second, so both kinds of wait share one
        // bound.
        if (!number(v, at, 0, static_cast<double>(kScenarioMaxFrames) / 60, s)) return false;
        out.seconds = static_cast<float>(s);
    } else if (kind == "swap" && v.is_string() && v.get<std::string>() == "hint") {
        // Must come before the pair form below, which would refuse the string.
        out.kind = ScenarioAction::SwapHint;
    } else if (kind == "swap" || kind == "drag") {
        out.kind = kind == "swap" ? ScenarioAction::Swap : ScenarioAction::Drag;
        if (!v.is_array() || v.size() != 2)
            return fail(at + " must hold two cells, such as [39, 40]" + (kind == "swap" ? ", or \"hint\"" : ""));
        // Only the range of each cell is checked, not whether the two are neighbours. The second
        // is not read when the first fails.
        return cell(v[0], at + "[0]", out.a) && cell(v[1], at + "[1]", out.b);
    } else if (kind == "tap") {
        out.kind = ScenarioAction::Tap;
        std::string why;
        if (!parseTapTarget(v, at, out.target, why)) return fail(why);
    } else if (kind == "pay") {
        out.kind = ScenarioAction::Pay;
        return integer(v, at, kI32Min, kI32Max, out.result);
    } else if (kind == "dump") {
        if (!v.is_string()) return fail(at + " must be a label (a string)");
        out.kind = ScenarioAction::Dump;
        out.label = v.get<std::string>();
    } else {
        return fail(where + ": unknown action '" + kind + "'");
    }
    return true;
}

}  // namespace

bool parseScenario(const std::string& text, const std::string& baseDir, Scenario& out, std::string& error) {
    Parser p;
    Scenario sc;
    // Without exceptions a syntax error gives a discarded value, which has to be tested before any
    // other use.
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // The single way out once the text has parsed: `out` is written only on success and `error`
    // only on failure. Success moves sc away, so done(true) must be the last step.
    auto done = [&](bool ok) {
        if (!ok) {
            error = p.error;
            return false;
        }
        out = std::move(sc);
        return true;
    };
    // Has to precede onlyKeys, which asks each element for its key; nlohmann-json throws when that
    // is asked of an array.
    if (!doc.is_object()) return done(p.fail("a scenario must be a JSON object"));
    // A misspelt "action" fails here; otherwise the scenario would load with nothing to do.
    if (!p.onlyKeys(doc, "", {"seed", "dt", "level", "player", "intro", "actions"})) return done(false);
    if (!p.seedAndDt(doc, sc.seed, sc.dt)) return done(false);
    if (!doc.contains("level")) return done(p.fail("a scenario needs a level"));
    if (!p.level(doc["level"], baseDir, sc)) return done(false);
    if (doc.contains("player") && !p.player(doc["player"], sc)) return done(false);
    if (doc.contains("intro")) {
        if (!doc["intro"].is_boolean()) return done(p.fail("intro must be true or false"));
        sc.intro = doc["intro"].get<bool>();
    }
    if (doc.contains("actions")) {
        const json& list = doc["actions"];
        if (!list.is_array()) return done(p.fail("actions must be an array"));
        for (size_t i = 0; i < list.size(); ++i) {
            ScenarioAction a;
            if (!p.action(list[i], "actions[" + std::to_string(i) + "]", a)) return done(false);
            sc.actions.push_back(std::move(a));
        }
    }
    return done(true);
}

bool loadScenarioFile(const std::string& path, Scenario& out, std::string& error) {
    std::string text, why;
    if (!eng::FileUtils::readFile(path, text, kScenarioMaxFileSize, &why)) {
        error = "cannot read " + path + " (" + why + ")";
        return false;
    }
    // "runs/a.json" gives "runs", so maps are found beside the scenario; a bare "a.json" gives an
    // empty base.
    const std::string base = std::filesystem::path(path).parent_path().string();
    if (!parseScenario(text, base, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

namespace {

// The inverse of Parser::action: each kind writes the key it is parsed from. A kind added there
// needs a case here, or it is written as null.
std::string actionJson(const ScenarioAction& a) {
    json j;
    switch (a.kind) {
        case ScenarioAction::Settle: j["settle"] = true; break;
        case ScenarioAction::Frames: j["frames"] = a.frames; break;
        case ScenarioAction::Seconds: j["seconds"] = a.seconds; break;
        // Two plain numbers in braces become a JSON array; nlohmann-json makes an object only of
        // pairs that start with a string.
        case ScenarioAction::Swap: j["swap"] = {a.a, a.b}; break;
        case ScenarioAction::SwapHint: j["swap"] = "hint"; break;
        case ScenarioAction::Drag: j["drag"] = {a.a, a.b}; break;
        case ScenarioAction::Tap:
            // Three shapes: a number for a cell, a string for a widget without a window, an object
            // when the window is named.
            if (a.target.kind == TapTarget::Cell)
                j["tap"] = a.target.cell;
            else if (a.target.window.empty())
                j["tap"] = a.target.widget;
            else
                j["tap"] = {{"window", a.target.window}, {"widget", a.target.widget}};
            break;
        case ScenarioAction::Tool:
            j["tool"] = a.a;
            if (a.b >= 0) j["cell"] = a.b;
            break;
        case ScenarioAction::Pay: j["pay"] = a.result; break;
        case ScenarioAction::Dump: j["dump"] = a.label; break;
    }
    return j.dump();
}

}  // namespace

// Writes the inline form whatever sc.source says, so sc.level must hold the real board. After
// parsing a hole or a stage of the game it does not yet, and the caller has to fill it first.
std::string scenarioToJson(const Scenario& sc) {
    const lv::LevelRecord& r = sc.level;
    // The ordered type keeps the keys in this order; plain json would sort them by name.
    nlohmann::ordered_json level = {{"mode", 0},           {"stage", sc.stage}, {"colors", r.colors}, {"caps", r.caps},
                  {"star2", r.star2},    {"star3", r.star3},  {"goals", r.goals},   {"limits", r.limits},
                  {"blocks", r.blocks},  {"gems", r.gems},    {"buff", sc.buff}};
    std::string s = "{\n  \"seed\": " + std::to_string(sc.seed) + ",\n";
    // The float is widened to a double and printed with enough digits to narrow back to the same
    // value: 0.1f is written as 0.10000000149011612.
    if (sc.dt != 1.0f / 60.0f) s += "  \"dt\": " + json(sc.dt).dump() + ",\n";
    s += "  \"level\": " + level.dump() + ",\n";
    if (sc.intro) s += "  \"intro\": true,\n";
    if (sc.setCoins || sc.setTools) {
        json player = json::object();
        if (sc.setCoins) player["coins"] = sc.coins;
        if (sc.setTools) player["tools"] = sc.tools;
        s += "  \"player\": " + player.dump() + ",\n";
    }
    // Written even when empty, and always last, which lets each optional member above end in a
    // comma.
    s += "  \"actions\": [";
    for (size_t i = 0; i < sc.actions.size(); ++i) s += std::string(i ? ",\n    " : "\n    ") + actionJson(sc.actions[i]);
    s += "\n  ]\n}\n";
    return s;
}
