// The asset set's sound map: which file stands for a sound name the game asks for when no
// file of that name exists ("sound_map.plist": name -> file name beside the map). Read once
// per map file and kept. Depends on FileUtils, Plist.
#pragma once

#include <string>

namespace eng {

class SoundMap {
public:
    // The map's name, looked up as it is and below "sounds/".
    static constexpr const char* kFileName = "sound_map.plist";

    // The full path of the file standing for `name`, or "" when the map has no such name,
    // there is no map, or its file is missing. Values that leave the map's folder (absolute,
    // or with a ".." part) are refused.
    static std::string resolve(const std::string& name);
    // Forgets the map that was read (a new asset root, tests).
    static void reset();
};

}  // namespace eng
