// The fill planner (colours the starting board and reshuffles without lines and with at
// least one move) and the reshuffle animation queues. Depends on GameLogic_help.
#pragma once

#include <vector>

#include "board/GameLogic_help.h"

class GameLogic_refresh : public GameLogic_help {
public:
    // Plans a whole board (the four plant patterns in random order until one gives no line
    // and a move; else the best attempt stays); true on success. docs/board.md has a
    // glossary. Public for the planner benchmarks.
    bool updata(bool skipPlant);

    // The reshuffle's shrinking gems and the appearing gems of the starting board or a
    // reshuffle (the board is busy while either holds anything).
    std::vector<eng::RefPtr<DelayGemClear>> reshuffleClearQueue;
    std::vector<eng::RefPtr<DelayGemCreate>> fillQueue;

protected:
    friend class BoardProbe;

    // The reshuffle (hook 5).
    void RefreshGems() override;
    // Hook 11: the number of colours in play (the level's, kept by the initialisation layer).
    virtual int colorsInPlay() const { return 0; }

    // One planning attempt with plant pattern `pattern` (0 to 3).
    bool updateData(int pattern, bool skipPlant);
    // Collects the fill positions, the pooled gems and the special gems to place again.
    void checkdata();
    // Places the pooled special gems at random fill positions where they make no line.
    void checkSgem();
    // Plants a move: three gems of `color` in the pattern's shape; false when none fits.
    bool SearchAddgems(int pattern, int color);
    // Fills the rest of the plan: pooled gems first, then random colours, avoiding lines.
    void addgem();
    // Whether the planned board has a move (logs its rows).
    bool hasMatchColor();
    // Orders the ranked colours by their pooled gems, most first.
    void getmaxColor();
    // Pooled plain gems left over the ranked colours.
    int getNCAllNum() const;
    // Plans `value` for `cell` and takes its gem from the pool.
    void insertNgem(int cell, int value);
    // A planned cell still to be filled.
    bool isclear(int cell) const;
    // Frame step 2: the reshuffle clear queue, then the fill queue.
    void updateScaleInAndOutGems(float dt);

    // Planner working data (rebuilt by every planning pass).
    int fillPlan[lv::kCells] = {};  // -1 leave, 0 to be filled, > 0 the value the cell gets
    std::vector<int> fillPositions;
    std::vector<int> specialPool;
    int colorPool[6] = {};     // plain gems of colours 1..6 taken off the board
    int colorRanking[6] = {};  // colours ordered by pool count, largest first
    int colorRankingCount = 0;

    GameLogic_refresh() = default;
    // The planned board: the plan value where it is above 0, else the current gem value.
    GemValues plannedValues() const;
    // Whether some legal swap on the board `v` makes a line (v is restored afterwards).
    bool findMove(GemValues& v);

private:
    // The colours in play (1 to 6).
    int planColors() const;
    // Plan value of a cell, kept in step with planBoard.
    void setPlan(int cell, int value);
    // Takes a planned plain gem back: plan 0, its colour's pool count + 1.
    void takeBack(int cell);
    // Some planned gem completes a line on the planned board.
    bool planHasLine();
    // The colour (0-based) of the planted move.
    int plantColor();

    // The board while planning: planned values, 0 for cells still to be filled, the current
    // gem where the plan leaves the cell.
    GemValues planBoard{};
    bool lastAttemptHasLine = false;
    bool lastAttemptHasMove = false;
};
