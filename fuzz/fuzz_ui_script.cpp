// UI scripts of `tiddok-cli play`: the parser and its checks (playing them is the game's own
// frame loop, which the board target covers for the board).
#include "fuzz/FuzzSupport.h"
#include "harness/UiScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    UiScript s;
    std::string error;
    parseUiScript(std::string(reinterpret_cast<const char*>(data), size), fuzz::scratchDir(), s, error);
    return 0;
}
