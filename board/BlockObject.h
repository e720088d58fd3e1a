// The floor of one board cell and what lies on it besides the gem: bottom kind, jelly and
// the top layer, packed in the block value. Answers the move/match/insert questions, takes
// hits and draws its three layers into the board's sprite batches.
// Depends on ElementBase, the engine's sprites and actions, the level value encodings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/ElementBase.h"
#include "engine/Ref.h"
#include "level/LevelValues.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class BlockObject : public eng::Ref, public ElementBase {
public:
    static BlockObject* create();
    ~BlockObject() override;

    // --- Fields of the value. ---
    // Every write of the value goes through setValue, setNum (the field writers) or create,
    // which keep the cell's facts (below) with it.
    void setValue(int v);
    int getNum(int field) const { return lv::blockField(getValue(), field); }
    void setNum(int field, int v);
    int getBottomType() const { return getNum(lv::BF_BOTTOM); }
    int getSides() const { return getNum(lv::BF_SIDES); }
    int getMidType() const { return getNum(lv::BF_MID_TYPE); }
    int getMidNum() const { return getNum(lv::BF_MID_NUM); }
    int getTopType() const { return getNum(lv::BF_TOP_TYPE); }
    int getTopNum() const { return getNum(lv::BF_TOP_NUM); }
    void setTopType(int t);
    void setTopNum(int n);
    void setMidType(int t);
    void setMidNum(int n);
    void setIsNewWithGem(bool keep);
    bool IsNewWithGem() const { return getNum(lv::BF_KEEP) == 1; }

    // --- Predicates. ---
    bool canMoveOut() const;
    bool canMoveIn() const;
    bool canInsertGem() const;
    bool canDoorMoveIn() const;
    bool isMatchColor() const;
    bool canMoveOutFromDir(ROPE_DIR d) const;
    bool canMoveInFromDir(ROPE_DIR d) const;

    // --- The predicates' answers, kept as bits for the searches' loops. ---
    enum Fact : uint16_t {
        FACT_MATCH = 1 << 0,    // isMatchColor
        FACT_OUT = 1 << 1,      // canMoveOut
        FACT_IN = 1 << 2,       // canMoveIn
        FACT_INSERT = 1 << 3,   // canInsertGem
        FACT_DOOR_IN = 1 << 4,  // canDoorMoveIn
    };
    // canMoveOutFromDir (d) and canMoveInFromDir (d): the side's bit moved up.
    static constexpr uint16_t outFrom(ROPE_DIR d) { return static_cast<uint16_t>(d << 5); }
    static constexpr uint16_t inFrom(ROPE_DIR d) { return static_cast<uint16_t>(d << 9); }
    // The predicates' answers for the current value, kept with every write of it.
    uint16_t facts() const { return facts_; }
    // The predicates' answers computed now (what facts() must equal).
    uint16_t computeFacts() const;
    // A slot (the board's flat array of cell facts) that is kept equal to facts(); nullptr
    // cuts the tie.
    void bindFactsSlot(uint16_t* slot);

    // --- Hits and changes. ---
    // The hit of a clear or explosion; true when it goes on to the gem.
    bool Bomb();
    void BombTop();
    void BombMid();
    void newTop(int type, int n = 0);
    void moveTopToBlockObject(BlockObject* target);
    void update(float dt);

    // --- Drawing. ---
    // Sets the value and draws the three layers (nothing for 0).
    void create(int v);
    void resetBlock();
    void setBlockLayer(eng::Node* bottom, eng::Node* mid, eng::Node* top, eng::Node* effect);
    // Whether a playing cell shows the plain floor square under its pieces (normal levels;
    // the hole mode's shaft has none). Set by the board before the block is drawn.
    bool drawsCellFloor = true;
    eng::Sprite* addTopSprite(const std::string& frame, const eng::Vec2& p);
    eng::Sprite* addMidSprite(const std::string& frame, const eng::Vec2& p);
    void clearTopSprites();
    void clearMidSprites();
    void drawBottom();
    void drawMid();
    void drawTop();
    void moveTop();
    void playDoorAnimation();
    void playCoilGunAnimation();
    void onSeaWallPlayOver();
    void DestoryOnCB(eng::Node* n);

    // The frame a layer of block value v shows first ("" when that layer draws nothing): the
    // bottom kind's own piece (not the plain floor), the jelly, the top.
    static std::string bottomPieceFrame(int v);
    static std::string midFrame(int v);
    static std::string topFrame(int v);
    // The drawing of a layer: its sprites, each held while listed.
    using SpriteList = std::vector<eng::RefPtr<eng::Sprite>>;
    const SpriteList& getBottomSprites() const { return bottomSprites; }

    // Fields (zero, false or empty at construction).
    bool topMovedIn = false;
    bool topHatched = false;
    bool topNewThisTurn = false;
    SpriteList topSprites;
    SpriteList midSprites;
    eng::Node* topBatch = nullptr;
    eng::Node* midBatch = nullptr;
    eng::Node* bottomBatch = nullptr;
    eng::RefPtr<eng::Sprite> spinSprite;  // the turning piece of a door or creature spawner
    eng::Node* effectLayer = nullptr;
    bool topDirty = false;
    bool midDirty = false;
    bool topHitThisFrame = false;
    bool midHitThisFrame = false;
    bool isBusy = false;
    float busyTime = 0;

    // Use create(); public for makeAutoreleased.
    BlockObject() = default;

private:
    void playHitEffect(int topType);
    uint16_t facts_ = 0;  // the answers for value 0: a hole, nothing may enter or leave
    uint16_t* factsSlot_ = nullptr;
    SpriteList bottomSprites;  // the bottom layer's drawing
};
