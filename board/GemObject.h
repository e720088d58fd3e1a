// The gem slot of one board cell: its gem value, its drawing on the gem layer, and the
// marks the rules read (moving, new, scheduled, busy, bee-targeted). Moving a gem hands
// its value and drawing from slot to slot; slots live as long as the board.
// Depends on ElementBase, the engine's nodes and actions, the level value encodings.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/ElementBase.h"
#include "engine/Ref.h"
#include "level/LevelValues.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class GemObject : public eng::Ref, public ElementBase {
public:
    static GemObject* create();
    ~GemObject() override;

    // --- Content. ---
    void newGem(int v);
    // newGem with the appearance effects of a newly made gem.
    void create(int v);
    void clear();
    // Draws the current value anew on the same node (after a rule changed the value in place).
    void redraw();
    // Destroys the gem now; true if a gem was destroyed.
    bool Bomb();
    // Schedules the clear after `delay` seconds unless new or already scheduled.
    void Bomb(float delay);
    void updatePreBomb(float dt);
    void update(float dt);
    bool IsSpecialGem() const;

    int getType() const { return lv::gemType(value); }
    int getColor() const { return lv::gemColor(value); }
    bool isEmpty() const { return value == 0; }
    bool isWall() const { return lv::isWallType(getType()); }

    // --- Moves. ---
    void Move(float d);
    void MoveOver();
    void MoveWithNoCheck(float d);
    void MoveOverWithNoCheck();
    void MoveGoAndBack(int other);
    void DoorMove();
    // The squash and hop of a gem that has landed (0.16 s); every move of the gem ends it.
    void playLandAnim();
    void MoveToAndClear(float d, const eng::Vec2& p);
    void replaceGem(const eng::Vec2& p);
    void toGemObject(GemObject* other);
    void exChangeWithGemObject(GemObject* other);

    // --- Effects and animations. ---
    void ScaleIn();
    void ScaleOut();
    void BombEffect();
    void GoldOut();
    void playJumpAnim(float delay, int n, int tag);
    void showHelpAnim();
    void clearHelpAnim();
    void showGameWinAnim(float delay);
    bool hasGameWinAnim() const;
    // Whether the drawing runs the hint (hop action tagged 99).
    bool hasHelpAnim() const;

    // --- Time bombs and bees. ---
    void setTimeBombLife(int n);
    void cutTimeBomb();
    void PlayBee();
    void StopBee();
    void onBeePlayOver();
    void addBeeSprite(const std::string& name, const eng::Vec2& offset);

    // --- Explosion handler: bound to the board's DoSpecialBomb. ---
    template <class T, class U>
    void AddDoSpecialBombEvent(T* target, void (U::*op)(SPECIAL_BOMB_TYPE, GEM_COLOR, int, float)) {
        bombHandler.bind(target, op);
    }
    void DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int p, float delay);

    // Adds a sheet sprite (an empty one for an empty name) to the drawing at an offset.
    void addGemSprite(const std::string& name, const eng::Vec2& offset = eng::Vec2(0, 0));
    // The sheet frames (and offsets) a gem value is drawn with, in creation order; an empty
    // name is an empty sprite (an animation holder). Empty for values that draw nothing.
    struct SpriteSpec {
        SpriteSpec(std::string f, const eng::Vec2& o = eng::Vec2(0, 0)) : frame(std::move(f)), offset(o) {}
        std::string frame;
        eng::Vec2 offset;
    };
    static std::vector<SpriteSpec> spritesFor(int value);

    // Eyes of the gem; this game draws none.
    void Look(EYE_DIR dir);
    // Action call-back: removes the node from its parent.
    void DestoryOnCB(eng::Node* n);

    void setGemLayer(eng::Node* layer) { gemLayer = layer; }
    void setEffectLayer(eng::Node* layer) { effectLayer = layer; }

    // Fields (zero, false or empty at construction unless stated).
    eng::RefPtr<eng::Node> beeNode;  // the flying bee's drawing, on the effect layer
    eng::RefPtr<eng::Node> node;     // the gem's drawing, on the gem layer
    float preBombTime = -1;        // -1 = no clear scheduled
    bool isNew = false;
    bool isSwapped = false;
    bool noSideEffects = false;
    bool arrived = false;
    std::vector<eng::RefPtr<eng::Sprite>> sprites;  // children of `node`, in creation order
    BoundCall<void(SPECIAL_BOMB_TYPE, GEM_COLOR, int, float)> bombHandler;
    eng::Node* gemLayer = nullptr;
    eng::Node* effectLayer = nullptr;
    bool isMoving = false;
    bool isBusy = false;
    bool beeTargeted = false;
    float busyTime = 0;

    // Use create(); public for makeAutoreleased.
    GemObject() = default;

private:
    void setNode(eng::Node* n);
    void stopLandAnim();
    void setBeeNode(eng::Node* n);
    void addTypeSprites(int type, int color);
    void beeFlyAway();
};
