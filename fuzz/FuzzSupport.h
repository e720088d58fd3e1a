// Shared pieces of the fuzz targets: a quiet engine set up once, a private scratch folder
// for targets whose reader takes a file, and a small cursor over the fuzzed bytes. Every
// target defines LLVMFuzzerTestOneInput; the same sources build with libFuzzer (build/fuzz)
// and with ReplayMain.cpp, which replays a committed corpus as a regression test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Logging off and resetEngine(), once (later calls do nothing).
void setUp();
// The headless engine back to its start state, with the texture loader on the frame thread.
void resetEngine();

// A folder of this process's own (created on first use, removed at exit).
const std::string& scratchDir();
// Writes `size` bytes to scratchDir()/name (creating folders) and returns its full path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);

// Reads the fuzzed bytes front to back; past the end every read yields 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : p_(data), n_(size) {}
    uint8_t u8() { return at_ < n_ ? p_[at_++] : 0; }
    uint16_t u16() { return uint16_t(u8() << 8 | u8()); }
    size_t left() const { return at_ < n_ ? n_ - at_ : 0; }
    const uint8_t* here() const { return p_ + (at_ < n_ ? at_ : n_); }
    void skip(size_t k) { at_ = k < left() ? at_ + k : n_; }

private:
    const uint8_t* p_;
    size_t n_;
    size_t at_ = 0;
};

}  // namespace fuzz
