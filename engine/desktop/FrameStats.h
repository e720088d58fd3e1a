// Frame figures of a desktop run: the time of each frame (its update plus the submission of
// its drawing, without the buffer swap) and its draw calls; median and 99th percentile at
// the end. No dependencies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    void add(double frameMs, uint32_t drawCalls);
    // A frame that ran but drew nothing new (not drawn, not swapped).
    void addStill() { ++still_; }
    // Frames drawn.
    size_t frames() const { return ms_.size(); }
    uint64_t stillFrames() const { return still_; }

    // Nearest-rank percentile `p` (0..100) of the frame times; 0 without frames.
    double frameMsPercentile(double p) const;
    double medianFrameMs() const { return frameMsPercentile(50); }
    uint32_t medianDrawCalls() const;
    uint32_t maxDrawCalls() const;
    // One line: "stats: N frames, frame time median X ms, 99th percentile Y ms, draw calls
    // per frame median D (max M), S still frames not drawn" (N: frames drawn).
    std::string summary() const;

private:
    std::vector<double> ms_;
    std::vector<uint32_t> calls_;
    uint64_t still_ = 0;
};

}  // namespace eng
