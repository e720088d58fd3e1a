// The idle-board test, the hint search (marks the first swap that makes a line) and the
// swap legality test between neighbouring cells. Depends on GameLogic_match.
#pragma once

#include "board/GameLogic_match.h"

class GameLogic_help : public GameLogic_match {
public:
    // The board is at rest: no window, no delayed creation, nothing moving, busy, scheduled,
    // bee-targeted or playing the winning jump.
    bool isInCustomTime();
    // The board itself is at rest (isInCustomTime without the window test).
    bool isBoardStill() const;
    bool hasHelp() const;
    void clearHelp();
    // Frame step 20: keeps the hint up to date; reshuffles a board without moves.
    void updateHelp();
    // The first swap, in cell order (right neighbour before lower), that makes a line: its
    // cells in a and b. Walls are never swapped.
    bool findHelpSwap(int& a, int& b);
    // Calls visit (a, b) for every pair of neighbours a < b whose gems may be swapped: both
    // cells hold a gem that is not a wall, each gem may leave its cell and enter the other's
    // through the side they share. In cell order, the right neighbour before the one below;
    // stops as soon as visit returns true, and returns whether it did.
    template <class Visit>
    bool forEachSwappablePair(Visit&& visit) const {
        return forEachSwappablePair(visit, [this](int i) { return gems[i]->getValue(); });
    }
    // The same walk over other gem values (valueAt (i): the value taken for cell i), on this
    // board's cells.
    template <class Visit, class ValueAt>
    bool forEachSwappablePair(Visit&& visit, ValueAt&& valueAt) const;

protected:
    friend class BoardProbe;

    // Hook 5: the idle board has no move; the refill layer reshuffles it.
    virtual void RefreshGems();
    // Hook 9: gems wait to be created after a delay (the delayed-creation layer's queue).
    virtual bool hasDelayedCreations() const { return false; }
    // Hook 10: a tutorial step is on screen (the guide layer); the hint waits for it.
    virtual bool isGuideShowing() const { return false; }

    // The gem of cell a may be moved into neighbouring cell b.
    bool canGemMoveToBlock(int a, int b) const;

    GameLogic_help() = default;

private:
    // Where isBoardStill last found the board busy: the next test starts there, as a busy
    // board usually stays busy at the same cell for a while (the answer is the same from any
    // starting cell).
    mutable int lastBusyCell = 0;
};

template <class Visit, class ValueAt>
bool GameLogic_help::forEachSwappablePair(Visit&& visit, ValueAt&& valueAt) const {
    using BO = BlockObject;
    // Walls (types 19 to 30: values 190 to 309) cannot be swapped: a hint on one would leave
    // the player without a move.
    auto swappable = [&valueAt](int i) {
        const int v = valueAt(i);
        return v != 0 && !(v >= GEM_WALL * 10 && v < (GEM_WALL_LAST + 1) * 10);
    };
    constexpr uint16_t kLeaveAndEnter = BO::FACT_OUT | BO::FACT_IN;
    constexpr uint16_t kFromLeft = BO::FACT_OUT | BO::inFrom(ROPE_LEFT), kFromAbove = BO::FACT_OUT | BO::inFrom(ROPE_UP);
    for (int i = 0, col = 0; i < lv::kCells; ++i, col = col == lv::kCols - 1 ? 0 : col + 1) {
        const uint16_t fi = blockFacts(i);
        if ((fi & kLeaveAndEnter) != kLeaveAndEnter || !swappable(i)) continue;
        if (col < lv::kCols - 1 && (fi & BO::inFrom(ROPE_RIGHT)) && (blockFacts(i + 1) & kFromLeft) == kFromLeft &&
            swappable(i + 1) && visit(i, i + 1))
            return true;
        if (i + lv::kCols < lv::kCells && (fi & BO::inFrom(ROPE_DOWN)) &&
            (blockFacts(i + lv::kCols) & kFromAbove) == kFromAbove && swappable(i + lv::kCols) &&
            visit(i, i + lv::kCols))
            return true;
    }
    return false;
}
