/*
 * Turns each audio request into one AudioCall appended to calls_, in the order received. The
 * methods share add(), which stores the operation and name, and then fill in the fields that apply
 * to them; the others keep their defaults. File paths are ignored, so the record shows the names
 * asked for, not the files found.
 */
#include "engine/headless/AudioHeadless.h"

namespace eng {

// The reference points into calls_ and may dangle after the next add() or clear(), so callers fill
// it in at once.
AudioCall& HeadlessAudio::add(const char* op, const std::string& name) {
    AudioCall call;
    call.op = op;
    call.name = name;
    calls_.push_back(std::move(call));
    return calls_.back();
}

void HeadlessAudio::playMusic(const std::string& name, const std::string&, bool loop) {
    add("playMusic", name).loop = loop;
}
// The release flag is stored in the call's loop field.
void HeadlessAudio::stopMusic(bool releaseData) { add("stopMusic").loop = releaseData; }
void HeadlessAudio::pauseMusic() { add("pauseMusic"); }
void HeadlessAudio::resumeMusic() { add("resumeMusic"); }
void HeadlessAudio::setMusicVolume(float volume) { add("setMusicVolume").value = volume; }

void HeadlessAudio::playEffect(unsigned id, const std::string& name, const std::string&,
                               bool loop) {
    AudioCall& c = add("playEffect", name);
    c.id = id;
    c.loop = loop;
}
void HeadlessAudio::pauseEffect(unsigned id) { add("pauseEffect").id = id; }
void HeadlessAudio::resumeEffect(unsigned id) { add("resumeEffect").id = id; }
void HeadlessAudio::stopEffect(unsigned id) { add("stopEffect").id = id; }
void HeadlessAudio::pauseAllEffects() { add("pauseAllEffects"); }
void HeadlessAudio::resumeAllEffects() { add("resumeAllEffects"); }
void HeadlessAudio::stopAllEffects() { add("stopAllEffects"); }
void HeadlessAudio::preloadEffect(const std::string& name, const std::string&) {
    add("preloadEffect", name);
}
void HeadlessAudio::unloadEffect(const std::string& name, const std::string&) {
    add("unloadEffect", name);
}
void HeadlessAudio::setEffectsVolume(float volume) { add("setEffectsVolume").value = volume; }

}  // namespace eng
