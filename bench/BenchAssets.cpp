/*
 * Locates the build's assets by climbing from the running binary's own path, so the current
 * directory does not matter, and points the engine's file lookup at them.
 */
#include "BenchAssets.h"

#include <filesystem>
#include <vector>

#include "engine/FileUtils.h"

namespace bench {

namespace fs = std::filesystem;

// Returns the folder that contains rel, not the path of rel itself. If the binary's path cannot be
// resolved, dir is empty and the loop never runs.
std::string findUp(const std::string& rel) {
    std::error_code ec;
    fs::path dir = fs::canonical("/proc/self/exe", ec).parent_path();
    for (int i = 0; i < 5 && !dir.empty(); ++i, dir = dir.parent_path())
        if (fs::exists(dir / rel, ec)) return dir.string();
    return "";
}

std::string assetDir() {
    const std::string root = findUp("assets/maps/m10");
    return root.empty() ? "" : root + "/assets";
}

bool useGameAssets() {
    const std::string assets = assetDir();
    if (assets.empty()) return false;
    const std::vector<std::string> paths = {"ccs", "game", "sounds"};
    eng::FileUtils& fu = eng::FileUtils::S();
    // Already so: nothing is set again, so the lookups remembered so far stay remembered.
    if (fu.assetRoot() == assets && fu.searchPaths() == paths) return true;
    fu.setAssetRoot(assets);
    fu.clearSearchPaths();
    for (const std::string& p : paths) fu.addSearchPath(p);
    return true;
}

}  // namespace bench
