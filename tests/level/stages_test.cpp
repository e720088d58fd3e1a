#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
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
constexpr int kStages = 200;

// The stage numbers of the level sources in assets/levels ("m<N>.level"), in order.
std::vector<int> authoredStages() {
    std::vector<int> stages;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TIDDOK_SOURCE_DIR) + "/assets/levels")) {
        const std::string name = e.path().filename().string();
        std::smatch m;
        // The whole name has to match, so other files in the directory are skipped; "m12.level"
        // gives 12. Two names with the same number would both be kept and fail the last test.
        if (std::regex_match(name, m, std::regex("m([0-9]+)\\.level"))) stages.push_back(std::stoi(m[1]));
    }
    // A directory iterator promises no order, and the last test compares the list element by
    // element.
    std::sort(stages.begin(), stages.end());
    return stages;
}

std::string stageSource(int s) { return std::string(TIDDOK_SOURCE_DIR) + "/assets/levels/m" + std::to_string(s) + ".level"; }
std::string stageMap(int s) { return std::string(TIDDOK_ASSET_DIR) + "/maps/m" + std::to_string(s); }

class EveryStage : public ::testing::TestWithParam<int> {};
}  // namespace

// One case per stage source: it passes the design checks, and the build compiled it into the
// map the game reads, which dumps back to a source that builds to the same bytes.
TEST_P(EveryStage, BuildsPassesTheDesignChecksAndDumpsBackByteForByte) {
    const int s = GetParam();
    std::string err;
    EXPECT_EQ(levelCheck({stageSource(s)}, err), 0) << err;
    EXPECT_EQ(err, "");
    testsupport::TempDir dir;
    std::vector<uint8_t> built, fresh, rebuilt;
    ASSERT_TRUE(readWholeFile(stageMap(s), built)) << stageMap(s);
    EXPECT_EQ(built.size(), kMapFileSize);
    std::string text;
    ASSERT_EQ(levelBuild(stageSource(s), dir.file("fresh"), err), 0) << err;
    ASSERT_TRUE(readWholeFile(dir.file("fresh"), fresh));
    // Both sides come from the same source, so a difference means the map was built from an older
    // source or by a different builder.
    EXPECT_EQ(built, fresh) << "maps/m" << s << " is out of date";
    ASSERT_EQ(levelDump(stageMap(s), text, err), 0) << err;
    const std::string dumped = dir.write("dumped.level", text);
    ASSERT_EQ(levelBuild(dumped, dir.file("rebuilt"), err), 0) << err;
    ASSERT_TRUE(readWholeFile(dir.file("rebuilt"), rebuilt));
    EXPECT_EQ(built, rebuilt);
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, ::testing::ValuesIn(authoredStages()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             std::string name = "m";
                             name += std::to_string(p.param);
                             return name;
                         });

TEST(Stages, TheMapHoldsTwoHundredStagesAndNoOthers) {
    std::vector<int> all(kStages);
    for (int s = 0; s < kStages; ++s) all[static_cast<size_t>(s)] = s;
    EXPECT_EQ(authoredStages(), all) << "the sources are m0.level to m199.level";
}

// Every stage has a board of its own: no two share the same cells (bottoms, layers and the
// gems placed on them), whatever their goals and limits.
TEST(Stages, NoTwoStagesShareABoard) {
    std::map<std::pair<std::array<int32_t, kCells>, std::array<int32_t, kCells>>, int> seen;
    for (int s = 0; s < kStages; ++s) {
        std::vector<uint8_t> bytes;
        LevelRecord rec;
        ASSERT_TRUE(readWholeFile(stageMap(s), bytes)) << stageMap(s);
        ASSERT_TRUE(decodeMap(bytes, rec)) << stageMap(s);
        const auto [at, fresh] = seen.emplace(std::make_pair(rec.blocks, rec.gems), s);
        EXPECT_TRUE(fresh) << "stage " << s + 1 << " has the board of stage " << at->second + 1;
    }
}
