// The phone's audio backend on OpenSL ES (Android only; the library has no other sound on a
// phone). Music is one looping or one-shot player, each effect a player of its own (at most
// kMaxEffects at once: the oldest makes room), all reading the file the front found through
// a file URI, which the platform decodes. Built only for Android: it cannot be compiled
// without the NDK's OpenSL ES headers, so a desktop or JVM run keeps the headless recorder.
// Depends on OpenSL ES, Audio.
#pragma once

#include <memory>

#include "engine/Audio.h"

namespace eng {

// How many effects sound at once.
constexpr int kMaxEffects = 12;

// A backend on the platform's OpenSL ES engine, or null (logged) when no engine or output mix
// can be made: the caller keeps the headless backend then.
std::unique_ptr<AudioBackend> makeOpenSlAudio();

}  // namespace eng
