/*
 * Picks the player's data folder from environment variables, and the asset folder from a given
 * path or the running binary's location; neither function creates a folder.
 */
#include "shell/HostFolders.h"

#include <cstdlib>
#include <filesystem>

namespace host {

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (xdg && *xdg) return std::string(xdg) + "/tiddok";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/tiddok";
    return ".tiddok";
}

std::string findAssetDir(const std::string& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) self = fs::path(argv0 ? argv0 : "");
    fs::path beside = self.parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
    // For /opt/t/bin/game this is /opt/t/share/tiddok/assets.
    fs::path installed = self.parent_path().parent_path() / "share" / "tiddok" / "assets";
    if (fs::is_directory(installed, ec)) return installed.string();
    return beside.string();
}

}  // namespace host
