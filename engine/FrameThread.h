// Work handed to the frame-loop thread from other threads. The frame-loop thread is the one
// that runs Director::mainLoop (before the first frame, the one that made the director);
// work posted from anywhere runs at the start of the next frame, before input, in the order
// it was posted. The only engine state that other threads may touch. Depends on nothing.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class FrameThread {
public:
    static FrameThread& S();

    // The calling thread is the frame-loop thread from now on.
    void adoptCurrentThread();
    bool isCurrent() const;
    // Queues `work` for the start of the next frame. Safe from any thread.
    void post(std::function<void()> work);
    // Runs what was posted before this call (work posted meanwhile waits for the next frame).
    // Frame-loop thread only: Director::mainLoop calls it.
    void runPosted();
    // Drops what is queued (Director::reset).
    void clear();
    size_t pendingCount() const;

private:
    FrameThread() = default;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::thread::id frameThread_;
};

}  // namespace eng
