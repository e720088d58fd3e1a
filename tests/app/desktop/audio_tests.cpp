// The SDL_mixer audio backend on SDL's dummy driver (a device that plays into nothing): calls
// reach SDL_mixer (checked through the calls it records), names are found through the sound
// map (by the front, the file handed on), effect ids follow their channels; without a device the game stays silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/desktop/SdlMixerAudio.h"
#include "support/TempDir.h"

namespace desktoptest {
namespace {
using namespace eng;

// 0.2 s of a 440 Hz tone, 16-bit mono PCM at 22050 Hz.
std::string wav() {
    // One fifth of a second is 22050 / 5 = 4410 samples, or 8820 bytes at two bytes each.
    const uint32_t rate = 22050, samples = rate / 5, bytes = samples * 2;
    std::string w;
    // WAV numbers are little-endian, so the lowest byte is written first whatever the host's byte
    // order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { w += char(v & 0xFF), w += char(v >> 8); };
    w += "RIFF";
    // The RIFF size leaves out its own eight-byte header: 36 bytes of format and chunk headers
    // plus 8820 of samples gives 8856.
    u32(36 + bytes);
    w += "WAVEfmt ";
    // In order: format chunk length, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    w += "data";
    u32(bytes);
    // The cast goes through int16_t because converting a negative double straight to an unsigned
    // type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    return w;
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        dir.write("pop.wav", wav());
        dir.write("sounds/boom.wav", wav());
        // The map covers a name that leads to an existing file and one, gone.ogg, whose target is
        // absent. pop.wav has no entry, as it exists under its own name.
        dir.write("sounds/sound_map.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>bomb_0.ogg</key><string>boom.wav</string>"
                  "<key>menu_background.mp3</key><string>boom.wav</string>"
                  "<key>gone.ogg</key><string>nowhere.wav</string>"
                  "</dict></plist>");
        FileUtils::S().setAssetRoot(dir.path());
        FileUtils::S().clearSearchPaths();
        auto owned = std::make_unique<SdlMixerAudio>();
        mixer = owned.get();
        ASSERT_FALSE(mixer->isSilent()) << mixer->silentReason();
        // The fixture doesn't select the driver itself; this catches a run that would use a real
        // device.
        EXPECT_EQ(mixer->driver(), "dummy");
        mixer->setRecording(true);
        Audio::S().setBackend(std::move(owned));
    }
    void TearDown() override {
        Audio::end();
        setLogToStderr(true);
    }
    // The calls recorded since the last look, as "fn arg -> result" with paths cut to their
    // last part.
    std::vector<std::string> calls() {
        // Reading also clears the record, so each look covers only the calls since the previous
        // one, and a bare calls() discards them. An argument without a slash is kept whole,
        // because npos + 1 wraps to 0.
        std::vector<std::string> out;
        for (const MixerCall& c : mixer->mixerCalls()) {
            std::string arg = c.arg.substr(c.arg.find_last_of('/') + 1);
            out.push_back(c.fn + (arg.empty() ? "" : " " + arg) + " -> " + std::to_string(c.result));
        }
        mixer->clearMixerCalls();
        return out;
    }
    // Leaves the record in place, so it has to be asked before calls() empties it. The -2 means
    // that no play was attempted, as distinct from the -1 SDL_mixer returns when it finds no
    // channel.
    int lastChannel() const {
        for (auto it = mixer->mixerCalls().rbegin(); it != mixer->mixerCalls().rend(); ++it)
            if (it->fn == "Mix_PlayChannel") return it->result;
        return -2;
    }

    testsupport::TempDir dir;
    SdlMixerAudio* mixer = nullptr;
};

TEST_F(MixerTest, EffectsAndMusicReachTheMixer) {
    unsigned id = Audio::S().playEffect("pop.wav");
    int ch = lastChannel();
    ASSERT_GE(ch, 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Mix_LoadWAV pop.wav -> 1", "Mix_PlayChannel pop.wav -> " +
                                                                                std::to_string(ch)}));
    Audio::S().playEffect("pop.wav");  // loaded once, kept
    EXPECT_EQ(calls().size(), 1u);
    Audio::S().pauseEffect(id);
    Audio::S().resumeEffect(id);
    Audio::S().stopEffect(id);
    std::string c = std::to_string(ch);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Mix_Pause " + c + " -> 0", "Mix_Resume " + c + " -> 0",
                                                 "Mix_HaltChannel " + c + " -> 0"}));

    // Starting music first halts whatever was playing, even when there was nothing. Looping is
    // passed on as -1, and volume 0.5 becomes 64 on SDL_mixer's scale of 0 to 128.
    Audio::S().playBackgroundMusic("pop.wav", true);
    Audio::S().pauseBackgroundMusic();
    Audio::S().resumeBackgroundMusic();
    Audio::S().setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Mix_HaltMusic -> 0", "Mix_LoadMUS pop.wav -> 1",
                                                 "Mix_PlayMusic -1 -> 0", "Mix_PauseMusic -> 1",
                                                 "Mix_ResumeMusic -> 0", "Mix_VolumeMusic 64 -> 0"}));
    EXPECT_TRUE(Audio::S().isBackgroundMusicPlaying());
    // With true the music is also freed, after the halt.
    Audio::S().stopBackgroundMusic(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Mix_HaltMusic -> 0", "Mix_FreeMusic pop.wav -> 0"}));
}

TEST_F(MixerTest, NamesWithoutAFileOfTheirOwnAreFoundThroughTheSoundMap) {
    struct Case {
        const char* name;
        const char* played;  // "" = nothing reaches the mixer
    };
    const Case cases[] = {
        {"bomb_0.ogg", "boom.wav"},
        {"pop.wav", "pop.wav"},   // a real file wins
        {"unknown.ogg", ""},      // not in the map
        {"gone.ogg", ""},         // in the map, its file missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Audio::S().playEffect(c.name);
        std::vector<std::string> got = calls();
        if (*c.played) {
            ASSERT_FALSE(got.empty());
            // The play is the last call whether or not a load came before it. Matching only the
            // start leaves the channel number open.
            EXPECT_EQ(got.back().rfind(std::string("Mix_PlayChannel ") + c.played, 0), 0u) << got.back();
        } else {
            EXPECT_TRUE(got.empty());
        }
    }
    Audio::S().playBackgroundMusic("menu_background.mp3");
    // Index 1 is the load, since the halt of earlier music comes first.
    EXPECT_EQ(calls()[1], "Mix_LoadMUS boom.wav -> 1");
}

TEST_F(MixerTest, AnEffectIdControlsItsChannelOnlyUntilTheChannelIsReused) {
    std::vector<unsigned> ids;
    // The effects loop because a 0.2 s clip could end by itself and free a channel, and the next
    // step needs all of them busy.
    for (int i = 0; i < SdlMixerAudio::kChannels; ++i) ids.push_back(Audio::S().playEffect("pop.wav", true));
    calls();
    Audio::S().playEffect("pop.wav");  // every channel busy: dropped, nothing breaks
    EXPECT_EQ(lastChannel(), -1);
    calls();
    Audio::S().stopEffect(ids[3]);
    // Only the channel of ids[3] is free, so the new effect must land there. The old id and the
    // new one then share a channel number, which is the case the pause below tests.
    Audio::S().playEffect("pop.wav", true);  // takes the freed channel
    int reused = lastChannel();
    calls();
    Audio::S().pauseEffect(ids[3]);  // the old id no longer reaches that channel
    EXPECT_TRUE(calls().empty());
    EXPECT_GE(reused, 0);
    Audio::S().pauseAllEffects();
    Audio::S().resumeAllEffects();
    Audio::S().stopAllEffects();
    // Channel -1 addresses all channels in one call.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Mix_Pause -1 -> 0", "Mix_Resume -1 -> 0",
                                                 "Mix_HaltChannel -1 -> 0"}));
    Audio::S().unloadEffect("pop.wav");
    EXPECT_EQ(calls(), (std::vector<std::string>{"Mix_FreeChunk pop.wav -> 0"}));
}

TEST(MixerSilentTest, WithoutADeviceTheGameRunsSilent) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = was ? was : "";
    // This has to precede the backend's construction, where the device is opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    setLogToStderr(false);
    auto owned = std::make_unique<SdlMixerAudio>();
    SdlMixerAudio* mixer = owned.get();
    EXPECT_TRUE(mixer->isSilent());
    EXPECT_FALSE(mixer->silentReason().empty());
    mixer->setRecording(true);
    Audio::S().setBackend(std::move(owned));
    unsigned id = Audio::S().playEffect("pop.wav");
    // A silent backend still hands out a nonzero id, so callers see no difference.
    EXPECT_NE(id, 0u);
    Audio::S().playBackgroundMusic("music.mp3");
    Audio::S().pauseAllEffects();
    Audio::S().stopBackgroundMusic(true);
    EXPECT_TRUE(mixer->mixerCalls().empty());
    Audio::end();
    setLogToStderr(true);
    // A variable that was unset is removed again rather than left empty, so later tests in this
    // process find the environment unchanged.
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace desktoptest
