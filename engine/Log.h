// Logging: one printf-style function. Lines go to stderr with a prefix (on Android to logcat,
// tag "tiddok", where an app's stderr is lost), and also to a file once one is set.
// Thread-safe (the texture loader thread logs failed loads).
//
// With no output on (stderr silenced, no file, no sink) a call costs one flag test: nothing is
// formatted. A caller that builds text of its own before calling tests logEnabled() first.
#pragma once

#include <atomic>

namespace eng {

namespace detail {
// Whether any output is on: stderr, a file or a sink. Written under the log's lock.
extern std::atomic<bool> g_logOn;
}  // namespace detail

// Whether a line logged now goes anywhere.
inline bool logEnabled() { return detail::g_logOn.load(std::memory_order_relaxed); }

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Sends every later line to `path` as well (appended); an empty path stops the file copy.
// Returns false when the file cannot be opened.
bool setLogFile(const char* path);

// Silences stderr output (the file copy, if any, continues). Tools that print on stdout
// keep logging on stderr; tests may mute it.
void setLogToStderr(bool on);

// A hook that sees every formatted line (without the prefix); tests use it to assert log lines.
using LogSink = void (*)(const char* line, void* user);
void setLogSink(LogSink sink, void* user);

}  // namespace eng
