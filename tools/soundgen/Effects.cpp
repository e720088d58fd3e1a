// Short effects: clears and explosions, pops, clicks, coins and the level jingles.
#include <cmath>

#include "Sounds.h"

namespace snd {
namespace {

// Builds the short game sounds from code instead of recordings. A builder makes a Buffer of fixed
// length, mixes tones and noise bursts into it at their start times, and calls normalise last,
// once the whole mix is there. effectSounds pairs the builders with their file names, and the four
// melodies share jingle.
Buffer pop() {  // a gem cleared
    Buffer b(0.18);
    addTone(b, {900, 420, 0, 0.16, 0.002, 18, 0.7, Wave::Sine, 0});
    addNoise(b, {0, 0.03, 0.001, 80, 0.25, 5000, 2000, 1});
    normalise(b, 0.8, true);
    return b;
}

Buffer zap() {  // row or column beam
    Buffer b(0.45);
    // The second tone starts and ends at half the first one's values, 700 to 90 against 1400 to
    // 180, so it stays an octave below throughout.
    addTone(b, {1400, 180, 0, 0.42, 0.003, 6, 0.5, Wave::Saw, 0});
    addTone(b, {700, 90, 0, 0.42, 0.003, 5, 0.4, Wave::Square, 0});
    addNoise(b, {0, 0.4, 0.002, 8, 0.3, 6000, 800, 2});
    normalise(b, 0.85, true);
    return b;
}

Buffer boom() {  // area explosion
    Buffer b(0.7);
    addNoise(b, {0, 0.65, 0.002, 5.5, 0.9, 1800, 200, 3});
    addTone(b, {110, 45, 0, 0.6, 0.003, 5, 0.8, Wave::Sine, 0});
    normalise(b, 0.9, true);
    return b;
}

Buffer sparkle() {  // colour explosion
    Buffer b(1.0);
    const int notes[] = {84, 88, 91, 96, 100, 103};
    // Notes start 0.07 apart and ring for 0.5, so they overlap. The sixth starts at 0.35 and ends
    // at 0.85, inside the buffer of 1.0.
    for (int i = 0; i < 6; ++i)
        addTone(b, {midi(notes[i]), midi(notes[i]), i * 0.07, 0.5, 0.003, 7, 0.35, Wave::Sine, 0.1});
    addNoise(b, {0, 0.9, 0.05, 3, 0.08, 9000, 9000, 4});
    normalise(b, 0.8, true);
    return b;
}

Buffer crack() {  // a block layer hit
    Buffer b(0.25);
    addNoise(b, {0, 0.2, 0.001, 25, 0.8, 4000, 900, 5});
    addTone(b, {320, 160, 0, 0.12, 0.002, 25, 0.5, Wave::Triangle, 0});
    normalise(b, 0.8, true);
    return b;
}

Buffer shine() {  // a special gem made
    Buffer b(0.45);
    addTone(b, {midi(79), midi(79), 0, 0.3, 0.004, 8, 0.45, Wave::Triangle, 0});
    addTone(b, {midi(86), midi(86), 0.09, 0.33, 0.004, 7, 0.45, Wave::Triangle, 0});
    addTone(b, {midi(91), midi(91), 0.18, 0.25, 0.004, 9, 0.3, Wave::Sine, 0});
    normalise(b, 0.75, true);
    return b;
}

Buffer thud() {  // a gem lands
    Buffer b(0.08);
    addTone(b, {260, 140, 0, 0.07, 0.001, 45, 0.7, Wave::Sine, 0});
    addNoise(b, {0, 0.02, 0.001, 120, 0.15, 3000, 1000, 6});
    normalise(b, 0.5, true);
    return b;
}

Buffer coin() {  // gold collected
    Buffer b(0.5);
    addTone(b, {midi(83), midi(83), 0, 0.1, 0.002, 10, 0.35, Wave::Square, 0});
    // Starts at 0.08, before the first note ends at 0.1, and lasts to 0.5, exactly the buffer's
    // length; a longer note needs a longer buffer.
    addTone(b, {midi(88), midi(88), 0.08, 0.42, 0.002, 6, 0.35, Wave::Square, 0});
    normalise(b, 0.7, true);
    return b;
}

Buffer whoosh() {  // a step turned into a bonus gem
    Buffer b(0.3);
    addNoise(b, {0, 0.28, 0.08, 6, 0.6, 500, 6000, 7});
    addTone(b, {400, 1600, 0, 0.28, 0.05, 4, 0.25, Wave::Sine, 0});
    normalise(b, 0.7, true);
    return b;
}

Buffer click() {
    Buffer b(0.06);
    addTone(b, {1800, 1200, 0, 0.05, 0.001, 60, 0.6, Wave::Triangle, 0});
    normalise(b, 0.6, true);
    return b;
}

Buffer toolClick() {
    Buffer b(0.16);
    addTone(b, {1200, 1200, 0, 0.05, 0.001, 50, 0.5, Wave::Square, 0});
    // The first beep ends at 0.05 and this one starts at 0.07, which leaves a short gap between
    // the two.
    addTone(b, {1800, 1800, 0.07, 0.06, 0.001, 45, 0.5, Wave::Square, 0});
    normalise(b, 0.6, true);
    return b;
}

Buffer jingle(const std::vector<int>& notes, double step, double tail, Wave w) {
    // Room for one step per note plus the tail. Five notes with step 0.1 and tail 0.45 give 0.95;
    // the last starts at 0.4, lasts 0.55 and ends exactly there.
    Buffer b(step * double(notes.size()) + tail);
    for (size_t i = 0; i < notes.size(); ++i) {
        bool last = i + 1 == notes.size();
        // Earlier notes last 1.2 steps, so each runs a little into the next and the melody has no
        // gaps.
        double len = last ? tail + step : step * 1.2;
        addTone(b, {midi(notes[i]), midi(notes[i]), double(i) * step, len, 0.006, last ? 2.5 : 6, 0.4, w, last ? 0.15 : 0});
        // Doubles the note 12 semitones lower, more quietly and as a sine whatever wave w asks
        // for.
        addTone(b, {midi(notes[i] - 12), midi(notes[i] - 12), double(i) * step, len, 0.006, last ? 2.5 : 6, 0.25,
                    Wave::Sine, 0});
    }
    normalise(b, 0.8, true);
    return b;
}

}  // namespace

// The builders are stored here, not called, so making the list renders no sound. jingle takes
// arguments, so its entries wrap it in lambdas that fix the notes and timing.
std::vector<SoundSpec> effectSounds() {
    return {
        {"bomb_0.ogg", "bomb_0.wav", pop},
        {"bomb_1.ogg", "bomb_1.wav", zap},
        {"bomb_2.ogg", "bomb_2.wav", boom},
        {"bomb_3.mp3", "bomb_3.wav", sparkle},
        {"bomb_4.mp3", "bomb_4.wav", crack},
        {"create_1.ogg", "create_1.wav", shine},
        {"gem_collider.mp3", "gem_collider.wav", thud},
        {"gold_out.ogg", "gold_out.wav", coin},
        {"overlight.ogg", "overlight.wav", whoosh},
        {"normal_click.ogg", "normal_click.wav", click},
        {"game_tool_click.ogg", "game_tool_click.wav", toolClick},
        {"menu_start.ogg", "menu_start.wav", [] { return jingle({72, 76, 79}, 0.09, 0.3, Wave::Triangle); }},
        {"game_start.ogg", "game_start.wav", [] { return jingle({67, 72, 76, 79, 84}, 0.1, 0.45, Wave::Triangle); }},
        {"success.ogg", "success.wav", [] { return jingle({72, 76, 79, 84, 79, 84, 88}, 0.12, 0.8, Wave::Square); }},
        {"gameOver.ogg", "gameOver.wav", [] { return jingle({72, 71, 67, 63, 60}, 0.18, 0.7, Wave::Triangle); }},
    };
}

}  // namespace snd
