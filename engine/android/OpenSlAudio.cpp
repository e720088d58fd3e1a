/*
 * Plays each sound through its own OpenSL ES player, all of them feeding one shared output mix.
 * makeOpenSlAudio() builds the engine and the mix and hands both to OpenSlAudio, whose play calls
 * get a Player from open(), set its volume and start it. The state shared between threads is the
 * atomic `ended` flag, raised by onPlayEvent and read when effects are reaped or sounds resumed.
 * Players depend on the mix and the mix on the engine, so teardown runs in that order.
 */
#include "engine/android/OpenSlAudio.h"

#include <SLES/OpenSLES.h>
#include <SLES/OpenSLES_Android.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <map>
#include <string>

#include "engine/Log.h"

namespace eng {
namespace {

// A linear volume (0..1) as OpenSL's attenuation in millibels.
SLmillibel millibelsOf(float volume) {
    // Full silence at or below 0.001 also keeps zero out of the logarithm. Above that, 0.5 gives
    // 2000 * log10(0.5), about -602 mB, and 0.1 gives -2000; a volume over 1 counts as 1, which is
    // 0 mB, so nothing is amplified.
    if (volume <= 0.001f) return SL_MILLIBEL_MIN;
    return static_cast<SLmillibel>(std::max(-9600.0f, 2000.0f * std::log10(std::min(volume, 1.0f))));
}

// One player of one file. The end-of-clip call-back comes on an OpenSL thread: it only
// raises `ended`, which the frame thread reads when it next plays an effect.
struct Player {
    // Owned here; `play` and `volume` are interfaces of this object and become invalid once it is
    // destroyed.
    SLObjectItf object = nullptr;
    SLPlayItf play = nullptr;
    SLVolumeItf volume = nullptr;
    std::atomic<bool> ended{false};

    ~Player() {
        if (object) (*object)->Destroy(object);
    }
    void setState(SLuint32 state) {
        if (play) (*play)->SetPlayState(play, state);
    }
    void setVolume(float v) {
        if (volume) (*volume)->SetVolumeLevel(volume, millibelsOf(v));
    }
};

// `context` is the Player that open() registered, so it must keep its address while its object
// exists. An OpenSL object must not be destroyed from its own call-back, which is why only a flag
// is set.
void SLAPIENTRY onPlayEvent(SLPlayItf /*play*/, void* context, SLuint32 event) {
    if (event & SL_PLAYEVENT_HEADATEND) static_cast<Player*>(context)->ended.store(true);
}

class OpenSlAudio : public AudioBackend {
public:
    OpenSlAudio(SLObjectItf engineObject, SLEngineItf engine, SLObjectItf mix)
        : engineObject_(engineObject), engine_(engine), mix_(mix) {}
    // Players are dropped by hand because members are otherwise destroyed after this body, when
    // the mix and the engine are already gone.
    ~OpenSlAudio() override {
        effects_.clear();
        music_.reset();
        (*mix_)->Destroy(mix_);
        (*engineObject_)->Destroy(engineObject_);
    }
    OpenSlAudio(const OpenSlAudio&) = delete;
    OpenSlAudio& operator=(const OpenSlAudio&) = delete;

    void playMusic(const std::string& /*name*/, const std::string& path, bool loop) override {
        // The new player is opened before the assignment destroys the old one, so both exist for a
        // moment. If open() fails, the old music is gone too and music_ is null.
        music_ = open(path, loop);
        if (!music_) return;
        music_->setVolume(musicVolume_);
        music_->setState(SL_PLAYSTATE_PLAYING);
    }
    void stopMusic(bool /*releaseData*/) override { music_.reset(); }
    void pauseMusic() override {
        if (music_) music_->setState(SL_PLAYSTATE_PAUSED);
    }
    void resumeMusic() override {
        // A one-shot track that ran to its end is left alone, as setting it to playing could start
        // it over.
        if (music_ && !music_->ended.load()) music_->setState(SL_PLAYSTATE_PLAYING);
    }
    void setMusicVolume(float volume) override {
        musicVolume_ = volume;
        if (music_) music_->setVolume(volume);
    }
    // Paused music still counts as active. A looping track gets no end call-back, so it stays
    // active until stopped or replaced.
    bool isMusicActive() const override { return music_ && !music_->ended.load(); }

    void playEffect(unsigned id, const std::string& /*name*/, const std::string& path, bool loop) override {
        // Finished players go first so that they do not cost a sounding effect its place. With 12
        // still live, the loop then drops the smallest id, leaving 11 and room for one.
        reapEnded();
        while (effects_.size() >= size_t(kMaxEffects)) effects_.erase(effects_.begin());  // ids grow: the oldest
        std::unique_ptr<Player> p = open(path, loop);
        // After a failed open the id is not in the map, so later pause, resume or stop calls for
        // it do nothing.
        if (!p) return;
        p->setVolume(effectsVolume_);
        p->setState(SL_PLAYSTATE_PLAYING);
        effects_[id] = std::move(p);
    }
    void pauseEffect(unsigned id) override {
        if (Player* p = effect(id)) p->setState(SL_PLAYSTATE_PAUSED);
    }
    void resumeEffect(unsigned id) override {
        if (Player* p = effect(id)) p->setState(SL_PLAYSTATE_PLAYING);
    }
    void stopEffect(unsigned id) override { effects_.erase(id); }
    void pauseAllEffects() override {
        for (auto& e : effects_) e.second->setState(SL_PLAYSTATE_PAUSED);
    }
    // Finished effects stay in the map until the next playEffect(), so they have to be skipped
    // here.
    void resumeAllEffects() override {
        for (auto& e : effects_)
            if (!e.second->ended.load()) e.second->setState(SL_PLAYSTATE_PLAYING);
    }
    void stopAllEffects() override { effects_.clear(); }
    // A file player decodes as it plays: nothing to load ahead or to free.
    void preloadEffect(const std::string& /*name*/, const std::string& /*path*/) override {}
    void unloadEffect(const std::string& /*name*/, const std::string& /*path*/) override {}
    void setEffectsVolume(float volume) override {
        // Kept for effects started later; those already in the map change at once.
        effectsVolume_ = volume;
        for (auto& e : effects_) e.second->setVolume(volume);
    }

private:
    Player* effect(unsigned id) {
        auto it = effects_.find(id);
        return it == effects_.end() ? nullptr : it->second.get();
    }
    void reapEnded() {
        for (auto it = effects_.begin(); it != effects_.end();)
            it = it->second->ended.load() ? effects_.erase(it) : std::next(it);
    }

    // A realised player of the file at `path`, or null ("" or a file the platform cannot
    // decode: that sound stays silent, logged).
    std::unique_ptr<Player> open(const std::string& path, bool loop) {
        if (path.empty()) return nullptr;
        std::string uri = "file://" + path;
        SLDataLocator_URI locator = {SL_DATALOCATOR_URI, reinterpret_cast<SLchar*>(uri.data())};
        SLDataFormat_MIME format = {SL_DATAFORMAT_MIME, nullptr, SL_CONTAINERTYPE_UNSPECIFIED};
        SLDataSource source = {&locator, &format};
        SLDataLocator_OutputMix out = {SL_DATALOCATOR_OUTPUTMIX, mix_};
        SLDataSink sink = {&out, nullptr};
        // Interfaces are requested at creation, and GetInterface below relies on that. This list
        // and `required` run in parallel, and the count of 3 passed with them must match.
        const SLInterfaceID ids[] = {SL_IID_PLAY, SL_IID_SEEK, SL_IID_VOLUME};
        const SLboolean required[] = {SL_BOOLEAN_TRUE, SL_BOOLEAN_TRUE, SL_BOOLEAN_TRUE};
        auto p = std::make_unique<Player>();
        if ((*engine_)->CreateAudioPlayer(engine_, &p->object, &source, &sink, 3, ids, required) != SL_RESULT_SUCCESS) {
            // Keeps ~Player from calling Destroy on an object that was not created. The later
            // failure return needs no such step: there the object exists and ~Player frees it.
            p->object = nullptr;
            log("sound: cannot play %s", path.c_str());
            return nullptr;
        }
        SLSeekItf seek = nullptr;
        // Realize with SL_BOOLEAN_FALSE blocks until done, and these interfaces can be fetched
        // only afterwards, so the order of the chain matters.
        if ((*p->object)->Realize(p->object, SL_BOOLEAN_FALSE) != SL_RESULT_SUCCESS ||
            (*p->object)->GetInterface(p->object, SL_IID_PLAY, &p->play) != SL_RESULT_SUCCESS ||
            (*p->object)->GetInterface(p->object, SL_IID_SEEK, &seek) != SL_RESULT_SUCCESS ||
            (*p->object)->GetInterface(p->object, SL_IID_VOLUME, &p->volume) != SL_RESULT_SUCCESS) {
            log("sound: cannot play %s", path.c_str());
            return nullptr;
        }
        // A loop spans from 0 to SL_TIME_UNKNOWN, the end of the clip, and never raises `ended`.
        // One-shots register the Player's heap address, which stays the same when the unique_ptr
        // is moved to the caller.
        if (loop) {
            (*seek)->SetLoop(seek, SL_BOOLEAN_TRUE, 0, SL_TIME_UNKNOWN);
        } else {
            (*p->play)->RegisterCallback(p->play, onPlayEvent, p.get());
            (*p->play)->SetCallbackEventsMask(p->play, SL_PLAYEVENT_HEADATEND);
        }
        return p;
    }

    SLObjectItf engineObject_;
    SLEngineItf engine_;
    SLObjectItf mix_;
    std::unique_ptr<Player> music_;
    std::map<unsigned, std::unique_ptr<Player>> effects_;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
};

}  // namespace

std::unique_ptr<AudioBackend> makeOpenSlAudio() {
    SLObjectItf engineObject = nullptr;
    if (slCreateEngine(&engineObject, 0, nullptr, 0, nullptr, nullptr) != SL_RESULT_SUCCESS) {
        log("sound: no OpenSL ES engine");
        return nullptr;
    }
    SLEngineItf engine = nullptr;
    SLObjectItf mix = nullptr;
    // Evaluation stops at the first failure and the mix is created last, so in this branch there
    // is no mix to destroy, only the engine object.
    if ((*engineObject)->Realize(engineObject, SL_BOOLEAN_FALSE) != SL_RESULT_SUCCESS ||
        (*engineObject)->GetInterface(engineObject, SL_IID_ENGINE, &engine) != SL_RESULT_SUCCESS ||
        (*engine)->CreateOutputMix(engine, &mix, 0, nullptr, nullptr) != SL_RESULT_SUCCESS) {
        log("sound: the OpenSL ES engine cannot start");
        (*engineObject)->Destroy(engineObject);
        return nullptr;
    }
    if ((*mix)->Realize(mix, SL_BOOLEAN_FALSE) != SL_RESULT_SUCCESS) {
        log("sound: no OpenSL ES output mix");
        (*mix)->Destroy(mix);
        (*engineObject)->Destroy(engineObject);
        return nullptr;
    }
    // From here the backend owns both objects and destroys them in its destructor.
    return std::make_unique<OpenSlAudio>(engineObject, engine, mix);
}

}  // namespace eng
