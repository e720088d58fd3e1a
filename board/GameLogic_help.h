// The idle-board test, the hint search (marks the first swap that makes a line) and the
// swap legality test between neighbouring cells. Depends on GameLogic_match.
#pragma once

#include "board/GameLogic_match.h"

class GameLogic_help : public GameLogic_match {
public:
    // Hook 5: the idle board has no move; the refill layer reshuffles it.
    virtual void RefreshGems();
    // Hook 9: gems wait to be created after a delay (the delayed-creation layer's queue).
    virtual bool hasDelayedCreations() const { return false; }
    // Hook 10: a tutorial step is on screen (the guide layer); the hint waits for it.
    virtual bool isGuideShowing() const { return false; }

    // The board is at rest: no window, no delayed creation, nothing moving, busy, scheduled,
    // bee-targeted or playing the winning jump.
    bool isInCustomTime();
    // The board itself is at rest (isInCustomTime without the window test).
    bool isBoardStill() const;
    bool hasHelp() const;
    void clearHelp();
    // The gem of cell a may be moved into neighbouring cell b.
    bool canGemMoveToBlock(int a, int b) const;
    // Frame step 20: keeps the hint up to date; reshuffles a board without moves.
    void updateHelp();
    // The first swap, in cell order (right neighbour before lower), that makes a line: its
    // cells in a and b. Walls are never swapped.
    bool findHelpSwap(int& a, int& b);

protected:
    GameLogic_help() = default;

private:
    // Where isBoardStill last found the board busy: the next test starts there, as a busy
    // board usually stays busy at the same cell for a while (the answer is the same from any
    // starting cell).
    mutable int lastBusyCell = 0;
};
