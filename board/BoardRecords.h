// The small reference-counted records that the board's queues and match lists hold:
// special gems to create, bees to send, pending explosions, delayed creations and clears.
// Depends on engine Ref and the level value enumerations.
#pragma once

#include "engine/Ref.h"
#include "level/LevelValues.h"

// Special gems one match evaluation makes at its starting cell.
class NewSpcialGemInfos : public eng::Ref {
public:
    static NewSpcialGemInfos* create(int pos);

    int columnGems = 0;  // GEM_COLUMN: a horizontal line of exactly 4
    int rowGems = 0;     // GEM_ROW: a vertical line of exactly 4
    int magicGems = 0;   // GEM_MAGIC: a line of 5 or more
    int areaGems = 0;    // GEM_AREA: a horizontal and a vertical line crossing
    int pos = -1;        // where the gems are created
};

// One destroyed bee gem: `count` bees to send at gems of `color`.
class BeeInfos : public eng::Ref {
public:
    static BeeInfos* create(int count, int color);
    int count = 0;
    int color = 0;
};

// One queued explosion.
class SpecialBomb : public eng::Ref {
public:
    static SpecialBomb* create(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos, float delay);
    // Counts the delay down by dt, not below 0.
    void update(float dt);

    SPECIAL_BOMB_TYPE type = SB_COLUMN;
    GEM_COLOR color = COLOR_NONE;
    int pos = -1;
    float delay = 0;
};

// A gem to create in `cell` once `delay` has run out. bombDelay: -1 clears the new gem at
// once, 0 or more schedules its clear, below -1 no explosion.
class DelayGemCreate : public eng::Ref {
public:
    static DelayGemCreate* create(int cell, int value, float delay, float bombDelay);
    int cell = -1;
    int value = 0;
    float delay = 0;
    float bombDelay = -1;
};

// A gem to shrink away in `cell` once `delay` has run out (reshuffle).
class DelayGemClear : public eng::Ref {
public:
    static DelayGemClear* create(int cell, float delay);
    int cell = -1;
    float delay = 0;
};
