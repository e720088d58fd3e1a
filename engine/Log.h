// Logging: one printf-style function. Lines go to stderr with a prefix, and also to a file
// once one is set. Thread-safe (the texture loader thread logs failed loads).
#pragma once

namespace eng {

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
