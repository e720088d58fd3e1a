/*
 * Keeps the game's view of sound (music state, effect ids, volumes) and passes each request on to
 * the current backend. Play and preload calls first turn the sound name into a path through
 * resolve(), which falls back to a sound map; a name found nowhere still reaches the backend, with
 * an empty path. The singleton starts with the headless backend, so calls work before setBackend()
 * installs another one.
 */
#include "engine/Audio.h"


#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/headless/AudioHeadless.h"

namespace eng {
namespace {
std::unique_ptr<Audio>& instance() {
    static std::unique_ptr<Audio> audio;
    return audio;
}

float clampVolume(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}
}  // namespace

std::string AudioCall::describe() const {
    std::string s = op;
    if (!name.empty()) s += " " + name;
    if (loop && (op == "playMusic" || op == "playEffect")) s += " loop";
    return s;
}

Audio& Audio::S() {
    auto& a = instance();
    if (!a) a.reset(new Audio());
    return *a;
}

void Audio::end() {
    auto& a = instance();
    // Returns early so that teardown does not create an instance just to stop it.
    if (!a) return;
    a->stopAllEffects();
    a->stopBackgroundMusic(true);
    a.reset();
}

Audio::Audio() : backend_(std::make_unique<HeadlessAudio>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The music fields below are reset because the new backend has not been asked to play anything
    // yet.
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
    music_ = MusicState::Stopped;
    musicName_.clear();
    // A fresh backend starts at full volume.
    if (musicVolume_ != 1.0f) backend_->setMusicVolume(musicVolume_);
    if (effectsVolume_ != 1.0f) backend_->setEffectsVolume(effectsVolume_);
}

std::string Audio::resolve(const std::string& name) {
    FileUtils& files = FileUtils::S();
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        std::string mapPath = files.fullPathForFilename("sound_map.plist");
        if (mapPath.empty()) mapPath = files.fullPathForFilename("sounds/sound_map.plist");
        // The map is read again only when a different map file is found. If it is now found
        // nowhere, the path no longer matches and the old entries are dropped.
        if (mapPath != soundMapPath_) {
            soundMapPath_ = mapPath;
            soundMap_.clear();
            if (!mapPath.empty())
                for (const auto& [key, value] : readPlistDictionary(mapPath)) soundMap_[key] = value.asString();
        }
        auto it = soundMap_.find(name);
        if (it != soundMap_.end() && !it->second.empty()) {
            // Keeps the slash: "/data/sounds/sound_map.plist" gives "/data/sounds/". Without a
            // slash, npos + 1 wraps to 0 and the folder is empty.
            std::string dir = mapPath.substr(0, mapPath.find_last_of('/') + 1);
            std::string mapped = files.fullPathForFilename(dir + it->second);
            if (!mapped.empty()) path = mapped;
        }
    }
    // insert() runs only for a missing sound, and its second is true only the first time, which
    // limits the log to once per name.
    if (path.empty() && reportedMissing_.insert(name).second)
        log("audio: sound \"%s\" not found, it stays silent", name.c_str());
    return path;
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    std::string path = resolve(name);
    backend_->playMusic(name, path, loop);
    musicName_ = name;
    music_ = MusicState::Playing;
}

void Audio::stopBackgroundMusic(bool releaseData) {
    backend_->stopMusic(releaseData);
    music_ = MusicState::Stopped;
    // After a plain stop the name stays readable through backgroundMusicName().
    if (releaseData) musicName_.clear();
}

void Audio::pauseBackgroundMusic() {
    backend_->pauseMusic();
    // Only playing music becomes paused; otherwise a pause and resume after a stop would report
    // stopped music as playing.
    if (music_ == MusicState::Playing) music_ = MusicState::Paused;
}

void Audio::resumeBackgroundMusic() {
    backend_->resumeMusic();
    if (music_ == MusicState::Paused) music_ = MusicState::Playing;
}

bool Audio::isBackgroundMusicPlaying() const {
    // music_ stays Playing when a piece without loop runs out, so the backend is asked as well.
    return music_ == MusicState::Playing && backend_->isMusicActive();
}

unsigned Audio::playEffect(const std::string& name, bool loop) {
    unsigned id = nextEffectId_++;
    // Unsigned overflow wraps to 0, which is not a valid id, so counting goes on from 1.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    std::string path = resolve(name);
    backend_->playEffect(id, name, path, loop);
    return id;
}

void Audio::pauseEffect(unsigned id) { backend_->pauseEffect(id); }
void Audio::resumeEffect(unsigned id) { backend_->resumeEffect(id); }
void Audio::stopEffect(unsigned id) { backend_->stopEffect(id); }
void Audio::pauseAllEffects() { backend_->pauseAllEffects(); }
void Audio::resumeAllEffects() { backend_->resumeAllEffects(); }
void Audio::stopAllEffects() { backend_->stopAllEffects(); }

void Audio::preloadEffect(const std::string& name) {
    std::string path = resolve(name);
    backend_->preloadEffect(name, path);
}

void Audio::unloadEffect(const std::string& name) {
    backend_->unloadEffect(name, FileUtils::S().fullPathForFilename(name));
}

void Audio::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored here so that setBackend() can hand it to a later backend.
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

const std::vector<AudioCall>& Audio::recordedCalls() const {
    // The result is a reference, so the empty case needs a vector that outlives the call.
    static const std::vector<AudioCall> none;
    auto* headless = dynamic_cast<const HeadlessAudio*>(backend_.get());
    return headless ? headless->calls() : none;
}

void Audio::clearRecordedCalls() {
    if (auto* headless = dynamic_cast<HeadlessAudio*>(backend_.get())) headless->clear();
}

}  // namespace eng
