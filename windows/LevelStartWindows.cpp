/*
 * Fills the pages shown as a level begins, from the level's globals or from a heap argument whose
 * value init copies before deleting it. The banner ends through a timer or a tap, the countdown
 * through the last action of a sequence, and the two explanation pages through a close button that
 * startAnim wires up. All these paths end in closeWindow.
 */
#include "windows/LevelStartWindows.h"

#include "board/GameLogic_guide.h"
#include "board/GameLogic_stage_datas.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "level/LevelGlobals.h"
#include "shell/AutoSceneSize.h"
#include "windows/WindowKit.h"

using eng::ui::Widget;

namespace {

// Places `left` and `right` 50 outside the edges of `number` (in their common parent).
void flank(Widget* number, Widget* left, Widget* right) {
    if (!number) return;
    // The edges come from the scaled width, and the anchor points turn an edge into a position. A
    // number 80 wide at x 320 with anchor 0.5 spans 280 to 360; side widgets 40 wide with anchor
    // 0.5 then go to 210 and 430.
    const float w = number->getContentSize().width * number->getScaleX();
    const float l = number->getPositionX() - w * number->getAnchorPoint().x, r = l + w;
    if (left) left->setPositionX(l - 50 - left->getContentSize().width * (1 - left->getAnchorPoint().x));
    if (right) right->setPositionX(r + 50 + right->getContentSize().width * right->getAnchorPoint().x);
}

}  // namespace

// --- GameStart ---

void GameStart::init(void*) {
    m_rootWidget = eng::ui::loadLayout("GameStart.json");
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    Widget* num = wk::find(root, "num_stage");
    // g_game_stage counts from 0, so stage 0 is shown as 1. The text is set before flank runs,
    // because flank measures the number's width.
    eng::ui::setText(num, std::to_string(G::g_game_stage + 1));
    flank(num, wk::find(root, "left"), wk::find(root, "right"));
    const bool timeLimit = G::g_game_lose_conditions[LOSE_TIME] > 0;
    // A score goal takes the score group alone, so other goals set beside it are not listed.
    const bool scoreGoal = G::g_game_win_conditions[WIN_SCORE] >= 1;
    Widget* score = wk::find(root, "score");
    Widget* clear = wk::find(root, "clear");
    wk::setShown(score, scoreGoal);
    wk::setShown(clear, !scoreGoal);
    Widget* group = scoreGoal ? score : clear;
    if (group) {
        wk::setShown(wk::find(group, "step"), !timeLimit);
        wk::setShown(wk::find(group, "time"), timeLimit);
    }
    if (scoreGoal) {
        eng::ui::setText(score ? wk::find(score, "target_score") : nullptr,
                         std::to_string(G::g_game_win_conditions[WIN_SCORE]));
    } else if (clear) {
        // The first four goals with a target, in goal order.
        int goals[4], n = 0;
        for (int g = 0; g < WIN_CONDITION_COUNT && n < 4; ++g)
            if (G::g_game_win_conditions[g] > 0) goals[n++] = g;
        for (int j = 0; j < 4; ++j) {
            auto* icon = dynamic_cast<eng::ui::ImageView*>(wk::find(clear, ("Icon" + std::to_string(j)).c_str()));
            if (!icon) continue;
            icon->setVisible(j < n);
            if (j >= n) continue;
            icon->loadTexture("icons/icon_gem_" + std::to_string(goals[j]) + ".png");
            icon->setScale(1.2f);
            // The row stays centred on x 100 whatever n is: one icon goes to 100, two to 55 and
            // 145, three to 10, 100 and 190.
            icon->setPositionX(iconX(j, n));
            if (Widget* count = wk::find(icon, "num")) {
                eng::ui::setText(count, std::to_string(G::g_game_win_conditions[goals[j]]));
                count->setPosition(icon->getContentSize().width * 0.5f, icon->getContentSize().height * 0.5f - 60);
            }
        }
    }
    if (Widget* close = wk::find(root, "btn_close")) {
        close->setVisible(false);
        close->setTouchEnabled(false);
    }
}

// Taps are wired here and not in init, so one that comes before this call closes nothing.
void GameStart::onStartAnimOver() {
    if (m_rootWidget) wk::onTap(m_rootWidget.get(), "Panel", [this] { onCloseClick(); });
}

void GameStart::update(float dt) {
    // Only the update that carries the time past 2 s closes the banner: 1.99 to 2.01 does, 2.01 to
    // 2.03 does not.
    const bool before = m_elapsed > kShowSeconds;
    m_elapsed += dt;
    if (!before && m_elapsed > kShowSeconds) onCloseClick();
}

void GameStart::onCloseClick() {
    // The timer and a tap can both arrive here; the flag lets only the first one through to
    // closeWindow.
    if (m_closed) return;
    m_closed = true;
    closeWindow();
}

// --- GameReady ---

void GameReady::init(void* arg) {
    int kind = 1;
    if (arg) {
        kind = *static_cast<int*>(arg);
        delete static_cast<int*>(arg);
    }
    m_animKind = ANIM_NONE;  // the numbers do the showing
    m_rootWidget = eng::ui::loadLayout("GameReady.json");
    Play(kind);
}

void GameReady::Play(int limitKind) {
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    // The signs start hidden at 5 times their size, so that pop can shrink them to 1. This has to
    // come before the actions start.
    for (const char* name : {"m_1", "m_2", "m_3", "m_go"})
        if (Widget* w = wk::find(root, name)) {
            w->setVisible(false);
            w->setScale(5);
        }
    // Builds one sign's sequence. The sequences run side by side, so the delay in at counts from
    // the call to Play and not from the previous sign.
    auto pop = [](Widget* w, float at, float stay, std::vector<eng::FiniteTimeAction*> after) {
        if (!w) return;
        std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(at), eng::Show::create(),
                                                  eng::ScaleTo::create(0.15f, 1.0f), eng::DelayTime::create(stay)};
        for (auto* a : after) steps.push_back(a);
        w->runAction(eng::Sequence::create(steps));
    };
    // Each number leaves as the next sign arrives: m_3 shows at 0.6 s and hides at 0.6 + 0.15 +
    // 0.35 = 1.1 s, when m_2 shows.
    if (limitKind == 0) {
        pop(wk::find(root, "m_3"), 0.6f, 0.35f, {eng::Hide::create()});
        pop(wk::find(root, "m_2"), 1.1f, 0.35f, {eng::Hide::create()});
        pop(wk::find(root, "m_1"), 1.6f, 0.35f, {eng::Hide::create()});
    }
    // The last step closes the window, 2.1 + 0.15 + 0.5 = 2.75 s after the start with the numbers
    // and 1.25 s without them.
    pop(wk::find(root, "m_go"), limitKind == 0 ? 2.1f : 0.6f, 0.5f,
        {eng::CallFunc::create(this, &GameReady::onWindowClose)});
}

void GameReady::onWindowClose() { closeWindow(); }

// --- GamePreHelp ---

void GamePreHelp::init(void* arg) {
    // The page is read before the layout is loaded, since it picks the file; without an argument
    // it stays 0.
    if (arg) {
        m_page = static_cast<Arg*>(arg)->page;
        delete static_cast<Arg*>(arg);
    }
    m_rootWidget = eng::ui::loadLayout("GamePreHelp_" + std::to_string(m_page) + ".json");
    m_animKind = ANIM_SLIDE;
    m_isCenter = false;
    if (Widget* bg = getBg()) {
        AutoSceneSize& screen = AutoSceneSize::S();
        bg->setPosition(screen.centerX, screen.bottom + 220);
    }
}

void GamePreHelp::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    eng::ui::Widget* close = wk::find(m_rootWidget.get(), "btn_close");
    if (!close) return;
    close->setTouchEnabled(true);
    close->addTouchEventListener(this, &GamePreHelp::onClose);
    G::G_popIn(close, 0.4f);
}

void GamePreHelp::onClose(eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::Ended) closeWindow();
}

// --- GameIntro ---

const char* GameIntro::pictureOf(int k) {
    // The position in the table is the mechanic number, so k = 6 gives rope.png. The array has
    // INTRO_COUNT places and one without an entry would hold a null pointer, so a new mechanic
    // needs its picture at its own index.
    static const char* const kPictures[INTRO_COUNT] = {
        "block_t_11_a.png", "block_t_31_a.png", "block_t_41_a.png", "gem_300_1_a.png", "block_t_21_a.png",
        "block_t_51_a.png", "rope.png",         "block_b_3_a.png",  "block_t_63_a.png", "gem_5_1_a.png",
        "gem_8_1_a.png",    "gem_19_a_0.png",   "gem_10_a.png",     "block_t_73_a.png", "gem_6_1_a.png",
        "gem_7_1_a.png",    "block_b_5_a.png"};
    return k >= 0 && k < INTRO_COUNT ? kPictures[k] : "";
}

void GameIntro::init(void* arg) {
    if (arg) {
        m_kind = *static_cast<int*>(arg);
        delete static_cast<int*>(arg);
    }
    m_rootWidget = eng::ui::loadLayout("GameIntro.json");
    m_animKind = ANIM_SLIDE;
    m_isCenter = false;
    if (Widget* bg = getBg()) {
        AutoSceneSize& screen = AutoSceneSize::S();
        bg->setPosition(screen.centerX, screen.bottom + 220);
    }
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(wk::find(root, "icon"))) {
        icon->loadTexture(pictureOf(m_kind), true);
        icon->setScale(1.3f);
    }
    const std::string k = std::to_string(m_kind);
    eng::ui::setText(wk::find(root, "title"), wk::normalTip("intro_" + k + "_title"));
    eng::ui::setText(wk::find(root, "text"), wk::normalTip("intro_" + k + "_text"));
}

void GameIntro::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    eng::ui::Widget* close = wk::find(m_rootWidget.get(), "btn_close");
    if (!close) return;
    close->setTouchEnabled(true);
    close->addTouchEventListener(this, &GameIntro::onClose);
    G::G_popIn(close, 0.4f);
}

void GameIntro::onClose(eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::Ended) closeWindow();
}
