// Resource lookup: an asset root, search paths below it (in the order added), full-path
// lookup and whole-file reads. Paths that are absolute are used as they are.
#pragma once

#include <cstddef>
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

    // The most any asset read may hold; no asset of ours comes near.
    static constexpr std::size_t kMaxFileSize = 256u << 20;

    // The full path of an existing regular file, or "" when it is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // Whole-file reads through the lookup. A missing or unreadable file, or one longer than
    // `maxSize`, yields false/empty (the reason in `why`).
    bool getContents(const std::string& name, std::string& out, std::size_t maxSize = kMaxFileSize,
                     std::string* why = nullptr) const;
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // Reads a file by its real path (no lookup). Only a regular file of at most `maxSize`
    // bytes is read: a folder, a device or pipe (/dev/zero never ends) or a larger file is
    // refused before anything is read, with the reason in `why`.
    static bool readFile(const std::string& path, std::string& out, std::size_t maxSize = kMaxFileSize,
                         std::string* why = nullptr);

    // A fresh folder below the system's temporary folder, named prefix + six random
    // characters; "" when none can be made.
    static std::string makeTempDir(const std::string& prefix);

private:
    std::string root_ = ".";
    std::vector<std::string> searchPaths_;
};

}  // namespace eng
