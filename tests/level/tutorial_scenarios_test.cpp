// The tutorial steps of the first four stages on the real board: the scenarios of
// tests/level/scenarios play every guided swap and tool step of m0..m3 through the scenario
// runner, over many spawner seeds. Each swap must be taken and clear exactly its line; the
// hammer must clear its cell, the magic wand must make a striped gem of its cell's colour
// (both kinds turn up over the seeds), the refresh must leave a board waiting for a move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "level/LevelGlobals.h"
#include "level/MapCodec.h"
#include "harness/ScenarioRunner.h"

namespace {

using json = nlohmann::json;

constexpr int kSeeds = 20;  // seeds 1..kSeeds for the stages as they are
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
    int tool = 0;                // a tool step: 2 hammer, 3 refresh, 4 magic wand (0: a swap)
    int toolCell = -1;           // the tool's target
    // The swap moves the wand's striped gem of cell 49: 1 it completes a line through row or
    // column 4 (the striped gem's line is cleared too), 2 a magic gem takes it (every gem of
    // its colour turns striped).
    int afterWand = 0;
    int blastAt = -1;  // a bomb that the swap sets off: at "step N cleared" its area is empty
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
    {"m1", 1, {{1, {}, 0, -1, 0, false, 2, 49}, {2, {}, 0, -1, 0, false, 2, 67}}},
    // Step 1: the five of column 4 breaks the cages of 49 and 58 and leaves a magic gem on 40;
    // step 3 swaps it with the wand's striped gem of 49; step 4 the refresh.
    {"m2",
     2,
     {{1, {22, 31}, 2, 40, lv::makeGem(GEM_MAGIC, 7)},
      {2, {}, 0, -1, 0, false, 4, 49},
      {3, {}, 2, -1, 0, false, 0, -1, 2},
      {4, {}, 0, -1, 0, false, 3, -1}}},
    // Step 1: the T of 39-40-41 and 40-49-58 leaves a bomb on 40 (it falls to 58); step 3 swaps
    // the striped gem of 40 with the wand's of 49: their cross reaches the bomb.
    {"m3",
     3,
     {{1, {39, 41, 49, 58}, 2, 40, lv::makeGem(GEM_AREA, 2)},
      {2, {}, 0, -1, 0, false, 4, 49},
      {3, {}, 2, -1, 0, false, 0, -1, 0, 58}}},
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

    // A tool step: no move is spent, the tool acts on its cell, the board waits again.
    static void checkTool(const GuidedSwap& s, const json& prev, const json& cleared, const json& after,
                          const std::string& at) {
        EXPECT_EQ(cleared["movesMade"], prev["movesMade"]) << at << ": a tool is no move";
        EXPECT_EQ(cleared["tools"], prev["tools"]) << at << ": free in the first stages";
        EXPECT_EQ(cleared["coins"], prev["coins"]) << at;
        if (s.tool == 2) {
            EXPECT_EQ(cleared["gems"][s.toolCell], 0) << at << ": the hammer clears its cell";
            EXPECT_GE(after["score"].get<int>(), prev["score"].get<int>() + 10) << at;
        }
        if (s.tool == 4) {
            const int plain = prev["gems"][s.toolCell], made = cleared["gems"][s.toolCell];
            EXPECT_EQ(lv::gemType(plain), GEM_NORMAL) << at << ": the wand needs a plain gem";
            EXPECT_TRUE(made == lv::makeGem(GEM_COLUMN, lv::gemColor(plain)) ||
                        made == lv::makeGem(GEM_ROW, lv::gemColor(plain)))
                << at << ": gem " << made;
            EXPECT_EQ(after["gems"][s.toolCell], made) << at << ": the striped gem waits for the next step";
        }
        EXPECT_TRUE(after["settled"].get<bool>()) << at;
        EXPECT_EQ(after["gameState"], 0) << at << ": the board does not wait for the next step";
        EXPECT_FALSE(after["hint"].empty()) << at;
    }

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
            GuidedSwap s = swaps[k];
            const std::string step = "step " + std::to_string(s.step);
            const std::string at = what + ", " + step;
            ASSERT_TRUE(dumps.count(step + " cleared") && dumps.count(step)) << at << ": dumps missing";
            const json& cleared = dumps.at(step + " cleared");
            const json& after = dumps.at(step);
            if (s.tool) {
                checkTool(s, prev, cleared, after, at);
                prev = after;
                continue;
            }
            if (s.afterWand) {
                const int striped = prev["gems"][49];
                if (s.afterWand == 1) {
                    s.emptied = cells({s.emptied, lv::gemType(striped) == GEM_COLUMN ? columnCells(4) : rowCells(4)});
                } else {
                    s.emptied.clear();
                    s.colour = lv::gemColor(striped);
                    s.colourStriped = true;
                }
            }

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
            if (s.blastAt >= 0) {
                for (int c = 0; c < lv::kCells; ++c) {
                    const int dc = std::abs(c % lv::kCols - s.blastAt % lv::kCols), dr = std::abs(c / lv::kCols - s.blastAt / lv::kCols);
                    if (dc + dr <= 2 && playing(rec, c)) {
                        EXPECT_EQ(cleared["gems"][c], 0) << at << ": the bomb's area, cell " << c;
                    }
                }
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
    std::set<int> wandKinds;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        sc.seed = seed;
        const std::map<std::string, json> dumps = run(sc);
        const std::string what = std::string(st.name) + " seed " + std::to_string(seed);
        check(rec, st.swaps, dumps, what);
        for (const GuidedSwap& s : st.swaps)
            if (s.tool == 4 && dumps.count("step 2 cleared")) wandKinds.insert(lv::gemType(dumps.at("step 2 cleared")["gems"][s.toolCell]));
    }
    if (st.stage == 2 || st.stage == 3) {
        EXPECT_EQ(wandKinds, (std::set<int>{GEM_COLUMN, GEM_ROW})) << st.name << ": both striped kinds over the seeds";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialScenarios, ::testing::ValuesIn(kStages),
                         stageName);

}  // namespace
