// The stored-settings store: round trips, damaged files, the atomic flush.
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using eng::Settings;
using State = Settings::FileState;

// The log captured and kept off stderr.
struct LogCapture : testsupport::LogCapture {
    // Logging to stderr is a process-wide switch, so the destructor turns it back on for whatever
    // runs next.
    LogCapture() { eng::setLogToStderr(false); }
    ~LogCapture() { eng::setLogToStderr(true); }
};

using testsupport::readFile;

class SettingsTest : public ::testing::Test {
protected:
    // The store is one object shared by all these tests; closing it keeps a later test from
    // flushing to this test's file. FlushWithoutAFileReportsFalse counts on finding it closed.
    void TearDown() override { Settings::S().close(); }
    testsupport::TempDir dir;
    std::string file() const { return dir.file(Settings::kFileName); }
};

TEST_F(SettingsTest, SetFlushReloadKeepsEveryKeyAndValue) {
    Settings& s = Settings::S();
    s.open(dir.path() + "/nested/data");  // the folder is made by the first flush
    EXPECT_EQ(s.fileState(), State::Absent);
    EXPECT_EQ(s.getStringForKey("missing", "dflt"), "dflt");

    // These strain the escaping and the lengths. The value with a NUL inside is given its size, 3
    // + 1 + 4 = 8, because a plain literal would end at the NUL.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"game_coin", "MTAw"}, {"", "empty key"}, {"quote\"and\\slash", "line\nbreak\ttab"},
        {"ctrl\x01", std::string("nul\0byte", 8)}, {"utf8 \xc3\xa9", "\xe2\x82\xac"},
        {std::string(500, 'k'), std::string(4000, 'v')}};
    for (const auto& [k, v] : pairs) EXPECT_TRUE(s.setStringForKey(k, v));
    s.setStringForKey("gone", "x");
    s.removeKey("gone");
    ASSERT_TRUE(s.flush());

    // Opening again reads the file anew, so the values compared below have been through the disk.
    s.open(dir.path() + "/nested/data");
    EXPECT_EQ(s.fileState(), State::Read);
    EXPECT_EQ(s.size(), pairs.size());
    for (const auto& [k, v] : pairs) EXPECT_EQ(s.getStringForKey(k, "?"), v) << k;
    EXPECT_FALSE(s.hasKey("gone"));
    std::vector<std::string> keys = s.keys();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(SettingsTest, RefusesTextThatIsNotUtf8) {
    Settings& s = Settings::S();
    s.open(dir.path());
    LogCapture log;
    // The byte 0xff occurs nowhere in UTF-8. Each refusal leaves the store unchanged and logs one
    // line.
    EXPECT_FALSE(s.setStringForKey("bad\xff", "v"));
    EXPECT_FALSE(s.setStringForKey("k", "\xc0\x80"));  // overlong NUL
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Damaged files: what can be read is kept, the rest reads as defaults, one log line, and the
// damaged file is kept aside before the next flush replaces it.
TEST_F(SettingsTest, DamagedFilesYieldDefaultsForWhatCannotBeRead) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> kept;  // keys still readable (each with value "ok")
    };
    // Cut to 22 bytes, this ends inside the value of b, after its letter o, so the truncated case
    // keeps a alone.
    const std::string good = "{\n \"a\": \"ok\",\n \"b\": \"ok\",\n \"c\": \"ok\"\n}\n";
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"truncated", good.substr(0, 22), {"a"}},
        {"garbage", "\x89PNG\r\n\x1a\n\x00\x01", {}},
        {"array root", "[\"a\", \"ok\"]", {}},
        {"not text values", "{\"a\": \"ok\", \"b\": 5, \"c\": {\"x\": \"ok\"}, \"d\": null}", {"a"}},
        {"trailing junk", good + "}}", {"a", "b", "c"}},
        {"bad utf8", "{\"a\": \"ok\", \"b\": \"\xff\"}", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir d;
        d.write(Settings::kFileName, c.bytes);
        LogCapture log;
        Settings& s = Settings::S();
        s.open(d.path());
        // The state tells of damage, not of emptiness: with trailing junk all three keys are read
        // and it is still Unreadable.
        EXPECT_EQ(s.fileState(), State::Unreadable);
        EXPECT_EQ(s.size(), c.kept.size());
        for (const std::string& k : c.kept) EXPECT_EQ(s.getStringForKey(k, "dflt"), "ok");
        EXPECT_EQ(s.getStringForKey("c_missing", "dflt"), "dflt");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(Settings::kFileName), std::string::npos);

        // Nothing was set, yet this flush writes: it puts the damaged bytes aside unchanged and
        // leaves a file that can be read, even if it holds no keys.
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(readFile(d.file(std::string(Settings::kFileName) + ".damaged")), c.bytes);
        s.open(d.path());
        EXPECT_EQ(s.fileState(), State::Read);
        // The folder d ends with this round, while the store lives on.
        s.close();
    }
}

TEST_F(SettingsTest, SettingsPathThatIsAFolderIsUnreadableAndNeverCrashes) {
    fs::create_directories(file());
    LogCapture log;
    Settings& s = Settings::S();
    s.open(dir.path());
    EXPECT_EQ(s.fileState(), State::Unreadable);
    s.setStringForKey("k", "v");
    // The folder is not replaced by a file: the flush fails and leaves it in place.
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(SettingsTest, LeftoverTemporaryFileIsIgnoredAndReplaced) {
    Settings& s = Settings::S();
    s.open(dir.path());
    s.setStringForKey("k", "old");
    ASSERT_TRUE(s.flush());
    dir.write(std::string(Settings::kFileName) + ".tmp", "{\"k\": \"torn");  // an interrupted flush

    s.open(dir.path());
    EXPECT_EQ(s.fileState(), State::Read);
    EXPECT_EQ(s.getStringForKey("k"), "old");
    s.setStringForKey("k", "new");
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
    s.open(dir.path());
    EXPECT_EQ(s.getStringForKey("k"), "new");
}

// Files of the folder whose names start with `prefix`.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start of the name. The folder's entries come in
    // no set order, so callers compare with at most one name.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
}

TEST_F(SettingsTest, AFullDiskIsLoggedOnceAndKeepsTheOldFile) {
    Settings& s = Settings::S();
    s.open(dir.path());
    s.setStringForKey("k", "old");
    ASSERT_TRUE(s.flush());
    const std::string before = readFile(file());

    // A file size limit makes every write past 16 bytes fail as a full disk does.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; ignored, it lets the write fail with an error that
    // flush can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    tiny.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    LogCapture log;
    s.setStringForKey("k", std::string(200, 'n'));
    // Both results are stored and checked after the limit is lifted, since the test's own output
    // could run into it too.
    const bool first = s.flush(), second = s.flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(readFile(file()), before);
    ASSERT_EQ(log.lines.size(), 1u);  // once, not once per save
    EXPECT_NE(log.lines[0].find("previous file is kept"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(filesStartingWith(dir.path(), "settings.json.tmp").empty());
    // The failed flushes kept the new value in memory, so a flush with room again writes it
    // without another set.
    EXPECT_TRUE(s.flush());
    EXPECT_NE(readFile(file()), before);
}

TEST_F(SettingsTest, TemporaryFilesOfKilledWritersAreRemovedByTheNextOpen) {
    dir.write(Settings::kFileName, "{\"k\": \"v\"}");
    dir.write("settings.json.tmp", "{\"k\": ");  // an older writer's name
    dir.write("settings.json.tmp.4242.0", "{\"k\": \"half");
    dir.write("settings.json.tmpfile-of-someone-else", "x");
    LogCapture log;
    Settings& s = Settings::S();
    s.open(dir.path());
    EXPECT_EQ(s.getStringForKey("k"), "v");
    // The bare .tmp name and the one followed by dots and numbers are removed. The third only
    // shares their first letters, so it is not taken for a leftover and stays.
    EXPECT_EQ(filesStartingWith(dir.path(), "settings.json.tmp"),
              std::vector<std::string>{"settings.json.tmpfile-of-someone-else"});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("removed 2 temporary files"), std::string::npos) << log.lines[0];
}

TEST_F(SettingsTest, FlushWithoutAFileReportsFalse) {
    LogCapture log;
    Settings::S().setStringForKey("k", "v");
    EXPECT_FALSE(Settings::S().flush());
    // A failed flush costs only the saving; the value stays readable in memory.
    EXPECT_EQ(Settings::S().getStringForKey("k"), "v");
}

}  // namespace
