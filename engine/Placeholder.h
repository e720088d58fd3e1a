// Placeholders for missing assets: the shared placeholder texture (a magenta and black
// checker board) and the process-wide count of placeholders handed out. Depends on Texture.
#pragma once

#include <string>

namespace eng {

class Texture;

// The shared 32 x 32 placeholder texture (not counted by itself).
Texture* placeholderTexture();

// Records one placeholder: logs "missing <kind> '<name>', using a placeholder" (with the
// reason in brackets after the name when given) and counts it.
void notePlaceholder(const char* kind, const std::string& name, const std::string& reason = "");
int placeholderCount();
void resetPlaceholderCount();

}  // namespace eng
