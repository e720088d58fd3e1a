#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "level/LevelCheck.h"
#include "level/LevelSource.h"
#include "level/LevelTools.h"
#include "level/MapCodec.h"
#include "support/TempDir.h"

using namespace lv;

namespace {

// The stage numbers of the level sources in assets/levels ("m<N>.level"), in order.
std::vector<int> authoredStages() {
    std::vector<int> stages;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TIDDOK_SOURCE_DIR) + "/assets/levels")) {
        const std::string name = e.path().filename().string();
        std::smatch m;
        if (std::regex_match(name, m, std::regex("m([0-9]+)\\.level"))) stages.push_back(std::stoi(m[1]));
    }
    std::sort(stages.begin(), stages.end());
    return stages;
}

std::string stageSource(int s) { return std::string(TIDDOK_SOURCE_DIR) + "/assets/levels/m" + std::to_string(s) + ".level"; }
std::string stageMap(int s) { return std::string(TIDDOK_ASSET_DIR) + "/maps/m" + std::to_string(s); }
}  // namespace

TEST(Stages, EveryAuthoredStagePassesTheDesignChecks) {
    // The stages run from m0 without a gap.
    const std::vector<int> stages = authoredStages();
    ASSERT_FALSE(stages.empty());
    for (size_t i = 0; i < stages.size(); ++i) ASSERT_EQ(stages[i], static_cast<int>(i)) << "m" << i << " has no source";
    std::vector<std::string> paths;
    for (int s : stages) paths.push_back(stageSource(s));
    std::string err;
    EXPECT_EQ(levelCheck(paths, err), 0) << err;
    EXPECT_EQ(err, "");
}

TEST(Stages, TheBuildCompiledEveryStageAndDumpRebuildsItByteForByte) {
    testsupport::TempDir dir;
    for (int s : authoredStages()) {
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
