// The board itself: a map of fuzzed bytes loaded as the game loads a stage, built, and played
// with fuzzed taps, swaps and drags through the real frame loop (with drawing) for a bounded
// number of frames. Afterwards the board must come to rest: a board that has not been still
// for a single frame after a minute of play time with no input has run away (an endless
// cascade).
//
// Input: 609 map bytes, then 3 seed/bonus bytes, then moves of 3 bytes each
// (operation and frame count, cell, direction or target cell).
#include <cstdlib>

#include "harness/BoardDriver.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/headless/HeadlessBackend.h"
#include "fuzz/FuzzSupport.h"
#include "level/LevelGlobals.h"
#include "level/LevelValues.h"
#include "level/MapCodec.h"

namespace {

constexpr int kMaxMoveFrames = 1200;  // the input's own play, at most 20 s
constexpr int kRestFrames = 3600;     // then a minute with no input to come to rest

int neighbour(int cell, int dir) {
    const int r = lv::cellRow(cell), c = lv::cellCol(cell);
    switch (dir & 3) {
        case 0: return r > 0 ? cell - lv::kCols : cell + lv::kCols;
        case 1: return r < lv::kRows - 1 ? cell + lv::kCols : cell - lv::kCols;
        case 2: return c > 0 ? cell - 1 : cell + 1;
        default: return c < lv::kCols - 1 ? cell + 1 : cell - 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size < lv::kMapFileSize) return 0;
    eng::FileUtils::S().setAssetRoot(fuzz::scratchDir());
    fuzz::writeScratch("maps/m0", data, lv::kMapFileSize);
    fuzz::Bytes in(data + lv::kMapFileSize, size - lv::kMapFileSize);
    const int seed = in.u8();
    const int buffs = in.u8();
    const int stage = in.u8() % 200;
    srand48(seed);

    BoardDriver driver;
    if (auto* hb = dynamic_cast<eng::HeadlessBackend*>(eng::Director::S().getRenderBackend()))
        hb->setBuildDrawList(true);
    if (!G::G_loadGameMap(GAMEMODE_NORMAL, 0)) return 0;
    G::g_game_stage = stage;
    G::g_game_buff[0] = buffs & 3;
    G::g_game_buff[1] = (buffs >> 2) & 3;
    G::g_game_buff[2] = (buffs >> 4) & 3;
    GameLogic* logic = driver.build(stage);
    if (!logic) return 0;
    driver.frames(90);

    int budget = kMaxMoveFrames;
    while (in.left() >= 3 && budget > 0) {
        const int op = in.u8();
        const int a = in.u8() % lv::kCells;
        const int b = in.u8();
        switch (op & 3) {
            case 0: driver.tap(a); break;
            case 1: driver.swap(a, neighbour(a, b)); break;
            case 2: driver.drag(a, neighbour(a, b)); break;
            default: driver.swap(a, b % lv::kCells); break;
        }
        const int n = 1 + (op >> 2);
        driver.frames(n);
        budget -= n;
    }
    const bool rested = driver.runUntil(
        [&] {
            return logic->gameState != GAME_PLAYING ||
                   (logic->fillQueue.empty() && logic->reshuffleClearQueue.empty() && logic->isInCustomTime());
        },
        kRestFrames);
    if (!rested && std::getenv("TIDDOK_FUZZ_NO_REST_CHECK") == nullptr) __builtin_trap();
    return 0;
}
