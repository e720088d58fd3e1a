// The log: lines come out whole whatever their length, and the log counts as off (a call
// formats nothing) exactly when no output is on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override {
        eng::setLogSink(nullptr, nullptr);
        eng::setLogFile("");
        eng::setLogToStderr(true);
    }
    void captureLines() { eng::setLogSink(&LogTest::sink, this); }
    static void sink(const char* line, void* self) { static_cast<LogTest*>(self)->lines.push_back(line); }
    std::vector<std::string> lines;
};

// Lines on both sides of the formatting buffer's size come out whole.
TEST_F(LogTest, LinesOfEveryLengthComeOutWhole) {
    captureLines();
    for (size_t len : {0u, 1u, 510u, 511u, 512u, 513u, 4000u}) {
        const std::string text(len, 'x');
        lines.clear();
        eng::log("%s|%d", text.c_str(), 42);
        ASSERT_EQ(lines.size(), 1u) << len;
        EXPECT_EQ(lines[0], text + "|42") << len;
    }
}

TEST_F(LogTest, IsOffExactlyWhenNoOutputIsOn) {
    EXPECT_FALSE(eng::logEnabled());
    eng::log("nowhere %d", 1);  // goes nowhere, harmlessly

    captureLines();
    EXPECT_TRUE(eng::logEnabled());
    eng::setLogSink(nullptr, nullptr);
    EXPECT_FALSE(eng::logEnabled());

    const auto path = std::filesystem::temp_directory_path() / ("tiddok_log_test_" + std::to_string(::getpid()));
    ASSERT_TRUE(eng::setLogFile(path.c_str()));
    EXPECT_TRUE(eng::logEnabled());
    eng::log("to the file %d", 2);
    eng::setLogFile("");
    EXPECT_FALSE(eng::logEnabled());
    std::ifstream in(path);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "tiddok: to the file 2");
    std::filesystem::remove(path);

    EXPECT_FALSE(eng::setLogFile("/nonexistent-folder/x.log"));
    EXPECT_FALSE(eng::logEnabled());

    eng::setLogToStderr(true);
    EXPECT_TRUE(eng::logEnabled());
}

}  // namespace
