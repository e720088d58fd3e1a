#include "engine/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace eng {
namespace fs = std::filesystem;

namespace {

// The regular files below one folder (paths relative to it, '/'-separated), read in one walk.
struct FileTable {
    static constexpr size_t kMaxEntries = 8192;
    static constexpr int kMaxDepth = 16;
    std::string folder;
    bool usable = false;  // false: too large or unreadable; lookups stat
    std::unordered_set<std::string> files;
    // Every folder walked (the top one first, "" while it is missing) and its stat identity:
    // an entry added, removed or renamed changes its folder's modification time.
    struct Seen {
        std::string path;
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        struct timespec mtime {};
    };
    std::vector<Seen> folders;
    uint64_t checkedAt = 0;  // the lookup generation it was last checked in

    static Seen see(const std::string& path) {
        Seen s;
        s.path = path;
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            s.exists = true;
            s.dev = st.st_dev;
            s.ino = st.st_ino;
            s.mtime = st.st_mtim;
        }
        return s;
    }

    static bool same(const Seen& a, const Seen& b) {
        return a.exists == b.exists && a.dev == b.dev && a.ino == b.ino && a.mtime.tv_sec == b.mtime.tv_sec &&
               a.mtime.tv_nsec == b.mtime.tv_nsec;
    }

    bool stillTrue() const {
        for (const Seen& f : folders)
            if (!same(f, see(f.path))) return false;
        return true;
    }

    void read() {
        files.clear();
        folders.clear();
        usable = true;
        size_t entries = 0;
        std::vector<std::pair<dev_t, ino_t>> path;  // the folders from the top to the one walked
        walk(folder, "", entries, path);
        if (!usable) {
            files.clear();
            folders.clear();
        }
    }

    void walk(const std::string& dir, const std::string& prefix, size_t& entries,
              std::vector<std::pair<dev_t, ino_t>>& path) {
        Seen here = see(dir);
        folders.push_back(here);
        if (!here.exists) {
            if (!path.empty()) usable = false;  // vanished while walked
            return;
        }
        // A link back to a folder above (names without end) or a folder too deep: no table.
        const std::pair<dev_t, ino_t> id{here.dev, here.ino};
        if (path.size() >= size_t(kMaxDepth) || std::find(path.begin(), path.end(), id) != path.end()) {
            usable = false;
            return;
        }
        DIR* d = ::opendir(dir.c_str());
        if (!d) {
            usable = false;
            return;
        }
        std::vector<std::string> below;  // sub-folders, walked after closing this one
        while (usable) {
            errno = 0;
            const dirent* e = ::readdir(d);
            if (!e) {
                if (errno) usable = false;
                break;
            }
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            if (++entries > kMaxEntries) {
                usable = false;
                break;
            }
            const std::string full = dir + "/" + name;
            unsigned char type = e->d_type;
            if (type == DT_LNK || type == DT_UNKNOWN) {
                struct stat st;
                if (::stat(full.c_str(), &st) != 0) continue;  // a dangling link is no file
                type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
            }
            if (type == DT_REG) files.insert(prefix + name);
            if (type == DT_DIR) below.push_back(name);
        }
        ::closedir(d);
        path.push_back(id);
        for (const std::string& name : below)
            if (usable) walk(dir + "/" + name, prefix + name + "/", entries, path);
        path.pop_back();
    }
};

struct FileTables {
    static constexpr size_t kMaxTables = 16;
    std::mutex mutex;
    std::list<FileTable> tables;  // most recently used first
    uint64_t generation = 1;

    FileTable& tableFor(const std::string& folder) {
        for (auto it = tables.begin(); it != tables.end(); ++it)
            if (it->folder == folder) {
                if (it != tables.begin()) tables.splice(tables.begin(), tables, it);
                FileTable& t = tables.front();
                if (t.checkedAt != generation) {
                    if (!t.stillTrue()) t.read();
                    t.checkedAt = generation;
                }
                return t;
            }
        tables.emplace_front();
        if (tables.size() > kMaxTables) tables.pop_back();
        FileTable& t = tables.front();
        t.folder = folder;
        t.read();
        t.checkedAt = generation;
        return t;
    }
};

FileTables& fileTables() {
    static FileTables* t = new FileTables();  // never destroyed: lookups may run at exit
    return *t;
}

bool hasDotDot(const fs::path& p) {
    for (const fs::path& part : p)
        if (part == "..") return true;
    return false;
}

// Whether `folder`/`relative` is a regular file: from the folder's table where it can be
// (`fromTable` is cleared when the file system had to be asked).
bool isRegularBelow(const std::string& folder, const fs::path& relative, bool& fromTable) {
    const fs::path candidate = fs::path(folder) / relative;
    const std::string rel = relative.generic_string();
    if (!relative.is_absolute() && !hasDotDot(relative) && rel.find('\0') == std::string::npos) {
        FileTables& all = fileTables();
        std::lock_guard<std::mutex> lock(all.mutex);
        FileTable& t = all.tableFor(folder);
        if (t.usable) return t.files.count(relative.lexically_normal().generic_string()) > 0;
    }
    fromTable = false;
    std::error_code ec;
    return fs::is_regular_file(candidate, ec);
}

}  // namespace

FileUtils& FileUtils::S() {
    static FileUtils instance;
    return instance;
}

void FileUtils::forgetAnswers() {
    std::lock_guard<std::mutex> lock(answersMutex_);
    answers_.clear();
}

void FileUtils::recheckFileTables() {
    {
        FileTables& all = fileTables();
        std::lock_guard<std::mutex> lock(all.mutex);
        ++all.generation;
    }
    forgetAnswers();
}

void FileUtils::setAssetRoot(const std::string& dir) {
    root_ = dir.empty() ? "." : dir;
    recheckFileTables();
}

void FileUtils::addSearchPath(const std::string& path) {
    for (const std::string& p : searchPaths_)
        if (p == path) return;
    searchPaths_.push_back(path);
    forgetAnswers();
}

void FileUtils::clearSearchPaths() {
    searchPaths_.clear();
    forgetAnswers();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    {
        std::lock_guard<std::mutex> lock(answersMutex_);
        auto it = answers_.find(name);
        if (it != answers_.end()) return it->second;
    }
    bool fromTables = true;
    std::string path = lookUp(name, fromTables);
    if (fromTables) {
        std::lock_guard<std::mutex> lock(answersMutex_);
        if (answers_.size() >= 65536) answers_.clear();  // names made up on the fly must not grow it forever
        answers_.emplace(name, path);
    }
    return path;
}

std::string FileUtils::lookUp(const std::string& name, bool& fromTables) const {
    std::error_code ec;
    fs::path given(name);
    if (given.is_absolute()) {
        // A name below the asset root (a path the lookup gave out earlier) is in its table.
        if (fs::path(root_).is_absolute() && name.size() > root_.size() + 1 && name.compare(0, root_.size(), root_) == 0 &&
            name[root_.size()] == '/' && root_.back() != '/')
            return isRegularBelow(root_, fs::path(name.substr(root_.size() + 1)), fromTables) ? name : "";
        fromTables = false;
        return fs::is_regular_file(given, ec) ? name : "";
    }
    fs::path root(root_);
    for (const std::string& sp : searchPaths_) {
        const fs::path spPath(sp);
        fs::path base = spPath.is_absolute() ? spPath : root / sp;
        fs::path candidate = base / given;
        const bool found = spPath.is_absolute() ? isRegularBelow(sp, given, fromTables)
                                                : isRegularBelow(root_, spPath / given, fromTables);
        if (found) return candidate.lexically_normal().string();
    }
    fs::path candidate = root / given;
    if (isRegularBelow(root_, given, fromTables)) return candidate.lexically_normal().string();
    return "";
}

bool FileUtils::readFile(const std::string& path, std::string& out, std::size_t maxSize, std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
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
        char* at = done < bytes.size() ? &bytes[done] : &extra;
        const std::size_t want = done < bytes.size() ? bytes.size() - done : 1;
        const ssize_t n = ::read(fd, at, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string err = std::strerror(errno);
            ::close(fd);
            return fail("cannot read '" + path + "': " + err);
        }
        if (n == 0) break;
        if (at == &extra) {
            if (bytes.size() + 1 > maxSize) {
                ::close(fd);
                return fail("'" + path + "' grew past the " + std::to_string(maxSize) + " bytes it may have");
            }
            bytes.push_back(extra);
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    out.swap(bytes);
    return true;
}

std::string FileUtils::makeTempDir(const std::string& prefix) {
    std::error_code ec;
    std::string templ = (fs::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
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
