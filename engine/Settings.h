// The engine's stored-settings store: a persistent map from text keys to text values, kept
// in memory and committed to one JSON file by an explicit flush. Depends on engine/Log.h and
// nlohmann-json. Single-threaded (the frame-loop thread).
//
// On disk: a flat JSON object of key -> string, sorted by key, in "<dir>/settings.json".
// A flush writes "<file>.tmp.<pid>.<n>", syncs it, renames it over the file and syncs the
// folder, so a crash leaves either the old or the new file. Temporary files are never read;
// one left by a killed writer is removed by the next load.
//
// Two processes on one data folder (the game and tiddok-cli) serialise through an advisory
// lock on the folder (flock): every flush and the stale-file cleanup hold it, and a tool
// that reads, changes and writes holds it throughout (Settings::FolderLock), so no writer
// loses another's value or reports a failure for a write that happened.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Settings {
public:
    // What the last load found on disk.
    enum class FileState {
        Absent,      // no file: every key reads as its default
        Read,        // the file was read in full
        Unreadable,  // a file is there but could not be read in full (damaged, truncated,
                     // not text values, not readable): what could not be read is absent
    };

    static constexpr const char* kFileName = "settings.json";
    // A larger file is not read (a player's settings are a few kilobytes).
    static constexpr size_t kMaxFileSize = 16u << 20;

    static Settings& S();

    // Uses "<dir>/settings.json" and loads it. The folder is created by the first flush.
    void open(const std::string& dir);
    // Uses `file` and loads it.
    void setPath(const std::string& file);
    // Forgets the file and every value (back to a store with no file).
    void close();

    const std::string& path() const { return path_; }
    FileState fileState() const { return state_; }
    // One line on what the last load found wrong ("" when nothing).
    const std::string& loadProblem() const { return problem_; }

    // The stored text of `key`, or `def` when the key is absent.
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // Stores `value` under `key` (in memory; flush commits it). Keys and values are UTF-8
    // text: a key or value that is not valid UTF-8 is refused (logged, false).
    bool setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);
    void clear();

    // Every key with its stored text, sorted by key.
    const std::map<std::string, std::string>& entries() const { return values_; }
    std::vector<std::string> keys() const;
    size_t size() const { return values_.size(); }

    // Commits the store to its file. False (logged) when there is no file set or the write
    // fails; the file on disk is then the one before the flush. A failing write (a full
    // disk) is logged once until a flush succeeds again.
    bool flush();
    // Flushes that reached the disk since the process started: each one is a point where a
    // kill leaves exactly what was flushed (tests count the writes of one step).
    unsigned long long flushCount() const { return flushCount_; }
    // Called after every flush that had a file to write, with its result (a browser page
    // copies the folder to lasting storage then). Kept until replaced; empty: none.
    void setFlushObserver(std::function<void(bool ok)> observer) { flushObserver_ = std::move(observer); }

    // Forgets every value and what the last load found (a fresh player); the path stays.
    void startFresh();

    // Holds the advisory lock of the folder of `file` (creating the folder) while it lives.
    // Holds nest within one process; the store's own flushes and loads take it too.
    class FolderLock {
    public:
        // `create`: make the folder when it is missing (otherwise nothing is held then).
        explicit FolderLock(const std::string& file, bool create = true);
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        bool held() const { return held_; }

    private:
        bool held_ = false;
        std::string folder_;
    };

    // The text that flush writes.
    std::string serialize() const;

private:
    void load();
    void removeStaleTemporaries();

    std::string path_;
    std::map<std::string, std::string> values_;
    FileState state_ = FileState::Absent;
    std::string problem_;
    std::string damagedBytes_;  // the unreadable file as found, saved aside before replacing it
    bool keptDamaged_ = false;  // the damaged file already has its copy
    bool warnedNoPath_ = false;
    bool warnedWriteFailed_ = false;  // a failed flush was logged; the next failures are not
    unsigned long long flushCount_ = 0;
    std::function<void(bool)> flushObserver_;
};

// One game per data folder. A game claims its data folder for its whole run with an
// exclusive advisory lock (flock) on "<dir>/game.lock", and writes who holds it into that
// file; the lock goes with the process, however it ends. Tools that change a folder from
// outside (tiddok-cli save) take the same lock shared for the moment of their change: they
// do not exclude each other (the folder lock above orders their writes), but a running game
// excludes them and they exclude a game's start for that moment.
class FolderClaim {
public:
    static constexpr const char* kFileName = "game.lock";
    // How long a game's start waits for a folder that a save tool holds for a moment.
    static constexpr int kGameWaitMs = 2000;
    enum class Mode { Game, Tool };

    FolderClaim() = default;
    ~FolderClaim() { release(); }
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

    enum class Result {
        Claimed,
        InUse,   // a game holds the folder: `why` names it ("tiddok (process 1234)")
        Failed,  // no lock could be made (a folder that cannot be written): `why` says why
    };
    // Claims `dir` (made when missing). A claim that cannot be had at once is tried again for
    // up to `waitMs` (a tool holds the folder for a moment). `who` is written into the lock
    // file by a game's claim.
    Result claim(const std::string& dir, Mode mode, const std::string& who, int waitMs, std::string* why);
    void release();

private:
    int fd_ = -1;
};

// Writes `bytes` to `path` through a temporary file of its own beside it
// ("<path>.tmp.<pid>.<n>"): write, fsync, rename, fsync of the folder. Creates the folder
// when missing. On failure the old file is untouched and the temporary file removed; `error`
// says why. A path that names something other than a regular file (a device, a pipe, a
// folder; followed through links) is refused before anything is written, and checked again
// just before the rename, so a device node is never replaced by a file.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Off: writeFileAtomically leaves out both fsyncs (the write, rename and clean-up stay). For a
// throwaway data folder that nothing reads after the process (the runner's and the bot's
// temporary folders), where waiting for the disk buys nothing. On by default.
void setWritesSynced(bool on);

// Keeps `file` beside itself as a backup, under the first free name of "<file>.bak",
// "<file>.bak-1", ...: a hard link (the same bytes under a second name), or a copy where links
// are not possible. Returns the backup's path, or "" with `why` set.
std::string keepBackupBeside(const std::string& file, std::string* why = nullptr);

// True when `text` is valid UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(const std::string& text);

}  // namespace eng
