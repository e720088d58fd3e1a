#include "GameBinary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "DesktopFixture.h"
#include "support/TempDir.h"

namespace desktoptest {
namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

namespace {

// LeakSanitizer's own failure at a game's exit: its tracer thread crashed while it stopped the
// game's threads for the leak check, so nothing was checked and the exit status is the
// sanitizer's, not the game's. A leak or a memory error found is never taken for this.
bool leakCheckerCrashed(const std::string& output) {
    return contains(output, "Tracer caught signal") && contains(output, "LeakSanitizer has encountered a fatal error") &&
           !contains(output, "ERROR: LeakSanitizer: detected memory leaks") && !contains(output, "ERROR: AddressSanitizer");
}

// The folder given as "--data-dir PATH" in a command line ("" when there is none).
std::string dataDirOf(const std::string& args) {
    std::istringstream in(args);
    for (std::string word; in >> word;)
        if (word == "--data-dir" && in >> word) return word;
    return "";
}

// The data folder as it was before a run, put back before the run is repeated, so that the
// repeat starts from what the first run started from.
class DataSnapshot {
public:
    explicit DataSnapshot(const std::string& dir) : dir_(dir) {
        std::error_code ec;
        if (dir_.empty() || !fs::exists(dir_, ec)) return;
        existed_ = true;
        fs::copy(dir_, copy_.file("data"), fs::copy_options::recursive, ec);
        ok_ = !ec;
    }
    // False when the folder could not be copied, and a repeat would start from another state.
    bool restore() const {
        if (dir_.empty()) return true;
        if (existed_ && !ok_) return false;
        std::error_code ec;
        fs::remove_all(dir_, ec);
        if (ec) return false;
        if (existed_) fs::copy(copy_.file("data"), dir_, fs::copy_options::recursive, ec);
        return !ec;
    }

private:
    std::string dir_;
    testsupport::TempDir copy_;
    bool existed_ = false;
    bool ok_ = false;
};

}  // namespace

int leakCheckerReruns = 0;

RunResult runGame(const std::string& program, const std::string& args, const std::string& env) {
    const std::string command = env + " '" + program + "' " + args + " 2>&1";
    DataSnapshot before(dataDirOf(args));
    RunResult r;
    r.status = testsupport::runCommand(command, &r.output);
    // That run checked no leak and says nothing of how the game ended: it is repeated from the
    // same data without the leak check, which the tracer would need again, so that the test
    // judges the game's own end and the memory errors AddressSanitizer still finds.
    if (leakCheckerCrashed(r.output) && before.restore()) {
        // Each repeat lowers what this test checks, so it is counted where the test's output
        // and results show it: a line, the test's "leak_checker_reruns" property (in the
        // GoogleTest XML report) and a measurement CTest records with the test.
        const int reruns = ++leakCheckerReruns;
        std::printf("desktop tests: the leak checker crashed at the game's exit; running it again without the "
                    "leak check (leak-checker rerun %d of this test)\n"
                    "<CTestMeasurement type=\"numeric/double\" name=\"leak_checker_reruns\">%d</CTestMeasurement>\n",
                    reruns, reruns);
        std::fflush(stdout);
        ::testing::Test::RecordProperty("leak_checker_reruns", reruns);
        r.output.clear();
        r.status = testsupport::runCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + command,
                                           &r.output);
    }
    return r;
}

// With the game's log on stderr, where the checks read it.
RunResult tiddok(const std::string& args, const std::string& env) { return runGame(TIDDOK_GAME, "--verbose " + args, env); }

std::vector<nlohmann::json> dumps(const std::string& output) {
    std::vector<nlohmann::json> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '{') continue;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        if (!j.is_discarded()) out.push_back(j);
    }
    return out;
}

nlohmann::json dumpLabelled(const std::vector<nlohmann::json>& all, const std::string& label) {
    for (const nlohmann::json& j : all)
        if (j.value("label", "") == label) return j;
    ADD_FAILURE() << "no dump labelled " << label;
    return nlohmann::json();
}

void expectMatchesReference(const std::string& shotPath, const std::string& name) {
    const std::string reference = std::string(TIDDOK_TEST_DIR) + "/app/desktop/reference/" + name;
    eng::Image shot, expected;
    ASSERT_TRUE(testsupport::readPng(shotPath, shot)) << shotPath;
    const char* update = std::getenv("TIDDOK_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        fs::copy_file(shotPath, reference, fs::copy_options::overwrite_existing);
        return;
    }
    ASSERT_TRUE(testsupport::readPng(reference, expected)) << "no reference picture " << reference;
    eng::Image diff;
    ImageDiff d = compareImages(shot, expected, 24, &diff);
    ASSERT_TRUE(d.sameSize) << shot.width << "x" << shot.height << " against " << expected.width << "x"
                            << expected.height;
    if (d.share() > 0.005) {
        std::string out = std::string(TIDDOK_BINARY_DIR) + "/tests/app/desktop";
        fs::create_directories(out);
        fs::copy_file(shotPath, out + "/actual_" + name, fs::copy_options::overwrite_existing);
        writePng(out + "/diff_" + name, diff);
        ADD_FAILURE() << d.differing << " of " << d.total << " pixels differ from " << reference
                      << "; see " << out << "/actual_" << name << " and diff_" << name;
    }
}

}  // namespace desktoptest
