#include "board/GameLogic_gameover.h"

#include <algorithm>

#include "board/BoardEnv.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "level/LevelValues.h"
#include "level/Random.h"

namespace {
// The screen the HUD was laid out on, in virtual units.
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
}  // namespace

GameLogic_gameover::GameLogic_gameover() {
    timeBombsDone = true;
    virusesMoved = true;
    dirtDestroyed = false;
    dirtSpread = true;
}

void GameLogic_gameover::updateDelayCostStep(float dt) {
    for (size_t i = 0; i < pendingStepCosts.size();) {
        float& left = pendingStepCosts[i];
        left = std::max(0.0f, left - dt);
        if (left > 0) {
            ++i;
            continue;
        }
        env().effect("overlight.ogg");
        stepsLeft = std::max(0.0f, stepsLeft - 1);
        pendingStepCosts.erase(pendingStepCosts.begin() + long(i));
        showScore(kBonusStepPoints, -1);
    }
}

void GameLogic_gameover::updateGameOver() {
    if (gameState == GAME_WON) {
        if (!isInCustomTime()) return;
        // An explosion can leave new special gems behind, so this is asked again at the next rest
        // until it finds none.
        if (ClearAllSpecialBomb()) return;
        if (CostAllStep()) return;
        if (!winWaveShown) {
            showGameWinAnim();
            return;
        }
        // Set before the hook fires, so that the next frame matches neither branch and the result
        // is reported once.
        gameState = GAME_RESULT;
        GameWin(score);
        eng::log("game_end");
    } else if (gameState == GAME_LOST) {
        if (!isInCustomTime()) return;
        // A limit counts only if the level has one: with timeLimit 0, a timeLeft of 0 is no reason
        // for the offer. A loss with the limit not used up goes straight to the result.
        const bool fromLimit = (timeLimit > 0 && timeLeft <= 0) || (stepLimit > 0 && stepsLeft <= 0);
        if (fromLimit) {
            showGameEndBuy();  // the offer's window now holds the idle test until it closes
            return;
        }
        showLoseResult();
        eng::log("game_end");
    }
}

bool GameLogic_gameover::ClearAllSpecialBomb() {
    bool any = false;
    for (int cell = 0; cell < lv::kCells; ++cell) {
        const int type = gems[cell]->getValue() / 10;
        if (type == GEM_COLUMN || type == GEM_ROW || type == GEM_AREA || type == GEM_MAGIC) {
            Bomb(cell, 0, false);
            any = true;
        }
    }
    return any;
}

bool GameLogic_gameover::CostAllStep() {
    const int n = int(stepsLeft) - int(pendingStepCosts.size());  // steps not yet on their way
    std::vector<int> candidates;
    for (int cell = 0; cell < lv::kCells; ++cell) {
        const BlockObject* b = blocks[cell];
        const int v = gems[cell]->getValue();
        if (b->canMoveIn() && b->isMatchColor() && v != 0 && v / 10 == GEM_NORMAL) candidates.push_back(cell);
    }
    const int count = std::min(n, int(candidates.size()));
    if (count <= 0) return false;
    const BoardEnv& env = this->env();
    const eng::Vec2 origin = env.getVisibleOrigin();
    const eng::Size size = env.getVisibleSize();
    const eng::Vec2 start(origin.x + 82, origin.y + size.height - 72);  // the HUD's limit counter
    // The counter keeps to the screen's top left corner while the board keeps to its centre, so
    // the trail's path grows with a taller or wider window. Its time (when the line gem comes)
    // must not: it is the time of the path from where the counter stands on the 640 x 1136
    // screen the HUD was laid out on, and the trail is drawn over its real path in that time.
    const eng::Vec2 designStart = env.getScreenCenter() + eng::Vec2(82 - kDesignWidth / 2, kDesignHeight / 2 - 72);
    float launch = 0;
    for (int k = 0; k < count; ++k) {
        int r = G::G_randomInt(int(candidates.size()));
        if (r >= int(candidates.size())) r = 0;
        const int cell = candidates[size_t(r)];
        eng::Sprite* trail = eng::Sprite::create("game/bonusTime_trail.png");
        trail->setAnchorPoint(eng::Vec2(1, 0.5f));
        trail->setVisible(false);
        if (popupLayer) popupLayer->addChild(trail);
        const float flight = flightTime(designStart, GetBlockPos(cell), 0.1f);
        const float arrival = FlyNodeFor(trail, start, GetBlockPos(cell), flight, true, launch);
        const int type = G::G_randomInt(2) == 1 ? GEM_ROW : GEM_COLUMN;
        const int colour = gems[cell]->getValue() % 10;
        createGem(cell, colour + 10 * type, arrival, float(count) * 0.5f + 0.5f);
        launch += kBonusStepInterval;
        candidates[size_t(r)] = candidates.back();
        candidates.pop_back();
    }
    BonusTimeEffect();
    for (int j = 0; j < count; ++j) pendingStepCosts.push_back(float(j) * kBonusStepInterval + kBonusStepInterval);
    return true;
}

void GameLogic_gameover::BonusTimeEffect() {
    if (!popupLayer) return;
    const eng::Vec2 c = env().getScreenCenter();
    eng::Sprite* bg = eng::Sprite::create("game/bonusTime_bg.png");
    bg->setPosition(c);
    bg->setVisible(false);
    bg->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::Show::create(), eng::DelayTime::create(1.0f),
                                         eng::RemoveSelf::create()}));
    bg->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.1f, 1, 2), eng::ScaleTo::create(0.1f, 2, 2)})));
    popupLayer->addChild(bg);
    eng::Sprite* title = eng::Sprite::create("game/bonusTime_0.png");
    title->setPosition(c);
    title->setScale(1.5f);
    title->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.0f), eng::RemoveSelf::create()}));
    popupLayer->addChild(title);
    eng::Sprite* sparks = eng::Sprite::create("game/bonusTime_1.png");
    sparks->setPosition(c);
    sparks->setVisible(false);
    sparks->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::Show::create(),
                                             eng::DelayTime::create(1.0f), eng::RemoveSelf::create()}));
    popupLayer->addChild(sparks);
}

void GameLogic_gameover::showGameWinAnim() {
    winWaveShown = true;
    for (int cell = 0; cell < lv::kCells; ++cell)
        if (blocks[cell]->isMatchColor() && gems[cell]->getValue() != 0)
            gems[cell]->showGameWinAnim(0.4f + float(cell % lv::kCols) * 0.1f);
}

void GameLogic_gameover::GameWin(int finalScore) {
    hooks.win(finalScore);
    checkAchievement();
}

void GameLogic_gameover::GameLose() { hooks.lose(); }

void GameLogic_gameover::HoleResult(int a, int b) { hooks.holeResult(a, b); }

void GameLogic_gameover::showGameEndBuy() {
    hooks.endBuy(this, &GameLogic_gameover::onGameEndLose, &GameLogic_gameover::onGameEndContiue);
}

void GameLogic_gameover::onGameEndContiue() {
    if (timeLimit > 0)
        timeLeft += 20;
    else
        stepsLeft += 5;
    gameState = GAME_PLAYING;
}

void GameLogic_gameover::onGameEndLose() { showLoseResult(); }

void GameLogic_gameover::showLoseResult() {
    gameState = GAME_RESULT;
    // A hole game ends with its coins and the distance dug, 20 per rise: what its distance
    // counter showed, and what the player's total depth counts in.
    if (settings.holeMode())
        HoleResult(holeScore, holeDepth * 20);
    else
        GameLose();
    checkAchievement();
}
