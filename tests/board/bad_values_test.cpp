// Maps are read without validation: a board built from numbers that name no gem, colour,
// bottom or top must still play without undefined behaviour, crash or hang.
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/BoardDriver.h"
#include "level/LevelGlobals.h"
#include "engine/Log.h"
#include "level/LevelValues.h"
#include "level/Random.h"

TEST(BoardBadValues, BoardsOfOutOfRangeNumbersPlayWithoutFault) {
    eng::setLogToStderr(false);
    for (int seed = 1; seed <= 6; ++seed) {
        G::G_seedRandom(seed);
        lv::LevelRecord rec;
        rec.colors = seed % 2 ? 9 : 0;  // more colours than exist, or none
        rec.caps = {3, 3, 3, 3};
        rec.limits = {0, 10};
        for (int i = 0; i < lv::kCells; ++i) {
            long r = G::G_random().next();
            // Bottoms 9..15 and tops 8..15 name nothing; counts up to 15.
            rec.blocks[i] = i < 9 ? lv::makeBlock(BOTTOM_SPAWNER)
                                  : static_cast<int>(r & 0x0F0FFFFF) | ((r % 3 == 0) ? 0x10 : 0);
            // Colours 8 and 9, types between the named ones, negative values, big time bombs.
            static const int kGems[] = {0, 8, 9, 18, 28, 38, 48, 19, 29, 39, 98, 128, 159, 255, 999, -1, -32768, 32767, 3999, 1234};
            rec.gems[i] = kGems[(r >> 8) % (sizeof kGems / sizeof kGems[0])];
        }
        BoardDriver driver;
        G::G_applyLevelRecord(rec, GAMEMODE_NORMAL, 0);
        ASSERT_NE(driver.build(), nullptr);
        driver.settle(600);
        for (int k = 0; k < 20; ++k) {
            int a = static_cast<int>(G::G_random().next() % 81);
            driver.swap(a, a + ((k & 1) ? 1 : 9));
            driver.frames(30);
        }
        driver.settle(600);
    }
    eng::setLogToStderr(true);
}
