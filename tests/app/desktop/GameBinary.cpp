#include "GameBinary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "DesktopFixture.h"
#include "support/TempDir.h"

namespace desktoptest {
namespace fs = std::filesystem;

RunResult tiddok(const std::string& args, const std::string& env) {
    RunResult r;
    r.status = testsupport::runCommand(env + " '" TIDDOK_GAME "' " + args + " 2>&1", &r.output);
    return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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
    ASSERT_TRUE(readPng(shotPath, shot)) << shotPath;
    const char* update = std::getenv("TIDDOK_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        fs::copy_file(shotPath, reference, fs::copy_options::overwrite_existing);
        return;
    }
    ASSERT_TRUE(readPng(reference, expected)) << "no reference picture " << reference;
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
