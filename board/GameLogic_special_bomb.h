// Special explosions: the queue of pending explosions, their patterns (line, area, colour,
// all) turned into scheduled clears and new special gems, and their effects.
// Depends on GameLogic_delaycreate.
#pragma once

#include <vector>

#include "board/GameLogic_delaycreate.h"

class GameLogic_special_bomb : public GameLogic_delaycreate {
public:
    // Hook 6: queues an explosion (every gem's explosion handler is bound here).
    void DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos, float delay) override;
    // Sets off one explosion now.
    void DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos);
    // Frame step 11: runs the queue.
    void updateSpecialBombs(float dt);
    // Flies a sprite from one point to another; returns its arrival time from now.
    float FlyNodeTo(eng::Node* n, const eng::Vec2& from, const eng::Vec2& to, float speed, bool removeAtEnd,
                    float delay);
    void DestroyOnCB(eng::Node* n);

    std::vector<eng::RefPtr<SpecialBomb>> specialBombQueue;

protected:
    GameLogic_special_bomb() = default;
};
