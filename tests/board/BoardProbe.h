// The board tests' view of the board's protected parts. BoardProbe is a GameLogic that adds no
// state and makes public what the tests read or set up directly; ProbeDriver builds its boards
// as BoardProbes. A board built elsewhere (a game scene's) is reached through BoardProbe's
// static accessors, which every layer allows as its one friend. Header only.
#pragma once

#include "board/GameLogic.h"
#include "harness/BoardDriver.h"

class BoardProbe : public GameLogic {
public:
    explicit BoardProbe(const BoardEnv& env) : GameLogic(env) {}

    // GameLogic
    using GameLogic::NextRound;
    using GameLogic::selectMark;
};

class ProbeDriver : public BoardDriver {
public:
    BoardProbe* build(int stage = 0) { return BoardDriver::build<BoardProbe>(stage); }
    // Every board of this driver is a BoardProbe.
    BoardProbe* logic() const { return static_cast<BoardProbe*>(BoardDriver::logic()); }
};
