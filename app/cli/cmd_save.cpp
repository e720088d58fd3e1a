// tiddok-cli save: inspect and change the player's stored settings in a data folder.
// `dump` lists every key with its decoded value, `set` stores one value of a key the game
// saves (a whole number in the range the game reads back, or true/false, as the key holds;
// `--force` writes any key and text), `reset --yes` writes a fresh player and keeps the old
// file beside it. `set` and `reset` refuse while a game is using the folder (it would write
// its own player over the change); `--force` changes it all the same and says what it risks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/cli/Command.h"
#include "data/G.h"
#include "data/HPersistence.h"
#include "data/SaveCodec.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "shell/Config.h"

namespace {
namespace fs = std::filesystem;
using eng::Settings;

const char* kUsage =
    "usage: tiddok-cli save dump | save set [--force] KEY VALUE | save reset --yes [--force]  [--data-dir DIR]";

// A whole number as the game stores one (what std::to_string of an int32 prints).
bool isWholeNumber(const std::string& v) {
    if (v.empty() || v.size() > 11) return false;
    size_t i = v[0] == '-' ? 1 : 0;
    if (i == v.size()) return false;
    for (size_t k = i; k < v.size(); ++k)
        if (v[k] < '0' || v[k] > '9') return false;
    if (v.size() - i > 1 && v[i] == '0') return false;
    const long long n = std::stoll(v);
    return n >= INT32_MIN && n <= INT32_MAX;
}

// Why the game could not read `value` under `key` ("" when it can): the key must be one the
// game saves, and the value of its kind.
std::string refusal(const cli::Invocation& inv, const std::string& key, const std::string& value) {
    eng::FileUtils::S().setAssetRoot(cli::resolveAssetDir(inv));
    G::G_loadConfig();  // the tools and guide steps that have keys
    HPersistence& p = HPersistence::S();
    p.LoadGameData();   // the stages
    switch (p.keyKind(key)) {
        case HPersistence::KeyKind::Int: {
            if (!isWholeNumber(value)) return key + " holds a whole number, not '" + value + "'";
            const HPersistence::IntRange r = HPersistence::intRange(key);
            const long long n = std::stoll(value);
            if (n < r.min || n > r.max)
                return key + " holds " + std::to_string(r.min) + " to " + std::to_string(r.max) + ", not " + value;
            return "";
        }
        case HPersistence::KeyKind::Bool:
            return value == "true" || value == "false" ? "" : key + " holds true or false, not '" + value + "'";
        case HPersistence::KeyKind::Unknown:
            break;
    }
    return "the game saves no key '" + key + "'";
}

std::string dataDirOf(const cli::Invocation& inv) {
    return inv.common.dataDir.empty() ? cli::defaultDataDir() : inv.common.dataDir;
}

// Takes the folder for the moment of a change, as tools do: a game using it refuses the
// change (it holds the whole player in memory and writes all of it back at its next save),
// unless `force`, which goes on and says so. False (with the error printed) when refused.
bool claimForChange(const std::string& dir, bool force, eng::FolderClaim& claim, int& rc) {
    std::string why;
    if (claim.claim(dir, eng::FolderClaim::Mode::Tool, "", 0, &why) != eng::FolderClaim::Result::InUse) return true;
    if (!force) {
        rc = cli::fail("the data folder " + dir + " is in use by " + why +
                       ", which would write its own progress over this change; nothing was changed (quit the game "
                       "first, or add --force to change it anyway)");
        return false;
    }
    std::fprintf(stderr,
                 "tiddok-cli: warning: the data folder %s is in use by %s; changing it anyway (--force): that game "
                 "keeps its own copy of the progress and its next save writes it over this change\n",
                 dir.c_str(), why.c_str());
    return true;
}

std::string unreadable(const Settings& s) {
    return s.path() + " cannot be read (it " + s.loadProblem() + ")";
}

int dump(const cli::Invocation& inv, const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        // The game's own folder appears with the first save; a folder given by hand must exist.
        if (!inv.common.dataDir.empty()) return cli::fail("no data folder at " + dir);
        cli::printError("nothing saved yet in " + dir + " (a fresh install)");
        return cli::kExitOk;
    }
    Settings& s = Settings::S();
    s.open(dir);
    if (s.fileState() == Settings::FileState::Unreadable) return cli::fail(unreadable(s));
    if (s.fileState() == Settings::FileState::Absent)
        cli::printError("no settings in " + dir + " yet (a fresh install)");
    for (const auto& [key, stored] : s.entries())
        std::printf("%s=%s\n", EscapeBytes(key).c_str(), EscapeBytes(ParseData(stored)).c_str());
    return cli::kExitOk;
}

int set(const cli::Invocation& inv, const std::string& dir, const std::string& key, const std::string& value,
        bool force) {
    if (key.empty()) return cli::fail("save set needs a non-empty KEY");
    if (!eng::isValidUtf8(key)) return cli::fail("save set: KEY must be UTF-8 text");
    eng::FolderClaim claim;
    int rc = 0;
    if (!claimForChange(dir, force, claim, rc)) return rc;
    // Read, change and write under the folder's lock: another writer (another tiddok-cli, a
    // game's flush) waits, so neither loses the other's value.
    const std::string file = (fs::path(dir) / Settings::kFileName).string();
    Settings::FolderLock lock(file);
    Settings& s = Settings::S();
    s.open(dir);
    // A damaged file is never overwritten by accident: the user repairs it or resets.
    if (s.fileState() == Settings::FileState::Unreadable)
        return cli::fail("refusing to write: " + unreadable(s) + "; nothing was changed (see 'save reset --yes')");
    if (!force) {
        const std::string why = refusal(inv, key, value);
        if (!why.empty()) return cli::fail("save set: " + why + "; nothing was changed (--force writes it as given)");
    }
    HPersistence::S().setStringForKey(key, value);
    if (!s.flush()) return cli::fail("cannot write " + s.path() + "; nothing was changed");
    return cli::kExitOk;
}

// The new file is written before anything else changes: a kill at any moment leaves the old
// file, the old file and its backup, or the new file and the backup.
int reset(const cli::Invocation& inv, const std::string& dir, bool force) {
    eng::FolderClaim claim;
    int rc = 0;
    if (!claimForChange(dir, force, claim, rc)) return rc;
    const std::string file = (fs::path(dir) / Settings::kFileName).string();
    Settings::FolderLock lock(file);
    std::error_code ec;
    std::string backup;
    if (fs::exists(fs::symlink_status(file, ec))) {
        if (!fs::is_regular_file(fs::symlink_status(file, ec)))
            return cli::fail(file + " is not a regular file; nothing was changed");
        std::string why;
        backup = eng::keepBackupBeside(file, &why);
        if (backup.empty()) return cli::fail("cannot keep " + file + " beside it: " + why + "; nothing was changed");
    }
    eng::FileUtils::S().setAssetRoot(cli::resolveAssetDir(inv));  // the configuration's prices
    Settings& s = Settings::S();
    s.open(dir);
    s.startFresh();  // every key reads as its default
    // The guide lists give the full save its "help_info_%d_%d" keys, as at the game's start.
    G::G_loadConfig();
    HPersistence& p = HPersistence::S();
    p.LoadGameData();
    p.SaveToFile();
    for (int i = 0; i < G::STAGE_COUNT; ++i) p.StoreStage(i);  // SaveStage without its flush
    if (!s.flush()) {
        if (!backup.empty())
            return cli::fail("cannot write " + file + "; the previous file is kept (also as " + backup + ")");
        return cli::fail("cannot write " + file);
    }
    std::printf("fresh player written to %s\n", file.c_str());
    if (!backup.empty()) std::printf("previous file kept as %s\n", backup.c_str());
    return cli::kExitOk;
}

int runSaveCommand(const cli::Invocation& inv) {
    const auto& a = inv.args;
    const std::string dir = dataDirOf(inv);
    if (a.size() == 1 && a[0] == "dump") return dump(inv, dir);
    if (a.size() == 3 && a[0] == "set") return set(inv, dir, a[1], a[2], false);
    if (a.size() == 4 && a[0] == "set" && a[1] == "--force") return set(inv, dir, a[2], a[3], true);
    if (!a.empty() && a[0] == "reset") {
        if (a.size() == 2 && a[1] == "--yes") return reset(inv, dir, false);
        if (a.size() == 3 && ((a[1] == "--yes" && a[2] == "--force") || (a[1] == "--force" && a[2] == "--yes")))
            return reset(inv, dir, true);
        if (a.size() == 1)
            return cli::fail("save reset replaces the progress in " + dir +
                             " with a fresh player (the old file is kept beside it as a backup); "
                             "run 'tiddok-cli save reset --yes' to do it");
    }
    return cli::fail(kUsage);
}

int runSave(const cli::Invocation& inv) {
    eng::setLogToStderr(false);  // the store's own log lines would repeat our one-line errors
    int rc = runSaveCommand(inv);
    HPersistence::destroyInstance();
    eng::AutoreleasePool::S().drain();
    Settings::S().close();
    return rc;
}

const cli::CommandRegistrar reg({"save", "save dump|set [--force] KEY VALUE|reset --yes [--force]",
                                 "show or change the stored player data of a data folder (decoded)", runSave});

}  // namespace
