/*
 * Runs the level commands as chains of steps that stop at the first failure: building goes from
 * text to record to checks to bytes to file, and dumping goes from file to record to text. Only
 * the check command carries on after a failure, since its sources do not depend on each other.
 * Messages are appended, so what the caller's string already holds is kept.
 */
#include "level/LevelTools.h"

#include "level/LevelCheck.h"
#include "level/LevelSource.h"
#include "level/MapCodec.h"

namespace lv {

namespace {

bool readText(const std::string& path, std::string& text, std::string& err) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!readWholeFile(path, bytes, &why)) {
        err += why + "\n";
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

int levelBuild(const std::string& sourcePath, const std::string& mapPath, std::string& err) {
    std::string text;
    if (!readText(sourcePath, text, err)) return 2;
    LevelSource src;
    std::vector<Diagnostic> errors;
    if (!parseLevelSource(text, sourcePath, src, errors)) {
        for (const Diagnostic& d : errors) err += d.text() + "\n";
        return 1;
    }
    // A map is built only from a source that passes the design checks: what `level check`
    // refuses (numbers the game cannot hold among them) never becomes a map file.
    const std::vector<Diagnostic> faults = checkLevel(src, sourcePath);
    if (!faults.empty()) {
        for (const Diagnostic& d : faults) err += d.text() + "\n";
        return 1;
    }
    std::string why;
    std::vector<uint8_t> bytes;
    if (!encodeMap(src.rec, bytes, &why)) {
        // The reason concerns the whole record and has no source position, so 1:1 keeps the line
        // in the file:line:column form.
        err += sourcePath + ":1:1: " + why + "\n";
        return 1;
    }
    if (!writeFileAtomically(mapPath, bytes, &why)) {
        err += why + "\n";
        return 2;
    }
    return 0;
}

// No design check runs here, so a map with faults can still be dumped, and then corrected as
// source.
int levelDump(const std::string& mapPath, std::string& out, std::string& err) {
    LevelRecord rec;
    std::string why;
    if (!loadMapFile(mapPath, rec, &why)) {
        err += why + "\n";
        return 2;
    }
    out += writeLevelSource(rec, "dumped from " + mapPath);
    return 0;
}

int levelCheck(const std::vector<std::string>& sourcePaths, std::string& err) {
    int status = 0;
    for (const std::string& path : sourcePaths) {
        std::string text;
        if (!readText(path, text, err)) {
            status = 2;
            continue;
        }
        std::vector<Diagnostic> found;
        // Status 1 is set only over 0, so an unreadable file's 2 outlasts later faults: faulty,
        // unreadable, faulty gives 1, 2, 2.
        if (!checkLevelText(text, path, found) && status == 0) status = 1;
        for (const Diagnostic& d : found) err += d.text() + "\n";
    }
    return status;
}

}  // namespace lv
