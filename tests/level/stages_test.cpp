#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelCheck.h"
#include "level/LevelSource.h"
#include "level/LevelTools.h"
#include "level/MapCodec.h"
#include "support/TempDir.h"

using namespace lv;

namespace {
constexpr int kAuthoredStages = 20;

std::string stageSource(int s) { return std::string(TIDDOK_SOURCE_DIR) + "/assets/levels/m" + std::to_string(s) + ".level"; }
std::string stageMap(int s) { return std::string(TIDDOK_ASSET_DIR) + "/maps/m" + std::to_string(s); }
}  // namespace

TEST(Stages, EveryAuthoredStagePassesTheDesignChecks) {
    std::vector<std::string> paths;
    for (int s = 0; s < kAuthoredStages; ++s) paths.push_back(stageSource(s));
    std::string err;
    EXPECT_EQ(levelCheck(paths, err), 0) << err;
    EXPECT_EQ(err, "");
}

TEST(Stages, TheBuildCompiledEveryStageAndDumpRebuildsItByteForByte) {
    testsupport::TempDir dir;
    for (int s = 0; s < kAuthoredStages; ++s) {
        std::vector<uint8_t> built, fresh, rebuilt;
        ASSERT_TRUE(readWholeFile(stageMap(s), built)) << stageMap(s);
        EXPECT_EQ(built.size(), kMapFileSize);
        std::string err, text;
        ASSERT_EQ(levelBuild(stageSource(s), dir.file("fresh"), err), 0) << err;
        ASSERT_TRUE(readWholeFile(dir.file("fresh"), fresh));
        EXPECT_EQ(built, fresh) << "maps/m" << s << " is out of date";
        ASSERT_EQ(levelDump(stageMap(s), text, err), 0) << err;
        const std::string dumped = dir.write("dumped.level", text);
        ASSERT_EQ(levelBuild(dumped, dir.file("rebuilt"), err), 0) << err;
        ASSERT_TRUE(readWholeFile(dir.file("rebuilt"), rebuilt));
        EXPECT_EQ(built, rebuilt) << "m" << s;
    }
}
