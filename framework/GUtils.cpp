#include "framework/GUtils.h"

#include <algorithm>
#include <cstring>

#include "data/G.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Plist.h"

namespace G {

void G_playEffect(const char* name, bool loop) {
    if (!g_mIsEffectVolumeOn || !name) return;
    for (const std::string& played : g_m_played_effects)
        if (played == name) return;
    eng::Audio::S().playEffect(name, loop);
    g_m_played_effects.emplace_back(name);
}

eng::Size G_orderUIWiddget(const std::vector<eng::Node*>* widgets, const eng::Vec2& origin, int columns,
                           float dx, float dy) {
    if (!widgets || columns < 1) return eng::Size(0, 0);
    const int count = int(widgets->size());
    for (int k = 0; k < count; ++k) {
        eng::Node* w = (*widgets)[size_t(k)];
        if (w) w->setPosition(origin.x + float(k % columns) * dx, origin.y + float(k / columns) * dy);
    }
    return eng::Size(float(std::min(count, columns)) * dx, float(count / columns + 1) * dy);
}

eng::Vec2 getWorldPosition(const eng::Node* widget) {
    eng::Vec2 p;
    for (const eng::Node* n = widget; n; n = n->getParent()) p += n->getPosition();
    return p;
}

void G_popIn(eng::Node* node, float delay) {
    if (!node) return;
    node->setScale(0);
    node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::ScaleTo::create(0.2f, 1.2f),
                                           eng::ScaleTo::create(0.1f, 0.9f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

void G_callbackRemoveUIWidget(eng::Node* object) {
    if (object) object->removeFromParent();
}

void G_callbackRemoveUIWidget2(eng::Node* /*node*/, void* data) {
    if (data) static_cast<eng::Node*>(data)->removeFromParent();
}

std::string G_getTipText(const std::string& key) {
    const eng::ValueMap tips = eng::readPlistDictionary(kTipTable);
    auto it = tips.find(key);
    return it == tips.end() ? std::string() : it->second.asString();
}

std::string G_formatTip(const std::string& format, long long n) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // At most five flags and a width of two digits: the longest result is 99 characters.
        size_t j = i + 1;
        for (int k = 0; k < 5 && j < format.size() && format[j] != '\0' && std::strchr("-+ 0#", format[j]); ++k) ++j;
        for (int k = 0; k < 2 && j < format.size() && format[j] >= '0' && format[j] <= '9'; ++k) ++j;
        if (j < format.size() && format[j] != '\0' && std::strchr("diu", format[j])) {
            char spec[16];
            const std::string flags = format.substr(i, j - i);  // "%" with flags and width
            std::snprintf(spec, sizeof spec, "%slld", flags.c_str());
            char buf[128];
            std::snprintf(buf, sizeof buf, spec, n);
            out += buf;
            i = j;
        } else {
            out += '%';
        }
    }
    return out;
}

}  // namespace G
