// Match detection: evaluates lines through a cell that a gem has just reached, collects the
// cells to clear and the special gems the shape makes, clears and creates them; the same
// search marks hints, and a reduced line test works on a copy of the gem values.
// Depends on GameLogic_bomb.
#pragma once

#include <array>
#include <bitset>
#include <span>
#include <vector>

#include "board/GameLogic_bomb.h"

using GemValues = std::array<int, lv::kCells>;

class GameLogic_match : public GameLogic_bomb {
public:
    // Hook 4: once per evaluation that clears at least one cell.
    virtual void Combo();

    // Frame step 10: evaluates every gem that has just arrived.
    void updateMatchColor();
    // One evaluation from pos; true if something to clear was found. With helpOnly the
    // found gems only get the hint animation.
    bool matchColors(int pos, bool helpOnly);
    // The line test on a copy of the gem values: does the value at pos complete a line of 3?
    bool matchColors(int pos, const GemValues& values);
    void matchColor(int pos);
    bool IsMatchColor(int a, int b) const;
    bool isMatchIgnorePos(int pos) const;
    void AddMatchClearPos(std::span<const int> cells);
    int getEmptyPosRound(int pos);
    // The current gem values of the board.
    GemValues copyGemValues() const;

    // The lists of one evaluation. Both lists have room for every cell from the start, so an
    // evaluation never allocates for them.
    std::bitset<lv::kCells> matchVisited;
    std::vector<int> matchClearList;
    std::vector<eng::RefPtr<NewSpcialGemInfos>> newSpecialList;

protected:
    GameLogic_match();

private:
    // The colour (1 to 6) with which the gem in cell i takes part in lines now; 0 when it
    // takes part in none (no cell, a closed or frozen cell, no gem, a moving or bee-targeted
    // gem, colour 7 or a wall).
    int lineColorAt(int i) const;
    // Whether the gem in pos lies on a line of 3 or more now: the test that lets most
    // evaluations stop before they search.
    bool hasLineAt(int pos) const;
};
