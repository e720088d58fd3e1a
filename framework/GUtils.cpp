/*
 * Small helpers for sounds, grid placement, node positions, a pop-in animation and removal
 * callbacks.
 */
#include "framework/GUtils.h"

#include <algorithm>
#include <cstring>

#include "data/G.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"

namespace G {

void G_playEffect(const char* name, bool loop) {
    if (!g_mIsEffectVolumeOn || !name) return;
    // A name already in the list is not played again; this function only adds to the list.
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
        // Fills row by row: with 3 columns, k = 5 lands in column 2 of row 1. A null entry leaves
        // its cell empty.
        if (w) w->setPosition(origin.x + float(k % columns) * dx, origin.y + float(k / columns) * dy);
    }
    return eng::Size(float(std::min(count, columns)) * dx, float(count / columns + 1) * dy);
}

eng::Vec2 getWorldPosition(const eng::Node* widget) {
    eng::Vec2 p;
    // Adds up plain positions, without regard to scale or rotation; null gives (0, 0).
    for (const eng::Node* n = widget; n; n = n->getParent()) p += n->getPosition();
    return p;
}

void G_popIn(eng::Node* node, float delay) {
    if (!node) return;
    // Zero scale hides the node during the delay; it then overshoots to 1.2, dips to 0.9 and
    // settles at 1.0 within 0.4 seconds.
    node->setScale(0);
    node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::ScaleTo::create(0.2f, 1.2f),
                                           eng::ScaleTo::create(0.1f, 0.9f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

void G_callbackRemoveUIWidget(eng::Node* object) {
    if (object) object->removeFromParent();
}

void G_callbackRemoveUIWidget2(eng::Node* /*node*/, void* data) {
    // The cast is unchecked, so data must have been an eng::Node* when it was turned into void*.
    if (data) static_cast<eng::Node*>(data)->removeFromParent();
}

}  // namespace G
