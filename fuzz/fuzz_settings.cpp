// The settings file: the store's load of whatever is on disk, what it writes back, and the
// player state read from it through the save codec.
#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::writeScratch("settings.json", data, size);
    eng::Settings& s = eng::Settings::S();
    s.setPath(path);
    const std::string text = s.serialize();
    // What we write must read back as the same values.
    const std::string copy = fuzz::writeScratch("copy.json", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    auto before = s.entries();
    s.setPath(copy);
    if (s.fileState() != eng::Settings::FileState::Read || s.entries() != before) __builtin_trap();
    s.setPath(path);
    HPersistence::S().LoadGameData();
    HPersistence::destroyInstance();
    eng::AutoreleasePool::S().drain();
    s.close();
    return 0;
}
