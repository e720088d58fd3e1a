/*
 * Converts level records to and from the fixed-size map bytes, high byte first, and moves those
 * bytes to and from disk. Saving checks the ranges, encodes, then writes; loading reads with a
 * size limit, checks the length, then decodes. Encoder and decoder share one set of offsets but
 * list the fields separately, so a layout change must be made in both.
 */
#include "level/MapCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "engine/FileUtils.h"
#include "engine/Settings.h"

namespace lv {

namespace {

// Shifting an unsigned copy keeps the bit pattern of negative numbers: -2 is stored as FF FF FF
// FE. The caller must leave room for four bytes at `at`; nothing here checks it.
void put32(std::vector<uint8_t>& out, std::size_t at, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    out[at] = static_cast<uint8_t>(u >> 24);
    out[at + 1] = static_cast<uint8_t>(u >> 16);
    out[at + 2] = static_cast<uint8_t>(u >> 8);
    out[at + 3] = static_cast<uint8_t>(u);
}

// Each byte is widened to 32 unsigned bits before its shift, so a first byte of 0x80 or more never
// shifts into the sign bit of an int.
int32_t get32(const uint8_t* p) {
    const uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                       uint32_t(p[3]);
    return static_cast<int32_t>(u);
}

void setWhy(std::string* why, const std::string& text) {
    if (why) *why = text;
}

}  // namespace

// Tests just the fields stored in fewer than four bytes: colours and caps get one, gems two. It
// asks whether a number fits, not whether it makes sense, so 200 colours pass. The first misfit
// ends the search, so `why` names one fault.
bool mapFieldsFit(const LevelRecord& rec, std::string* why) {
    if (rec.colors < 0 || rec.colors > 255) {
        setWhy(why, "number of colours " + std::to_string(rec.colors) + " does not fit 0 to 255");
        return false;
    }
    for (int i = 0; i < kCapCount; ++i) {
        if (rec.caps[i] < 0 || rec.caps[i] > 255) {
            setWhy(why, "cap " + std::to_string(i) + " value " + std::to_string(rec.caps[i]) +
                            " does not fit 0 to 255");
            return false;
        }
    }
    for (int c = 0; c < kCells; ++c) {
        if (rec.gems[c] < -32768 || rec.gems[c] > 32767) {
            setWhy(why, "gem value " + std::to_string(rec.gems[c]) + " of cell " + std::to_string(c) +
                            " does not fit the signed 16-bit gem field");
            return false;
        }
    }
    return true;
}

bool encodeMap(const LevelRecord& rec, std::vector<uint8_t>& out, std::string* why) {
    // Without this check the casts below would wrap silently: 256 colours would be stored as 0.
    if (!mapFieldsFit(rec, why)) return false;
    std::vector<uint8_t> bytes(kMapFileSize, 0);
    bytes[kOffColors] = static_cast<uint8_t>(rec.colors);
    for (int i = 0; i < kCapCount; ++i) bytes[kOffCaps + i] = static_cast<uint8_t>(rec.caps[i]);
    put32(bytes, kOffStar2, rec.star2);
    put32(bytes, kOffStar3, rec.star3);
    for (int i = 0; i < kGoalSlots; ++i) put32(bytes, kOffGoals + 4 * i, rec.goals[i]);
    for (int i = 0; i < kLimitCount; ++i) put32(bytes, kOffLimits + 4 * i, rec.limits[i]);
    for (int c = 0; c < kCells; ++c) put32(bytes, kOffBlocks + 4 * c, rec.blocks[c]);
    for (int c = 0; c < kCells; ++c) {
        // Going through int16_t keeps the sign: gem -1 becomes FF FF, which decodeMap turns back
        // into -1.
        const uint16_t g = static_cast<uint16_t>(static_cast<int16_t>(rec.gems[c]));
        bytes[kOffGems + 2 * c] = static_cast<uint8_t>(g >> 8);
        bytes[kOffGems + 2 * c + 1] = static_cast<uint8_t>(g);
    }
    out.swap(bytes);
    return true;
}

// Length is the only test, so bytes of the right size always decode, whatever numbers they hold;
// limiting the values is up to the caller. On failure `out` is left as it was.
bool decodeMap(const uint8_t* data, std::size_t size, LevelRecord& out) {
    if (data == nullptr || size != kMapFileSize) return false;
    LevelRecord rec;
    rec.colors = data[kOffColors];
    for (int i = 0; i < kCapCount; ++i) rec.caps[i] = data[kOffCaps + i];
    rec.star2 = get32(data + kOffStar2);
    rec.star3 = get32(data + kOffStar3);
    for (int i = 0; i < kGoalSlots; ++i) rec.goals[i] = get32(data + kOffGoals + 4 * i);
    for (int i = 0; i < kLimitCount; ++i) rec.limits[i] = get32(data + kOffLimits + 4 * i);
    for (int c = 0; c < kCells; ++c) rec.blocks[c] = get32(data + kOffBlocks + 4 * c);
    for (int c = 0; c < kCells; ++c) {
        const uint16_t g = static_cast<uint16_t>((data[kOffGems + 2 * c] << 8) | data[kOffGems + 2 * c + 1]);
        // The signed cast must stay: without it FF FF would read as 65535 instead of -1.
        rec.gems[c] = static_cast<int16_t>(g);
    }
    out = rec;
    return true;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string* why, std::size_t maxSize) {
    std::string bytes;
    if (!eng::FileUtils::readFile(path, bytes, maxSize, why)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* why) {
    // The tools write into a folder that is there; they never make one.
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and means the current folder, so it skips the test.
    // With `ec` passed, a failed lookup counts as no folder instead of throwing.
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
        setWhy(why, "cannot write '" + path + "': there is no folder '" + dir.string() + "'");
        return false;
    }
    return eng::writeFileAtomically(path, std::string(bytes.begin(), bytes.end()), why);
}

bool loadMapFile(const std::string& path, LevelRecord& out, std::string* why) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, why, kMapFileSize)) return false;
    // The read limit bounds only the upper side. A file of 608 bytes is caught here, where a
    // reason can be given; decodeMap would refuse it without one.
    if (bytes.size() != kMapFileSize) {
        setWhy(why, "'" + path + "' is " + std::to_string(bytes.size()) + " bytes long, a map file is " +
                        std::to_string(kMapFileSize));
        return false;
    }
    return decodeMap(bytes, out);
}

bool saveMapFile(const std::string& path, const LevelRecord& rec, std::string* why) {
    std::vector<uint8_t> bytes;
    // Encoding comes first, so a record that does not fit leaves a file already at `path`
    // untouched.
    if (!encodeMap(rec, bytes, why)) return false;
    return writeFileAtomically(path, bytes, why);
}

}  // namespace lv
