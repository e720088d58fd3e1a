/*
 * Gives tests a throwaway folder and runs outside commands. A TempDir owns its folder from
 * constructor to destructor; runCli uses one to keep the tool's two output streams apart, reading
 * both files back before the folder goes.
 */
#include "support/TempDir.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/FileUtils.h"

namespace testsupport {
namespace fs = std::filesystem;

TempDir::TempDir() {
    path_ = eng::FileUtils::makeTempDir("tiddok-test-");
    if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test process.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    fs::path p = fs::path(path_) / name;
    fs::create_directories(p.parent_path());
    {
        // The inner block closes the stream, so the bytes are written out before the recheck and
        // the return.
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    // The folder may be an asset root in use: its lookups must see the new file.
    eng::FileUtils::S().recheckFileTables();
    return p.string();
}

int runCommand(const std::string& command, std::string* out) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf{};
    size_t n;
    // The pipe is drained even when `out` is null, so a command with much output can finish.
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        if (out) out->append(buf.data(), n);
    int status = pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, as a failed popen does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
    std::string out;
    eng::FileUtils::readFile(path, out);
    return out;
}

std::string runCli(const std::string& args, std::string& err, int& status) {
    TempDir tmp;
    const std::string cmd = std::string(TIDDOK_CLI) + " " + args + " --assets " + TIDDOK_ASSET_DIR + " 2>" +
                            tmp.file("err") + " >" + tmp.file("out");
    status = runCommand(cmd);
    err = readFile(tmp.file("err"));
    return readFile(tmp.file("out"));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace testsupport
