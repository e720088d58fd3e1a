/*
 * Loads a whole file into memory and decodes it; an unreadable file gives false before any
 * decoding.
 */
#include "support/Png.h"

#include "engine/FileUtils.h"

namespace testsupport {

bool readPng(const std::string& path, eng::Image& out) {
    std::string bytes;
    if (!eng::FileUtils::readFile(path, bytes)) return false;
    return eng::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), {0, 0, 0, 0}, out);
}

}  // namespace testsupport
