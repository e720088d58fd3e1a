// Special explosions: the queue of pending explosions, their patterns (line, area, colour,
// all) turned into scheduled clears and new special gems, and their effects.
// Depends on GameLogic_delaycreate.
#pragma once

#include <vector>

#include "board/GameLogic_delaycreate.h"

class GameLogic_special_bomb : public GameLogic_delaycreate {
protected:
    friend class BoardProbe;

    // Hook 6: queues an explosion (every gem's explosion handler is bound here).
    void DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos, float delay) override;
    // Sets off one explosion now.
    void DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos);
    // Frame step 11: runs the queue.
    void updateSpecialBombs(float dt);
    // Flies a sprite from one point to another; returns its arrival time from now.
    float FlyNodeTo(eng::Node* n, const eng::Vec2& from, const eng::Vec2& to, float speed, bool removeAtEnd,
                    float delay);
    // The same flight, taking `seconds` whatever its length (a flight whose time must not
    // follow the window's shape); returns its arrival time from now.
    float FlyNodeFor(eng::Node* n, const eng::Vec2& from, const eng::Vec2& to, float seconds, bool removeAtEnd,
                     float delay);
    // The time FlyNodeTo takes from one point to another at `speed`.
    static float flightTime(const eng::Vec2& from, const eng::Vec2& to, float speed);
    void DestroyOnCB(eng::Node* n);

    std::vector<eng::RefPtr<SpecialBomb>> specialBombQueue;

    GameLogic_special_bomb() = default;

private:
    // The patterns (pos itself is never reached: its gem is already gone).
    void lineBomb(SPECIAL_BOMB_TYPE type, int pos);
    void areaBomb(int pos, int radius);
    void colorBomb(int color, int pos);
    // SB_COLOR_LINES / SB_COLOR_AREAS: the gems of the colour become striped or area gems.
    void colorChangeBomb(SPECIAL_BOMB_TYPE type, int color, int pos);
    void allBomb(int pos);
    // Cells other than pos whose gem has this colour (1 to 6) and may take part in a line.
    std::vector<int> colorTargets(int color, int pos) const;
    // A fly sprite from cell `from` to cell `to` on the effect layer; its flight time.
    float flyTo(int from, int to, float speed);
    // A beam or flash on the special effect batch: frames fmt % 0 .. frames - 1, 0.1 s each.
    void playSpecialEffect(const char* fmt, int frames, const eng::Vec2& at, float rotation);
};
