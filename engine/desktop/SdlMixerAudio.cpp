#include "engine/desktop/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>

#include "engine/Log.h"

namespace {

// The sound library's own error printer writes several lines to the terminal whenever no
// sound device can be opened; our one log line says what matters. SDL loads the library
// itself at run time, so it is reached the same way: already loaded or loaded now, the
// handler stays in place for SDL's use of it.
extern "C" void quietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

void silenceSoundLibraryErrors() {
#ifdef __EMSCRIPTEN__
    // A browser page has no such library (and its dlopen would abort the page).
#else
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(quietSoundLibrary);
    // Kept loaded: SDL's own dlopen of it returns this same library.
#endif
}

}  // namespace

namespace eng {
namespace {
// Scales 0..1 to the mixer's 0..MIX_MAX_VOLUME (128), rounding to the nearest step: 0.3 gives
// 38.4, so 38. The mixer takes a negative volume as a query and changes nothing.
int mixVolume(float v) { return int(std::lround(double(v) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    // Must come first: trying to open a device below is what makes the library print.
    silenceSoundLibraryErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason_ = std::string("no audio driver: ") + SDL_GetError();
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reason_ = std::string("no audio device: ") + Mix_GetError();
        // Gives back the subsystem opened above; the destructor of a silent backend returns early
        // and would not do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        silent_ = false;
        const char* d = SDL_GetCurrentAudioDriver();
        driver_ = d ? d : "?";
        // The mixer starts with 8 channels; this brings it to the size of owner_.
        Mix_AllocateChannels(kChannels);
    }
    if (silent_)
        log("audio: %s; the game runs silent", reason_.c_str());
    else
        log("audio: SDL_mixer on the '%s' driver", driver_.c_str());
}

SdlMixerAudio::~SdlMixerAudio() {
    if (silent_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::record(const char* fn, const std::string& arg, int result) {
    if (recording_) calls_.push_back({fn, arg, result});
}

// --- Music. ---

void SdlMixerAudio::playMusic(const std::string& /*name*/, const std::string& path, bool loop) {
    if (silent_) return;
    Mix_HaltMusic();
    record("Mix_HaltMusic", "", 0);
    if (path.empty()) return;  // no file: the front has logged the name
    // Music already loaded from this path starts again from the beginning without a reload. A
    // failed load leaves music_ null and musicPath_ empty, so the next request tries the file
    // again.
    if (path != musicPath_ || !music_) {
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.c_str());
        record("Mix_LoadMUS", path, music_ ? 1 : 0);
        musicPath_ = music_ ? path : "";
        if (!music_) {
            log("audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
            return;
        }
    }
    // The two play functions count differently: here 1 means once through, while Mix_PlayChannel
    // takes the number of extra repeats, so 0 there means once.
    int r = Mix_PlayMusic(music_, loop ? -1 : 1);
    record("Mix_PlayMusic", loop ? "-1" : "1", r);
}

void SdlMixerAudio::stopMusic(bool releaseData) {
    if (silent_) return;
    Mix_HaltMusic();
    record("Mix_HaltMusic", "", 0);
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        record("Mix_FreeMusic", musicPath_, 0);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void SdlMixerAudio::pauseMusic() {
    if (silent_) return;
    Mix_PauseMusic();
    // Mix_PauseMusic returns nothing, so the paused state after it is recorded instead.
    record("Mix_PauseMusic", "", Mix_PausedMusic());
}

void SdlMixerAudio::resumeMusic() {
    if (silent_) return;
    Mix_ResumeMusic();
    record("Mix_ResumeMusic", "", Mix_PausedMusic());
}

void SdlMixerAudio::setMusicVolume(float volume) {
    if (silent_) return;
    Mix_VolumeMusic(mixVolume(volume));
    record("Mix_VolumeMusic", std::to_string(mixVolume(volume)), 0);
}

bool SdlMixerAudio::isMusicActive() const {
    if (silent_) return true;  // nothing ends where nothing plays
    // Paused music still counts as active; only halted or finished music does not.
    return Mix_PlayingMusic() != 0 || Mix_PausedMusic() != 0;
}

// --- Effects. ---

Mix_Chunk* SdlMixerAudio::chunk(const std::string& path) {
    // Only successful loads are stored, so a file that fails is tried and logged again at each
    // request.
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    record("Mix_LoadWAV", path, c ? 1 : 0);
    if (!c) {
        log("audio: cannot load sound %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

int SdlMixerAudio::channelOf(unsigned id) const {
    auto it = channels_.find(id);
    if (it == channels_.end()) return -1;
    int ch = it->second;
    // The id must also be the last one that played on the channel. A sound that has ended still
    // gives its channel until another effect takes it.
    return ch >= 0 && ch < kChannels && owner_[ch] == id ? ch : -1;
}

void SdlMixerAudio::playEffect(unsigned id, const std::string& /*name*/, const std::string& path, bool loop) {
    if (silent_ || path.empty()) return;  // no file: the front has logged the name
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    record("Mix_PlayChannel", path, ch);
    if (ch < 0 || ch >= kChannels) return;  // every channel busy: this effect is dropped
    // The channel's former effect loses its entry: if effect 5 ended on channel 2 and effect 9 now
    // gets it, pausing 5 finds no channel and leaves 9 alone.
    if (owner_[ch]) channels_.erase(owner_[ch]);
    owner_[ch] = id;
    channels_[id] = ch;
}

void SdlMixerAudio::pauseEffect(unsigned id) {
    int ch = silent_ ? -1 : channelOf(id);
    if (ch < 0) return;
    Mix_Pause(ch);
    record("Mix_Pause", std::to_string(ch), 0);
}

void SdlMixerAudio::resumeEffect(unsigned id) {
    int ch = silent_ ? -1 : channelOf(id);
    if (ch < 0) return;
    Mix_Resume(ch);
    record("Mix_Resume", std::to_string(ch), 0);
}

void SdlMixerAudio::stopEffect(unsigned id) {
    int ch = silent_ ? -1 : channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    record("Mix_HaltChannel", std::to_string(ch), 0);
}

void SdlMixerAudio::pauseAllEffects() {
    if (silent_) return;
    Mix_Pause(-1);
    record("Mix_Pause", "-1", 0);
}

void SdlMixerAudio::resumeAllEffects() {
    if (silent_) return;
    Mix_Resume(-1);
    record("Mix_Resume", "-1", 0);
}

void SdlMixerAudio::stopAllEffects() {
    if (silent_) return;
    Mix_HaltChannel(-1);
    record("Mix_HaltChannel", "-1", 0);
}

void SdlMixerAudio::preloadEffect(const std::string& /*name*/, const std::string& path) {
    if (!silent_ && !path.empty()) chunk(path);
}

void SdlMixerAudio::unloadEffect(const std::string& /*name*/, const std::string& path) {
    if (silent_) return;
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    for (int ch = 0; ch < kChannels; ++ch)  // a chunk must not be freed while it plays
        if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second);
    record("Mix_FreeChunk", it->first, 0);
    chunks_.erase(it);
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    if (silent_) return;
    // The level belongs to the channels, not to the sounds, so effects started later play at it
    // too.
    Mix_Volume(-1, mixVolume(volume));
    record("Mix_Volume", std::to_string(mixVolume(volume)), 0);
}

}  // namespace eng
