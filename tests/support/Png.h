// Reads a PNG file into an engine picture (RGBA rows, top row first).
#pragma once

#include <string>

#include "engine/Image.h"

namespace testsupport {

bool readPng(const std::string& path, eng::Image& out);

}  // namespace testsupport
