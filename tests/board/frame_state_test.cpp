// What the frame keeps or skips agrees with what it stands for, after every frame of whole
// games: the jumps a gem keeps (hint, winning jump) with the action manager's tag lookup, and
// the falling pass's shortcuts (no cell to fill, a row that cannot move) with the rules they
// skip. The games are played by the bot on the first stage of each kind of cell, obstacle and
// special gem, to the level's end, and in the hole mode through a rise.
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "harness/SwapChooser.h"
#include "data/G.h"
#include "level/LevelGlobals.h"

namespace boardtest {
namespace {

struct GemState {
    int value;
    bool isMoving;
    bool operator==(const GemState&) const = default;
};

std::array<GemState, lv::kCells> gemStates(const BoardProbe& l) {
    std::array<GemState, lv::kCells> s{};
    for (int i = 0; i < lv::kCells; ++i) s[i] = {l.gems[i]->getValue(), l.gems[i]->isMoving};
    return s;
}

bool runsTag(const GemObject* g, int tag) { return g->node && g->node->getActionByTag(tag) != nullptr; }

// Every check, on the board as the last frame left it; false (with a failure) at the first fault.
bool frameStateAgrees(BoardProbe& l, const std::string& where) {
    for (int i = 0; i < lv::kCells; ++i) {
        const GemObject* g = l.gems[i];
        if (g->hasHelpAnim() != runsTag(g, GemObject::kTagHintHop) ||
            g->hasGameWinAnim() != runsTag(g, GemObject::kTagWinJump)) {
            ADD_FAILURE() << where << ": the kept jumps of cell " << i << " disagree with its actions";
            return false;
        }
    }
    // The skips claim that nothing would move: the skipped rules are run, and must move nothing.
    const auto before = gemStates(l);
    const bool fill = l.hasCellToFill();
    for (int row = lv::kRows - 1; row >= 0; --row) {
        if (fill && l.rowMayMove(row)) continue;
        for (int c = row * lv::kCols; c < (row + 1) * lv::kCols; ++c) l.checkGemMove(c);
    }
    if (gemStates(l) != before) {
        ADD_FAILURE() << where << ": a gem could fall where the pass would skip it";
        return false;
    }
    return true;
}

// The first stage of each kind: bottoms, jelly, tops and gem types a level can hold.
std::vector<int> stagesOfEveryKind() {
    std::vector<std::function<bool(const lv::LevelRecord&)>> kinds;
    auto anyBlock = [](const lv::LevelRecord& r, const std::function<bool(int)>& f) {
        return std::any_of(r.blocks.begin(), r.blocks.end(), f);
    };
    for (int b = BOTTOM_NONE; b <= BOTTOM_SPAWNER; ++b)
        kinds.push_back([=](const lv::LevelRecord& r) { return anyBlock(r, [b](int v) { return lv::blockBottom(v) == b; }); });
    for (int t = TOP_STONE; t <= TOP_SEA_WALL; ++t)
        kinds.push_back([=](const lv::LevelRecord& r) { return anyBlock(r, [t](int v) { return lv::blockTopType(v) == t; }); });
    kinds.push_back([=](const lv::LevelRecord& r) { return anyBlock(r, [](int v) { return lv::blockMidType(v) == MID_JELLY; }); });
    for (int t : {GEM_BEE, GEM_EGG, GEM_CREATURE, GEM_GOLD, GEM_WALL, GEM_TIME_BOMB})
        kinds.push_back([=](const lv::LevelRecord& r) {
            return std::any_of(r.gems.begin(), r.gems.end(), [t](int v) {
                return v > 0 && v != lv::kGemRandom && (t == GEM_TIME_BOMB ? lv::isTimeBomb(v) : lv::gemType(v) == t);
            });
        });
    kinds.push_back([](const lv::LevelRecord& r) { return r.goals[WIN_GOLD] > 0; });
    std::vector<int> stages{0};
    for (const auto& has : kinds) {
        for (int s = 0; s < G::STAGE_COUNT; ++s) {
            lv::LevelRecord rec;
            const std::string path = std::string(TIDDOK_ASSET_DIR) + "/maps/m" + std::to_string(s);
            if (!std::filesystem::exists(path) || !lv::loadMapFile(path, rec) || !has(rec)) continue;
            if (std::find(stages.begin(), stages.end(), s) == stages.end()) stages.push_back(s);
            break;
        }
    }
    return stages;
}

class FrameState : public AssetBoardTest {
protected:
    // Frames until `done`, each followed by the checks; false if a check failed.
    bool framesUntil(const std::function<bool()>& done, int maxFrames, const std::string& where) {
        for (int n = 0; n < maxFrames; ++n) {
            driver.frame();
            if (!frameStateAgrees(board(), where + ", frame " + std::to_string(driver.frameCount()))) return false;
            for (const GemObject* g : board().gems) winJumps += g->hasGameWinAnim();
            if (done()) return true;
        }
        return true;
    }
    int winJumps = 0;  // gems seen playing the winning jump, frame by frame
    bool waiting() {
        BoardProbe& l = board();
        return l.fillQueue.empty() && l.reshuffleClearQueue.empty() && l.isInCustomTime() &&
               (l.gameState >= GAME_WON || (l.gameState == GAME_PLAYING && l.hasHelp()));
    }
};

TEST_F(FrameState, KeptJumpsAndFallSkipsAgreeThroughGamesOfEveryKindOfStage) {
    const std::vector<int> stages = stagesOfEveryKind();
    ASSERT_GT(stages.size(), 10u) << "the stage maps are missing";
    int hints = 0;
    for (int stage : stages) {
        G::G_seedRandom(stage + 1);
        G::G_loadGameMap(GAMEMODE_NORMAL, stage);
        driver.build(stage);
        BotRandom rnd(static_cast<uint64_t>(stage) + 1);
        const std::string where = "stage " + std::to_string(stage);
        for (int move = 0; move < 12; ++move) {
            if (!framesUntil([this] { return waiting(); }, 3000, where)) return;
            BoardProbe& l = board();
            if (l.gameState != GAME_PLAYING) break;
            hints += l.hasHelp();
            const BotSwap m = chooseSwap(l, rnd);
            if (m.a < 0) break;
            driver.swap(m.a, m.b);
        }
        // The level's end (a won level's jumps), or a few seconds of a level still going on.
        if (!framesUntil([this] { return board().gameState == GAME_RESULT; }, 600, where)) return;
    }
    EXPECT_GT(hints, 0);
    EXPECT_GT(winJumps, 0) << "no game reached its winning jump";
}

TEST_F(FrameState, KeptJumpsAndFallSkipsAgreeThroughAHoleRise) {
    G::G_seedRandom(3);
    G::G_loadGameMap(GAMEMODE_HOLE, G::kHoleStage);
    for (int c = 54; c < 8 * lv::kCols; ++c) G::g_game_gems[c] = lv::kGemRandom;  // rises at once
    BoardProbe& l = *driver.build(G::kHoleStage);
    ASSERT_TRUE(framesUntil([&l] { return l.holeDepth > 0; }, 1200, "hole"));
    EXPECT_EQ(l.holeDepth, 1);
    BotRandom rnd(3);
    for (int move = 0; move < 4; ++move) {
        ASSERT_TRUE(framesUntil([this] { return waiting(); }, 3000, "hole"));
        const BotSwap m = chooseSwap(l, rnd);
        if (m.a < 0) break;
        driver.swap(m.a, m.b);
    }
}

// A jump started twice on one drawing, and the drawing handed from slot to slot: the kept
// state follows the drawing and falls back on the lookup while two jumps share a tag.
TEST_F(FrameState, KeptJumpsFollowTheDrawingAndSurviveTwoJumpsWithOneTag) {
    start(fillerLevel());
    ASSERT_TRUE(driver.settle());
    BoardProbe& l = board();
    l.clearHelp();
    GemObject* a = l.gems[40];
    GemObject* b = l.gems[41];
    a->showHelpAnim();
    a->showHelpAnim();
    EXPECT_TRUE(a->hasHelpAnim());
    a->exChangeWithGemObject(b);
    EXPECT_FALSE(a->hasHelpAnim());
    EXPECT_TRUE(b->hasHelpAnim());
    b->toGemObject(l.gems[49]);
    EXPECT_TRUE(l.gems[49]->hasHelpAnim());
    l.gems[49]->node->stopAllActions();
    EXPECT_FALSE(l.gems[49]->hasHelpAnim());
    l.gems[50]->showGameWinAnim(0.1f);
    EXPECT_TRUE(l.gems[50]->hasGameWinAnim());
    driver.seconds(2);
    EXPECT_FALSE(l.gems[50]->hasGameWinAnim()) << "the jump has ended";
}

}  // namespace
}  // namespace boardtest
