// A fresh temporary folder for one test, removed with everything in it when it goes away, and
// the small file and command helpers the tests share.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes `bytes` to `name` below the folder (creating sub-folders) and returns its path;
    // the asset lookups check their file tables again (the folder may be an asset root).
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// Runs a shell command and returns its exit status; stdout goes to `out` when given.
int runCommand(const std::string& command, std::string* out = nullptr);

// The whole content of a file ("" when it cannot be read).
std::string readFile(const std::string& path);
// The lines of a text, without their line ends.
std::vector<std::string> splitLines(const std::string& text);

// Runs tiddok-cli with `args` and "--assets" the assembled asset folder: its stdout, with its
// stderr in `err` and its exit status in `status`.
std::string runCli(const std::string& args, std::string& err, int& status);

}  // namespace testsupport
