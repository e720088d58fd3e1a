// Where the in-level tools can act, over plain values: the hammer (tool 2) and the magic wand
// (tool 4). No nodes, no actions: the tool bar of GameLogic_ui asks these and then
// clears the cell, or creates the wand's gem, and draws the tool.
#pragma once

#include "level/LevelValues.h"

namespace tools {

// The tool numbers of the bar.
inline constexpr int kHammer = 2;
inline constexpr int kRefresh = 3;
inline constexpr int kWand = 4;

// Whether the hammer clears a cell of this block (its bottom and top layers) holding gem
// value `gem`: never on a spawner; on a cell without a top layer only when it holds a gem
// that is not gold.
bool hammerCanAct(int bottom, int top, int gem);
// Whether the wand acts on gem value `gem`: a plain gem only.
bool wandCanAct(int gem);
// The gem the wand makes of plain gem `gem` with a draw among 2: a column gem of its colour
// for 0, a row gem for 1.
int wandGem(int gem, int draw);

}  // namespace tools
