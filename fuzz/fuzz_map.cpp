// The 609-byte level map: the game's loader (G::G_loadGameMap through the asset lookup), the
// record decoder and the source form that `level dump` prints, checked as `level check` does.
#include "engine/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "level/LevelCheck.h"
#include "level/LevelGlobals.h"
#include "level/LevelSource.h"
#include "level/MapCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    eng::FileUtils::S().setAssetRoot(fuzz::scratchDir());
    fuzz::writeScratch("maps/m0", data, size);
    G::G_loadGameMap(GAMEMODE_NORMAL, 0);

    lv::LevelRecord rec;
    if (!lv::decodeMap(data, size, rec)) return 0;
    const std::string text = lv::writeLevelSource(rec, "fuzz");
    std::vector<lv::Diagnostic> out;
    lv::checkLevelText(text, "fuzz.level", out);
    return 0;
}
