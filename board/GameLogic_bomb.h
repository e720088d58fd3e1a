// Second layer: the two board arrays (90 gem slots, 90 blocks, made once with the board)
// and the one operation every clear goes through, Bomb, with its goals, points and side
// effects; the scheduled clears; the bee queue. Depends on GemObject, BlockObject, records.
#pragma once

#include <array>
#include <vector>

#include "board/BlockObject.h"
#include "board/BoardRecords.h"
#include "board/GameLogic_stage_datas.h"
#include "board/GemObject.h"
#include "engine/Ref.h"

class GameLogic_bomb : public GameLogic_stage_datas {
public:
    ~GameLogic_bomb() override;

    // The board holds a reference on each of its elements for its whole life.
    eng::RefPtr<GemObject> gems[lv::kCells];
    eng::RefPtr<BlockObject> blocks[lv::kCells];

    // The board and its elements use env from now on; it must outlive them (a scene that
    // leaves hands back BoardEnv::defaults()).
    void setEnv(const BoardEnv& env);

protected:
    friend class BoardProbe;

    // Hook 2: a gem was destroyed (after showHoleScore); the interface layer scores it.
    virtual void showScore(GEM_TYPE type, GEM_COLOR color, int pos);
    // Hook 3: a gem was destroyed (first); the hole mode counts treasures.
    virtual void showHoleScore(GEM_TYPE type, int pos);

    // Hits cell pos. delay -1 = now; any other value schedules the gem's clear.
    // noSides skips the neighbour hits.
    void Bomb(int pos, float delay, bool noSides);
    // Frame step 15: runs the scheduled clears.
    void updatePreBomb(float dt);
    // The four neighbours of pos (below, above, left, right; -1 off the board) in random order.
    std::array<int, 4> getSidesPosS(int pos);

    std::vector<eng::RefPtr<BeeInfos>> beeQueue;

    // Makes the 90 gem slots, then the 90 blocks.
    GameLogic_bomb();
};
