/*
 * Finds faults in a level that parses but would play badly or could not be won, and reports each
 * as a diagnostic at its place in the source. checkLevelText parses the text and hands the result
 * to checkLevel, which goes through the header, the goals against what the board holds, and then
 * the single cells. The questions about movement rest on fallTargets, which gives the cells a gem
 * can fall to in one step; strandedGoldCells and unfedCells follow those steps across the board.
 * Nothing is kept between calls, and one fault does not stop the search for others.
 */
#include "level/LevelCheck.h"

#include <algorithm>
#include <array>

#include "level/LevelLimits.h"

namespace lv {

namespace {

// Takes a single side, not a combination of side bits; anything else gives an empty word in the
// message.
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
    // In the bottom row there is no cell below and the index is negative, so it must be tested
    // before it is used on the blocks.
    const int below = neighbourCell(cell, ROPE_DOWN);
    if (below < 0) return false;
    const int32_t b = rec.blocks[below];
    const int kind = blockBottom(b);
    if (!isPlayingBottom(kind) || kind == BOTTOM_DIRT_SOURCE || kind == BOTTOM_DOOR_OUT) return false;
    if (kind == BOTTOM_ROPE && (blockSides(b) & ROPE_UP)) return false;
    return true;
}

// The fixed shape of the falls, from the bottoms and ropes alone (tops break): whether a gem
// can leave `c` through side d, and enter `t` through side d (the board's block rules).
bool closedBottom(int kind) { return kind == BOTTOM_NONE || kind == BOTTOM_DIRT_SOURCE; }
// `d` is one side of the cell itself. A door entrance is shut below because its gems leave through
// the door, and a door exit is shut above because its gems arrive through the door.
bool sideOpen(int32_t b, ROPE_DIR d) {
    switch (blockBottom(b)) {
        case BOTTOM_ROPE: return (blockSides(b) & d) == 0;
        case BOTTOM_DOOR_IN: return d != ROPE_DOWN;
        case BOTTOM_DOOR_OUT: return d != ROPE_UP;
        default: return true;
    }
}
bool outOf(const LevelRecord& rec, int c, ROPE_DIR d) {
    return !closedBottom(blockBottom(rec.blocks[c])) && sideOpen(rec.blocks[c], d);
}
// `d` is the side of `t` the gem comes in by, so a straight fall enters through ROPE_UP. Unlike
// outOf it also refuses spawners: they give gems but never take one.
bool into(const LevelRecord& rec, int t, ROPE_DIR d) {
    const int kind = blockBottom(rec.blocks[t]);
    return !closedBottom(kind) && !isSpawnerBottom(kind) && sideOpen(rec.blocks[t], d);
}

// The cells a falling gem can go to next from `c`: through its door, straight down, or down
// a diagonal past a side cell that cannot feed the cell below it (as the board moves gems).
std::vector<int> fallTargets(const LevelRecord& rec, int c) {
    std::vector<int> out;
    const int32_t b = rec.blocks[c];
    const int kind = blockBottom(b);
    if (closedBottom(kind)) return out;
    if (kind == BOTTOM_DOOR_IN) {
        // An entrance leads to every exit with its id and nowhere else; the cells below and beside
        // it are not looked at. The exit may lie higher up, so falls can form a loop, and the
        // callers must mark the cells they have visited.
        for (int e = 0; e < kCells; ++e)
            if (blockBottom(rec.blocks[e]) == BOTTOM_DOOR_OUT && blockDoorId(rec.blocks[e]) == blockDoorId(b)) out.push_back(e);
        return out;
    }
    const int row = cellRow(c), col = cellCol(c);
    // Has to come before `below` is used: from the last row it would point past the board.
    if (row == kRows - 1) return out;
    const int below = c + kCols;
    const bool outDown = outOf(rec, c, ROPE_DOWN);
    if (outDown && into(rec, below, ROPE_UP)) out.push_back(below);
    // A spawner drops straight down only, so it gets no diagonal targets.
    if (isSpawnerBottom(kind)) return out;
    // Down-left where the left cell cannot feed the target, down-right likewise.
    for (int dx : {-1, 1}) {
        // The column tests must come first. In column 0, c - 1 would be the last cell of the row
        // above, or -1 for cell 0. A side cell that is open below feeds the target itself, so no
        // diagonal is taken past it.
        if ((dx < 0 && col == 0) || (dx > 0 && col == kCols - 1) || outOf(rec, c + dx, ROPE_DOWN)) continue;
        const int t = below + dx;
        // A door exit gets its gems through the door, so it is no target for a diagonal.
        if (blockBottom(rec.blocks[t]) == BOTTOM_DOOR_OUT) continue;
        const ROPE_DIR away = dx < 0 ? ROPE_LEFT : ROPE_RIGHT, toward = dx < 0 ? ROPE_RIGHT : ROPE_LEFT;
        const bool outSide = outOf(rec, c, away), inSide = into(rec, t, toward), inUp = into(rec, t, ROPE_UP);
        // The four pairs together equal (outDown && inSide) || (outSide && inUp): the gem goes
        // down and then across, or across and then down. If the cell's own lower side is roped,
        // only the second way is left, and it needs both outSide and inUp.
        if ((inSide || inUp) && (outDown || inUp) && (outSide || inSide) && (outSide || outDown)) out.push_back(t);
    }
    return out;
}

}  // namespace

// Searches twice over the same steps: forward from where gold starts, and backward from the
// magnets. The answer is the cells in the first set but not the second. Cages, stones and other
// tops are not looked at, since they can be broken.
std::vector<int> strandedGoldCells(const LevelRecord& rec) {
    // Where gold starts: gold pieces on the board, and the spawners when they drop gold.
    std::vector<int> stack;
    // `reached` marks the cells gold can come to, `leads` those from which a magnet can be
    // reached.
    std::array<bool, kCells> reached{}, leads{};
    // A spawner makes a gold piece as it drops a gem, so the piece starts where the gem goes.
    std::vector<std::vector<int>> next(kCells);
    // Worked out once for all cells, because both searches below read the steps and the second one
    // reads them many times.
    for (int c = 0; c < kCells; ++c) next[c] = fallTargets(rec, c);
    // Marks a cell as it is pushed, so each cell enters the stack at most once and loops through
    // doors come to an end.
    auto reach = [&](int c) {
        if (!reached[c]) {
            reached[c] = true;
            stack.push_back(c);
        }
    };
    for (int c = 0; c < kCells; ++c) {
        const int gem = rec.gems[c];
        // The empty and random markers are ruled out first, so that gemType is asked only about a
        // placed gem.
        if (gem != kGemEmpty && gem != kGemRandom && gemType(gem) == GEM_GOLD) reach(c);
        if (blockBottom(rec.blocks[c]) == BOTTOM_SPAWNER && rec.caps[CAP_GOLD] > 0)
            for (int t : next[c]) reach(t);
    }
    // Every cell a falling piece can come to.
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        if (blockBottom(rec.blocks[c]) == BOTTOM_MAGNET) continue;  // collected here
        for (int t : next[c]) reach(t);
    }
    // Every cell with a way down to a magnet (the magnets themselves first).
    for (int c = 0; c < kCells; ++c) leads[c] = blockBottom(rec.blocks[c]) == BOTTOM_MAGNET;
    // Repeats until a pass adds nothing. Cells are visited from the top down while the knowledge
    // climbs from the magnet up, so a pass usually gains one row: four cells stacked over a magnet
    // take four passes, and a fifth finds nothing new. Each pass but the last adds a cell, so the
    // loop must end.
    for (bool grew = true; grew;) {
        grew = false;
        for (int c = 0; c < kCells; ++c) {
            if (leads[c]) continue;
            for (int t : next[c])
                if (leads[t]) {
                    leads[c] = grew = true;
                    break;
                }
        }
    }
    // Collected in cell order, so the front of the result is the lowest cell number; the messages
    // name that one as the first.
    std::vector<int> out;
    for (int c = 0; c < kCells; ++c)
        if (reached[c] && !leads[c]) out.push_back(c);
    return out;
}

// The playing cells that no gem from any spawner can fall to. A board without spawners returns all
// of them except the dirt sources, which never take a gem.
std::vector<int> unfedCells(const LevelRecord& rec) {
    std::array<bool, kCells> reached{};
    std::vector<int> stack;
    // The spawners only start the search and are not marked as reached themselves.
    for (int c = 0; c < kCells; ++c)
        if (isSpawnerBottom(blockBottom(rec.blocks[c]))) stack.push_back(c);
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        for (int t : fallTargets(rec, c))
            if (!reached[t]) {
                reached[t] = true;
                stack.push_back(t);
            }
    }
    std::vector<int> out;
    for (int c = 0; c < kCells; ++c) {
        const int kind = blockBottom(rec.blocks[c]);
        if (!reached[c] && isPlayingBottom(kind) && kind != BOTTOM_DIRT_SOURCE) out.push_back(c);
    }
    return out;
}

// Returns every fault found, sorted by place in the source; an empty list means none of these
// checks objected. The record is only read.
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
        // The colour count was checked just above; without this skip, a bad one could be reported
        // twice.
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
        // Counts cells, not layers: a cell with several layers of jelly adds one, and so does a
        // top of any strength below.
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
    // The first six goal slots are the colours, slot k asking for colour k + 1. With 4 colours in
    // play, a goal in slot 4 asks for colour 5 and is reported.
    for (int k = 0; k < 6; ++k)
        if (rec.goals[k] > 0 && k + 1 > rec.colors)
            at(src.goalLoc[k], std::string(goalSlotName(k)) + " asks for colour " + std::to_string(k + 1) +
                                   " but the stage plays with " + std::to_string(rec.colors) + " colours");
    // The starting board deals the last colour in play least of all (nearly none) wherever it
    // chooses the gems.
    bool dealt = false;
    // True when at least one cell leaves its gem to the game. A board whose gems are all written
    // out is not warned about the last colour.
    for (int c = 0; c < kCells; ++c) dealt = dealt || (rec.gems[c] == kGemRandom && blockCanInsertGem(rec.blocks[c]) &&
                                                   !isSpawnerBottom(blockBottom(rec.blocks[c])));
    // The range test on colors also guards the index: a bad count was reported above but did not
    // stop the check. With 5 colours the goal looked at is goals[4].
    if (dealt && rec.colors >= kMinColors && rec.colors <= 6 && rec.goals[rec.colors - 1] > 0)
        at(src.goalLoc[rec.colors - 1], std::string(goalSlotName(rec.colors - 1)) + " asks for colour " +
                                            std::to_string(rec.colors) +
                                            ", the last in play, which the starting board deals least of; "
                                            "ask for another colour");
    // The goal has to match the jelly exactly. With 12 jelly cells, 15 is reported here, 10 by the
    // branch below, and 12 passes.
    if (rec.goals[9] > jellyCells)
        at(src.goalLoc[9], "WIN_JELLY is " + std::to_string(rec.goals[9]) + " but only " +
                               std::to_string(jellyCells) + " cells have jelly");
    else if (rec.goals[9] > 0 && rec.goals[9] < jellyCells)
        at(src.goalLoc[9], "WIN_JELLY is " + std::to_string(rec.goals[9]) + " but " + std::to_string(jellyCells) +
                               " cells have jelly: the stage's help asks to clear every bit of it");
    // Jelly loses a layer only when a gem is cleared on it: a cell that is never refilled
    // keeps what its first gem leaves.
    if (jellyCells > 0) {
        // The jelly cells among the unfed ones. They get one message together, naming the lowest
        // cell, instead of one each.
        std::vector<int> dry;
        for (int c : unfedCells(rec))
            if (blockMidType(rec.blocks[c]) == MID_JELLY && blockMidNum(rec.blocks[c]) > 0) dry.push_back(c);
        if (!dry.empty())
            at(src.cellLoc[dry.front()], "jelly on " + std::to_string(dry.size()) +
                                             (dry.size() == 1 ? " cell" : " cells") +
                                             " that no gem can come to once cleared, the first " +
                                             cellName(dry.front()) + ": every jelly cell needs a way for new gems to fall to it");
    }
    if (rec.goals[10] > cages)
        at(src.goalLoc[10], "WIN_CAGE is " + std::to_string(rec.goals[10]) + " but the board has " +
                                std::to_string(cages) + " cages");
    if (rec.goals[11] > viruses)
        at(src.goalLoc[11], "WIN_VIRUS is " + std::to_string(rec.goals[11]) + " but the board has " +
                                std::to_string(viruses) + " viruses");
    // Too few stones is a fault only when no egg can add more: none on the board and none allowed
    // by the cap.
    if (rec.goals[8] > stones && rec.caps[CAP_GEM_EGG] == 0 && eggs == 0)
        at(src.goalLoc[8], "WIN_STONE is " + std::to_string(rec.goals[8]) + " but the board has " +
                               std::to_string(stones) + " stones and no eggs to hatch more");
    if (rec.goals[7] > 0) {
        // The missing magnet is tested first, because without one the number of gold pieces makes
        // no difference. With a cap above 0 new gold can still drop, so the pieces on the board
        // are counted only when the cap is 0.
        if (magnets == 0)
            at(src.goalLoc[7], "WIN_GOLD needs a magnet cell (M) to collect gold on");
        else if (rec.caps[CAP_GOLD] == 0 && goldGems < rec.goals[7])
            at(src.goalLoc[7], "WIN_GOLD is " + std::to_string(rec.goals[7]) + " but cap_gold is 0 and the board has " +
                                   std::to_string(goldGems) + " gold pieces");
    }
    bool anyGold = goldGems > 0 || rec.caps[CAP_GOLD] > 0 || rec.goals[7] > 0;
    // Without a magnet every cell that gold reaches would count as stranded, so the search is run
    // only when there is one.
    if (anyGold && magnets > 0) {
        const std::vector<int> stranded = strandedGoldCells(rec);
        if (!stranded.empty())
            at(rec.goals[7] > 0 ? src.goalLoc[7] : src.cellLoc[stranded.front()],
               "gold can come to " + std::to_string(stranded.size()) + (stranded.size() == 1 ? " cell" : " cells") +
                   " with no way down to a magnet, the first " + cellName(stranded.front()) +
                   ": every gold piece needs a way down to a collecting cell");
    }
    for (int g = 0; g < kGoalSlots; ++g)
        if (rec.goals[g] == 1 || rec.goals[g] == 2)
            at(src.goalLoc[g], std::string(goalSlotName(g)) + " is " + std::to_string(rec.goals[g]) +
                                   ": a goal of 1 or 2 is met by chance; ask for at least 3");
    if (!fed) at(src.firstRowLoc, "no spawner feeds the board: cleared cells are never refilled");

    // Cells.
    const ROPE_DIR sides[4] = {ROPE_UP, ROPE_RIGHT, ROPE_DOWN, ROPE_LEFT};
    for (int c = 0; c < kCells; ++c) {
        const int32_t b = rec.blocks[c];
        const int kind = blockBottom(b), gem = rec.gems[c];
        // A raw cell gets this one message and skips the checks below. Its block still counts when
        // a neighbour's rope or a door looks for its partner.
        if (src.rawCell[c]) {
            at(src.cellLoc[c], "raw cell: write it with the readable tokens if they can say it");
            continue;
        }
        if (kind == BOTTOM_ROPE) {
            // A rope between two cells must be written on both: one on the right side of a cell
            // needs one on the left side of its right neighbour. A rope present on one side only
            // is reported once, at the cell that has it.
            for (ROPE_DIR d : sides) {
                if (!(blockSides(b) & d)) continue;
                const int n = neighbourCell(c, d);
                // A rope along the edge of the board has no partner to match.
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
            for (int e = 0; e < kCells; ++e)
                exit = exit || (blockBottom(rec.blocks[e]) == BOTTOM_DOOR_OUT && blockDoorId(rec.blocks[e]) == blockDoorId(b));
            if (!exit)
                at(src.cellLoc[c], "door entrance I" + std::to_string(blockDoorId(b)) + " has no exit O" +
                                       std::to_string(blockDoorId(b)));
        }
        // Looks only at gems the source places itself; random and empty cells pass on any block.
        if (gem != kGemRandom && gem != kGemEmpty && (!blockCanInsertGem(b) || isSpawnerBottom(kind)))
            at(src.gemLoc[c], "a gem is placed on " + cellName(c) + ", where no gem can be");
    }
    std::stable_sort(out.begin(), out.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return out;
}

// Adds to `out` without clearing it, so several files can share one list. True means that this
// text parsed and had no faults, whatever the list held before.
bool checkLevelText(const std::string& text, const std::string& file, std::vector<Diagnostic>& out) {
    LevelSource src;
    std::vector<Diagnostic> errors;
    // After a syntax error the level is not checked any further, so the caller gets the parser's
    // errors alone.
    if (!parseLevelSource(text, file, src, errors)) {
        out.insert(out.end(), errors.begin(), errors.end());
        return false;
    }
    std::vector<Diagnostic> faults = checkLevel(src, file);
    out.insert(out.end(), faults.begin(), faults.end());
    return faults.empty();
}

}  // namespace lv
