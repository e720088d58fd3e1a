// Resource lookup: an asset root, search paths below it (in the order added), full-path
// lookup and whole-file reads. Paths that are absolute are used as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& S();

    // The folder that relative names and relative search paths start from.
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return root_; }

    // Adds a search path (relative to the asset root, or absolute); a path already present
    // is not added twice. Lookups try every search path in order, then the root itself.
    void addSearchPath(const std::string& path);
    void clearSearchPaths();
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of an existing regular file, or "" when it is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // Whole-file reads through the lookup. A missing or unreadable file yields false/empty.
    bool getContents(const std::string& name, std::string& out) const;
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // Reads a whole file by its real path (no lookup): false, with errno telling why and `out`
    // untouched, when it cannot be opened or read (a folder cannot be read). The one file
    // reader of the library and its tools.
    static bool readFile(const std::string& path, std::string& out);
    static bool readFile(const std::string& path, std::vector<uint8_t>& out);

    // A fresh folder below the system's temporary folder, named prefix + six random
    // characters; "" when none can be made.
    static std::string makeTempDir(const std::string& prefix);

private:
    std::string root_ = ".";
    std::vector<std::string> searchPaths_;
};

}  // namespace eng
