// The headless audio backend: plays nothing and records every call (operation, sound name,
// flags, in order) so tests and tools can check what the game asked for.
#pragma once

#include <vector>

#include "engine/Audio.h"

namespace eng {

class HeadlessAudio : public AudioBackend {
public:
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    void playEffect(unsigned id, const std::string& name, const std::string& path,
                    bool loop) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& name, const std::string& path) override;
    void unloadEffect(const std::string& name, const std::string& path) override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    AudioCall& add(const char* op, const std::string& name = std::string());
    std::vector<AudioCall> calls_;
};

}  // namespace eng
