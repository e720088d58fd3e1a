// The two music loops: four bars of chords with a plucked arpeggio and a soft bass. Every
// note ends inside the loop, so the file joins itself seamlessly when played looping.
#include "Sounds.h"

namespace snd {
namespace {

struct Song {
    double bpm;
    std::vector<std::vector<int>> chords;  // one chord per bar, root first
    std::vector<int> pattern;              // arpeggio: indices into the chord, -1 = rest
    Wave lead;
};

Buffer play(const Song& song) {
    const double beat = 60.0 / song.bpm, bar = beat * 4;
    const size_t steps = song.pattern.size();  // per bar
    const double step = bar / double(steps);
    Buffer b(bar * double(song.chords.size()));
    for (size_t k = 0; k < song.chords.size(); ++k) {
        const auto& ch = song.chords[k];
        double t0 = double(k) * bar;
        for (int n : ch)  // pad
            addTone(b, {midi(n), midi(n), t0, bar * 0.98, 0.25, 0.6, 0.08, Wave::Triangle, 0.05});
        addTone(b, {midi(ch[0] - 24), midi(ch[0] - 24), t0, beat * 1.9, 0.01, 1.5, 0.35, Wave::Sine, 0});
        addTone(b, {midi(ch[0] - 24), midi(ch[0] - 24), t0 + beat * 2, beat * 1.9, 0.01, 1.5, 0.3, Wave::Sine, 0});
        for (size_t s = 0; s < steps; ++s) {
            int idx = song.pattern[s];
            if (idx < 0) continue;
            int n = ch[size_t(idx) % ch.size()] + 12 * (idx / int(ch.size()));
            addTone(b, {midi(n + 12), midi(n + 12), t0 + double(s) * step, step * 1.6, 0.004, 7, 0.18, song.lead, 0});
        }
    }
    normalise(b, 0.7, false);
    return b;
}

}  // namespace

std::vector<SoundSpec> musicLoops() {
    return {
        {"menu_background.mp3", "menu_background.wav",
         [] {
             return play({96, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {57, 60, 64},
                               {53, 57, 60}, {55, 59, 62}},
                          {0, 1, 2, 3, 2, 1, -1, 1}, Wave::Triangle});
         }},
        {"game_background.mp3", "game_background.wav",
         [] {
             return play({112, {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}, {62, 65, 69}, {58, 62, 65},
                                {55, 58, 62}, {57, 61, 64}},
                          {0, 2, 1, 3, 0, 2, 4, 2}, Wave::Square});
         }},
    };
}

}  // namespace snd
