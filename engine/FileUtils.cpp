/*
 * Finds asset files by name and reads them whole. Reads by name first go through
 * fullPathForFilename, then hand the real path to readFile, which does the opening and enforces
 * the size cap. The lookup depends on root_ and searchPaths_, kept in one shared instance without
 * a lock; readFile and makeTempDir are static and use neither.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    // The error_code overloads do not throw; a path that cannot be examined simply counts as not
    // found.
    std::error_code ec;
    fs::path given(name);
    if (given.is_absolute()) return fs::is_regular_file(given, ec) ? name : "";
    fs::path root(root_);
    for (const std::string& sp : searchPaths_) {
        fs::path base = fs::path(sp).is_absolute() ? fs::path(sp) : root / sp;
        // With root "assets", search path "hd" and name "./b.png", the candidate
        // "assets/hd/./b.png" is returned as "assets/hd/b.png".
        fs::path candidate = base / given;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    fs::path candidate = root / given;
    if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    return "";
}

bool FileUtils::readFile(const std::string& path, std::string& out, std::size_t maxSize, std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer. The type is then checked
    // through the descriptor, so the check applies to the very file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail("cannot open '" + path + "': " + std::strerror(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("'" + path + "' is not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return fail("'" + path + "' is " + std::to_string(static_cast<long long>(st.st_size)) +
                    " bytes long, more than the " + std::to_string(maxSize) + " it may have");
    }
    // Read at most one byte past the cap, so a file that grows meanwhile is refused too.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    char extra;
    while (true) {
        // Once the buffer is full, one more byte is requested to detect the end. A 10-byte file
        // takes a read of 10 and then a probe that returns 0.
        char* at = done < bytes.size() ? &bytes[done] : &extra;
        const std::size_t want = done < bytes.size() ? bytes.size() - done : 1;
        const ssize_t n = ::read(fd, at, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before close, which may overwrite errno.
            const std::string err = std::strerror(errno);
            ::close(fd);
            return fail("cannot read '" + path + "': " + err);
        }
        if (n == 0) break;
        if (at == &extra) {
            // Growth within the cap is accepted, one byte per pass; with a cap of 10 and 10 bytes
            // held, 11 > 10 refuses the file.
            if (bytes.size() + 1 > maxSize) {
                ::close(fd);
                return fail("'" + path + "' grew past the " + std::to_string(maxSize) + " bytes it may have");
            }
            bytes.push_back(extra);
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that shrank after fstat ends early, and this cuts off the unread zero bytes. `out` is
    // changed only from here on, so a failed read leaves it as it was.
    bytes.resize(done);
    out.swap(bytes);
    return true;
}

std::string FileUtils::makeTempDir(const std::string& prefix) {
    std::error_code ec;
    std::string templ = (fs::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so templ holds the real folder name
    // afterwards.
    if (ec || !mkdtemp(templ.data())) return "";
    return templ;
}

bool FileUtils::getContents(const std::string& name, std::string& out, std::size_t maxSize, std::string* why) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) {
        if (why) *why = "not found";
        return false;
    }
    return readFile(full, out, maxSize, why);
}

// A failed read and an empty file both give ""; getContents tells them apart.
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
