/*
 * Keeps one slot of the board: the value of its gem, the node that draws it and the list of
 * sprites under that node. Value and drawing travel from slot to slot through toGemObject and
 * exChangeWithGemObject; a move method of the receiving slot then glides the drawing to that
 * slot's place and reports through isMoving and arrived. An explosion passes its special shapes to
 * bombHandler, sends the drawing off and empties the slot, while preBombTime holds a blast asked
 * for later. A drawing that still has to animate away must be let go by the slot first, because
 * clear removes whatever node it finds.
 */
#include "board/GemObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <utility>

#include "board/BoardEnv.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

// Marks the landing bounce so that stopLandAnim can end it without touching the other actions of
// the node.
constexpr int kTagLand = 97;

// An animation of the sheet frames fmt % first .. fmt % last.
eng::Animate* frameAnimate(const char* fmt, int first, int last, float perFrame) {
    eng::Animation* a = eng::Animation::create();
    for (int i = first; i <= last; ++i) a->addSpriteFrameWithName(keptName(fmt, i));
    a->setDelayPerUnit(perFrame);
    return eng::Animate::create(a);
}

// A sprite on `layer` at p that plays frames fmt % 0 .. fmt % (n - 1) once and is removed.
void playEffectOnce(eng::Node* layer, const eng::Vec2& p, const char* fmt, int n, float perFrame) {
    // At least one frame is needed because the sprite is created showing frame 0.
    if (!layer || n <= 0) return;
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(keptName(fmt, 0));
    s->setPosition(p);
    layer->addChild(s);
    s->runAction(eng::Sequence::create({frameAnimate(fmt, 0, n - 1, perFrame), eng::RemoveSelf::create()}));
}

// Up 30, down 60, up 30 (0.4 s), forever.
eng::Action* bobForever() {
    // The three steps add up to zero, so an endless run does not drift from where it began.
    return eng::RepeatForever::create(eng::Sequence::create({eng::MoveBy::create(0.1f, eng::Vec2(0, 30)),
                                                             eng::MoveBy::create(0.2f, eng::Vec2(0, -60)),
                                                             eng::MoveBy::create(0.1f, eng::Vec2(0, 30))}));
}

// Turns out and back by the same angle, so each cycle ends where it started; the two times differ
// to make one stroke slower than the other.
eng::Action* swingForever(float degrees, float out, float back) {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateBy::create(out, degrees), eng::RotateBy::create(back, -degrees)}));
}

}  // namespace

GemObject* GemObject::create() { return eng::makeAutoreleased<GemObject>(); }

GemObject::~GemObject() = default;

// Changes of the drawing go through here so that the kept jumps never describe another node. The
// one exception is exChangeWithGemObject, which swaps the jumps along with the nodes.
void GemObject::setNode(eng::Node* n) {
    if (n != node.get()) dropJumps();  // the kept jumps belong to the drawing that goes
    node = n;
}

void GemObject::setBeeNode(eng::Node* n) { beeNode = n; }

bool GemObject::IsSpecialGem() const { return lv::isSpecialType(getType()); }

// --- Content ----------------------------------------------------------------------------------

void GemObject::newGem(int v) {
    // Must come before setValue, since clear sets the value to 0. It also makes newGem(0) a way to
    // empty the slot.
    clear();
    setValue(v);
    if (v == 0) return;
    isMoving = false;
    isBusy = false;
    // A blast still pending for the former gem must not hit the new one.
    preBombTime = -1;
    if (!node) {
        eng::Node* n = eng::Node::create();
        n->setPosition(GetPos());
        if (gemLayer) gemLayer->addChild(n);
        setNode(n);
    }
    addTypeSprites(getType(), getColor());
}

namespace {
// The order of each list is relied on elsewhere, because sprites are later found by index: the
// bee's wings are 4 and 5, the digit of a time bomb is 1. Insert a sprite in the middle and
// addTypeSprites, beeFlyAway and setTimeBombLife animate the wrong one.
std::vector<GemObject::SpriteSpec> makeSpritesFor(int v) {
    const int t = lv::gemType(v), c = lv::gemColor(v);
    switch (t) {
        case GEM_NORMAL: return {{eng::strf("gem_0_%d_a.png", c)}};
        case GEM_COLUMN:
        case GEM_ROW:
        case GEM_AREA: return {{eng::strf("gem_%d_%d_a.png", t, c)}, {""}};  // the second holds the animation
        case GEM_MAGIC: return {{"gem_4_a.png"}, {"gem_4_b.png"}, {"gem_4_c.png"}};
        case GEM_TIME: return {{eng::strf("gem_0_%d_a.png", c)}, {eng::strf("gem_5_%d_a.png", c)}};
        case GEM_SURPRISE: return {{eng::strf("gem_6_%d_a.png", c)}};
        case GEM_BEE:
            return {{eng::strf("gem_7_%d_a.png", c)},
                    {"gem_7_b1.png"},
                    {"gem_7_b2.png"},
                    {eng::strf("gem_7_%d_c.png", c)},
                    {eng::strf("gem_7_%d_d1.png", c), eng::Vec2(-23, 5)},
                    {eng::strf("gem_7_%d_d2.png", c), eng::Vec2(23, 5)},
                    {eng::strf("gem_7_%d_e_0.png", c)}};
        case GEM_EGG: return {{eng::strf("gem_8_%d_a.png", c)}};
        case GEM_CREATURE: return {{"gem_10_a.png"}, {"gem_10_b.png"}, {"gem_10_c.png"}, {"gem_10_d_0.png"}};
        case GEM_GOLD: return {{"gem_11_a.png"}};
        default:
            if (t >= GEM_WALL && t <= 24) return {{eng::strf("gem_%d_a_0.png", t)}};
            // The distance of the type from GEM_TIME_BOMB is the count left: GEM_TIME_BOMB + 5
            // draws gem_300_b_5.png.
            if (lv::isTimeBombType(t))
                return {{eng::strf("gem_300_%d_a.png", c)}, {eng::strf("gem_300_b_%d.png", t - GEM_TIME_BOMB), eng::Vec2(-11, -6)}};
            return {};  // 9, 12 to 18 and 25 to 30 draw nothing
    }
}
}  // namespace

const std::vector<GemObject::SpriteSpec>& GemObject::spritesFor(int v) {
    // Made once per value and kept: gems are made in every move.
    static auto* made = new std::map<int, std::vector<SpriteSpec>>();
    // References handed out stay valid: a std::map does not move its entries when others are
    // added, and this one is never freed.
    auto it = made->find(v);
    if (it == made->end()) it = made->emplace(v, makeSpritesFor(v)).first;
    return it->second;
}

// Appends to sprites, so the list has to be empty on entry or the indexes below are off; newGem
// and redraw both see to that. Without a node nothing is added, which is what the size checks
// catch.
void GemObject::addTypeSprites(int t, int c) {
    if (t >= GEM_WALL && t <= 24) eng::log("wall id %d", t);
    for (const SpriteSpec& s : spritesFor(lv::makeGem(t, c))) addGemSprite(s.frame, s.offset);
    switch (t) {
        case GEM_COLUMN:
        case GEM_ROW:
        case GEM_AREA: {
            if (sprites.size() < 2) break;
            eng::Sprite* holder = sprites.back();
            // Row and column gems share one set of frames; the row's holder is simply turned by 90
            // degrees.
            eng::Animate* anim = t == GEM_AREA ? frameAnimate("gem_3_b_%d.png", 0, 5, 0.1f)
                                               : frameAnimate("gem_1_b_%d.png", 0, 4, 0.1f);
            holder->runAction(eng::RepeatForever::create(anim));
            if (t == GEM_ROW) holder->setRotation(90);
            break;
        }
        case GEM_MAGIC:
            if (sprites.size() < 3) break;
            sprites[1]->runAction(eng::RepeatForever::create(eng::RotateBy::create(3.0f, 360)));
            sprites[2]->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::FadeTo::create(0.8f, 50), eng::FadeTo::create(0.8f, 255)})));
            break;
        case GEM_BEE:
            if (sprites.size() < 7) break;
            sprites[4]->runAction(swingForever(30, 0.5f, 0.2f));
            sprites[5]->runAction(swingForever(-30, 0.5f, 0.2f));
            sprites[6]->setVisible(false);
            break;
        case GEM_CREATURE:
            if (sprites.size() == 4) sprites[3]->setVisible(false);
            break;
        default:
            break;
    }
}

// Rebuilds the sprites from the present value but keeps the node, so a move running on the node
// goes on undisturbed.
void GemObject::redraw() {
    if (!node || getValue() == 0) return;
    node->removeAllChildren();
    sprites.clear();
    addTypeSprites(getType(), getColor());
}

// Puts a gem into the slot with a pop and, for a special type, a glow. While isNew is set both
// Bomb overloads refuse, so a gem just made outlives a blast that reaches its cell.
void GemObject::create(int v) {
    isNew = true;
    newGem(v);
    ScaleIn();
    if (lv::isSpecialType(getType()) && effectLayer) {
        static const std::string kOut = "gem_special_out.png";
        eng::Sprite* out = eng::Sprite::createWithSpriteFrameName(kOut);
        out->setPosition(GetPos());
        out->setOpacity(128);
        effectLayer->addChild(out);
        // The spawn lasts as long as its longest part: the glow swells within 0.2 s, goes on
        // fading until 1.0 s and is then removed.
        out->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::FadeOut::create(1.0f), eng::ScaleTo::create(0.2f, 1.7f)}),
             eng::RemoveSelf::create()}));
    }
    env().effect("create_1.ogg");
}

// Empties the slot at once and without any effect. isBusy, busyTime and preBombTime are left
// alone, so after Bomb the slot is empty yet still marked busy.
void GemObject::clear() {
    setValue(0);
    StopBee();
    if (node) {
        node->removeFromParent();
        setNode(nullptr);
    }
    sprites.clear();
    // Without a drawing no move can end any more.
    isMoving = false;
}

// Destroys the gem now and answers whether it did. An empty slot, a new gem and gold answer false,
// and even then a pending blast is cancelled by the first line.
bool GemObject::Bomb() {
    preBombTime = -1;
    if (getValue() == 0 || isNew) return false;
    // Type, colour and cell are copied first because the steps below empty the slot.
    const int t = getType();
    const int c = getColor();
    const int p = pos;
    if (t == GEM_GOLD) return false;  // gold cannot be destroyed
    isBusy = true;
    busyTime = 0.5f;
    env().effect("bomb_0.ogg");
    const GEM_COLOR color = static_cast<GEM_COLOR>(c);
    const int row = lv::cellRow(p), col = lv::cellCol(p);
    switch (t) {
        case GEM_COLUMN: DoSpecialBomb(SB_COLUMN, color, p, 0); break;
        case GEM_ROW: DoSpecialBomb(SB_ROW, color, p, 0); break;
        case GEM_AREA: DoSpecialBomb(SB_AREA, color, p, 0); break;
        case GEM_MAGIC: DoSpecialBomb(SB_COLOR, color, p, 0); busyTime = 1.0f; break;
        case GEM_CROSS:
            // The column goes off at once and the row half a second later.
            DoSpecialBomb(SB_COLUMN, color, p, 0);
            DoSpecialBomb(SB_ROW, color, p, 0.5f);
            break;
        case GEM_WIDE_CROSS:
            // Up to three rows and three columns around the cell. The edge tests are needed
            // because cells are plain numbers: in column 0, p - 1 would be the last cell of the
            // row above. In row 0, away from the sides, two rows and three columns fire.
            if (row > 0) DoSpecialBomb(SB_ROW, color, p - lv::kCols, 0.5f);
            if (row < lv::kRows - 1) DoSpecialBomb(SB_ROW, color, p + lv::kCols, 0.5f);
            DoSpecialBomb(SB_ROW, color, p, 0.5f);
            if (col > 0) DoSpecialBomb(SB_COLUMN, color, p - 1, 0);
            if (col < lv::kCols - 1) DoSpecialBomb(SB_COLUMN, color, p + 1, 0);
            DoSpecialBomb(SB_COLUMN, color, p, 0);
            break;
        case GEM_BIG_AREA: DoSpecialBomb(SB_BIG_AREA, color, p, 0); break;
        case GEM_MAGIC_COLOR: DoSpecialBomb(SB_COLOR, color, p, 0); busyTime = 1.0f; break;
        case GEM_MAGIC_LINES: DoSpecialBomb(SB_COLOR_LINES, color, p, 0); busyTime = 1.0f; break;
        case GEM_MAGIC_AREAS: DoSpecialBomb(SB_COLOR_AREAS, color, p, 0); busyTime = 1.0f; break;
        case GEM_MAGIC_ALL: DoSpecialBomb(SB_ALL, color, p, 0); busyTime = 1.0f; break;
        default: break;
    }
    const bool wallOrCreature = t == GEM_CREATURE || lv::isWallType(t);
    // The bee has to leave before clear would remove its node. Afterwards node is null, so the
    // ScaleOut below is skipped for it, as it is for walls and creatures.
    if (t == GEM_BEE && node) beeFlyAway();
    if (wallOrCreature) {
        playEffectOnce(effectLayer, GetPos(), "block_bomb_effect_t_2_%d.png", 5, 0.08f);
        if (node) {
            node->removeFromParent();
            setNode(nullptr);
            sprites.clear();
        }
    }
    // ScaleOut detaches the drawing from the slot, so the clear at the end does not cut its
    // animation short.
    if (node) ScaleOut();
    if (t != GEM_BEE && !wallOrCreature) BombEffect();
    clear();
    return true;
}

void GemObject::beeFlyAway() {
    eng::Node* n = node;
    n->retain();
    // Taken while the node still has its parent; afterwards the world position could no longer be
    // worked out.
    const eng::Vec2 world = n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
    n->removeFromParent();
    if (effectLayer) {
        effectLayer->addChild(n);
        n->setPosition(effectLayer->convertToNodeSpace(world));
        const float w = env().getVisibleSize().width;
        const float x = world.x;
        // Flies to the nearer side at a steady 320 units a second: in a width of 640, x 500 goes
        // to 640 in 140 / 320, about 0.44 s.
        const float tx = x > w / 2 ? w : 0;
        const float d = std::fabs(tx - x) / 320.0f;
        n->runAction(eng::Sequence::create(
            {eng::MoveTo::create(d, eng::Vec2(tx, n->getPositionY())), eng::RemoveSelf::create()}));
        // Bob and flap on the sprites, so the flight and the bobbing do not fight over one position.
        for (size_t i = 0; i < sprites.size(); ++i) {
            eng::Sprite* s = sprites[i];
            // Ends the gentle swing given by addTypeSprites; otherwise the wings would run two
            // swings at once.
            s->stopAllActions();
            s->runAction(bobForever());
            if (i == 4) s->runAction(swingForever(40, 0.3f, 0.15f));
            if (i == 5) s->runAction(swingForever(-40, 0.3f, 0.15f));
        }
    }
    n->release();
    setNode(nullptr);
    sprites.clear();
}

// Only notes a blast for later. The first request stands: -1 means none is pending, so a second
// call with a shorter delay changes nothing.
void GemObject::Bomb(float delay) {
    if (!isNew && preBombTime == -1) preBombTime = delay;
}

// --- Moves ------------------------------------------------------------------------------------

void GemObject::Move(float d) {
    // Glides the drawing from wherever it stands to this slot's own place. Without a drawing the
    // move ends at once, so nobody waits for a callback that cannot come.
    isMoving = true;
    arrived = false;
    if (!node) {
        MoveOver();
        return;
    }
    stopLandAnim();
    node->setVisible(true);
    node->runAction(eng::Sequence::create(
        {eng::MoveTo::create(d, GetPos()), eng::CallFunc::create(this, &GemObject::MoveOver)}));
}

// Flattens and dips by 10, then comes back, in 0.16 s altogether.
void GemObject::playLandAnim() {
    if (!node) return;
    eng::Action* a = eng::Spawn::create(
        {eng::Sequence::create({eng::ScaleTo::create(0.06f, 1.2f, 0.8f), eng::ScaleTo::create(0.1f, 1.0f)}),
         eng::Sequence::create({eng::MoveBy::create(0.06f, eng::Vec2(0, -10)), eng::MoveBy::create(0.1f, eng::Vec2(0, 10))})});
    a->setTag(kTagLand);
    node->runAction(a);
}

void GemObject::stopLandAnim() {
    // The bounce moves the drawing relative to where it started: left running under a new
    // move it would keep putting the gem back into the cell it landed in.
    if (!node || !node->getActionByTag(kTagLand)) return;
    node->stopAllActionsByTag(kTagLand);
    // Stopped halfway, the bounce would leave the gem squashed. The position needs no such repair,
    // as the move that follows ends exactly on the cell.
    node->setScale(1);
}

// Ends a move: sets the drawing exactly on the cell and raises arrived, which MoveWithNoCheck
// leaves untouched.
void GemObject::MoveOver() {
    if (node) node->setPosition(GetPos());
    arrived = true;
    isMoving = false;
}

// Like Move, but arrived never changes, so the gem does not count as landed. HoleRise shifts the
// board this way.
void GemObject::MoveWithNoCheck(float d) {
    isMoving = true;
    if (!node) {
        MoveOverWithNoCheck();
        return;
    }
    stopLandAnim();
    node->setVisible(true);
    node->runAction(eng::Sequence::create(
        {eng::MoveTo::create(d, GetPos()), eng::CallFunc::create(this, &GemObject::MoveOverWithNoCheck)}));
}

void GemObject::MoveOverWithNoCheck() {
    if (node) node->setPosition(GetPos());
    isMoving = false;
}

// Shows a swap that does not hold: 0.15 s towards the other cell and 0.15 s back. Neither slot's
// content changes, yet it ends in MoveOver and so raises arrived.
void GemObject::MoveGoAndBack(int other) {
    isMoving = true;
    if (!node) {
        MoveOver();
        return;
    }
    stopLandAnim();
    const eng::Vec2 off = GetPos(other) - GetPos();
    node->runAction(eng::Sequence::create({eng::MoveBy::create(0.15f, off), eng::MoveBy::create(0.15f, -off),
                                           eng::CallFunc::create(this, &GemObject::MoveOver)}));
}

// Sinks 35 out of the place where the drawing stands, jumps to 35 above this slot's cell and sinks
// into it, 0.06 s in all. Place sets an absolute position, so the distance between the two cells
// does not matter.
void GemObject::DoorMove() {
    isMoving = true;
    arrived = false;
    if (!node) {
        MoveOver();
        return;
    }
    stopLandAnim();
    node->setVisible(true);
    node->runAction(eng::Sequence::create({eng::MoveBy::create(0.03f, eng::Vec2(0, -35)),
                                           eng::Place::create(GetPos() + eng::Vec2(0, 35)),
                                           eng::MoveBy::create(0.03f, eng::Vec2(0, -35)),
                                           eng::CallFunc::create(this, &GemObject::MoveOver)}));
}

// Empties the slot immediately while the drawing is still on its way, so the slot can take a new
// gem at once; HoleRise depends on this when the rows below move up.
void GemObject::MoveToAndClear(float d, const eng::Vec2& p) {
    if (node) {
        stopLandAnim();
        node->setVisible(true);
        node->runAction(eng::Sequence::create({eng::MoveTo::create(d, p), eng::RemoveSelf::create()}));
        setNode(nullptr);  // the drawing goes on by itself; the slot forgets it now
    }
    sprites.clear();
    clear();
}

// Shifts the drawing alone; a following Move starts from p and ends on the slot's cell.
void GemObject::replaceGem(const eng::Vec2& p) {
    if (node) node->setPosition(p);
}

// Hands value, drawing, kept jumps and pending blast to another slot and leaves this one empty.
// The drawing still stands at the old cell, so the caller starts a move on the target, as HoleRise
// does.
void GemObject::toGemObject(GemObject* other) {
    if (!other || other == this) return;
    other->setValue(getValue());
    // The target's list keeps only sprites of the drawing it receives: those of a stale
    // drawing go with it when it is released below, and must not stay listed.
    // The list is filtered in place (its storage kept); the sprites it drops are released at
    // the end, with the stale drawing's handover done.
    eng::PoolVector<eng::RefPtr<eng::Sprite>> dropped;
    // The write index never passes the one being read, so the swap in place loses no sprite. A
    // sprite already in the source's list is dropped here, or the insertion below would list it
    // twice.
    size_t kept = 0;
    for (eng::RefPtr<eng::Sprite>& s : other->sprites) {
        if (node && s->getParent() == node.get() && std::find(sprites.begin(), sprites.end(), s) == sprites.end())
            other->sprites[kept++].swap(s);
        else
            dropped.push_back(std::move(s));
    }
    other->sprites.resize(kept);
    other->sprites.insert(other->sprites.end(), sprites.begin(), sprites.end());
    if (other->node && other->node != node) other->node->removeFromParent();  // a stale drawing
    // The order matters: setNode forgets the target's own jumps when the drawing changes, then
    // takeJumps fetches the source's, and only after that may the source's setNode below drop its
    // records.
    other->setNode(node);
    other->takeJumps(*this);
    other->preBombTime = preBombTime;
    setNode(nullptr);
    sprites.clear();
    setValue(0);
    preBombTime = -1;
}

// Swaps what belongs to the gems: value, sprites, drawing, jumps and pending blast. The flags
// isMoving and isBusy stay with their slots, and both drawings stay where they are until a move is
// started.
void GemObject::exChangeWithGemObject(GemObject* other) {
    if (!other || other == this) return;
    const int mine = getValue();
    setValue(other->getValue());
    other->setValue(mine);
    std::swap(sprites, other->sprites);
    // Swapped directly and not through setNode, which would throw the kept jumps away before the
    // next line can exchange them.
    std::swap(node, other->node);
    swapJumps(*other);
    std::swap(preBombTime, other->preBombTime);
}

// --- Effects and animations -------------------------------------------------------------------

void GemObject::ScaleIn() {
    if (!node) return;
    node->setScale(0);
    node->runAction(eng::Sequence::create({eng::ScaleTo::create(0.3f, 1.3f), eng::ScaleTo::create(0.1f, 0.8f),
                                           eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

void GemObject::ScaleOut() {
    if (!node) return;
    // This also stops a running move, so its callback will not come any more; isMoving is put back
    // by the clear that Bomb and GoldOut call afterwards.
    node->stopAllActions();
    node->setScale(1);
    node->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 1.5f), eng::ScaleTo::create(0.2f, 0.3f), eng::RemoveSelf::create()}));
    setNode(nullptr);
    sprites.clear();
}

void GemObject::BombEffect() { playEffectOnce(effectLayer, GetPos(), "normal_bomb_effect_%d.png", 9, 0.1f); }

// The way out for gold, which Bomb refuses to destroy: busy time and shrinking as in a blast, but
// no sound and no burst.
void GemObject::GoldOut() {
    isBusy = true;
    busyTime = 0.5f;
    preBombTime = -1;
    ScaleOut();
    clear();
}

void GemObject::playJumpAnim(float delay, int n, int tag) {
    if (!node || n <= 0) return;
    const unsigned times = static_cast<unsigned>(n);
    eng::Action* scale = eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.15f, 0.8f, 1.2f), eng::ScaleTo::create(0.2f, 1.0f),
                                                    eng::ScaleTo::create(0.2f, 1.2f, 0.8f), eng::ScaleTo::create(0.2f, 1.0f),
                                                    eng::DelayTime::create(0.5f)}),
                             times)});
    eng::Action* hop = eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::Repeat::create(eng::Sequence::create({eng::MoveBy::create(0.15f, eng::Vec2(0, 20)),
                                                    eng::MoveBy::create(0.2f, eng::Vec2(0, -20)),
                                                    eng::MoveBy::create(0.2f, eng::Vec2(0, -10)),
                                                    eng::MoveBy::create(0.2f, eng::Vec2(0, 10)),
                                                    eng::DelayTime::create(0.5f)}),
                             times)});
    // A tag takes up two numbers, since the hop gets the next one. The loop below recognises the
    // jumps worth keeping by exactly these numbers.
    if (tag != -1) {
        scale->setTag(tag);
        hop->setTag(tag + 1);
    }
    node->runAction(scale);
    node->runAction(hop);
    for (eng::Action* a : {scale, hop}) {
        if (a->getTag() == kTagHintScale) keepJump(hintScale, a);
        if (a->getTag() == kTagHintHop) keepJump(hintHop, a);
        if (a->getTag() == kTagWinJump) keepJump(winJump, a);
    }
}

// If the former jump still runs, two actions now carry one tag and a single record cannot answer
// for both; several then sends the question to the node.
void GemObject::keepJump(KeptJump& k, eng::Action* a) {
    if (k.runsOn(node.get())) k.several = true;
    k.action = a;
}

// Tells whether the jump of this tag runs, from the kept record where that is enough, and by a
// search of the node's actions where several may share the tag.
bool GemObject::jumpRunsChecked(const KeptJump& k, int tag) const {
    if (!node) return false;
    const bool runs = k.several ? node->getActionByTag(tag) != nullptr : k.runsOn(node.get());
    // Debug builds (the test suite) hold the kept answer to the manager's own.
    assert(runs == (node->getActionByTag(tag) != nullptr));
    return runs;
}

// Forgets the records only; the actions themselves go on running on their node.
void GemObject::dropJumps() {
    hintScale = KeptJump();
    hintHop = KeptJump();
    winJump = KeptJump();
}

// Call it after this slot has received the drawing, because the test below looks at the present
// node. An empty record of the source leaves the target's own in place.
void GemObject::takeJumps(GemObject& from) {
    KeptJump* mine[3] = {&hintScale, &hintHop, &winJump};
    KeptJump* theirs[3] = {&from.hintScale, &from.hintHop, &from.winJump};
    for (int k = 0; k < 3; ++k) {
        KeptJump& to = *mine[k];
        KeptJump& f = *theirs[k];
        if (!f.action) continue;
        // Both slots held this drawing (the target kept its jumps): the manager answers from now on.
        if (to.runsOn(node.get())) f.several = true;
        to = std::move(f);
        f = KeptJump();
    }
}

void GemObject::swapJumps(GemObject& other) {
    std::swap(hintScale, other.hintScale);
    std::swap(hintHop, other.hintHop);
    std::swap(winJump, other.winJump);
}

// Waits 5 s, then repeats the 1.25 s cycle 999 times, so an untouched hint ends after nearly 21
// minutes.
void GemObject::showHelpAnim() { playJumpAnim(5.0f, 999, kTagHintScale); }

void GemObject::clearHelpAnim() {
    if (!node) return;
    // Only a drawing that runs the hint is put back; a falling gem keeps its move.
    if (!jumpRuns(hintScale, kTagHintScale) && !jumpRuns(hintHop, kTagHintHop)) return;
    // The hint may be cut off in the middle of a hop or a squash, so size and place are restored
    // by hand. Stopping by tag leaves other actions on the node alone.
    node->setScale(1);
    node->setPosition(GetPos());
    node->stopAllActionsByTag(kTagHintScale);
    node->stopAllActionsByTag(kTagHintHop);
    hintScale = KeptJump();
    hintHop = KeptJump();
}

void GemObject::showGameWinAnim(float delay) { playJumpAnim(delay, 1, kTagWinJump); }

// --- Time bombs and bees ----------------------------------------------------------------------

void GemObject::setTimeBombLife(int n) {
    // The count is part of the value itself, so it changes even when no digit is drawn.
    setValue(lv::makeTimeBomb(n, getColor()));
    if (sprites.size() < 2) return;
    eng::Sprite* counter = sprites[1];
    counter->setSpriteFrame(eng::strf("gem_300_b_%d.png", n));
    // Without this the throbbing of the previous count would fight the new scaling.
    counter->stopAllActions();
    // From 3 downwards the digit keeps throbbing, 99 times 0.45 s or about 45 s; at 4 and above it
    // pops once and rests at its normal size.
    if (n < 4) {
        counter->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(0.1f, 2.0f), eng::ScaleTo::create(0.3f, 0.9f),
             eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.15f, 1.5f), eng::ScaleTo::create(0.3f, 0.9f)}),
                                 99)}));
    } else {
        counter->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 2.0f), eng::ScaleTo::create(0.2f, 1.0f)}));
    }
}

// Takes one off the count and stops at 0, where the gem stays on the board; nothing explodes here.
// A gem that is no time bomb is left as it is.
void GemObject::cutTimeBomb() {
    if (!lv::isTimeBombType(getType())) return;
    const int n = getType() - GEM_TIME_BOMB;
    if (n > 0) setTimeBombLife(n - 1);
}

// The first part creates the bee's node on the effect layer. Without that layer nothing is drawn,
// but PlayBee still schedules the blast.
void GemObject::addBeeSprite(const std::string& name, const eng::Vec2& offset) {
    if (!effectLayer) return;
    if (!beeNode) {
        eng::Node* n = eng::Node::create();
        effectLayer->addChild(n);
        setBeeNode(n);
    }
    eng::Sprite* s = name.empty() ? eng::Sprite::create() : eng::Sprite::createWithSpriteFrameName(name);
    s->setPosition(offset);
    beeNode->addChild(s);
}

// Sends a bee, drawn in the colour of this slot's gem, to this slot as its target. A second call
// before StopBee does nothing.
void GemObject::PlayBee() {
    if (beeTargeted) return;
    const int c = getColor();
    addBeeSprite(eng::strf("gem_7_%d_a.png", c), eng::Vec2(0, 0));
    addBeeSprite("gem_7_b1.png", eng::Vec2(0, 0));
    addBeeSprite("gem_7_b2.png", eng::Vec2(0, 0));
    addBeeSprite(eng::strf("gem_7_%d_c.png", c), eng::Vec2(0, 0));
    addBeeSprite(eng::strf("gem_7_%d_d1.png", c), eng::Vec2(-23, 5));
    addBeeSprite(eng::strf("gem_7_%d_d2.png", c), eng::Vec2(23, 5));
    if (beeNode) {
        const auto& parts = beeNode->getChildren();
        if (parts.size() >= 6) {
            // The wings were added last, so they are counted from the end; adding another part
            // after them would make the wrong one flap.
            parts[parts.size() - 2]->runAction(swingForever(45, 0.1f, 0.1f));
            parts[parts.size() - 1]->runAction(swingForever(-45, 0.1f, 0.1f));
        }
        for (eng::Node* part : parts) part->runAction(bobForever());
        const eng::Vec2 target = GetPos();
        const float w = env().getVisibleSize().width;
        // Starts half a screen width further out on the target's own side, beyond the edge: in a
        // width of 640, x 500 starts at 820 and x 200 at -120.
        beeNode->setPosition(eng::Vec2(target.x > w / 2 ? target.x + w / 2 : target.x - w / 2, target.y));
        beeNode->runAction(eng::Sequence::create({eng::DelayTime::create(0.6f), eng::MoveTo::create(1.0f, target),
                                                  eng::CallFunc::create(this, &GemObject::onBeePlayOver)}));
    }
    // The 0.6 s wait and the 1.0 s flight make 1.6 s, so the blast falls due as the bee arrives;
    // change them together. An earlier pending blast keeps its own time.
    Bomb(1.6f);
    beeTargeted = true;
}

// Runs when the bee arrives and from every clear, so a slot emptied early takes its bee along.
// Afterwards the slot can be targeted again.
void GemObject::StopBee() {
    if (beeNode) {
        beeNode->removeFromParent();
        setBeeNode(nullptr);
    }
    beeTargeted = false;
}

void GemObject::onBeePlayOver() { StopBee(); }

// The cell need not be this slot's own: a wide cross passes its neighbours too.
void GemObject::DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int p, float delay) {
    bombHandler(type, color, p, delay);
}

// Adds a child and lists it in the same order, which gives the sprites their indexes. An empty
// name makes a sprite without a picture, to be filled by an animation.
void GemObject::addGemSprite(const std::string& name, const eng::Vec2& offset) {
    if (!node) return;
    eng::Sprite* s = name.empty() ? eng::Sprite::create() : eng::Sprite::createWithSpriteFrameName(name);
    s->setPosition(offset);
    node->addChild(s);
    sprites.push_back(s);
}

void GemObject::Look(EYE_DIR) {}

void GemObject::DestoryOnCB(eng::Node* n) {
    if (n) n->removeFromParent();
}
