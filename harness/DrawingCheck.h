// The drawing-agreement check: compares every cell's drawing nodes (the gem's node on the gem
// layer, the block's bottom, jelly and top sprites) with the board's values, so a picture
// that no longer matches the numbers is caught by tests, the scenario runner and the
// desktop scripts. Reads the board and its nodes only. Depends on GameLogic, the engine.
#pragma once

#include <string>
#include <vector>

class GameLogic;

struct DrawingFault {
    int cell = -1;
    std::string what;  // one line: which layer disagrees and how
};

// Every disagreement, cell by cell (a cell may appear more than once). A gem that moves, a
// sprite that slides and a node on its way out (running an action) are not held to a cell.
std::vector<DrawingFault> drawingFaults(const GameLogic& board);
// The cells with at least one fault, ascending; empty when the drawing agrees with the board.
std::vector<int> drawnMismatchCells(const GameLogic& board);
