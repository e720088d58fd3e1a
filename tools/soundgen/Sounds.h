// The game's sounds: every effect the board and the menus play and the two music loops,
// each a function that synthesises it. Depends on Synth.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace snd {

struct SoundSpec {
    const char* asked;    // the name the game plays ("bomb_0.ogg")
    const char* written;  // the WAV written for it, relative to the sounds folder
    std::function<Buffer()> make;
};

std::vector<SoundSpec> effectSounds();
std::vector<SoundSpec> musicLoops();

}  // namespace snd
