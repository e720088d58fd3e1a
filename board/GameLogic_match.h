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
    // One evaluation from pos; true if something to clear was found. With helpOnly the
    // found gems only get the hint animation.
    bool matchColors(int pos, bool helpOnly);
    // The line test on a copy of the gem values: does the value at pos complete a line of 3?
    bool matchColors(int pos, const GemValues& values);
    // The current gem values of the board.
    GemValues copyGemValues() const;
    // The facts of the block of cell i (BlockObject::facts), from the board's flat copy.
    uint16_t blockFacts(int i) const { return blockFacts_[i]; }

protected:
    friend class BoardProbe;

    // Hook 4: once per evaluation that clears at least one cell.
    virtual void Combo();

    // Frame step 10: evaluates every gem that has just arrived.
    void updateMatchColor();
    // The same test on the board's gem values with the gems of cells a and b exchanged: does
    // the value then in a, or the one then in b, complete a line? The board is not changed.
    bool swapMakesLine(int a, int b) const;
    void matchColor(int pos);
    bool IsMatchColor(int a, int b) const;
    bool isMatchIgnorePos(int pos) const;
    void AddMatchClearPos(std::span<const int> cells);
    int getEmptyPosRound(int pos);

    // The lists of one evaluation. Both lists have room for every cell from the start, so an
    // evaluation never allocates for them.
    std::bitset<lv::kCells> matchVisited;
    std::vector<int> matchClearList;
    std::vector<eng::RefPtr<NewSpcialGemInfos>> newSpecialList;

    GameLogic_match();
    ~GameLogic_match() override;

private:
    // Kept by the blocks themselves (BlockObject::bindFactsSlot) with every change of a value.
    uint16_t blockFacts_[lv::kCells] = {};

    // The colour (1 to 6) with which the gem in cell i takes part in lines now; 0 when it
    // takes part in none (no cell, a closed or frozen cell, no gem, a moving or bee-targeted
    // gem, colour 7 or a wall).
    int lineColorAt(int i) const;
    // Whether the gem in pos lies on a line of 3 or more now: the test that lets most
    // evaluations stop before they search (inline: only matchColors calls it).
    inline bool hasLineAt(int pos) const;
    // matchColors (pos, helpOnly) once a line runs through pos.
    bool evaluateLines(int pos, bool helpOnly);
};

// The line test on the board's gem values for many swaps in a row (the hint search, the
// bot's list of moves): each cell is read once, in cell order and only as far as the swaps
// tried so far reach, into a board with a border of two empty cells, and a swap is tried by
// exchanging two entries in place. For one search on a board that does not change meanwhile.
class SwapLineTest {
public:
    explicit SwapLineTest(const GameLogic_match& board) : board_(board) {}

    // GameLogic_match::swapMakesLine (a, b).
    bool makesLine(int a, int b) {
        if (!lv::isCell(a) || !lv::isCell(b)) return false;
        // The test looks at most two rows below the lower cell.
        const int needed = (a > b ? a : b) + 2 * lv::kCols + 1;
        if (ready_ < needed && ready_ < lv::kCells) prepareUpTo(needed);
        const int pa = kPadded[a], pb = kPadded[b];
        const int la = lineColor_[pa], lb = lineColor_[pb];
        lineColor_[pa] = gemColor_[b] & matchMask_[a];
        lineColor_[pb] = gemColor_[a] & matchMask_[b];
        const bool line = lineAt(pa) || lineAt(pb);
        lineColor_[pa] = la;
        lineColor_[pb] = lb;
        return line;
    }
    // Reads the cells below `end`, to the end of that row, now; a search that tries every pair
    // reads them all at once.
    void prepareUpTo(int end);

    // For a search that tries every pair: reads the whole board, and for every cell the
    // colours that would complete a line there with the cells around it.
    void prepareAll();
    // makesLine (a, b) after prepareAll, for neighbours a < b (b right of or below a).
    bool makesLineAll(int a, int b) {
        const int na = gemColor_[b] & matchMask_[a], nb = gemColor_[a] & matchMask_[b];
        // Two gems of one colour (or none) leave the lines as they are: the plain test.
        if (na == nb) return makesLine(a, b);
        // Otherwise neither lies on the other's new line: only the cells beyond the partner's
        // side and across it count, and they are not touched by the swap.
        const bool across = b == a + 1;
        const int ma = across ? leftOrColumn_[a] : upOrRow_[a];
        const int mb = across ? rightOrColumn_[b] : downOrRow_[b];
        return ((ma >> na) & 1) | ((mb >> nb) & 1);
    }

private:
    static constexpr int kBorder = 2;
    static constexpr int kWidth = lv::kCols + 2 * kBorder;
    static constexpr std::array<uint8_t, lv::kCells> kPadded = [] {
        std::array<uint8_t, lv::kCells> p{};
        for (int i = 0; i < lv::kCells; ++i)
            p[static_cast<size_t>(i)] = static_cast<uint8_t>((lv::cellRow(i) + kBorder) * kWidth + lv::cellCol(i) + kBorder);
        return p;
    }();

    // Whether the colour at padded index p makes a line of 3 with the cells beside it: two
    // cells on each side (the border holds 0, which is no colour).
    bool lineAt(int p) const {
        const int* q = lineColor_ + p;
        const int c = *q;
        if (c == 0) return false;
        const bool l1 = q[-1] == c, l2 = q[-2] == c, r1 = q[1] == c, r2 = q[2] == c;
        const bool u1 = q[-kWidth] == c, u2 = q[-2 * kWidth] == c, d1 = q[kWidth] == c, d2 = q[2 * kWidth] == c;
        return (l1 & (l2 | r1)) | (r1 & r2) | (u1 & (u2 | d1)) | (d1 & d2);
    }

    const GameLogic_match& board_;
    int ready_ = 0;                 // cells 0 .. ready_ - 1 are read
    // (ints, not bytes: stores to a byte array may alias anything, which slows every read)
    int gemColor_[lv::kCells];      // the gem's colour if a line colour, else 0
    int matchMask_[lv::kCells];     // ~0 where the cell takes part in lines, else 0
    // gemColor_ where the cell takes part in lines, else 0; by padded index.
    int lineColor_[kWidth * (lv::kRows + 2 * kBorder)] = {};
    // After prepareAll, per cell, colour c (1 to 6) as bit c: the colours
    // that complete a line with the two cells to the left, or with cells of its column (two
    // above, two below, or one on each side); the same with the two cells to the right; with
    // the two cells above, or with cells of its row; with the two cells below, or its row.
    int leftOrColumn_[lv::kCells];
    int rightOrColumn_[lv::kCells];
    int upOrRow_[lv::kCells];
    int downOrRow_[lv::kCells];
};
