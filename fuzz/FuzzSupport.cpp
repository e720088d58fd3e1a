/*
 * Keeps one process-wide engine and scratch folder for the fuzz targets. The folder's path is
 * built on first request and its removal queued for exit, while the engine can be put back to its
 * start state between inputs.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace fuzz {
namespace fs = std::filesystem;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::setLogToStderr(false);
    resetEngine();
}

void resetEngine() {
    eng::Director::reset();
    eng::TextureCache::S().setLoaderThreadEnabled(false);
}

const std::string& scratchDir() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        // The process id keeps replays running side by side out of each other's files; an unset or
        // empty TMPDIR falls back to /tmp.
        fs::path d = fs::path(tmp && *tmp ? tmp : "/tmp") / ("tiddok-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*dir, ec);
        });
        return new std::string(d.string());
    }();
    return *dir;
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    fs::path p = fs::path(scratchDir()) / name;
    fs::create_directories(p.parent_path());
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) std::abort();
    // An empty input may come with a null pointer, so nothing is written and the file stays empty.
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return p.string();
}

}  // namespace fuzz
