// The mode backgrounds of GameLogic_ui and the hole mode: its shaft and HUD, the clock, the
// rises of the board and the treasure walls' pop-ups.
//
// The hole HUD stands in a frame 960 units high, centred in the visible height: both nodes
// of the background and the UI layer sit at (0, (height - 960) / 2); x is measured from the
// visible centre. Rules only ever read and write the stage data (time left, depth, score,
// treasure counts); the widgets follow them.
#include <algorithm>
#include <cmath>

#include "board/BoardEnv.h"
#include "board/GameLogic_ui.h"
#include "board/HoleRules.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "engine/ui/Text.h"
#include "level/Random.h"

namespace {

// The hole HUD's frame: its lower edge in scene coordinates, and the visible centre's x.
float holeFrameY(const BoardEnv& env) { return (env.getVisibleSize().height - 960) / 2; }
float centreX(const BoardEnv& env) { return env.getScreenCenter().x; }

eng::Sprite* spriteAt(eng::Node* parent, const char* file, const eng::Vec2& anchor, const eng::Vec2& at) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

eng::LabelAtlas* distanceDigit(int d) {
    eng::LabelAtlas* l = eng::LabelAtlas::create(std::to_string(d), "hole/m_num.png", 20, 28, '0');
    l->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return l;
}

eng::FiniteTimeAction* riseBy(float y) { return eng::MoveBy::create(0.3f, eng::Vec2(0, y)); }

}  // namespace

// --- Backgrounds. ---

void GameLogic_ui::drawBackground() {
    if (settings.holeMode())
        drawHoleBackground();
    else
        drawNormalBackground();
}

void GameLogic_ui::drawNormalBackground() {
    eng::Node* s = getScene();
    if (!s) return;
    eng::Sprite* bg = eng::Sprite::create("game/game_bg.jpg");
    bg->setPosition(env().getScreenCenter());
    s->addChild(bg, Z_BACKGROUND);
    background = bg;
}

void GameLogic_ui::drawHoleBackground() {
    eng::Node* s = getScene();
    if (!s) return;
    const float cx = centreX(env());
    const eng::Vec2 frame(0, holeFrameY(env()));

    // 1. and 2. The shaft behind the board and, in front of the gem layer, the sky above row
    // 1 and the ground below the board, so rows leave and walls arrive out of sight.
    eng::Node* back = eng::Node::create();
    back->setPosition(frame);
    s->addChild(back, Z_BACKGROUND);
    background = back;
    spriteAt(back, "hole/middle.jpg", eng::Vec2(0.5f, 0), eng::Vec2(cx, 123));
    eng::Node* front = eng::Node::create();
    front->setPosition(frame);
    s->addChild(front, Z_GEM_LAYER);
    holeFront = front;
    spriteAt(front, "hole/top.jpg", eng::Vec2(0.5f, 0), eng::Vec2(cx, 762));
    spriteAt(front, "hole/bottom.png", eng::Vec2(0.5f, 0), eng::Vec2(cx, 0));
    spriteAt(front, "hole/bottom1.png", eng::Vec2(0.5f, 1), eng::Vec2(cx, 0));
    spriteAt(front, "hole/line.png", eng::Vec2(0, 0.5f), eng::Vec2(0, 267));

    // 3. The HUD's UI layer. Nothing on it takes touches.
    holeUiLayer = eng::ui::UILayer::create();
    holeUiLayer->setPosition(frame);
    s->addChild(holeUiLayer.get(), 10);

    holeClockBar = eng::ui::Slider::create();
    holeClockBar->loadBarTexture("hole/bar_down.png");
    holeClockBar->loadProgressBarTexture("hole/bar_up.png");
    holeClockBar->setPercent(100);
    holeClockBar->setPosition(eng::Vec2(cx, 920));
    holeUiLayer->addWidget(holeClockBar);
    const eng::Size bar = holeClockBar->getContentSize();
    const eng::Vec2 barCentre(bar.width / 2, bar.height / 2);
    holeClockIcon = spriteAt(holeClockBar, "tools/icon_0.png", eng::Vec2(0.5f, 0.5f), barCentre + eng::Vec2(-200, 0));
    holeClockIcon->setScale(0.6f);
    holeShownClock = "1:00";
    holeClockLabel = eng::LabelAtlas::create(holeShownClock, "hole/time_num.png", 25, 26, '0');
    holeClockLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    holeClockLabel->setPosition(barCentre);
    holeClockBar->addChild(holeClockLabel);

    holeCoinLabel = eng::LabelAtlas::create("0", "newHoleASea/num_2.png", 29, 45, '0');
    holeCoinLabel->setScale(1.2f);
    holeCoinLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    holeCoinLabel->setPosition(eng::Vec2(290, 845));
    holeUiLayer->addChild(holeCoinLabel);
    spriteAt(holeUiLayer.get(), "newHoleASea/coin.png", eng::Vec2(0.5f, 0.5f), eng::Vec2(250, 845))->setScale(1.2f);

    holeDistanceView = eng::ui::ScrollView::create();
    holeDistanceView->setContentSize(eng::Size(140, 45));
    holeDistanceView->setDirection(eng::ui::ScrollDirection::None);
    holeDistanceView->setPosition(eng::Vec2(cx - 303, 41));
    holeUiLayer->addWidget(holeDistanceView);
    for (int i = 0; i < 4; ++i) {
        holeDigits[i] = distanceDigit(0);
        holeDigits[i]->setPosition(eng::Vec2(124 - 36.0f * static_cast<float>(i), 24));
        holeDistanceView->getInnerContainer()->addChild(holeDigits[i]);
    }
    holeShownDistance = 0;
    // What the four digits count, above them.
    auto* depthTitle = eng::ui::Label::create("Depth", "", 26);
    depthTitle->setColor(eng::Color3B(255, 240, 200));
    depthTitle->setName("depth_title");
    depthTitle->setPosition(eng::Vec2(cx - 303 + 70, 41 + 45 + 20));
    holeUiLayer->addWidget(depthTitle);

    // 4. The coin label shows the hole score.
    holeShownScore = holeScore;
    holeCoinLabel->setString(eng::strf("%d", holeScore));
}

// --- Every frame. ---

std::string GameLogic_ui::holeClockText(float timeLeft) {
    const int s = static_cast<int>(std::floor(std::max(timeLeft, 0.0f)));
    return eng::strf("%d:%02d", s / 60, s % 60);  // minutes and two-digit seconds: "1:05", never "1:5"
}

void GameLogic_ui::updateHole(float dt) {
    if (!settings.holeMode()) return;
    // 1. The hole score.
    if (holeCoinLabel && holeScore != holeShownScore) {
        holeShownScore = holeScore;
        holeCoinLabel->setString(eng::strf("%d", holeScore));
    }
    // 2. The clock stands still while a window is open or a tool is armed.
    if (gameState == GAME_PLAYING && !env().windowOpen() && armedTool == -1) Lose_Condition_Add(LOSE_TIME, dt);
    const std::string clock = holeClockText(timeLeft);
    if (clock != holeShownClock) {
        holeShownClock = clock;
        if (holeClockLabel) holeClockLabel->setString(clock);
        const float s = std::floor(std::max(timeLeft, 0.0f));
        if (holeClockBar) holeClockBar->setPercent(s * 100 / kHoleClockSeconds);
    }
    // 3. The distance digits that change roll up: the old one leaves upwards, the new one
    // comes up from below into its place.
    const int distance = holeDepth * 20;
    if (distance == holeShownDistance) return;
    for (int i = 0; i < 4; ++i) {
        const int d = eng::decimalDigit(distance, i);
        eng::LabelAtlas* old = holeDigits[i];
        if (!old || d == eng::decimalDigit(holeShownDistance, i)) continue;
        eng::Node* parent = old->getParent();
        const eng::Vec2 at = old->getPosition();
        old->stopAllActions();
        old->runAction(eng::Sequence::create({riseBy(50), eng::RemoveSelf::create()}));
        eng::LabelAtlas* next = distanceDigit(d);
        next->setPosition(at - eng::Vec2(0, 50));
        if (parent) parent->addChild(next);
        next->runAction(riseBy(50));
        holeDigits[i] = next;
    }
    holeShownDistance = distance;
}

// --- Rises. ---

bool GameLogic_ui::holeUpperRowsHaveWall() const {
    int values[lv::kCells];
    gemValues(values);
    return hole::upperRowsHaveWall(values);
}

void GameLogic_ui::gemValues(int values[lv::kCells]) const {
    for (int c = 0; c < lv::kCells; ++c) values[c] = gems[c]->getValue();
}

void GameLogic_ui::updateHoleRise() {
    if (!settings.holeMode() || env().windowOpen()) return;
    // 1. and 2. The dug shaft is clear and the board has settled with its hint.
    if (holeUpperRowsHaveWall() || !hasHelp()) return;
    clearHelp();
    HoleRise();
    // 3. From depth 31 on a rise takes time away.
    timeLeft = hole::clockAfterRise(timeLeft, holeDepth);
    // 4. The clock icon pulses.
    if (holeClockIcon)
        holeClockIcon->runAction(eng::Sequence::create({eng::ScaleTo::create(0.3f, 1.0f), eng::ScaleTo::create(0.3f, 0.6f)}));
    // 5.
    ++holeDepth;
    eng::log("hole rise: depth %d, %d s left", holeDepth, static_cast<int>(timeLeft));
}

void GameLogic_ui::HoleRise() {
    // The values first: the walls drawn from the table, the rise applied to the values.
    int draws[hole::kNewWalls], types[hole::kNewWalls];
    for (int& d : draws) d = G::G_randomInt(100);
    hole::newWallTypes(holeDepth, draws, types);
    int values[lv::kCells];
    gemValues(values);
    hole::rise(values, types);

    // Then the drawing follows them.
    const eng::Vec2 up(0, kHoleRiseDistance);
    // 1. Rows 1 and 2 leave the board upwards.
    for (int c = 0; c < lv::kCells; ++c) {
        GemObject* g = gems[c];
        if (hole::leavesInRise(c) && !g->isEmpty()) g->MoveToAndClear(kHoleRiseTime, g->GetPos() + up);
    }
    // 2. Everything below moves up two rows; in cell order each target has been emptied.
    for (int to = 0; to < hole::kFirstNewWall; ++to) {
        const int from = hole::riseSource(to);
        GemObject* g = gems[from];
        if (from == to || g->isEmpty()) continue;
        g->toGemObject(gems[to]);
        gems[to]->MoveWithNoCheck(kHoleRiseTime);
    }
    // 3. Two new rows of walls slide in from below.
    for (int c = hole::kFirstNewWall; c < lv::kCells; ++c) {
        GemObject* g = gems[c];
        g->newGem(values[c]);
        if (g->node) g->node->setPosition(g->GetPos() - up);
        g->MoveWithNoCheck(kHoleRiseTime);
    }
}

// --- Treasures. ---

void GameLogic_ui::showHoleScore(GEM_TYPE type, int pos) {
    if (!settings.holeMode()) return;
    const int v = lv::holeTreasureValue(type);
    if (v == 0) return;
    ++holeTreasures[type - lv::kHoleTreasureFirst];
    holeScore += v;
    if (!popupLayer || !lv::isCell(pos)) return;
    const eng::Vec2 at = GetBlockPos(pos);
    eng::Sprite* coin = spriteAt(popupLayer.get(), "newHoleASea/coin.png", eng::Vec2(0.5f, 0.5f), at + eng::Vec2(20, 0));
    coin->setScale(0.8f);
    coin->runAction(eng::Sequence::create({eng::MoveBy::create(0.5f, eng::Vec2(0, 30)), eng::RemoveSelf::create()}));
    eng::LabelAtlas* label = eng::LabelAtlas::create(eng::strf(";%d", v), "newHoleASea/num_2.png", 29, 45, '0');
    label->setScale(0.8f);
    label->setAnchorPoint(eng::Vec2(1, 0.5f));
    label->setPosition(at);
    popupLayer->addChild(label);
    label->runAction(eng::Sequence::create({eng::MoveBy::create(0.5f, eng::Vec2(0, 30)), eng::RemoveSelf::create()}));
    if (holeCoinLabel) show_score_effect(at, holeCoinLabel->getWorldPosition());
}
