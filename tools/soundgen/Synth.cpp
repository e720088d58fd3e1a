// Oscillators, noise, normalisation and the WAV writer.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace snd {

namespace {
// The floor keeps only the fraction of a cycle, so a phase that has grown over many cycles still
// works. The triangle starts at its top: 1 at x = 0, -1 at x = 0.5.
double osc(Wave w, double phase) {  // phase in cycles
    double x = phase - std::floor(phase);
    switch (w) {
        case Wave::Square: return x < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle: return 4 * std::fabs(x - 0.5) - 1;
        case Wave::Saw: return 0.7 * (2 * x - 1);
        default: return std::sin(2 * M_PI * x);
    }
}

// Both branches give 1 at t == attack, so the curve has no jump there, and an attack of 0 never
// reaches the division. With decay 7 the level falls to exp(-0.7), about 0.5, 0.1 s after the
// attack.
double envelope(double t, double attack, double decay, double length) {
    if (t < 0 || t > length) return 0;
    double e = t < attack ? t / attack : std::exp(-(t - attack) * decay);
    double release = 0.01;  // a short release so nothing clicks off
    if (length - t < release) e *= (length - t) / release;
    return e;
}
}  // namespace

void addTone(Buffer& b, const Tone& t) {
    size_t first = size_t(std::max(0.0, t.start) * kRate);
    size_t count = size_t(t.length * kRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < b.s.size(); ++i) {
        double tt = double(i) / kRate;
        // Equal times give equal frequency ratios, so f0 and f1 must both be above zero: from 440
        // to 880 Hz the midpoint is about 622.
        double f = t.f0 * std::pow(t.f1 / t.f0, tt / t.length);
        if (t.vibrato > 0) f *= std::pow(2.0, t.vibrato / 12 * std::sin(2 * M_PI * 6 * tt));
        // Phase is summed sample by sample because f changes; computing it as f * tt would bend
        // the pitch wrongly during a sweep.
        phase += f / kRate;
        b.s[first + i] += float(t.gain * envelope(tt, t.attack, t.decay, t.length) * osc(t.wave, phase));
    }
}

void addNoise(Buffer& b, const Noise& n) {
    size_t first = size_t(std::max(0.0, n.start) * kRate);
    size_t count = size_t(n.length * kRate);
    // Xorshift can never leave a state of 0; the added constant keeps seed 0 from starting there.
    // Equal seeds give equal noise.
    uint32_t s = n.seed * 2654435761u + 12345;
    double y = 0;
    for (size_t i = 0; i < count && first + i < b.s.size(); ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        double white = (s & 0xffff) / 32768.0 - 1.0;
        double tt = double(i) / kRate;
        double fc = n.cutoff * std::pow(n.cutoffEnd / n.cutoff, tt / n.length);
        // Share of the gap to the new sample closed per step: about 0.43 at a 2000 Hz cutoff.
        double a = 1 - std::exp(-2 * M_PI * fc / kRate);
        y += a * (white - y);
        b.s[first + i] += float(n.gain * envelope(tt, n.attack, n.decay, n.length) * y);
    }
}

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void normalise(Buffer& b, double peak, bool fadeTail) {
    float m = 0;
    for (float v : b.s) m = std::max(m, std::fabs(v));
    // Silence has no peak to divide by and is left as it is.
    if (m > 0)
        for (float& v : b.s) v = float(v * peak / m);
    if (fadeTail) {
        size_t n = std::min(b.s.size(), size_t(kRate / 100));
        for (size_t i = 0; i < n; ++i) b.s[b.s.size() - 1 - i] *= float(i) / n;
    }
}

bool writeWav(const Buffer& b, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    auto u32 = [&](uint32_t v) {
        char c[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        f.write(c, 4);
    };
    auto u16 = [&](uint16_t v) {
        char c[2] = {char(v), char(v >> 8)};
        f.write(c, 2);
    };
    uint32_t data = uint32_t(b.s.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    for (float v : b.s) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    // Closing flushes, so the test below also catches a late write error.
    f.close();
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", tmp.c_str());
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::fprintf(stderr, "soundgen: cannot rename %s: %s\n", tmp.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace snd
