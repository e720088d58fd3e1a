#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {

namespace detail {
std::atomic<bool> g_logOn{true};  // stderr is on from the start
}  // namespace detail

namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
bool g_stderr = true;
LogSink g_sink = nullptr;
void* g_sinkUser = nullptr;

// Called with g_mutex held after any output changed.
void updateLogOn() { detail::g_logOn.store(g_stderr || g_file || g_sink, std::memory_order_relaxed); }
}  // namespace

void log(const char* fmt, ...) {
    if (!logEnabled()) return;
    // Most lines fit the buffer on the stack; a longer one is formatted again on the heap.
    char small[512];
    std::string large;
    const char* line = small;
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    if (n < 0) {
        small[0] = '\0';
    } else if (static_cast<size_t>(n) >= sizeof small) {
        large.resize(static_cast<size_t>(n));
        std::vsnprintf(large.data(), large.size() + 1, fmt, again);
        line = large.c_str();
    }
    va_end(again);

    std::lock_guard<std::mutex> lock(g_mutex);
#ifdef __ANDROID__
    // An app's stderr goes nowhere: the console of a phone is logcat, tag "tiddok".
    if (g_stderr) __android_log_write(ANDROID_LOG_INFO, "tiddok", line);
#else
    if (g_stderr) std::fprintf(stderr, "tiddok: %s\n", line);
#endif
    if (g_file) {
        std::fprintf(g_file, "tiddok: %s\n", line);
        std::fflush(g_file);
    }
    if (g_sink) g_sink(line, g_sinkUser);
}

bool setLogFile(const char* path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    if (path && *path) g_file = std::fopen(path, "a");
    updateLogOn();
    return !path || !*path || g_file != nullptr;
}

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_stderr = on;
    updateLogOn();
}

void setLogSink(LogSink sink, void* user) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = sink;
    g_sinkUser = user;
    updateLogOn();
}

}  // namespace eng
