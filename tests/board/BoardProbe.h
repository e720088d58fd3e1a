// The board tests' view of the board's protected parts. BoardProbe is a GameLogic that adds no
// state and makes public what the tests read or set up directly; ProbeDriver builds its boards
// as BoardProbes. A board built elsewhere (a game scene's) is reached through BoardProbe's
// static accessors, which every layer allows as its one friend. Header only.
#pragma once

#include <vector>

#include "board/GameLogic.h"
#include "harness/BoardDriver.h"

class BoardProbe : public GameLogic {
public:
    explicit BoardProbe(const BoardEnv& env) : GameLogic(env) {}

    // GameLogic
    using GameLogic::NextRound;
    using GameLogic::selectMark;
    // GameLogic_gameover
    using GameLogic_gameover::pendingStepCosts;
    using GameLogic_gameover::updateDelayCostStep;
    using GameLogic_gameover::winWaveShown;
    // GameLogic_guide
    using GameLogic_guide::guidedCell;
    using GameLogic_guide::guidedPartnerCell;

    // A board built elsewhere (a game scene's), read through the friendship of its layers.
    static int guideIndexOf(const GameLogic& l) { return l.guideIndex; }
    static int guidedCellOf(const GameLogic& l) { return l.guidedCell; }
    static int guidedPartnerCellOf(const GameLogic& l) { return l.guidedPartnerCell; }
    static int maskFadeStateOf(const GameLogic& l) { return l.maskFadeState; }
    static eng::ui::Widget* maskWidgetOf(const GameLogic& l) { return l.maskWidget.get(); }
    static bool readyShownOf(const GameLogic& l) { return l.readyShown; }
    static bool introShownOf(const GameLogic& l) { return l.introShown; }
    static const std::vector<eng::RefPtr<HELP_INFO>>& stageStepsOf(const GameLogic& l) { return l.stageSteps(); }
};

class ProbeDriver : public BoardDriver {
public:
    BoardProbe* build(int stage = 0) { return BoardDriver::build<BoardProbe>(stage); }
    // Every board of this driver is a BoardProbe.
    BoardProbe* logic() const { return static_cast<BoardProbe*>(BoardDriver::logic()); }
};
