// Audio: background music and sound effects behind a swappable backend. The front (Audio)
// owns what the game can ask about (music state, effect ids, volumes); a backend only makes
// sound. Sound names are looked up through FileUtils. Frame thread only.
#pragma once

#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

// What a backend must do. Every call of the front reaches the backend, also calls that have
// no audible effect (resuming music that never started), so a recording backend sees them.
// `path` is the full path found for `name`, or "" when no such file exists (play nothing).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    // releaseData: also free the decoded music.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // False once a music that does not loop has played to its end.
    virtual bool isMusicActive() const { return true; }

    // `id` is chosen by the front, unique for the process, never 0.
    virtual void playEffect(unsigned id, const std::string& name, const std::string& path,
                            bool loop) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
    virtual void unloadEffect(const std::string& name, const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// One call as the headless backend saw it. `id` is the effect id (effect calls), `value` the
// volume (volume calls); `loop` the looping flag of play calls, `release` of stopMusic.
struct AudioCall {
    std::string op;
    std::string name;
    bool loop = false;
    unsigned id = 0;
    float value = 0.0f;

    // "op", "op name", with " loop" for a looping play, e.g. "playEffect bomb_0.ogg".
    std::string describe() const;
};

class Audio {
public:
    static Audio& S();
    // Teardown: stops music and effects and deletes the singleton; a later S() makes a fresh
    // one with the headless backend.
    static void end();

    // Installs a backend (null puts the headless one back). The music state is reset; volumes
    // are handed to the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    // Background music: one piece at a time; playing another replaces it.
    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    // Resumes paused music; music that was never started or was stopped stays silent.
    void resumeBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const { return music_ == MusicState::Paused; }
    const std::string& backgroundMusicName() const { return musicName_; }

    // Sound effects. playEffect returns an id (never 0) for pauseEffect/resumeEffect/stopEffect;
    // a sound that cannot be found still gets an id and plays nothing.
    unsigned playEffect(const std::string& name, bool loop = false);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);

    // Volumes from 0 to 1 (values outside are clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // The calls recorded by the headless backend, in order; empty with another backend.
    const std::vector<AudioCall>& recordedCalls() const;
    void clearRecordedCalls();

private:
    enum class MusicState { Stopped, Playing, Paused };
    Audio();
    // The full path of `name`, or "" (logged once per name) when it is found nowhere. A name
    // with no file of its own is looked up in the asset set's sound map ("sound_map.plist").
    std::string resolve(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;
    MusicState music_ = MusicState::Stopped;
    std::string musicName_;
    unsigned nextEffectId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::set<std::string> reportedMissing_;
    // The sound map (name asked for -> file beside the map), read once per map file found.
    std::string soundMapPath_;
    std::map<std::string, std::string> soundMap_;
};

}  // namespace eng
