// The tutorial steps of the first four stages on the real board: the scenarios of
// tests/level/scenarios play every guided swap of m0..m3 through the scenario runner, over
// many spawner seeds, and each swap must be taken and clear exactly its line. The tool steps
// (hammer, magic wand, refresh) are not played; the swap that follows the wand is also run
// with the wand's striped gem put on 49 by hand (an inline copy of the stage).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "level/LevelGlobals.h"
#include "level/MapCodec.h"
#include "scenes/ScenarioRunner.h"

namespace {

using json = nlohmann::json;

constexpr int kSeeds = 20;      // seeds 1..kSeeds for the stages as they are
constexpr int kWandSeeds = 10;  // seeds per striped kind for the wand set up by hand
constexpr int kStateWon = 2, kStateLost = 3, kStateResult = 4;

const std::string kScenarioDir = std::string(TIDDOK_TEST_DIR) + "/level/scenarios";

// One guided swap and what it must do. Its scenario dumps "step N cleared" 10 frames after the
// swap (the line is gone, nothing has fallen yet; 45 after a magic gem's swap, when its sprites
// have reached every gem of the colour) and "step N" once the board is at rest.
struct GuidedSwap {
    int step;                  // the step's number in the stage's tutorial
    std::set<int> emptied;     // the playing cells empty at "step N cleared" (empty set: not checked)
    int colour;                // the line's colour; its goal progress must rise when the stage collects it
    int madeCell = -1;         // a gem the swap leaves at "step N cleared"
    int madeGem = 0;
    bool colourStriped = false;  // at "step N cleared" every gem of `colour` is striped
};

struct StageCase {
    const char* name;
    int stage;
    std::vector<GuidedSwap> swaps;
};

std::set<int> cells(std::initializer_list<std::set<int>> parts) {
    std::set<int> out;
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
}
std::set<int> columnCells(int col) {
    std::set<int> out;
    for (int r = 1; r < lv::kRows; ++r) out.insert(r * lv::kCols + col);
    return out;
}
std::set<int> rowCells(int row) {
    std::set<int> out;
    for (int c = 0; c < lv::kCols; ++c) out.insert(row * lv::kCols + c);
    return out;
}

const StageCase kStages[] = {
    {"m0", 0, {{1, {30, 39, 48}, 2}, {2, {55, 56, 57}, 1}, {4, {34, 43, 52}, 1}, {5, {60, 61, 62}, 2}}},
    {"m1", 1, {}},  // hammer steps only
    // Step 3 without the wand: the plain gem of 49 completes 39-40-41 going up.
    {"m2", 2, {{1, {22, 31, 40}, 3}, {3, {39, 40, 41, 47, 48, 49}, 1}}},
    // Step 1 leaves the magic gem on 40; step 3 swaps it with the plain gem of 49, and the
    // gems of its colour go one by one (its dump comes later, when some have fallen already).
    {"m3", 3, {{1, {38, 39, 41, 42}, 1, 40, lv::makeGem(GEM_MAGIC, 7)}, {3, {}, 4}}},
};

void PrintTo(const StageCase& st, std::ostream* os) { *os << st.name; }
std::string stageName(const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; }

class TutorialScenarios : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override { eng::setLogToStderr(true); }

    static Scenario load(const StageCase& st) {
        Scenario sc;
        std::string error;
        EXPECT_TRUE(loadScenarioFile(kScenarioDir + "/" + st.name + ".json", sc, error)) << error;
        return sc;
    }

    static lv::LevelRecord map(int stage) {
        lv::LevelRecord rec;
        std::string why;
        EXPECT_TRUE(lv::loadMapFile(std::string(TIDDOK_ASSET_DIR) + "/maps/m" + std::to_string(stage), rec, &why))
            << why;
        return rec;
    }

    // Runs the scenario; its dumps by label.
    static std::map<std::string, json> run(const Scenario& sc) {
        ScenarioRunOptions opt;
        opt.assetDir = TIDDOK_ASSET_DIR;
        std::ostringstream out;
        std::string error;
        EXPECT_EQ(runScenario(sc, opt, out, error), 0) << error;
        std::map<std::string, json> dumps;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) {
            json d = json::parse(l);
            dumps[d["label"].get<std::string>()] = d;
        }
        return dumps;
    }

    static bool playing(const lv::LevelRecord& rec, int c) { return lv::isPlayingBottom(lv::blockBottom(rec.blocks[c])); }

    // Checks the start and every guided swap of one run; `what` names the run in failures.
    static void check(const lv::LevelRecord& rec, const std::vector<GuidedSwap>& swaps,
                      const std::map<std::string, json>& dumps, const std::string& what) {
        ASSERT_TRUE(dumps.count("start")) << what;
        json prev = dumps.at("start");
        EXPECT_TRUE(prev["settled"].get<bool>()) << what;
        EXPECT_EQ(prev["gameState"], 0) << what;
        EXPECT_FALSE(prev["hint"].empty()) << what << ": the starting board has no move";
        for (int c = 0; c < lv::kCells; ++c)
            if (playing(rec, c) && rec.gems[c] != 0) {
                EXPECT_EQ(prev["gems"][c], rec.gems[c]) << what << ": the starting board changed the gem of " << c;
            }

        for (size_t k = 0; k < swaps.size(); ++k) {
            const GuidedSwap& s = swaps[k];
            const std::string step = "step " + std::to_string(s.step);
            const std::string at = what + ", " + step;
            ASSERT_TRUE(dumps.count(step + " cleared") && dumps.count(step)) << at << ": dumps missing";
            const json& cleared = dumps.at(step + " cleared");
            const json& after = dumps.at(step);

            EXPECT_EQ(cleared["movesMade"].get<int>(), prev["movesMade"].get<int>() + 1) << at << ": swap refused";
            std::set<int> empty;
            for (int c = 0; c < lv::kCells; ++c)
                if (playing(rec, c) && cleared["gems"][c] == 0) empty.insert(c);
            if (!s.emptied.empty()) {
                EXPECT_EQ(empty, s.emptied) << at << ": not exactly its line";
            }
            if (s.madeCell >= 0) {
                EXPECT_EQ(cleared["gems"][s.madeCell], s.madeGem) << at;
            }
            if (s.colourStriped) {
                int striped = 0;
                for (int c = 0; c < lv::kCells; ++c) {
                    const int v = cleared["gems"][c];
                    if (!playing(rec, c) || v == 0 || lv::gemColor(v) != s.colour) continue;
                    const int t = lv::gemType(v);
                    EXPECT_TRUE(t == GEM_COLUMN || t == GEM_ROW) << at << ": gem " << v << " on " << c;
                    ++striped;
                }
                EXPECT_GE(striped, 3) << at;
            }

            EXPECT_TRUE(after["settled"].get<bool>()) << at;
            EXPECT_GE(after["score"].get<int>(), prev["score"].get<int>() + 30) << at;
            const int slot = WIN_COLOR_1 + s.colour - 1;
            if (rec.goals[slot] > 0) {
                const int want = std::min(prev["progress"][slot].get<int>() + 3, rec.goals[slot]);
                EXPECT_GE(after["progress"][slot].get<int>(), want) << at << ": colour " << s.colour << " collected";
            }
            const int state = after["gameState"];
            if (k + 1 < swaps.size()) {
                EXPECT_EQ(state, 0) << at << ": the board does not wait for the next step";
            } else {
                // Won: finishing (bonus time) or with its win window open.
                const bool winShown = state == kStateResult && after["windows"] == nlohmann::json::array({"GameWin"});
                EXPECT_TRUE(state == 0 || state == kStateWon || winShown) << at << ": game state " << state;
            }
            EXPECT_NE(state, kStateLost) << at;
            prev = after;
        }
    }
};

TEST_P(TutorialScenarios, GuidedSwapsClearTheirLinesForEverySeed) {
    const StageCase& st = GetParam();
    const lv::LevelRecord rec = map(st.stage);
    Scenario sc = load(st);
    for (int seed = 1; seed <= kSeeds; ++seed) {
        sc.seed = seed;
        const std::map<std::string, json> dumps = run(sc);
        const std::string what = std::string(st.name) + " seed " + std::to_string(seed);
        check(rec, st.swaps, dumps, what);
        if (st.stage == 1) {
            // The hammer's first target holds a gem it can break; the second is checked only
            // once the hammer can be played.
            ASSERT_TRUE(dumps.count("start"));
            for (int c : {49, 67}) {
                const int v = dumps.at("start")["gems"][c];
                EXPECT_TRUE(v != 0 && lv::gemType(v) != GEM_GOLD) << what << ": gem " << v << " on " << c;
            }
        }
    }
}

// The magic wand turns the plain gem of 49 into a striped gem of its colour, of either kind.
// The runner cannot play it yet, so the stage is run inline with that gem on 49 from the start
// (the steps before the wand never reach 49).
class TutorialWandScenarios : public TutorialScenarios {};

TEST_P(TutorialWandScenarios, TheSwapAfterTheWandWorksWithEitherStripedGem) {
    const StageCase& st = GetParam();
    const lv::LevelRecord rec = map(st.stage);
    const int plain = rec.gems[49];
    ASSERT_EQ(lv::gemType(plain), GEM_NORMAL) << st.name << ": the wand needs a plain gem on 49";
    ASSERT_GE(plain, 1) << st.name;
    for (int kind : {GEM_COLUMN, GEM_ROW}) {
        std::vector<GuidedSwap> swaps = st.swaps;
        GuidedSwap& last = swaps.back();
        ASSERT_EQ(last.step, 3) << st.name;
        if (st.stage == 2) {
            // The striped gem goes up to 40, completes 39-40-41 and goes off.
            last.emptied = cells({last.emptied, kind == GEM_COLUMN ? columnCells(4) : rowCells(4)});
        } else {
            // Magic gem and striped gem: every gem of that colour turns striped.
            last.emptied.clear();
            last.colour = lv::gemColor(plain);
            last.colourStriped = true;
        }
        Scenario sc = load(st);
        sc.source = Scenario::Inline;
        sc.level = rec;
        sc.level.gems[49] = lv::makeGem(kind, lv::gemColor(plain));
        sc.stage = st.stage;
        for (int seed = 1; seed <= kWandSeeds; ++seed) {
            sc.seed = seed;
            check(sc.level, swaps, run(sc),
                  std::string(st.name) + (kind == GEM_COLUMN ? " column" : " row") + " seed " + std::to_string(seed));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialScenarios, ::testing::ValuesIn(kStages),
                         stageName);
INSTANTIATE_TEST_SUITE_P(Stages, TutorialWandScenarios, ::testing::Values(kStages[2], kStages[3]), stageName);

}  // namespace
