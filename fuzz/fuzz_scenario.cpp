// Scenario JSON of `tiddok-cli run`: the parser and its checks (running is the board's target).
#include "fuzz/FuzzSupport.h"
#include "harness/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    Scenario s;
    std::string error;
    parseScenario(std::string(reinterpret_cast<const char*>(data), size), fuzz::scratchDir(), s, error);
    return 0;
}
