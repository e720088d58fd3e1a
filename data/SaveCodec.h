// The save-data codec: every value in the stored settings is the Base64 form (RFC 4648
// layout, "=" fill) of its text, written with an alphabet of our own. No dependencies.
// The alphabet is part of the stored format: changing its order makes old saves unreadable.
#pragma once

#include <string>

// The 64 symbols; the value of a symbol is its position.
extern const char kSaveAlphabet[65];

// Encodes `length` bytes. Empty input gives empty text.
std::string SaveData(const unsigned char* data, unsigned length);
std::string SaveData(const std::string& bytes);

// Decodes text to bytes. Reading stops at the end, at the first "=" or at the first character
// that is not a letter, digit, "+" or "/"; a final single character gives nothing.
std::string ParseData(const std::string& text);

// Bytes for display: printable ASCII as it is, every other byte and the backslash as "\xNN",
// so the text shows exactly which bytes a value holds.
std::string EscapeBytes(const std::string& bytes);
