// A tiny synthesiser for the game's sounds: a mono float buffer at 22050 Hz, oscillators with
// envelopes and pitch sweeps, filtered noise, and a 16-bit PCM WAV writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw };

struct Buffer {
    std::vector<float> s;
    explicit Buffer(double seconds) : s(size_t(seconds * kRate + 0.5), 0.0f) {}
    double seconds() const { return double(s.size()) / kRate; }
};

// A note: frequency sweeping from f0 to f1 (exponentially), attack and exponential decay.
struct Tone {
    double f0 = 440, f1 = 440;
    double start = 0, length = 0.2;
    double attack = 0.005, decay = 6;  // decay: e-folds per second after the attack
    double gain = 0.5;
    Wave wave = Wave::Sine;
    double vibrato = 0;  // depth in semitones at 6 Hz
};
void addTone(Buffer& b, const Tone& t);

// White noise through a one-pole low-pass, with the same envelope shape.
struct Noise {
    double start = 0, length = 0.2;
    double attack = 0.002, decay = 12;
    double gain = 0.4;
    double cutoff = 2000;     // Hz at the start
    double cutoffEnd = 2000;  // Hz at the end
    uint32_t seed = 1;
};
void addNoise(Buffer& b, const Noise& n);

// Equal-tempered note frequency: 69 = A4 (440 Hz).
double midi(int note);

// Scales the buffer so its peak is `peak`, and fades the last few milliseconds to silence
// (not for loops, which must join seamlessly).
void normalise(Buffer& b, double peak, bool fadeTail);

bool writeWav(const Buffer& b, const std::string& path);

}  // namespace snd
