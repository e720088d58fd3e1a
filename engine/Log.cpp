#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace eng {
namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
bool g_stderr = true;
LogSink g_sink = nullptr;
void* g_sinkUser = nullptr;
}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
    if (n > 0) std::vsnprintf(buf.data(), buf.size(), fmt, args);
    va_end(args);

    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_stderr) std::fprintf(stderr, "tiddok: %s\n", buf.data());
    if (g_file) {
        std::fprintf(g_file, "tiddok: %s\n", buf.data());
        std::fflush(g_file);
    }
    if (g_sink) g_sink(buf.data(), g_sinkUser);
}

bool setLogFile(const char* path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    if (!path || !*path) return true;
    g_file = std::fopen(path, "a");
    return g_file != nullptr;
}

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_stderr = on;
}

void setLogSink(LogSink sink, void* user) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = sink;
    g_sinkUser = user;
}

}  // namespace eng
