/*
 * Loads one asset into memory and hands it out from the front, where the first read that runs
 * short stops all later ones.
 */
#include "level/DataInputStream.h"

#include "engine/FileUtils.h"

DataInputStream* DataInputStream::loadFileWithPath(const std::string& path, std::size_t maxSize, std::string* why) {
    const std::string full = eng::FileUtils::S().fullPathForFilename(path);
    if (full.empty()) {
        if (why) *why = "not found";
        return nullptr;
    }
    std::string bytes;
    if (!eng::FileUtils::readFile(full, bytes, maxSize, why)) return nullptr;
    return new DataInputStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

int DataInputStream::readInt() {
    // offset_ never passes the size, so this subtraction cannot wrap; with 3 bytes left, none of
    // them is consumed.
    if (failed_ || data_.size() - static_cast<std::size_t>(offset_) < 4) {
        failed_ = true;
        return 0;
    }
    const uint8_t* p = data_.data() + offset_;
    offset_ += 4;
    // Bytes 00 00 01 02 give 258.
    const uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    return static_cast<int32_t>(u);
}

int DataInputStream::readChar() {
    if (failed_ || static_cast<std::size_t>(offset_) >= data_.size()) {
        failed_ = true;
        return 0;
    }
    return data_[offset_++];
}
