// Captures the game's log lines while it lives (the log goes to this object instead of being
// only printed) and gives them back; at its end the log sink is unset.
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

struct LogCapture {
    std::vector<std::string> lines;

    LogCapture() {
        eng::setLogSink([](const char* line, void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(line); },
                        this);
    }
    ~LogCapture() { eng::setLogSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The number of lines holding `part`.
    size_t count(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace testsupport
