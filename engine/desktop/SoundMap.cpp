/*
 * Finds a substitute file for a sound name through a plist map. resolve() locates the map, reads
 * it into a process-wide cache when its path differs from the cached one, then looks the name up
 * and turns the entry into a full path. Entries are checked while reading, so the cache holds only
 * accepted ones.
 */
#include "engine/desktop/SoundMap.h"

#include <filesystem>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace eng {
namespace {

struct Cache {
    std::string path;  // the map file these entries came from
    std::map<std::string, std::string> entries;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Compares whole parts between slashes: "a/../b" is refused, while "a..b.wav" passes because no
// part equals "..".
bool staysInFolder(const std::string& value) {
    if (value.empty() || value[0] == '/') return false;
    size_t start = 0;
    while (start <= value.size()) {
        size_t end = value.find('/', start);
        if (end == std::string::npos) end = value.size();
        if (value.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

void SoundMap::reset() { cache() = Cache(); }

std::string SoundMap::resolve(const std::string& name) {
    const FileUtils& files = FileUtils::S();
    std::string mapPath = files.fullPathForFilename(kFileName);
    if (mapPath.empty()) mapPath = files.fullPathForFilename(std::string("sounds/") + kFileName);
    if (mapPath.empty()) return "";
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(mapPath, ec);
    if (!ec) mapPath = absolute.lexically_normal().string();  // so the folder below is absolute too
    Cache& c = cache();
    // Edits to a map at the same path go unseen until reset(); a map without entries is remembered
    // too.
    if (c.path != mapPath) {
        c.path = mapPath;
        c.entries.clear();
        for (const auto& [key, value] : readPlistDictionary(mapPath)) {
            std::string file = value.asString();
            if (staysInFolder(file))
                c.entries[key] = file;
            else
                log("sound map %s: the file of \"%s\" leaves the map's folder; ignored", mapPath.c_str(), key.c_str());
        }
    }
    auto it = c.entries.find(name);
    if (it == c.entries.end()) return "";
    std::string folder = mapPath.substr(0, mapPath.find_last_of('/') + 1);
    std::string beside = files.fullPathForFilename(folder + it->second);
    // A file beside the map wins; otherwise the bare value goes through the ordinary file lookup.
    return beside.empty() ? files.fullPathForFilename(it->second) : beside;
}

}  // namespace eng
