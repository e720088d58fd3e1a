#include "board/GameLogic_special_bomb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/BoardEnv.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "level/LevelGlobals.h"
#include "level/Random.h"

// Every clear an explosion makes is scheduled (Bomb with a delay of 0 or more), never
// immediate: the block takes its hit at once, the gem goes at the next scheduled-clear step.

namespace {

// A special gem reached by a line or area pattern waits this long before it goes off.
constexpr float kSpecialWait = 0.4f;
// Flight speeds of the fly sprite (seconds per 100 pixels); the flight never lasts longer
// than kMaxFlight.
constexpr float kColorFlySpeed = 0.12f;
constexpr float kAllFlySpeed = 0.1f;
constexpr float kMaxFlight = 0.5f;

eng::Animate* frameAnimate(const char* fmt, int first, int last, float perFrame) {
    eng::Animation* a = eng::Animation::create();
    for (int i = first; i <= last; ++i) a->addSpriteFrameWithName(eng::strf(fmt, i));
    a->setDelayPerUnit(perFrame);
    return eng::Animate::create(a);
}

bool isPlayColor(int c) { return c >= COLOR_1 && c <= COLOR_6; }

}  // namespace

void GameLogic_special_bomb::DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos, float delay) {
    specialBombQueue.emplace_back(SpecialBomb::create(type, color, pos, delay));
}

void GameLogic_special_bomb::updateSpecialBombs(float dt) {
    // Only the records present at the start of the pass run; records queued while it runs
    // (none today: setting off only schedules clears) wait for the next pass.
    const size_t n = specialBombQueue.size();
    std::vector<bool> fired(n, false);
    for (size_t k = 0; k < n; ++k) {
        eng::RefPtr<SpecialBomb> r = specialBombQueue[k];
        r->update(dt);
        if (r->delay == 0) {
            DoSpecialBomb(r->type, r->color, r->pos);
            fired[k] = true;
        }
    }
    size_t out = 0;
    for (size_t k = 0; k < specialBombQueue.size(); ++k) {
        if (k < n && fired[k]) continue;
        if (out != k) specialBombQueue[out] = specialBombQueue[k];
        ++out;
    }
    specialBombQueue.resize(out);
}

void GameLogic_special_bomb::DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos) {
    if (pos < 0 || pos >= lv::kCells || type < SB_COLUMN || type > SB_ALL) return;
    switch (type) {
        case SB_ROW:
        case SB_COLUMN: lineBomb(type, pos); break;
        case SB_AREA: areaBomb(pos, 2); break;
        case SB_BIG_AREA: areaBomb(pos, 3); break;
        case SB_COLOR: colorBomb(color, pos); break;
        case SB_COLOR_LINES:
        case SB_COLOR_AREAS: colorChangeBomb(type, color, pos); break;
        case SB_ALL: allBomb(pos); break;
    }
}

void GameLogic_special_bomb::lineBomb(SPECIAL_BOMB_TYPE type, int pos) {
    const bool row = type == SB_ROW;
    // A striped gem of the blast's own direction goes at once (it would only repeat the line).
    const int sameType = row ? GEM_ROW : GEM_COLUMN;
    const int r = lv::cellRow(pos), c = lv::cellCol(pos);
    const int count = row ? lv::kCols : lv::kRows;
    for (int k = 0; k < count; ++k) {
        const int x = row ? r * lv::kCols + k : k * lv::kCols + c;
        if (x == pos) continue;
        const GemObject* g = gems[x];
        Bomb(x, g->IsSpecialGem() && g->getType() != sameType ? kSpecialWait : 0.0f, true);
    }
    const eng::Vec2 S = env().getScreenCenter();
    const eng::Vec2 p = GetBlockPos(pos);
    eng::Vec2 at;
    if (row) {
        at = eng::Vec2(S.x, p.y);
    } else {
        const float H = env().getVisibleSize().height;
        at = eng::Vec2(p.x, settings.holeMode() ? 797 + (H - 960) / 2 : S.y - 50);
    }
    playSpecialEffect("gem_special_h_%d.png", 5, at, row ? 0.0f : 90.0f);
    env().effect("bomb_1.ogg");
}

void GameLogic_special_bomb::areaBomb(int pos, int radius) {
    const int r = lv::cellRow(pos), c = lv::cellCol(pos);
    for (int dx = -radius; dx <= radius; ++dx) {
        if (c + dx < 0 || c + dx >= lv::kCols) continue;
        for (int dy = -radius; dy <= radius; ++dy) {
            if (std::abs(dx) + std::abs(dy) > radius || r + dy < 0 || r + dy >= lv::kRows) continue;
            const int x = (r + dy) * lv::kCols + c + dx;
            if (x == pos) continue;
            Bomb(x, gems[x]->IsSpecialGem() ? kSpecialWait : 0.0f, true);
        }
    }
    playSpecialEffect("gem_special_area_%d.png", 3, GetBlockPos(pos), 0);
    env().effect("bomb_2.ogg");
}

std::vector<int> GameLogic_special_bomb::colorTargets(int color, int pos) const {
    std::vector<int> out;
    if (!isPlayColor(color)) return out;  // colour 0 would reach empty cells and walls
    for (int x = 0; x < lv::kCells; ++x) {
        if (x == pos || !blocks[x]->isMatchColor()) continue;
        const int v = gems[x]->getValue();
        if (v != 0 && lv::gemColor(v) == color) out.push_back(x);
    }
    return out;
}

void GameLogic_special_bomb::colorBomb(int color, int pos) {
    // A magic gem set off by another explosion has no colour of its own: it takes one at random.
    if (color == COLOR_NEUTRAL) color = 1 + G::G_randomInt(maxColor);
    float t = 0.5f;
    for (int x : colorTargets(color, pos)) {
        const float f = flyTo(pos, x, kColorFlySpeed);
        if (gems[x]->IsSpecialGem()) {
            Bomb(x, f + t, false);
            t += 0.5f;
        } else {
            Bomb(x, f, false);
        }
    }
    env().effect("bomb_3.mp3");
}

void GameLogic_special_bomb::colorChangeBomb(SPECIAL_BOMB_TYPE type, int color, int pos) {
    if (color == COLOR_NEUTRAL) return;
    // Special gems reached and the gems turned into special ones go off in one sequence,
    // 0.5 s apart in cell order, the first 1.0 s after its sprite arrives.
    float t = 1.0f;
    for (int x : colorTargets(color, pos)) {
        const float f = flyTo(pos, x, kColorFlySpeed);
        if (gems[x]->IsSpecialGem()) {
            Bomb(x, f + t, false);
        } else {
            int v;
            if (type == SB_COLOR_LINES)
                v = color + (G::G_randomInt(2) == 1 ? GEM_COLUMN : GEM_ROW) * 10;
            else
                v = color + GEM_AREA * 10;
            createGem(x, v, f, t);
        }
        t += 0.5f;
    }
    env().effect("bomb_3.mp3");
}

void GameLogic_special_bomb::allBomb(int pos) {
    for (int x = 0; x < lv::kCells; ++x) {
        if (x == pos || !blocks[x]->isMatchColor()) continue;
        const GemObject* g = gems[x];
        if (g->preBombTime >= 0 || g->isBusy) continue;
        Bomb(x, flyTo(pos, x, kAllFlySpeed), false);
    }
    env().effect("bomb_3.mp3");
}

float GameLogic_special_bomb::flyTo(int from, int to, float speed) {
    eng::Sprite* s = eng::Sprite::create("magic_fly.png");
    s->setAnchorPoint(eng::Vec2(0.8f, 0.5f));
    if (effectLayer) effectLayer->addChild(s);
    return FlyNodeTo(s, GetBlockPos(from), GetBlockPos(to), speed, true, 0);
}

void GameLogic_special_bomb::playSpecialEffect(const char* fmt, int frames, const eng::Vec2& at, float rotation) {
    if (!specialEffectBatch) return;
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(eng::strf(fmt, 0));
    s->setPosition(at);
    s->setRotation(rotation);
    specialEffectBatch->addChild(s);
    s->runAction(eng::Sequence::create({frameAnimate(fmt, 0, frames - 1, 0.1f), eng::RemoveSelf::create()}));
}

float GameLogic_special_bomb::flightTime(const eng::Vec2& from, const eng::Vec2& to, float speed) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    return std::min(speed * std::sqrt(dx * dx + dy * dy) / 100.0f, kMaxFlight);
}

float GameLogic_special_bomb::FlyNodeTo(eng::Node* n, const eng::Vec2& from, const eng::Vec2& to, float speed,
                                        bool removeAtEnd, float delay) {
    return FlyNodeFor(n, from, to, flightTime(from, to, speed), removeAtEnd, delay);
}

float GameLogic_special_bomb::FlyNodeFor(eng::Node* n, const eng::Vec2& from, const eng::Vec2& to, float seconds,
                                         bool removeAtEnd, float delay) {
    if (!n) return 0;
    n->setPosition(from);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    float a;
    if (dx != 0) {
        // The angle uses 3.14 for pi, as the art was tuned to it.
        a = std::atan(dy / dx) * 180.0f / 3.14f;
        if (dx < 0) a += 180.0f;
    } else if (dy > 0) {
        a = 90.0f;
    } else if (dy < 0) {
        a = -90.0f;
    } else {
        // Nowhere to fly: a sprite meant to vanish at its end vanishes now.
        if (removeAtEnd) n->removeFromParent();
        return 0;
    }
    n->setRotation(-a);
    std::vector<eng::FiniteTimeAction*> steps = {eng::DelayTime::create(delay), eng::Show::create(),
                                                 eng::MoveTo::create(seconds, to)};
    // Removed by the action itself, so a sprite still flying never refers back to the board.
    if (removeAtEnd) steps.push_back(eng::RemoveSelf::create());
    n->runAction(eng::Sequence::create(steps));
    return seconds + delay;
}

void GameLogic_special_bomb::DestroyOnCB(eng::Node* n) {
    if (n) n->removeFromParent();
}
