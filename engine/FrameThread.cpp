/*
 * Passes closures from any thread to the frame loop through one queue; a single mutex guards both
 * the queue and the stored thread id.
 */
#include "engine/FrameThread.h"

namespace eng {

FrameThread& FrameThread::S() {
    static FrameThread* instance = new FrameThread();  // never destroyed, like the director
    return *instance;
}

void FrameThread::adoptCurrentThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    frameThread_ = std::this_thread::get_id();
}

bool FrameThread::isCurrent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frameThread_ == std::this_thread::get_id();
}

void FrameThread::post(std::function<void()> work) {
    // Calling an empty function would throw std::bad_function_call in runPosted().
    if (!work) return;
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(work));
}

void FrameThread::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so the work runs with the mutex free; work that calls post() itself would
        // otherwise deadlock.
        batch.swap(posted_);
    }
    for (auto& work : batch) work();
}

void FrameThread::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.clear();
}

size_t FrameThread::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_.size();
}

}  // namespace eng
