// The readable level source (`level build` and `level check`): parsing, the design checks,
// and the map a clean source compiles to, read back.
#include "fuzz/FuzzSupport.h"
#include "level/LevelCheck.h"
#include "level/LevelSource.h"
#include "level/MapCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<lv::Diagnostic> diags;
    lv::checkLevelText(text, "fuzz.level", diags);
    lv::LevelSource src;
    std::vector<lv::Diagnostic> errors;
    if (!lv::parseLevelSource(text, "fuzz.level", src, errors)) return 0;
    std::vector<uint8_t> bytes;
    lv::LevelRecord back;
    if (lv::encodeMap(src.rec, bytes) && (!lv::decodeMap(bytes, back) || !(back == src.rec))) __builtin_trap();
    return 0;
}
