// The save codec's decoder, and the typed reads of the store over what it decodes.
#include "data/HPersistence.h"
#include "data/SaveCodec.h"
#include "engine/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string bytes = ParseData(text);
    if (ParseData(SaveData(bytes)) != bytes) __builtin_trap();
    if (ParseData(SaveData(text)) != text) __builtin_trap();
    EscapeBytes(bytes);
    eng::Settings::S().setStringForKey("k", text);
    HPersistence::S().getIntForKey("k", 7);
    HPersistence::S().getBoolForKey("k", false);
    eng::Settings::S().clear();
    return 0;
}
