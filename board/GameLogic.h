// The board-logic object of one level, top of the layer chain: the building order, the
// fixed order of one frame's update steps, touches, swaps and turns.
// Depends on the whole chain (GameLogic_guide and below).
#pragma once

#include "board/GameLogic_guide.h"

class GameLogic : public GameLogic_guide {
public:
    // A board that asks env for sounds, windows, saving and the screen; env must outlive it.
    static GameLogic* create(const BoardEnv& env);
    explicit GameLogic(const BoardEnv& env) { setEnv(env); }

    // Builds the board of the level whose globals are loaded: copies them into `settings`
    // first, and reads no level global after that.
    void init(int stage);
    // One frame's update steps in their fixed order.
    void GameUpdate(float dt);

    // Touches; p is relative to the centre of the screen.
    bool mTouchBegan(const eng::Vec2& p);
    void mTouchMoved(const eng::Vec2& p);
    void mTouchEnded(const eng::Vec2& p);

    int selectedPos = -1;  // cell of the selected gem, -1 none
    int movesMade = 0;     // accepted moves in this level

protected:
    friend class BoardProbe;

    // The first cell whose square contains p (relative to the screen centre), or -1.
    int getTouchCell(const eng::Vec2& p);

    // Selects the gem of cell pos (its neighbours look at it); unselectGem drops the selection.
    void selectGem(int pos);
    void unselectGem();
    // The player's swap of cells a and b: a combination with a magic or two special gems sets
    // off at once, a swap that makes a line moves, any other swaps there and back.
    void exChangeGems(int a, int b);
    // A swap involving a magic gem: the magic gem becomes the combination's explosion.
    bool checkExChangeMagicGem(int a, int b);
    // A swap of two striped or area gems: a cross, wide cross or big area explosion in a.
    bool checkExChangeSpecialGem(int a, int b);
    // Whether the swap of a and b sets something off (a special combination or a line).
    bool checkExChange(int a, int b);
    // A move was made: the per-turn flags clear and one step is spent.
    void NextRound();

    // The ring that shows the selected gem (on the effect layer; hidden while none is).
    eng::RefPtr<eng::Sprite> selectMark;
};
