/*
 * Holds one board cell as a packed value with bottom, mid and top fields, and keeps its derived
 * facts and its sprites in step with that value. The field setters all end in setValue, which
 * recomputes the fact bits and copies them to a bound slot. Top and mid setters also mark their
 * layer dirty, and resetBlock redraws the marked layers. Hits lower a layer's count at most once
 * between two calls of update, which clears the hit flags. The layers have to be given through
 * setBlockLayer before create(int) draws, or the sprites get no parent.
 */
#include "board/BlockObject.h"

#include "board/BoardEnv.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace {

// Frames per hit effect of a top kind (index = effect kind k).
constexpr int kHitFrames[7] = {0, 5, 5, 6, 4, 0, 0};

// Both ends are included: first 0, last 5 at 0.1 s makes six frames and 0.6 s.
eng::Animate* frameAnimate(const std::string& fmt, int first, int last, float perFrame) {
    eng::Animation* a = eng::Animation::create();
    for (int i = first; i <= last; ++i) a->addSpriteFrameWithName(eng::strf(fmt.c_str(), i));
    a->setDelayPerUnit(perFrame);
    return eng::Animate::create(a);
}

// Scale from 0 in four steps over 0.6 s.
eng::FiniteTimeAction* popIn() {
    return eng::Sequence::create({eng::ScaleTo::create(0.3f, 1.3f), eng::ScaleTo::create(0.1f, 0.8f),
                                  eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)});
}

// Tops that fill the cell, so no gem may enter or be inserted. Other tops can lie over a gem, and
// canMoveOut then pins it.
bool blocksGem(int t) { return t == TOP_STONE || t == TOP_DIRT || t == TOP_NEST || t == TOP_SEA_WALL; }

bool closedBottom(int b) { return b == BOTTOM_NONE || b == BOTTOM_DIRT_SOURCE; }

// Adds the spawners to the closed bottoms. The split matters: canMoveOut and canInsertGem test
// closedBottom, so a spawner can receive an inserted gem and release it, while canMoveIn tests
// this one, so no gem moves into a spawner.
bool outsideBottom(int b) { return closedBottom(b) || lv::isSpawnerBottom(b); }

void removeSprites(BlockObject::SpriteList& list) {
    for (eng::Sprite* s : list) s->removeFromParent();
    list.clear();
}

}  // namespace

BlockObject* BlockObject::create() { return eng::makeAutoreleased<BlockObject>(); }

BlockObject::~BlockObject() = default;

// --- Value fields -----------------------------------------------------------------------------

void BlockObject::setValue(int v) {
    storeValue(v);
    // Facts are refreshed here and nowhere else, so a predicate packed into them must depend on
    // the stored value alone; one that read other state would go stale.
    facts_ = computeFacts();
    if (factsSlot_) *factsSlot_ = facts_;
}

void BlockObject::setNum(int field, int v) { setValue(lv::setBlockField(getValue(), field, v)); }

// The new type is compared by its low four bits, and an equal one returns early, which leaves the
// dirty flag alone and spares a redraw. The other top and mid setters work the same way.
void BlockObject::setTopType(int t) {
    if (getTopType() == (t & 0xF)) return;
    setNum(lv::BF_TOP_TYPE, t);
    topDirty = true;
}

void BlockObject::setTopNum(int n) {
    if (getTopNum() == (n & 0xF)) return;
    setNum(lv::BF_TOP_NUM, n);
    topDirty = true;
}

void BlockObject::setMidType(int t) {
    if (getMidType() == (t & 0xF)) return;
    setNum(lv::BF_MID_TYPE, t);
    midDirty = true;
}

void BlockObject::setMidNum(int n) {
    if (getMidNum() == (n & 0xF)) return;
    setNum(lv::BF_MID_NUM, n);
    midDirty = true;
}

// No dirty flag is set, because none of the drawing reads this field.
void BlockObject::setIsNewWithGem(bool keep) { setNum(lv::BF_KEEP, keep ? 1 : 0); }

// --- Predicates -------------------------------------------------------------------------------

bool BlockObject::canMoveOut() const { return !closedBottom(getBottomType()) && getTopType() == TOP_NONE; }

bool BlockObject::canMoveIn() const { return !outsideBottom(getBottomType()) && !blocksGem(getTopType()); }

bool BlockObject::canInsertGem() const { return !closedBottom(getBottomType()) && !blocksGem(getTopType()); }

// Tests a range of tops where canMoveIn asks blocksGem, so the two can answer differently for the
// same cell.
bool BlockObject::canDoorMoveIn() const {
    const int t = getTopType();
    return !outsideBottom(getBottomType()) && !(t >= TOP_STONE && t <= TOP_NEST);
}

bool BlockObject::isMatchColor() const {
    const int t = getTopType();
    return !outsideBottom(getBottomType()) && t != TOP_STONE && t != TOP_DIRT && t != TOP_ICE && t != TOP_VIRUS &&
           t != TOP_NEST;
}

// The side rule shared by leaving and entering: ropes close the sides in their mask, a door
// entrance its lower side, a door exit its upper side.
static bool sideOpen(int bottom, int sides, ROPE_DIR d) {
    // With sides = ROPE_RIGHT | ROPE_DOWN, right and down are closed while up and left stay open.
    // Only this cell's own mask is read, not the neighbour's.
    switch (bottom) {
        case BOTTOM_ROPE: return (sides & d) == 0;
        case BOTTOM_DOOR_IN: return d != ROPE_DOWN;
        case BOTTOM_DOOR_OUT: return d != ROPE_UP;
        default: return true;
    }
}

bool BlockObject::canMoveOutFromDir(ROPE_DIR d) const {
    return canMoveOut() && sideOpen(getBottomType(), getSides(), d);
}

bool BlockObject::canMoveInFromDir(ROPE_DIR d) const { return canMoveIn() && sideOpen(getBottomType(), getSides(), d); }

// Packs five plain facts and two for each of the four directions, 13 in all, so a reader of the
// slot can test a bit instead of calling the predicates.
uint16_t BlockObject::computeFacts() const {
    uint16_t f = 0;
    auto add = [&f](bool holds, uint16_t bit) {
        if (holds) f = static_cast<uint16_t>(f | bit);
    };
    add(isMatchColor(), FACT_MATCH);
    add(canMoveOut(), FACT_OUT);
    add(canMoveIn(), FACT_IN);
    add(canInsertGem(), FACT_INSERT);
    add(canDoorMoveIn(), FACT_DOOR_IN);
    for (ROPE_DIR d : {ROPE_UP, ROPE_RIGHT, ROPE_DOWN, ROPE_LEFT}) {
        add(canMoveOutFromDir(d), outFrom(d));
        add(canMoveInFromDir(d), inFrom(d));
    }
    return f;
}

// The slot is borrowed and must outlive the binding; null unbinds it. The current facts are
// written at once, so the slot is right even before the next setValue.
void BlockObject::bindFactsSlot(uint16_t* slot) {
    factsSlot_ = slot;
    if (slot) *slot = facts_;
}

// --- Hits and changes -------------------------------------------------------------------------

bool BlockObject::Bomb() {
    // The return value says whether the hit goes on to the gem. A top in the range below absorbs
    // it and gives false, even when BombTop ignores the hit because one already landed this frame.
    const bool reachesGem = !outsideBottom(getBottomType());
    const int t = getTopType();
    if (t >= TOP_STONE && t <= TOP_SEA_WALL) {
        BombTop();
        return false;
    }
    return reachesGem;
}

void BlockObject::BombTop() {
    const int t = getTopType();
    // Several blasts in one frame count as one hit: a count of 3 drops to 2, not lower, until
    // update clears the flag.
    if (t == TOP_NONE || topHatched || topHitThisFrame) return;
    topHitThisFrame = true;
    // Stops at 0 and leaves the type alone here. With a count of 0 drawTop adds no sprites, so the
    // resetBlock below clears the picture.
    setTopNum(getTopNum() > 0 ? getTopNum() - 1 : 0);
    isBusy = true;
    busyTime = 0.5f;
    if (t >= TOP_STONE && t <= TOP_NEST) {
        playHitEffect(t);
        env().effect("bomb_4.mp3");
    }
    resetBlock();
}

void BlockObject::playHitEffect(int t) {
    const int k = t == TOP_VIRUS ? 2 : t;
    const int m = k >= 0 && k < 7 ? kHitFrames[k] : 0;
    if (!effectLayer || m == 0) return;
    // The name is filled in two passes: k goes in first and the frame number stays open, so k = 2
    // gives "block_bomb_effect_t_2_%d.png".
    const std::string fmt = eng::strf("block_bomb_effect_t_%d", k) + "_%d.png";
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(eng::strf(fmt.c_str(), 0));
    s->setPosition(GetPos());
    effectLayer->addChild(s);
    // The effect is in no sprite list of this cell, so it has to remove itself. For k = 3 it plays
    // frames 0 to 5, 0.48 s in all.
    s->runAction(eng::Sequence::create({frameAnimate(fmt, 0, m - 1, 0.08f), eng::RemoveSelf::create()}));
}

// Unlike BombTop this does not make the cell busy. At a count of 0 midFrame returns an empty name,
// so the redraw leaves the mid layer bare.
void BlockObject::BombMid() {
    if (midHitThisFrame) return;
    midHitThisFrame = true;
    setMidNum(getMidNum() > 0 ? getMidNum() - 1 : 0);
    resetBlock();
    env().effect("bomb_4.mp3");
}

// The count n is used for stone alone; the other listed kinds start at a fixed count whatever is
// passed.
void BlockObject::newTop(int t, int n) {
    topNewThisTurn = true;
    setTopType(t);
    switch (t) {
        case TOP_STONE: setTopNum(n); break;
        case TOP_DIRT:
        case TOP_ICE:
        case TOP_VIRUS: setTopNum(1); break;
        case TOP_NEST:
        case TOP_SEA_WALL: setTopNum(3); break;
        default: break;  // a cage keeps its count
    }
    // Drawn directly and not through resetBlock, since the setters mark nothing when type and
    // count are unchanged, and the animations below need fresh sprites.
    drawTop();
    if (t >= TOP_STONE && t <= TOP_NEST) {
        for (eng::Sprite* s : topSprites) {
            s->setScale(0);
            s->runAction(popIn());
        }
    } else if (t == TOP_SEA_WALL && !topSprites.empty()) {
        // The wall rises out of the bottom of the cell.
        eng::Sprite* s = topSprites.front();
        // With the anchor at the bottom edge, scaling Y from 0 grows the wall upwards.
        // onSeaWallPlayOver puts back the centred anchor and position after 0.5 s.
        s->setAnchorPoint(eng::Vec2(0.5f, 0));
        s->setPosition(GetPos() + eng::Vec2(0, -50));
        s->setScaleY(0);
        s->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.0f, 1.3f), eng::ScaleTo::create(0.1f, 1.0f, 0.8f),
                                            eng::ScaleTo::create(0.1f, 1.0f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f, 1.0f),
                                            eng::CallFunc::create(this, &BlockObject::onSeaWallPlayOver)}));
    }
}

void BlockObject::onSeaWallPlayOver() {
    // The wall may have been removed while it was still rising.
    if (topSprites.empty()) return;
    topSprites.front()->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    topSprites.front()->setPosition(GetPos());
}

// Does nothing unless the target is another cell with no top. The value moves first, then the
// sprites themselves, so running animations go along with them.
void BlockObject::moveTopToBlockObject(BlockObject* target) {
    if (!target || target == this || target->getTopType() != TOP_NONE) return;
    target->setTopType(getTopType());
    target->setTopNum(getTopNum());
    setTopType(TOP_NONE);
    setTopNum(0);
    removeSprites(target->topSprites);
    target->topSprites.swap(topSprites);
    target->topDirty = false;  // its drawing is the one that slides in
    target->moveTop();
    target->topMovedIn = true;
    // Must come after the swap: the source is dirty by now, and its redraw would otherwise delete
    // the sprites that are sliding to the target.
    resetBlock();
}

void BlockObject::moveTop() {
    const eng::Vec2 to = GetPos();
    for (eng::Sprite* s : topSprites) {
        s->runAction(eng::MoveTo::create(0.3f, to));
        // Runs beside the move and lasts the same 0.3 s. Each sprite gets actions of its own.
        s->runAction(eng::Sequence::create({eng::ScaleTo::create(0.15f, 1.5f), eng::ScaleTo::create(0.15f, 1.0f)}));
    }
}

void BlockObject::update(float dt) {
    // These flags last one frame, so anything that reads them has to do so before the next update
    // of this cell.
    topHitThisFrame = false;
    midHitThisFrame = false;
    topMovedIn = false;
    topHatched = false;
    if (isBusy) {
        busyTime -= dt;
        if (busyTime <= 0) {
            busyTime = 0;
            isBusy = false;
        }
    }
}

// --- Drawing ----------------------------------------------------------------------------------

void BlockObject::setBlockLayer(eng::Node* bottom, eng::Node* mid, eng::Node* top, eng::Node* effect) {
    bottomBatch = bottom;
    midBatch = mid;
    topBatch = top;
    effectLayer = effect;
}

void BlockObject::create(int v) {
    setValue(v);
    // An empty cell draws nothing, and sprites from an earlier value are not removed here.
    if (v == 0) return;
    drawBottom();
    drawMid();
    drawTop();
}

// The bottom has no dirty flag; it is redrawn only by calling drawBottom.
void BlockObject::resetBlock() {
    if (topDirty) drawTop();
    if (midDirty) drawMid();
}

// An empty frame name gives a plain sprite. Without a parent the sprite is still listed, and it is
// returned so that callers can chain calls on it.
static eng::Sprite* addTo(eng::Node* parent, BlockObject::SpriteList& list, const std::string& frame,
                          const eng::Vec2& p) {
    eng::Sprite* s = frame.empty() ? eng::Sprite::create() : eng::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(p);
    if (parent) parent->addChild(s);
    list.push_back(s);
    return s;
}

eng::Sprite* BlockObject::addTopSprite(const std::string& frame, const eng::Vec2& p) {
    return addTo(topBatch, topSprites, frame, p);
}

eng::Sprite* BlockObject::addMidSprite(const std::string& frame, const eng::Vec2& p) {
    return addTo(midBatch, midSprites, frame, p);
}

void BlockObject::clearTopSprites() { removeSprites(topSprites); }

void BlockObject::clearMidSprites() { removeSprites(midSprites); }

void BlockObject::drawBottom() {
    if (!bottomBatch) return;
    removeSprites(bottomSprites);
    // Dropped with the old sprites, so the play methods cannot animate a part that is no longer on
    // the board.
    spinSprite.reset();
    const int b = getBottomType();
    const eng::Vec2 c = GetPos();
    if (lv::isPlayingBottom(b) && drawsCellFloor) addTo(bottomBatch, bottomSprites, "block.png", c);
    // Remembers the added sprite as the cell's moving part, which playDoorAnimation and
    // playCoilGunAnimation run later.
    auto spin = [&](const std::string& frame, const eng::Vec2& p) {
        spinSprite = addTo(bottomBatch, bottomSprites, frame, p);
        return spinSprite.get();
    };
    switch (b) {
        case BOTTOM_ROPE:
            // Only the right and down ropes get a picture; up and left still close their sides in
            // sideOpen. The down rope is the same image turned by 90 degrees.
            if (getSides() & ROPE_RIGHT) addTo(bottomBatch, bottomSprites, "rope.png", c + eng::Vec2(35, 0));
            if (getSides() & ROPE_DOWN)
                addTo(bottomBatch, bottomSprites, "rope.png", c + eng::Vec2(0, -35))->setRotation(90);
            break;
        case BOTTOM_DOOR_IN: {
            addTo(bottomBatch, bottomSprites, "block_b_3_a.png", c);
            eng::Sprite* glow = addTo(bottomBatch, bottomSprites, "block_door_effect.png", c + eng::Vec2(0, -35));
            glow->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.3f), eng::ScaleTo::create(0.8f, 1.0f)})));
            // Stays hidden until playDoorAnimation shows it.
            spin("block_door_effect_0.png", c + eng::Vec2(0, -35))->setVisible(false);
            break;
        }
        case BOTTOM_DOOR_OUT: {
            addTo(bottomBatch, bottomSprites, "block_b_4_a.png", c);
            eng::Sprite* glow = addTo(bottomBatch, bottomSprites, "block_door_effect.png", c + eng::Vec2(0, 35));
            glow->setOpacity(0);
            glow->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::FadeIn::create(0.2f), eng::ScaleTo::create(0.2f, 1.3f),
                                       eng::ScaleTo::create(0.8f, 1.0f), eng::FadeOut::create(0.2f)})));
            spin("block_door_effect_0.png", c + eng::Vec2(0, 35))->setVisible(false);
            break;
        }
        case BOTTOM_DIRT_SOURCE:
            addTo(bottomBatch, bottomSprites, "block_b_5_a.png", c);
            spin("block_b_5_b.png", c)->runAction(eng::RepeatForever::create(eng::RotateBy::create(4.0f, 360)));
            break;
        case BOTTOM_MAGNET:
            addTo(bottomBatch, bottomSprites, "block_b_6_a.png", c);
            break;
        case BOTTOM_CREATURE_SPAWNER:
            addTo(bottomBatch, bottomSprites, "block_b_7_a.png", c);
            spin("block_b_7_b.png", c + eng::Vec2(-25, -25));
            break;
        default:
            break;
    }
}

std::string BlockObject::bottomPieceFrame(int v) {
    switch (lv::blockField(v, lv::BF_BOTTOM)) {
        case BOTTOM_ROPE: return (lv::blockField(v, lv::BF_SIDES) & (ROPE_RIGHT | ROPE_DOWN)) ? "rope.png" : "";
        case BOTTOM_DOOR_IN: return "block_b_3_a.png";
        case BOTTOM_DOOR_OUT: return "block_b_4_a.png";
        case BOTTOM_DIRT_SOURCE: return "block_b_5_a.png";
        case BOTTOM_MAGNET: return "block_b_6_a.png";
        case BOTTOM_CREATURE_SPAWNER: return "block_b_7_a.png";
        default: return "";
    }
}

// The number in the name is 10 plus the count, so a jelly with count 2 uses "block_m_12_a.png".
std::string BlockObject::midFrame(int v) {
    const int n = lv::blockField(v, lv::BF_MID_NUM);
    return lv::blockField(v, lv::BF_MID_TYPE) == MID_JELLY && n > 0 ? eng::strf("block_m_%d_a.png", 10 + n) : "";
}

// Type and count share one number: type 1 with count 3 gives 13, so "block_t_13_a.png". A count of
// 0 has no frame.
std::string BlockObject::topFrame(int v) {
    const int t = lv::blockField(v, lv::BF_TOP_TYPE), n = lv::blockField(v, lv::BF_TOP_NUM);
    return t > TOP_NONE && n > 0 ? eng::strf("block_t_%d_a.png", t * 10 + n) : "";
}

void BlockObject::drawMid() {
    midDirty = false;
    clearMidSprites();
    const std::string frame = midFrame(getValue());
    if (!frame.empty()) addMidSprite(frame, GetPos());
}

void BlockObject::drawTop() {
    topDirty = false;
    const int t = getTopType();
    const int n = getTopNum();
    if (t == TOP_SEA_WALL && n == 0 && !topSprites.empty()) {
        // The wall sinks away before it is removed.
        eng::Sprite* first = topSprites.front();
        // Ends a rise still in progress, so that it neither fights the sinking nor calls
        // onSeaWallPlayOver later.
        first->stopAllActions();
        first->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(0.1f, 1.5f), eng::ScaleTo::create(0.2f, 0.3f), eng::RemoveSelf::create()}));
        // Taken off the list before clearTopSprites runs, which would remove it at once.
        topSprites.erase(topSprites.begin());  // the batch keeps it until it has sunk
    }
    clearTopSprites();
    if (t <= TOP_NONE || n <= 0) return;
    const eng::Vec2 c = GetPos();
    const int id = t * 10 + n;
    addTopSprite(topFrame(getValue()), c);
    if (t == TOP_VIRUS) {
        addTopSprite(eng::strf("block_t_%d_b1.png", id), c);
        addTopSprite(eng::strf("block_t_%d_b2.png", id), c);
        // Hidden when drawn; the first sprite stays at the front of the list, where the sea wall
        // code expects its own.
        addTopSprite(eng::strf("block_t_%d_c_0.png", id), c)->setVisible(false);
    } else if (t == TOP_NEST && n == 1) {
        addTopSprite(eng::strf("block_t_%d_b.png", id), c);
        addTopSprite(eng::strf("block_t_%d_c_0.png", id), c)->setVisible(false);
    } else if (t == TOP_DIRT) {
        addTopSprite(eng::strf("block_t_%d_b.png", id), c)
            ->runAction(eng::RepeatForever::create(eng::RotateBy::create(4.0f, 360)));
    }
}

void BlockObject::playDoorAnimation() {
    const int b = getBottomType();
    if ((b != BOTTOM_DOOR_IN && b != BOTTOM_DOOR_OUT) || !spinSprite) return;
    // A trigger during a running animation is ignored, so a busy door finishes its 0.6 s and hides
    // again.
    if (spinSprite->getNumberOfRunningActions() > 0) return;
    spinSprite->runAction(eng::Sequence::create(
        {eng::Show::create(), frameAnimate("block_door_effect_%d.png", 0, 5, 0.1f), eng::Hide::create()}));
}

void BlockObject::playCoilGunAnimation() {
    if (getBottomType() != BOTTOM_CREATURE_SPAWNER || !spinSprite) return;
    if (spinSprite->getNumberOfRunningActions() > 0) return;
    // Half a turn per call, so two calls bring the part back to its starting angle.
    spinSprite->runAction(eng::RotateBy::create(0.6f, 180));
}

void BlockObject::DestoryOnCB(eng::Node* n) {
    if (n) n->removeFromParent();
}
