// Every board comes to rest: with few colours the spawn colour rule must not let adjacent
// spawners drop a colour that completes a line, over and over, so that input never returns.
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/BoardDriver.h"
#include "engine/Log.h"
#include "level/LevelValues.h"

TEST(BoardRest, ThreeColourBoardsWithSpawnersComeToRestAfterEveryMove) {
    eng::setLogToStderr(false);
    for (int colors : {3, 4}) {
        for (int seed = 1; seed <= 10; ++seed) {
            srand48(seed);
            lv::LevelRecord rec;
            rec.colors = colors;
            rec.limits = {0, 50};
            rec.goals[6] = 99'999'999;  // a score goal never met: the level stays in play
            for (int i = 0; i < lv::kCells; ++i) {
                rec.blocks[i] = lv::makeBlock(i < lv::kCols ? BOTTOM_SPAWNER : BOTTOM_CELL);
                rec.gems[i] = lv::kGemRandom;
            }
            BoardDriver driver;
            BoardDriver::applyLevel(rec);
            GameLogic* logic = driver.build();
            ASSERT_NE(logic, nullptr);
            ASSERT_TRUE(driver.settle()) << colors << " colours, seed " << seed << ": the start";
            for (int move = 1; move <= 8 && logic->gameState == GAME_PLAYING; ++move) {
                int a = -1, b = -1;
                ASSERT_TRUE(logic->findHelpSwap(a, b));
                driver.swap(a, b);
                ASSERT_TRUE(driver.settle()) << colors << " colours, seed " << seed << ": move " << move
                                             << " never came to rest (state " << logic->gameState << ", at rest " << logic->isInCustomTime() << ", frame " << driver.frameCount() << ")";
            }
        }
    }
    eng::setLogToStderr(true);
}
