/*
 * Edits private copies of the two sound flags and writes them back only on save. init copies the
 * flags from G and binds the switches; a touch changes a copy through onSwitch and marks the
 * window dirty, and the next update redraws the pictures. Saving stores the copies in G, starts or
 * stops the music and writes the file, while closing leaves G untouched.
 */
#include "windows/Setting.h"

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "framework/GUtils.h"

using eng::ui::TouchEventType;

namespace {
constexpr const char* kMusic = "menu_background.mp3";
constexpr const char* kClick = "normal_click.ogg";

// Shows `file` on a switch, whether it is a button or an image.
void showPicture(eng::ui::Widget* w, const char* file) {
    // A null widget fails both casts, so a switch missing from the layout is passed over.
    if (auto* button = dynamic_cast<eng::ui::Button*>(w))
        button->loadTextureNormal(file);
    else if (auto* image = dynamic_cast<eng::ui::ImageView*>(w))
        image->loadTexture(file);
}
}  // namespace

void Setting::init(void* /*arg*/) {
    m_music = G::g_mIsBackgroundMusicOn;
    m_effects = G::g_mIsEffectVolumeOn;
    // Starts dirty so that the first update draws the stored settings over whatever the layout
    // shows.
    m_dirty = true;
    m_rootWidget = eng::ui::loadLayout(kLayout);
    if (!m_rootWidget) return;
    eng::ui::Widget* root = m_rootWidget.get();
    if (auto* w = eng::ui::seekWidgetByName(root, "btn_close")) w->addTouchEventListener(this, &Setting::onCloseButton);
    if (auto* w = eng::ui::seekWidgetByName(root, "btn_save")) w->addTouchEventListener(this, &Setting::onSaveButton);
    const char* groups[2] = {"backgroundMusic", "effect"};
    for (int g = 0; g < 2; ++g) {
        // Both groups name their switches "on" and "off", so each pair must be sought inside its
        // own group.
        eng::ui::Widget* group = eng::ui::seekWidgetByName(root, groups[g]);
        if (!group) continue;
        const char* sides[2] = {"on", "off"};
        for (int s = 0; s < 2; ++s) {
            eng::ui::Widget* w = eng::ui::seekWidgetByName(group, sides[s]);
            if (!w) continue;
            // onSwitch undoes this sum: group 1 ("effect") and side 1 ("off") give tag 3, which it
            // reads back as m_effects and off.
            const int tag = g * 2 + s;
            w->setTag(tag);
            w->setTouchEnabled(true);
            w->addTouchEventListener(this, &Setting::onSwitchTouched);
            m_switches[tag] = w;
        }
    }
}

void Setting::onSwitch(int tag) {
    if (tag < 0 || tag > 3) return;
    bool& flag = tag < 2 ? m_music : m_effects;
    const bool on = tag % 2 == 0;
    // Touching the side already chosen changes nothing and causes no redraw.
    if (flag != on) {
        flag = on;
        m_dirty = true;
    }
}

void Setting::update(float /*dt*/) {
    if (m_dirty) redrawSwitches();
}

void Setting::redrawSwitches() {
    // The "down" picture marks the chosen side.
    showPicture(m_switches[0], m_music ? "setting/voiceOn_down.png" : "setting/voiceOn_up.png");
    showPicture(m_switches[1], m_music ? "setting/voiceOff_up.png" : "setting/voiceOff_down.png");
    showPicture(m_switches[2], m_effects ? "setting/voiceOn_down.png" : "setting/voiceOn_up.png");
    showPicture(m_switches[3], m_effects ? "setting/voiceOff_up.png" : "setting/voiceOff_down.png");
    m_dirty = false;
}

void Setting::onSwitchTouched(eng::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    if (auto* w = dynamic_cast<eng::ui::Widget*>(sender)) onSwitch(w->getTag());
}

void Setting::onCloseButton(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    G::G_playEffect(kClick);
    closeWindow();
}

void Setting::onSaveButton(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    G::G_playEffect(kClick);
    // Music is touched only on a real change; otherwise each save would start the track again.
    if (m_music != G::g_mIsBackgroundMusicOn) {
        G::g_mIsBackgroundMusicOn = m_music;
        if (m_music)
            eng::Audio::S().playBackgroundMusic(kMusic, true);
        else
            eng::Audio::S().stopBackgroundMusic(true);
    }
    if (m_effects != G::g_mIsEffectVolumeOn) G::g_mIsEffectVolumeOn = m_effects;
    // Runs after both flags are in G, so that the save comes after the new values are set.
    HPersistence::S().SaveToFile();
    closeWindow();
}
