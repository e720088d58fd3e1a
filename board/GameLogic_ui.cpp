#include "board/GameLogic_ui.h"

#include <cmath>
#include <cstdio>

#include "board/BoardEnv.h"
#include "engine/Sprite.h"

// The rule side of the HUD hooks (points, combo bonus) is here; the widgets are built by
// initUI/initCombo and refreshed by updateConditions.

GameLogic_ui::~GameLogic_ui() {
    if (background) background->removeFromParent();
}

void GameLogic_ui::showWinConditionAnim(int) {}

int GameLogic_ui::pointsForGemType(int type) {
    if (lv::isTimeBombType(type)) return 10;
    switch (type) {
        case GEM_NORMAL:
        case GEM_TIME:
        case GEM_SURPRISE:
        case GEM_EGG:
            return 10;
        case GEM_COLUMN:
        case GEM_ROW:
        case GEM_AREA:
        case GEM_BEE:
            return 150;
        case GEM_MAGIC:
        case GEM_GOLD:
        case GEM_CROSS:
        case GEM_MAGIC_COLOR:
        case GEM_MAGIC_LINES:
        case GEM_MAGIC_AREAS:
        case GEM_MAGIC_ALL:
            return 200;
        case GEM_CREATURE:
            return 15;
        case GEM_WIDE_CROSS:
            return 250;
        case GEM_BIG_AREA:
            return 300;
        default:
            return 0;
    }
}

void GameLogic_ui::showScore(GEM_TYPE type, GEM_COLOR, int pos) {
    if (G::g_game_mode == GAMEMODE_HOLE) return;  // hole gems give no points
    showScore(pointsForGemType(type), pos);
}

void GameLogic_ui::showScore(int points, int) {
    if (points == 0) return;
    const int v = static_cast<int>(static_cast<float>(points) * scoreMultiplier);
    Score_Add(v);
}

void GameLogic_ui::Combo() {
    if (gameState >= GAME_WON) return;
    ++comboCount;
    if (comboCount == 1) return;  // the first match of a move is no combo
    const int bonus = static_cast<int>(static_cast<float>((comboCount - 1) * 30) * scoreMultiplier);
    Score_Add(bonus);
}

void GameLogic_ui::closeGuide() {}

void GameLogic_ui::initUI() {}

void GameLogic_ui::initCombo() { comboCount = 0; }

void GameLogic_ui::updateConditions(float dt) {
    if (G::g_game_mode == GAMEMODE_HOLE) return;
    // The level clock runs only while playing, with no window open and no tool armed.
    if (gameState == GAME_PLAYING && !BoardEnv::S().windowOpen() && armedTool == -1 && timeLimit > 0)
        Lose_Condition_Add(LOSE_TIME, dt);
}

void GameLogic_ui::show_score_effect(const eng::Vec2&, const eng::Vec2&) {}

void GameLogic_ui::ShowGamePause(eng::Node*) {}

std::string GameLogic_ui::limitCounterText() const {
    char buf[32];
    if (timeLimit > 0) {
        const int s = static_cast<int>(std::floor(timeLeft));
        char sec[16], min[16];
        std::snprintf(sec, sizeof sec, s % 60 < 10 ? "0%d" : "%d", s % 60);
        std::snprintf(min, sizeof min, s < 600 ? "0%d" : "%d", s / 60);
        std::snprintf(buf, sizeof buf, "%s:%s", min, sec);
    } else {
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::floor(stepsLeft)));
    }
    return buf;
}

void GameLogic_ui::drawBackground() { drawNormalBackground(); }

void GameLogic_ui::drawNormalBackground() {
    eng::Node* s = getScene();
    if (!s) return;
    eng::Sprite* bg = eng::Sprite::create("game_bg.jpg");
    bg->setPosition(BoardEnv::S().getScreenCenter());
    s->addChild(bg, Z_BACKGROUND);
    background = bg;
}

void GameLogic_ui::updateHole(float) {}

void GameLogic_ui::updateHoleRise() {}

void GameLogic_ui::updateToolBtns() {}

void GameLogic_ui::UseTool(int, int) {}
