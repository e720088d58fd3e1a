// The player's records: stage progress, tool inventory, tutorial steps and rewards. Small
// reference-counted objects kept alive by the arrays of G (data/G.h); no logic of their own.
// Depends on engine/Ref.h only.
#pragma once

#include <cstdint>

#include "engine/Ref.h"

// Progress of one stage of the map.
class StageInfo : public eng::Ref {
public:
    static StageInfo* create();  // autoreleased

    bool isOpen = false;  // unlocked
    bool isPlay = false;  // won at least once
    int32_t stars = 0;    // best result 0..3
};

// One tool of the inventory. `count` is held with G::TOOL_BIAS: no use left when count <= 60.
class ToolInfo : public eng::Ref {
public:
    static ToolInfo* create();  // autoreleased

    int32_t price = 0;         // coins for one use (G::TOOL_PRICES of its index)
    bool isNewShowed = false;  // the tool's unlock animation has been shown
    int32_t count = 0;         // uses + G::TOOL_BIAS
};

// One step of a stage's tutorial; cells are column + row * 9.
class HELP_INFO : public eng::Ref {
public:
    static HELP_INFO* create();  // autoreleased

    int32_t cell = 0;
    int32_t dir = 0;
    int32_t maskType = 0;
    int32_t targetCell = 0;
    int32_t tipsId = 0;
    int32_t tipsFlag = 0;
    bool isShowed = false;
};

// A reward of a purchase or a win: `type` is a G::REWARD_TYPE.
// The constructor itself autoreleases the new record (`new RewardInfo(t, n)` is already
// autoreleased): never autorelease it again, never pass it to eng::makeAutoreleased, and
// never make one on the stack.
class RewardInfo : public eng::Ref {
public:
    RewardInfo(int type, int count);
    static RewardInfo* create(int type, int count) { return new RewardInfo(type, count); }

    int32_t type = 0;
    int32_t count = 0;
};
