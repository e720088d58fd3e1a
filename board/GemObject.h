// The gem slot of one board cell: its gem value, its drawing on the gem layer, and the
// marks the rules read (moving, new, scheduled, busy, bee-targeted). Moving a gem hands
// its value and drawing from slot to slot; slots live as long as the board.
// Depends on ElementBase, the engine's nodes and actions, the level value encodings.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/ElementBase.h"
#include "engine/Action.h"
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
    // The gem value alone, the drawing left as it is (newGem draws the new value).
    void setValue(int v) { storeValue(v); }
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
    // Counts a scheduled clear down, not below 0.
    void updatePreBomb(float dt) {
        if (preBombTime > 0) {
            preBombTime -= dt;
            if (preBombTime < 0) preBombTime = 0;
        }
    }
    // Frame update: the busy time runs out; the gem is no longer new.
    void update(float dt) {
        if (isBusy) {
            busyTime -= dt;
            if (busyTime <= 0) {
                busyTime = 0;
                isBusy = false;
            }
        }
        isNew = false;
    }
    bool IsSpecialGem() const;

    int getType() const { return lv::gemType(getValue()); }
    int getColor() const { return lv::gemColor(getValue()); }
    bool isEmpty() const { return getValue() == 0; }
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
    // Whether the drawing runs the winning jump (scale action tagged 50).
    bool hasGameWinAnim() const { return jumpRuns(winJump, kTagWinJump); }
    // Whether the drawing runs the hint (hop action tagged 99).
    bool hasHelpAnim() const { return jumpRuns(hintHop, kTagHintHop); }
    static constexpr int kTagHintScale = 98;
    static constexpr int kTagHintHop = 99;
    static constexpr int kTagWinJump = 50;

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
    // name is an empty sprite (an animation holder). Empty for values that draw nothing. The list
    // is kept for the process (made once per value).
    struct SpriteSpec {
        SpriteSpec(std::string f, const eng::Vec2& o = eng::Vec2(0, 0)) : frame(std::move(f)), offset(o) {}
        std::string frame;
        eng::Vec2 offset;
    };
    static const std::vector<SpriteSpec>& spritesFor(int value);

    // Eyes of the gem; this game draws none.
    void Look(EYE_DIR dir);
    // Action call-back: removes the node from its parent.
    void DestoryOnCB(eng::Node* n);

    void setGemLayer(eng::Node* layer) { gemLayer = layer; }
    void setEffectLayer(eng::Node* layer) { effectLayer = layer; }

    // Fields (zero, false or empty at construction unless stated). Those a frame reads for all
    // 90 gems come first, beside the kept jumps, so that a frame touches few cache lines.
    eng::RefPtr<eng::Node> node;  // the gem's drawing, on the gem layer
    float preBombTime = -1;       // -1 = no clear scheduled
    bool isNew = false;
    bool isSwapped = false;
    bool noSideEffects = false;
    bool arrived = false;
    bool isMoving = false;
    bool isBusy = false;
    bool beeTargeted = false;
    float busyTime = 0;

private:
    // One tagged jump action of the drawing, kept so that the idle test and the hint need no
    // search of the action manager: the action is running on `node` exactly while it is
    // bound to it (an action is bound from its start until it ends or is stopped, however
    // that happens: by tag, all actions, the drawing's cleanup or destruction). It travels
    // with the drawing from slot to slot. Two jumps with one tag on one drawing (none in
    // play) are answered by the manager's tag lookup.
    struct KeptJump {
        eng::RefPtr<eng::Action> action;
        bool several = false;
        bool runsOn(const eng::Node* n) const {
            return action && action->getTarget() == n && n != nullptr;
        }
    };
    KeptJump hintScale;  // tag 98
    KeptJump hintHop;    // tag 99
    KeptJump winJump;    // tag 50

public:
    eng::RefPtr<eng::Node> beeNode;  // the flying bee's drawing, on the effect layer
    eng::PoolVector<eng::RefPtr<eng::Sprite>> sprites;  // children of `node`, in creation order
    eng::BoundCall<void(SPECIAL_BOMB_TYPE, GEM_COLOR, int, float)> bombHandler;
    eng::Node* gemLayer = nullptr;
    eng::Node* effectLayer = nullptr;

    // Use create(); public for makeAutoreleased.
    GemObject() = default;

private:
    bool jumpRuns(const KeptJump& k, int tag) const {
#ifdef NDEBUG
        if (!k.several) return k.runsOn(node.get());
#endif
        return jumpRunsChecked(k, tag);
    }
    // With the tag lookup: where two jumps share a tag, and in debug builds (the test suite),
    // which check every kept answer against it.
    bool jumpRunsChecked(const KeptJump& k, int tag) const;
    void keepJump(KeptJump& k, eng::Action* a);
    void dropJumps();
    // The jumps of the drawing `from` hands over to this slot.
    void takeJumps(GemObject& from);
    void swapJumps(GemObject& other);

    void setNode(eng::Node* n);
    void stopLandAnim();
    void setBeeNode(eng::Node* n);
    void addTypeSprites(int type, int color);
    void beeFlyAway();
};
