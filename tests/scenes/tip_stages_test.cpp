// The stages the built-in guide gives a tip hold what the tip explains, on the cell it lights
// (the guide's rows, their tips and cells are saved per player, so the stages follow them).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/LevelGlobals.h"
#include "level/LevelValues.h"
#include "level/MapCodec.h"
#include "shell/Config.h"

namespace {

// The test walks the guide table down to its end row, picks the TipKind whose number equals the
// row's tip, loads that stage's map from the assets and asks the kind's predicate about the lit
// cell. Rows with a tip that no kind lists are passed over. The closing count keeps the test from
// passing when rows stop matching.
struct TipKind {
    int tips;
    const char* explains;
    std::function<bool(const lv::LevelRecord&, int cell)> holds;
};

// Both parts are needed: a block of the right type with a count of zero does not qualify.
bool top(const lv::LevelRecord& rec, int cell, int type) {
    return lv::blockTopType(rec.blocks[cell]) == type && lv::blockTopNum(rec.blocks[cell]) > 0;
}

TEST(TipStages, EachTipStageHoldsWhatItsTipExplainsOnTheCellItLights) {
    const TipKind kinds[] = {
        {17, "a clock", [](const lv::LevelRecord& r, int) { return r.limits[0] > 0 && r.limits[1] == 0; }},
        {28, "ice", [](const lv::LevelRecord& r, int c) { return top(r, c, TOP_ICE); }},
        {29, "stone", [](const lv::LevelRecord& r, int c) { return top(r, c, TOP_STONE); }},
        {30, "a cage", [](const lv::LevelRecord& r, int c) { return top(r, c, TOP_CAGE); }},
        {31, "jelly", [](const lv::LevelRecord& r, int c) {
             return lv::blockMidType(r.blocks[c]) == MID_JELLY && lv::blockMidNum(r.blocks[c]) > 0;
         }},
        {32, "a virus", [](const lv::LevelRecord& r, int c) { return top(r, c, TOP_VIRUS); }},
        {33, "dirt", [](const lv::LevelRecord& r, int c) { return top(r, c, TOP_DIRT); }},
        {34, "gold", [](const lv::LevelRecord& r, int c) {
             return r.gems[c] != lv::kGemEmpty && lv::gemType(r.gems[c]) == GEM_GOLD && r.goals[WIN_GOLD] > 0;
         }},
    };
    int tipStages = 0;
    for (int row = 0; row < GuideTable::kRowCount && GuideTable::kSteps[row][0] != GuideTable::kEndStage; ++row) {
        const int* step = GuideTable::kSteps[row];
        const TipKind* kind = nullptr;
        for (const TipKind& k : kinds)
            if (k.tips == step[7]) kind = &k;
        if (!kind) continue;  // the first stages' steps: moves and tools, checked with their boards
        // The table counts stages from 1 and map files from 0, so stage 6 reads m5. Column and row
        // give the cell: with nine columns, column 3 in row 4 is 3 + 4 * 9 = 39.
        const int stage = step[0] - 1, cell = step[4] + step[5] * lv::kCols;
        lv::LevelRecord rec;
        std::string why;
        ASSERT_TRUE(lv::loadMapFile(std::string(TIDDOK_ASSET_DIR) + "/" + G::G_mapAssetName(stage), rec, &why)) << why;
        EXPECT_TRUE(kind->holds(rec, cell)) << "stage " << step[0] << " (m" << stage << "): tip " << step[7]
                                            << " explains " << kind->explains << " at cell " << cell;
        ++tipStages;
    }
    EXPECT_EQ(tipStages, 8) << "every tip stage of the guide is in the table";
}

}  // namespace
