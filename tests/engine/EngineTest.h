// Shared fixture of the engine tests: a fresh process (ProcessContext::reset) before and after
// every test, the log captured, and a running scene to put nodes in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/ProcessContext.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessContext::reset();
        eng::setLogSink(&EngineTest::sink, this);
        eng::setLogToStderr(false);
        scene = eng::Scene::create();
        eng::Director::S().runWithScene(scene);
    }
    void TearDown() override {
        ProcessContext::reset();
        eng::setLogSink(nullptr, nullptr);
        eng::setLogToStderr(true);
    }
    static void sink(const char* line, void* self) { static_cast<EngineTest*>(self)->logs.push_back(line); }
    // Runs n frames of dt each.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) eng::Director::S().mainLoop(dt);
    }
    uint64_t frame() const { return eng::Director::S().getTotalFrames(); }
    size_t logsContaining(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : logs)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    eng::Scene* scene = nullptr;
    std::vector<std::string> logs;
};

}  // namespace enginetest
