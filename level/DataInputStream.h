// A reader of one whole asset file with big-endian integers (the level map files). Reads are
// bounds-checked: a read past the end yields 0 and marks the stream failed. Depends on
// eng::FileUtils for the asset lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DataInputStream {
public:
    // Resolves an asset name to a full path and reads the whole file. Returns a new stream at
    // offset 0, or nullptr (with the reason in `why`) when the file is found nowhere, is not a
    // regular file, is longer than `maxSize` or cannot be read. The caller deletes the stream.
    static DataInputStream* loadFileWithPath(const std::string& path, std::size_t maxSize = SIZE_MAX,
                                             std::string* why = nullptr);

    explicit DataInputStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

    int readInt();   // the next 4 bytes, big-endian signed 32-bit
    int readChar();  // the next byte, 0 to 255

    std::size_t size() const { return data_.size(); }
    const std::vector<uint8_t>& bytes() const { return data_; }  // the whole file
    int offset() const { return offset_; }  // bytes read so far
    bool failed() const { return failed_; }  // a read went past the end

private:
    std::vector<uint8_t> data_;  // the stream owns the bytes
    int offset_ = 0;
    bool failed_ = false;
};
