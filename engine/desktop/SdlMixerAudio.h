// The desktop audio backend on SDL2_mixer: looping or one-shot background music, effects on
// mixer channels (an effect id follows its channel until the channel is reused), pause and
// resume, volumes. Without an audio device it stays silent and accepts every call. Plays
// the file the front found for a name (its own, or the sound map's). Depends on SDL2_mixer,
// Audio.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// One call made into SDL_mixer (recorded when switched on): the function, its argument
// (a path, a channel) and what it returned (channel, status; for loads 1 = loaded).
struct MixerCall {
    std::string fn;
    std::string arg;
    int result = 0;
};

class SdlMixerAudio : public AudioBackend {
public:
    // Mixer channels for effects.
    static constexpr int kChannels = 16;

    // Opens SDL's audio device (the driver SDL picks, or SDL_AUDIODRIVER). When that fails
    // the backend is silent and logs why once.
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool isSilent() const { return silent_; }
    const std::string& silentReason() const { return reason_; }
    // The SDL audio driver in use ("" when silent).
    const std::string& driver() const { return driver_; }

    // Records every SDL_mixer call (tests); off by default.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<MixerCall>& mixerCalls() const { return calls_; }
    void clearMixerCalls() { calls_.clear(); }

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicActive() const override;

    void playEffect(unsigned id, const std::string& name, const std::string& path, bool loop) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& name, const std::string& path) override;
    void unloadEffect(const std::string& name, const std::string& path) override;
    void setEffectsVolume(float volume) override;

private:
    Mix_Chunk* chunk(const std::string& path);
    // The channel effect `id` still plays on, or -1.
    int channelOf(unsigned id) const;
    void record(const char* fn, const std::string& arg, int result);

    bool silent_ = true;
    std::string reason_, driver_;
    bool recording_ = false;
    std::vector<MixerCall> calls_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::map<std::string, Mix_Chunk*> chunks_;  // by full path
    std::map<unsigned, int> channels_;          // effect id -> channel
    unsigned owner_[kChannels] = {};            // channel -> effect id that played last on it
};

}  // namespace eng
