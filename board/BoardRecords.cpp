/*
 * Each factory fills a new autoreleased record from its arguments, so whoever wants to keep one
 * must hold a reference. Fields without an argument, such as the four gem counters, keep their
 * header defaults.
 */
#include "board/BoardRecords.h"

NewSpcialGemInfos* NewSpcialGemInfos::create(int pos) {
    auto* r = eng::makeAutoreleased<NewSpcialGemInfos>();
    r->pos = pos;
    return r;
}

BeeInfos* BeeInfos::create(int count, int color) {
    auto* r = eng::makeAutoreleased<BeeInfos>();
    r->count = count;
    r->color = color;
    return r;
}

SpecialBomb* SpecialBomb::create(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos, float delay) {
    auto* r = eng::makeAutoreleased<SpecialBomb>();
    r->type = type;
    r->color = color;
    r->pos = pos;
    r->delay = delay;
    return r;
}

void SpecialBomb::update(float dt) {
    if (delay > 0) {
        delay -= dt;
        // Cuts the overshoot: 0.01 left with a dt of 0.016 ends at exactly 0. A delay that starts
        // negative is left unchanged.
        if (delay < 0) delay = 0;
    }
}

DelayGemCreate* DelayGemCreate::create(int cell, int value, float delay, float bombDelay) {
    auto* r = eng::makeAutoreleased<DelayGemCreate>();
    r->cell = cell;
    r->value = value;
    r->delay = delay;
    r->bombDelay = bombDelay;
    return r;
}

DelayGemClear* DelayGemClear::create(int cell, float delay) {
    auto* r = eng::makeAutoreleased<DelayGemClear>();
    r->cell = cell;
    r->delay = delay;
    return r;
}
