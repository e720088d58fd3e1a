// The stored level map: a LevelRecord and its exact 609-byte big-endian layout (no header, no
// checksum). This is the one definition of the format; the loader, the level tools and the
// tests all go through it. Depends on the engine's file reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelValues.h"

namespace lv {

constexpr std::size_t kMapFileSize = 609;
constexpr int kGoalSlots = 12;
constexpr int kLimitCount = 2;
constexpr int kCapCount = 4;

// Cap order in the file and in the record.
enum LEVEL_CAP { CAP_GOLD = 0, CAP_GEM_TIME = 1, CAP_GEM_EGG = 2, CAP_TIME_BOMB = 3 };

struct LevelRecord {
    int colors = 0;                          // byte 0, unsigned 8-bit
    std::array<int, kCapCount> caps{};       // bytes 1-4, unsigned 8-bit each (LEVEL_CAP order)
    int32_t star2 = 0;                       // two-star score: stored first
    int32_t star3 = 0;                       // three-star score
    std::array<int32_t, kGoalSlots> goals{};  // goal targets, slot order
    std::array<int32_t, kLimitCount> limits{};  // [0] time in seconds, [1] steps; 0 = none
    std::array<int32_t, kCells> blocks{};    // block values, cell order
    std::array<int32_t, kCells> gems{};      // gem values, stored as signed 16-bit

    bool operator==(const LevelRecord&) const = default;
};

// Field offsets of the stored layout.
constexpr std::size_t kOffColors = 0;
constexpr std::size_t kOffCaps = 1;
constexpr std::size_t kOffStar2 = 5;
constexpr std::size_t kOffStar3 = 9;
constexpr std::size_t kOffGoals = 13;
constexpr std::size_t kOffLimits = 61;
constexpr std::size_t kOffBlocks = 69;
constexpr std::size_t kOffGems = 429;

// Whether every field fits its stored width (colours and caps 0-255, gems signed 16-bit).
// On failure names the first field that does not fit.
bool mapFieldsFit(const LevelRecord& rec, std::string* why = nullptr);

// The 609 bytes of a record; false (and `out` untouched) when a field does not fit.
bool encodeMap(const LevelRecord& rec, std::vector<uint8_t>& out, std::string* why = nullptr);

// Reads a record from exactly 609 bytes; any other length is refused and nothing is read.
bool decodeMap(const uint8_t* data, std::size_t size, LevelRecord& out);
inline bool decodeMap(const std::vector<uint8_t>& bytes, LevelRecord& out) {
    return decodeMap(bytes.data(), bytes.size(), out);
}

// Map files by filesystem path. Loading refuses a file that is missing, unreadable or not
// 609 bytes long. Saving writes a temporary file beside the target and renames it over the
// target, so a failed save leaves the old file (or none), never a torn one.
bool loadMapFile(const std::string& path, LevelRecord& out, std::string* why = nullptr);
bool saveMapFile(const std::string& path, const LevelRecord& rec, std::string* why = nullptr);

// Whole-file helpers shared by the level tools. Reading refuses what is not a regular file
// or is longer than `maxSize` before it reads anything.
constexpr std::size_t kMaxSourceSize = 1u << 20;  // a level source is a few kilobytes
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string* why = nullptr,
                   std::size_t maxSize = kMaxSourceSize);
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string* why = nullptr);

}  // namespace lv
