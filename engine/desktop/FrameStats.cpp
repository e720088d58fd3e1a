/*
 * Keeps the time and draw calls of each drawn frame and counts still frames apart; medians and
 * percentiles are worked out on request.
 */
#include "engine/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {
// Takes a copy, so sorting leaves the recorded order alone. With 4 values, p = 50 gives rank 2 and
// index 1, and p = 99 gives ceil(3.96) = 4 and index 3. For p = 0 the smallest value is returned.
template <class T>
T nearestRank(std::vector<T> v, double p) {
    if (v.empty()) return T();
    std::sort(v.begin(), v.end());
    double rank = std::ceil(p / 100.0 * double(v.size()));
    size_t i = rank < 1 ? 0 : size_t(rank) - 1;
    return v[std::min(i, v.size() - 1)];
}
}  // namespace

void FrameStats::add(double frameMs, uint32_t drawCalls) {
    ms_.push_back(frameMs);
    calls_.push_back(drawCalls);
}

double FrameStats::frameMsPercentile(double p) const { return nearestRank(ms_, p); }

uint32_t FrameStats::medianDrawCalls() const { return nearestRank(calls_, 50); }

uint32_t FrameStats::maxDrawCalls() const {
    return calls_.empty() ? 0 : *std::max_element(calls_.begin(), calls_.end());
}

std::string FrameStats::summary() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: %zu frames, frame time median %.3f ms, 99th percentile %.3f ms, draw calls per frame "
                  "median %u (max %u), %llu still frames not drawn",
                  frames(), medianFrameMs(), frameMsPercentile(99), medianDrawCalls(), maxDrawCalls(),
                  static_cast<unsigned long long>(still_));
    return line;
}

}  // namespace eng
