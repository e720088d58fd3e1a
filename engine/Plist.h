// XML property lists (the Apple plist format) read with pugixml into Values. The root
// of the files the game reads is a dictionary.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Value.h"

namespace eng {

// Parses plist XML text. Returns false (and leaves `out` empty) when the text is not a plist
// whose root is a dictionary.
bool parsePlistDictionary(const std::string& xml, ValueMap& out);

// The most a property-list file may hold; ours (sprite sheets, texts, the pay configuration)
// are a few tens of kilobytes.
constexpr std::size_t kMaxPlistFileSize = 4u << 20;

// Reads a plist dictionary file through the resource lookup. A missing, broken or too large
// file yields an empty dictionary and one log line naming it.
ValueMap readPlistDictionary(const std::string& name);
// The same, shared: the file is read each time, but bytes parsed before (the same file, or
// another with the same bytes) give the dictionary already made from them, so a process that
// plays game after game parses its sprite sheets once. Never null (empty when unreadable).
std::shared_ptr<const ValueMap> readPlistDictionaryShared(const std::string& name);

// Writes a dictionary as plist XML text (strings, integers, reals, booleans, arrays, dicts).
std::string writePlistDictionary(const ValueMap& map);

}  // namespace eng
