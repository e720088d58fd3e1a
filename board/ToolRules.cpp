/*
 * Decides over plain cell values what two tools may do; the block's layers are tested before the
 * gem, and gem 0 means none.
 */
#include "board/ToolRules.h"

namespace tools {

bool hammerCanAct(int bottom, int top, int gem) {
    if (lv::isSpawnerBottom(bottom)) return false;
    if (top != TOP_NONE) return true;
    return gem != 0 && lv::gemType(gem) != GEM_GOLD;
}

bool wandCanAct(int gem) { return gem != 0 && lv::gemType(gem) == GEM_NORMAL; }

int wandGem(int gem, int draw) { return lv::makeGem(draw == 0 ? GEM_COLUMN : GEM_ROW, lv::gemColor(gem)); }

}  // namespace tools
