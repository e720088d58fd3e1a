// The browser page's options: the query of its address ("?seed=7&stage=4&mute=1") turned into
// the desktop game's command line, which the desktop's own parser then checks, so both take
// the same values and refuse the same ones. No dependencies beyond the standard library.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// Where the page's screenshot (screenshot=1) is written, in the page's own file system.
inline constexpr const char* kWebScreenshotPath = "/screenshot.png";

// Appends the command-line words for `query` (with or without its leading '?') to `args`.
// Keys: seed, stage, frames (a number each); mute, fixed-dt, no-intro, stats, screenshot
// (1 on, 0 off). False, with `error` one line, for an unknown key, a key given twice, a
// switch that is neither 0 nor 1, or a value that is not %-encoded properly.
bool urlQueryToArgs(const std::string& query, std::vector<std::string>& args, std::string& error);

}  // namespace desktop
