/*
 * Gathers the design faults of a level in one list and sorts it by source position at the end.
 * checkLevel first tests the header numbers, then totals what the board holds in one pass and
 * compares the totals with the goals, and last looks at each cell with its neighbours.
 * checkLevelText runs these checks only after a parse without errors, since they read the record
 * and locations the parser fills.
 */
#include "level/LevelCheck.h"

#include <algorithm>

#include "level/LevelLimits.h"

namespace lv {

namespace {

const char* sideName(ROPE_DIR d) {
    switch (d) {
        case ROPE_UP: return "upper";
        case ROPE_RIGHT: return "right";
        case ROPE_DOWN: return "lower";
        case ROPE_LEFT: return "left";
    }
    return "";
}

// Whether the cell below a spawner can ever take the spawner's gem (bottom kinds only: tops
// can be broken, ropes on that side block it for good).
bool spawnerFeeds(const LevelRecord& rec, int cell) {
    const int below = neighbourCell(cell, ROPE_DOWN);
    if (below < 0) return false;
    const int32_t b = rec.blocks[below];
    const int kind = blockBottom(b);
    if (!isPlayingBottom(kind) || kind == BOTTOM_DIRT_SOURCE || kind == BOTTOM_DOOR_OUT) return false;
    if (kind == BOTTOM_ROPE && (blockSides(b) & ROPE_UP)) return false;
    return true;
}

}  // namespace

std::vector<Diagnostic> checkLevel(const LevelSource& src, const std::string& file) {
    const LevelRecord& rec = src.rec;
    std::vector<Diagnostic> out;
    auto at = [&](SourceLoc loc, const std::string& message) {
        out.push_back({file, loc.line ? loc.line : 1, loc.line ? loc.column : 1, message});
    };
    auto cellName = [](int cell) {
        return "cell " + std::to_string(cell) + " (column " + std::to_string(cellCol(cell)) + ", row " +
               std::to_string(cellRow(cell)) + ")";
    };

    // Header.
    if (rec.colors < kMinColors || rec.colors > kMaxColors)
        at(src.colorsLoc, "colors is " + std::to_string(rec.colors) + ": a stage plays with 3 to 6 colours");
    // Numbers the game cannot hold (it would play them clamped).
    for (const LevelValueFault& f : levelValueFaults(rec)) {
        if (f.field == "colors") continue;
        SourceLoc loc = f.field == "star2" ? src.star2Loc : f.field == "star3" ? src.star3Loc
                      : f.field == "time"  ? src.timeLoc  : f.field == "steps" ? src.stepsLoc : SourceLoc{};
        for (int g = 0; g < kGoalSlots; ++g)
            if (f.field == std::string("goal ") + goalSlotName(g)) loc = src.goalLoc[g];
        at(loc, f.text());
    }
    bool anyGoal = false;
    for (int g = 0; g < kGoalSlots; ++g) anyGoal = anyGoal || rec.goals[g] > 0;
    if (!anyGoal) at(SourceLoc{}, "no goal is above 0: the stage can never be won");
    if (rec.limits[0] <= 0 && rec.limits[1] <= 0)
        at(src.stepsLoc.line ? src.stepsLoc : src.timeLoc, "no time and no step limit: the stage never ends");

    // What the board provides.
    int jellyCells = 0, cages = 0, stones = 0, viruses = 0, magnets = 0, goldGems = 0, eggs = 0;
    bool fed = false;
    for (int c = 0; c < kCells; ++c) {
        const int32_t b = rec.blocks[c];
        const int kind = blockBottom(b), top = blockTopType(b), gem = rec.gems[c];
        // Counts cells, not layers: a cell with two jelly layers adds 1, and WIN_JELLY is compared
        // with this count.
        if (blockMidType(b) == MID_JELLY && blockMidNum(b) > 0) ++jellyCells;
        if (blockTopNum(b) > 0) {
            if (top == TOP_CAGE) ++cages;
            if (top == TOP_STONE) ++stones;
            if (top == TOP_VIRUS) ++viruses;
        }
        if (kind == BOTTOM_MAGNET) ++magnets;
        if (gem != kGemEmpty && gemType(gem) == GEM_GOLD) ++goldGems;
        if (gem != kGemEmpty && gemType(gem) == GEM_EGG) ++eggs;
        if (isSpawnerBottom(kind) && spawnerFeeds(rec, c)) fed = true;
    }
    // Goal slots 0 to 5 stand for colours 1 to 6: with 4 colours, a target in slot 4 asks for
    // colour 5 and is reported.
    for (int k = 0; k < 6; ++k)
        if (rec.goals[k] > 0 && k + 1 > rec.colors)
            at(src.goalLoc[k], std::string(goalSlotName(k)) + " asks for colour " + std::to_string(k + 1) +
                                   " but the stage plays with " + std::to_string(rec.colors) + " colours");
    if (rec.goals[9] > jellyCells)
        at(src.goalLoc[9], "WIN_JELLY is " + std::to_string(rec.goals[9]) + " but only " +
                               std::to_string(jellyCells) + " cells have jelly");
    if (rec.goals[10] > cages)
        at(src.goalLoc[10], "WIN_CAGE is " + std::to_string(rec.goals[10]) + " but the board has " +
                                std::to_string(cages) + " cages");
    if (rec.goals[11] > viruses)
        at(src.goalLoc[11], "WIN_VIRUS is " + std::to_string(rec.goals[11]) + " but the board has " +
                                std::to_string(viruses) + " viruses");
    // Eggs can add stones, so a goal above the starting stones is reported only if the board has
    // no egg and the egg cap is 0.
    if (rec.goals[8] > stones && rec.caps[CAP_GEM_EGG] == 0 && eggs == 0)
        at(src.goalLoc[8], "WIN_STONE is " + std::to_string(rec.goals[8]) + " but the board has " +
                               std::to_string(stones) + " stones and no eggs to hatch more");
    if (rec.goals[7] > 0) {
        // A missing magnet hides the shortage message, as no amount of gold would help; a cap
        // above 0 also skips it, since more gold may then appear.
        if (magnets == 0)
            at(src.goalLoc[7], "WIN_GOLD needs a magnet cell (M) to collect gold on");
        else if (rec.caps[CAP_GOLD] == 0 && goldGems < rec.goals[7])
            at(src.goalLoc[7], "WIN_GOLD is " + std::to_string(rec.goals[7]) + " but cap_gold is 0 and the board has " +
                                   std::to_string(goldGems) + " gold pieces");
    }
    if (!fed) at(src.firstRowLoc, "no spawner feeds the board: cleared cells are never refilled");

    // Cells.
    const ROPE_DIR sides[4] = {ROPE_UP, ROPE_RIGHT, ROPE_DOWN, ROPE_LEFT};
    for (int c = 0; c < kCells; ++c) {
        const int32_t b = rec.blocks[c];
        const int kind = blockBottom(b), gem = rec.gems[c];
        // The raw form skips the remaining tests for this cell only; its block still counts as a
        // neighbour or a door exit for other cells.
        if (src.rawCell[c]) {
            at(src.cellLoc[c], "raw cell: write it with the readable tokens if they can say it");
            continue;
        }
        if (kind == BOTTOM_ROPE) {
            for (ROPE_DIR d : sides) {
                // blockSides is a bit set of ROPE_DIR values. A rope needs its twin on the facing
                // side of the next cell; if that is missing, the fault is put at the cell that has
                // the rope. Sides at the board edge have no twin to check.
                if (!(blockSides(b) & d)) continue;
                const int n = neighbourCell(c, d);
                if (n < 0) continue;
                const int32_t nb = rec.blocks[n];
                if (blockBottom(nb) != BOTTOM_ROPE || !(blockSides(nb) & oppositeSide(d)))
                    at(src.cellLoc[c], std::string("rope on the ") + sideName(d) + " side of " + cellName(c) +
                                           " but " + cellName(n) + " has no rope on its " +
                                           sideName(oppositeSide(d)) + " side");
            }
        }
        if (kind == BOTTOM_DOOR_IN) {
            bool exit = false;
            // Entrances and exits pair by door id, wherever they lie; two entrances with the same
            // id can share one exit.
            for (int e = 0; e < kCells; ++e)
                exit = exit || (blockBottom(rec.blocks[e]) == BOTTOM_DOOR_OUT && blockDoorId(rec.blocks[e]) == blockDoorId(b));
            if (!exit)
                at(src.cellLoc[c], "door entrance I" + std::to_string(blockDoorId(b)) + " has no exit O" +
                                       std::to_string(blockDoorId(b)));
        }
        // Random and empty cells place no particular gem, so they pass on any block; spawners are
        // refused separately, whatever blockCanInsertGem says of them.
        if (gem != kGemRandom && gem != kGemEmpty && (!blockCanInsertGem(b) || isSpawnerBottom(kind)))
            at(src.gemLoc[c], "a gem is placed on " + cellName(c) + ", where no gem can be");
    }
    std::stable_sort(out.begin(), out.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return out;
}

bool checkLevelText(const std::string& text, const std::string& file, std::vector<Diagnostic>& out) {
    LevelSource src;
    std::vector<Diagnostic> errors;
    if (!parseLevelSource(text, file, src, errors)) {
        out.insert(out.end(), errors.begin(), errors.end());
        return false;
    }
    std::vector<Diagnostic> faults = checkLevel(src, file);
    out.insert(out.end(), faults.begin(), faults.end());
    // Only faults of this call count, so entries the caller already had in out do not turn the
    // result false.
    return faults.empty();
}

}  // namespace lv
