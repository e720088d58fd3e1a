/*
 * Keeps text settings in memory as key and value pairs, reads them from a JSON file and writes the
 * whole file back on flush(). load() feeds the file through a collector that saves what it can
 * from damaged input and records the file's state, which flush() later uses to decide whether the
 * old file must be set aside first. Saves go to a temporary file that is renamed over the old one.
 * A lock on the folder keeps saving and the clean-up of temporaries apart, while a separate claim
 * on a lock file tells whether a game or tools are using a folder.
 */
#include "engine/Settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// Collects the key -> string pairs of a top-level JSON object. Anything else (a root that
// is not an object, values that are not strings) is counted as unreadable and skipped; a
// syntax error stops the parse and keeps the pairs read before it.
class PairCollector : public nlohmann::json_sax<nlohmann::json> {
public:
    std::map<std::string, std::string> pairs;
    // Counts only direct members of the root, and a nested container once, whatever it holds.
    size_t skipped = 0;
    bool rootNotObject = false;
    std::string error;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    // Text deeper than the root's own members is dropped without counting, since open() has
    // already counted the container around it.
    bool string(string_t& val) override {
        if (depth_ == 0) return rootBad();
        if (depth_ == 1) pairs[key_] = val;
        return true;
    }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    // An array root is refused before the depth grows, so depth 1 can only mean inside the root
    // object.
    bool start_array(std::size_t) override {
        if (depth_ == 0) return rootBad();
        return open();
    }
    bool end_array() override { return close(); }
    bool key(string_t& val) override {
        // Keys of nested objects are ignored, or they would replace the name under which the next
        // root value is stored.
        if (depth_ == 1) key_ = val;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        error = "not valid JSON at byte " + std::to_string(position);
        return false;
    }

private:
    // For {"a":"x","b":3,"c":{"d":"y"}} the collector ends with the pair a=x and skipped at 2: b
    // is counted here, c in open(), and d lies too deep to matter.
    bool scalar() {
        if (depth_ == 0) return rootBad();
        if (depth_ == 1) ++skipped;
        return true;
    }
    bool open() {
        if (depth_ == 1) ++skipped;  // a nested container in place of a text value
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    // Returning false stops the parser, which then reports failure just as for a syntax error; the
    // flag lets load() tell the two apart.
    bool rootBad() {
        rootNotObject = true;
        return false;
    }

    int depth_ = 0;
    std::string key_;
};

// write() may take only part of the bytes or be interrupted by a signal, so it is repeated from
// where it stopped. On failure errno is left for the caller's message.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads errno, so it must be called before any clean-up such as close() or unlink() can change it.
std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// The folder of a file ("." for a bare name).
fs::path folderOf(const std::string& file) {
    fs::path dir = fs::path(file).parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// Folder locks this process holds: one descriptor per folder, counted, because a second
// flock on another descriptor of the same folder would wait for ourselves.
struct HeldLock {
    int fd = -1;
    // Number of living FolderLock objects in this process that share the descriptor.
    int depth = 0;
};
// The map is never deleted, so a lock that ends during static destruction still finds its entry.
std::map<std::string, HeldLock>& heldLocks() {
    static auto* locks = new std::map<std::string, HeldLock>();
    return *locks;
}

// The first free name for a copy of a damaged file beside it.
std::string damagedCopyPath(const std::string& path) {
    std::error_code ec;
    std::string candidate = path + ".damaged";
    // With "x.damaged" taken the result is "x.damaged-1", and so on; the search ends at "-999".
    for (int i = 1; fs::exists(candidate, ec) && i < 1000; ++i) candidate = path + ".damaged-" + std::to_string(i);
    return candidate;
}

}  // namespace

// Decodes each sequence instead of only checking its shape. E2 82 AC gives a length of 3 and the
// bits 2, then 0x82, then 0x20AC, which passes.
bool isValidUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. It rejects overlong
        // forms: C0 80 decodes to 0, below the 0x80 required for two bytes. Surrogates and values
        // above 0x10FFFF are refused as well.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

namespace {
std::atomic<bool> syncedWrites{true};
}  // namespace

void setWritesSynced(bool on) { syncedWrites = on; }

// Until the rename, the file at the path is untouched, so every failure leaves the previous
// content in place, and a reader sees either the old file or the complete new one.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    auto failWith = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Whatever `path` names now must be a regular file, or nothing.
    auto notRegular = [&]() {
        // stat() follows symbolic links, so a link is judged by what it points to.
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    };
    if (path.empty()) return failWith("cannot write a file without a name");
    if (notRegular()) return failWith("'" + path + "' is not a regular file: it is not replaced");
    fs::path target(path);
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) return failWith("cannot create folder " + dir.string() + ": " + ec.message());
    }
    // A name of this writer's own: two writers never write through one temporary file.
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one.
    // removeStaleTemporaries() recognises leftovers by the ".tmp" part, so the two must change
    // together.
    const std::string tmp = path + ".tmp." + std::to_string(static_cast<long>(::getpid())) + "." +
                            std::to_string(counter.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return failWith(errnoText("cannot create", tmp));
    // Read once, so that the file and its folder get the same treatment even if the setting
    // changes meanwhile.
    const bool sync = syncedWrites;
    // The data must reach the disk before the rename does; otherwise a power cut could leave the
    // final name on a file with missing content.
    if (!writeAll(fd, bytes) || (sync && ::fsync(fd) != 0)) {
        std::string why = errnoText("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return failWith(why);
    }
    // Some file systems report a failed write only on close, so its result counts before the old
    // file is replaced.
    if (::close(fd) != 0) {
        std::string why = errnoText("cannot close", tmp);
        ::unlink(tmp.c_str());
        return failWith(why);
    }
    // Checked again because the path may have come to name something else while the bytes were
    // being written.
    if (notRegular()) {
        ::unlink(tmp.c_str());
        return failWith("'" + path + "' is not a regular file: it is not replaced");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = errnoText("cannot replace", path);
        ::unlink(tmp.c_str());
        return failWith(why);
    }
    // Makes the rename itself durable. The new file is in place either way.
    std::string dirName = dir.empty() ? std::string(".") : dir.string();
    int dfd = sync ? ::open(dirName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dfd >= 0) {
        // Only logged: the save has succeeded by now, and reporting failure would make the caller
        // believe the old file is still there.
        if (::fsync(dfd) != 0) log("settings: cannot sync folder %s: %s", dirName.c_str(), std::strerror(errno));
        ::close(dfd);
    }
    return true;
}

std::string keepBackupBeside(const std::string& file, std::string* why) {
    std::error_code ec;
    std::string backup = file + ".bak";
    // symlink_status() looks at the name itself, so even a link that points nowhere counts as
    // taken.
    for (int i = 1; fs::exists(fs::symlink_status(backup, ec)); ++i) backup = file + ".bak-" + std::to_string(i);
    // A hard link shares its content with the original. It preserves the old bytes as long as the
    // file is later replaced by a rename, as writeFileAtomically() does; writing into the file in
    // place would change the backup too. Where linking fails, the bytes are copied.
    if (::link(file.c_str(), backup.c_str()) == 0) return backup;
    std::string bytes, failed;
    if (!FileUtils::readFile(file, bytes, Settings::kMaxFileSize, &failed) ||
        !writeFileAtomically(backup, bytes, &failed)) {
        if (why) *why = failed;
        return "";
    }
    return backup;
}

Settings::FolderLock::FolderLock(const std::string& file, bool create) {
    const fs::path dir = folderOf(file);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        // With create off, a missing folder is left missing and the lock is simply not held.
        if (!create) return;
        fs::create_directories(dir, ec);
    }
    // The absolute, normalised path is the key, so "a" and "./a" share one entry.
    folder_ = fs::absolute(dir, ec).lexically_normal().string();
    HeldLock& h = heldLocks()[folder_];
    // This process already has the folder locked, so only the count rises. That lets a function
    // holding the lock call another that takes it.
    if (h.depth > 0) {
        ++h.depth;
        held_ = true;
        return;
    }
    h.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int rc = h.fd < 0 ? -1 : 0;
    // Waits without limit for another process to let go, and starts over when a signal interrupts
    // the wait.
    while (h.fd >= 0 && (rc = ::flock(h.fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        log("settings: cannot lock folder %s: %s", folder_.c_str(), std::strerror(errno));
        if (h.fd >= 0) ::close(h.fd);
        // Removes the entry made above, so that a later attempt opens the folder afresh.
        heldLocks().erase(folder_);
        return;
    }
    h.depth = 1;
    held_ = true;
}

Settings::FolderLock::~FolderLock() {
    if (!held_) return;
    auto it = heldLocks().find(folder_);
    // Only the last holder goes on to unlock: after two nested locks the first destructor takes
    // depth from 2 to 1 and returns.
    if (it == heldLocks().end() || --it->second.depth > 0) return;
    ::flock(it->second.fd, LOCK_UN);
    ::close(it->second.fd);
    heldLocks().erase(it);
}

FolderClaim::Result FolderClaim::claim(const std::string& dir, Mode mode, const std::string& who, int waitMs,
                                       std::string* why) {
    // An earlier claim of this object is given up first, even if the new one then fails.
    release();
    auto fail = [&](Result r, const std::string& text) {
        if (why) *why = text;
        return r;
    };
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) fs::create_directories(dir, ec);
    const std::string file = (fs::path(dir) / kFileName).string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail(Result::Failed, errnoText("cannot open", file));
    // A game takes the lock exclusively and other modes share it, so several tools can work side
    // by side but not beside a game. The lock attempt never blocks; waiting is done by the loop
    // below.
    const int op = (mode == Mode::Game ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    // Only tools are waited for: while a shared hold can still be had, the holders are tools
    // (a game holds the lock exclusively), so a game in the way is reported at once.
    auto toolsHoldIt = [fd] {
        // Must run while this descriptor holds no lock, because flock() would convert an existing
        // one. The trial hold is dropped at once.
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0) return false;
        ::flock(fd, LOCK_UN);
        return true;
    };
    int err = 0;
    // Tries until the lock is had, the error is a real one, or the time is up. With waitMs 0 a
    // busy lock ends the loop after the first try; with 100 a game waiting for tools tries about
    // every 20 ms. A tool that finds the lock busy does not wait.
    for (;;) {
        err = ::flock(fd, op) == 0 ? 0 : errno;
        if (err == 0 || (err != EWOULDBLOCK && err != EINTR)) break;
        if (err == EWOULDBLOCK && (mode != Mode::Game || !toolsHoldIt())) break;
        if (std::chrono::steady_clock::now() >= until) break;
        if (err == EWOULDBLOCK) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (err != 0) {
        // The trial lock may have changed errno since the failed attempt, and errnoText() reads
        // it.
        errno = err;
        const bool busy = err == EWOULDBLOCK || err == EINTR;
        const std::string error = errnoText("cannot lock", file);
        std::string holder;
        if (busy) {
            char buf[256];
            const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            if (n > 0) holder.assign(buf, static_cast<size_t>(n));
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
            // The note comes from a file and ends up in a message, so control characters are
            // replaced.
            for (char& c : holder)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        }
        ::close(fd);
        if (!busy) return fail(Result::Failed, error);
        return fail(Result::InUse, holder.empty() ? std::string("another game") : holder);
    }
    if (mode == Mode::Game) {
        const std::string text = who + " (process " + std::to_string(static_cast<long>(::getpid())) + ")\n";
        // The file is emptied first, or a shorter note would leave the tail of a longer one
        // behind. A failure here does not undo the claim, which rests on the lock and not on the
        // text.
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) < 0)
            log("settings: cannot note the holder in %s: %s", file.c_str(), std::strerror(errno));
    }
    // The lock lasts as long as this descriptor stays open, so it must be kept until release().
    // The system also drops it when the process ends.
    fd_ = fd;
    return Result::Claimed;
}

void FolderClaim::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

Settings& Settings::S() {
    static Settings instance;
    return instance;
}

void Settings::open(const std::string& dir) { setPath((fs::path(dir) / kFileName).string()); }

// Loads at once, so values changed since the last flush() are discarded.
void Settings::setPath(const std::string& file) {
    path_ = file;
    load();
}

// Forgets the values without saving them; call flush() first to keep changes.
void Settings::close() {
    path_.clear();
    values_.clear();
    state_ = FileState::Absent;
    problem_.clear();
    damagedBytes_.clear();
}

void Settings::startFresh() {
    values_.clear();
    problem_.clear();
    damagedBytes_.clear();
    keptDamaged_ = false;
    state_ = FileState::Absent;
}

// Called with the folder lock held: no writer of ours is between its write and its rename,
// so every temporary file of the settings file is one that a killed writer left.
void Settings::removeStaleTemporaries() {
    const std::string prefix = fs::path(path_).filename().string() + ".tmp";
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folderOf(path_), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Accepts the bare prefix or one followed by a dot: for "s.json" that means "s.json.tmp"
        // and "s.json.tmp.12.0", but not "s.json.tmpl".
        if (name.rfind(prefix, 0) == 0 && (name.size() == prefix.size() || name[prefix.size()] == '.') &&
            fs::remove(it->path(), ec))
            ++removed;
    }
    if (removed) log("settings: removed %d temporary files left by an interrupted save", removed);
}

void Settings::load() {
    startFresh();
    if (path_.empty()) return;
    // Reading must not create the folder. Without the lock the temporaries are left alone, since
    // one may belong to a save in progress, but the file is still read.
    FolderLock lock(path_, false);
    if (lock.held()) removeStaleTemporaries();

    std::error_code ec;
    fs::file_status st = fs::status(path_, ec);
    if (!fs::exists(st)) return;  // a fresh install

    std::string text, why;
    if (!FileUtils::readFile(path_, text, kMaxFileSize, &why)) {
        // No bytes are at hand in this case, so flush() can set the file aside only by linking it.
        state_ = FileState::Unreadable;
        problem_ = "cannot be read";
        log("settings: %s; every value reads as its default", why.c_str());
        return;
    }

    PairCollector collector;
    // The final true asks for strict parsing: anything but whitespace after the root object makes
    // the file count as damaged.
    bool complete = nlohmann::json::sax_parse(text, &collector, nlohmann::json::input_format_t::json, true);
    values_ = std::move(collector.pairs);
    if (complete && !collector.rootNotObject && collector.skipped == 0) {
        state_ = FileState::Read;
        return;
    }
    state_ = FileState::Unreadable;
    // Kept in memory so that flush() can still write a copy if a hard link cannot be made.
    damagedBytes_ = text;
    // Tested first, because a wrong root also makes the parse incomplete and would otherwise be
    // described as damage.
    if (collector.rootNotObject)
        problem_ = "is not a JSON object";
    else if (!complete)
        problem_ = text.empty() ? "is empty" : "is damaged (" + collector.error + ")";
    else
        problem_ = "has " + std::to_string(collector.skipped) + " values that are not text";
    log("settings: %s %s; %zu values kept, the rest read as defaults", path_.c_str(), problem_.c_str(),
        values_.size());
}

std::string Settings::getStringForKey(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

// Changes memory only; the file follows at the next flush(). A refused call leaves any earlier
// value of the key as it was.
bool Settings::setStringForKey(const std::string& key, const std::string& value) {
    if (!isValidUtf8(key) || !isValidUtf8(value)) {
        log("settings: refused a key or value that is not UTF-8 text (key of %zu bytes)", key.size());
        return false;
    }
    values_[key] = value;
    return true;
}

void Settings::removeKey(const std::string& key) { values_.erase(key); }

void Settings::clear() { values_.clear(); }

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& kv : values_) out.push_back(kv.first);
    return out;
}

// Keys come out in sorted order, so the same values give the same bytes whatever order they were
// set in.
std::string Settings::serialize() const {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [k, v] : values_) root[k] = v;
    // Every key and value was checked as UTF-8 on its way in, so dump cannot throw.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Settings::flush() {
    if (path_.empty()) {
        if (!warnedNoPath_) log("settings: no settings file is set; values are kept in memory only");
        warnedNoPath_ = true;
        return false;
    }
    FolderLock lock(path_);
    // A file that could not be read in full is kept aside before it is replaced.
    if (state_ == FileState::Unreadable && !keptDamaged_) {
        std::string copy = damagedCopyPath(path_);
        std::string why;
        // The save below replaces the path by a rename, so this second name goes on holding the
        // damaged content.
        bool kept = ::link(path_.c_str(), copy.c_str()) == 0;
        if (!kept && !damagedBytes_.empty()) kept = writeFileAtomically(copy, damagedBytes_, &why);
        if (kept)
            log("settings: the damaged file was kept as %s", copy.c_str());
        else
            log("settings: cannot keep the damaged file %s%s", path_.c_str(), why.empty() ? "" : (": " + why).c_str());
        // If the save below fails, the next flush() does not make a second copy. When no copy
        // could be made, the save goes ahead and the attempt is repeated only if that save fails.
        keptDamaged_ = kept;
    }
    std::string why;
    if (!writeFileAtomically(path_, serialize(), &why)) {
        // Logged once per run of failures; the next successful save arms the message again.
        if (!warnedWriteFailed_) log("settings: cannot save, the previous file is kept: %s", why.c_str());
        warnedWriteFailed_ = true;
        if (flushObserver_) flushObserver_(false);
        return false;
    }
    warnedWriteFailed_ = false;
    ++flushCount_;
    // The file now holds exactly the values in memory, so nothing of the damaged one needs to be
    // remembered.
    state_ = FileState::Read;
    problem_.clear();
    damagedBytes_.clear();
    keptDamaged_ = false;
    if (flushObserver_) flushObserver_(true);
    return true;
}

}  // namespace eng
