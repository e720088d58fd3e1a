// The board-logic object of one level, top of the layer chain: the building order, the
// fixed order of one frame's update steps, touches, swaps and turns.
// Depends on the whole chain (GameLogic_guide and below).
#pragma once

#include "board/GameLogic_guide.h"

class GameLogic : public GameLogic_guide {
public:
    static GameLogic* create();
    GameLogic() = default;

    // Builds the board of the level whose globals are loaded.
    void init(int stage);
    // One frame's update steps in their fixed order.
    void GameUpdate(float dt);

    // Touches; p is relative to the centre of the screen.
    bool mTouchBegan(const eng::Vec2& p);
    void mTouchMoved(const eng::Vec2& p);
    void mTouchEnded(const eng::Vec2& p);
    // The first cell whose square contains p (relative to the screen centre), or -1.
    int getTouchCell(const eng::Vec2& p);

    void selectGem(int pos);
    void unselectGem();
    void exChangeGems(int a, int b);
    bool checkExChangeMagicGem(int a, int b);
    bool checkExChangeSpecialGem(int a, int b);
    bool checkExChange(int a, int b);
    void NextRound();

    int selectedPos = -1;  // cell of the selected gem, -1 none
    // The ring that shows the selected gem (on the effect layer; hidden while none is).
    eng::RefPtr<eng::Sprite> selectMark;
    int movesMade = 0;     // accepted moves in this level
};
