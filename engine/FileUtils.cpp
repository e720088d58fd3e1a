#include "engine/FileUtils.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace eng {
namespace fs = std::filesystem;

FileUtils& FileUtils::S() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& dir) { root_ = dir.empty() ? "." : dir; }

void FileUtils::addSearchPath(const std::string& path) {
    for (const std::string& p : searchPaths_)
        if (p == path) return;
    searchPaths_.push_back(path);
}

void FileUtils::clearSearchPaths() { searchPaths_.clear(); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    fs::path given(name);
    if (given.is_absolute()) return fs::is_regular_file(given, ec) ? name : "";
    fs::path root(root_);
    for (const std::string& sp : searchPaths_) {
        fs::path base = fs::path(sp).is_absolute() ? fs::path(sp) : root / sp;
        fs::path candidate = base / given;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    fs::path candidate = root / given;
    if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    return "";
}

namespace {
template <class Bytes>
bool readWhole(const std::string& path, Bytes& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    Bytes bytes;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    const bool bad = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (bad) {
        errno = err;
        return false;
    }
    out.swap(bytes);
    return true;
}
}  // namespace

bool FileUtils::readFile(const std::string& path, std::string& out) { return readWhole(path, out); }

bool FileUtils::readFile(const std::string& path, std::vector<uint8_t>& out) { return readWhole(path, out); }

std::string FileUtils::makeTempDir(const std::string& prefix) {
    std::error_code ec;
    std::string templ = (fs::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
    if (ec || !mkdtemp(templ.data())) return "";
    return templ;
}

bool FileUtils::getContents(const std::string& name, std::string& out) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return false;
    return readFile(full, out);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string out;
    getContents(name, out);
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string out;
    if (!getContents(name, out)) return {};
    return std::vector<uint8_t>(out.begin(), out.end());
}

}  // namespace eng
