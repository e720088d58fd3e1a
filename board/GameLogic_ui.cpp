/*
 * Turns cleared gems and matches into points and keeps the in-level display in step with the
 * board's score, goals and limit. Gem and combo points both go through Score_Add; pop-ups, sparks
 * and the combo display are decoration, and the points count without them. The refresh code reads
 * score, winProgress, timeLeft and stepsLeft and compares them with what each widget last showed,
 * so initUI has to run first to fill in the widget pointers and those remembered values. A widget
 * that the layout lacks leaves a null pointer, which the refresh steps test before use.
 */
#include "board/GameLogic_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/BoardEnv.h"
#include "board/HudWidgets.h"
#include "data/G.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

// The HUD is built once by initUI/initCombo and refreshed by updateConditions, which rewrites
// a label only when what it shows changes. Widget positions below are in the design units of
// the visible area (left, right, top, bottom, centre from BoardEnv).

namespace {

using eng::ui::Widget;

using hud::Edges;
using hud::screenEdges;
using hud::seek;

// Scale 0, wait `delay`, then 1.2, 0.9 and 1.0.
void popIn(eng::Node* node, float delay) {
    if (!node) return;
    node->setScale(0);
    // The whole effect lasts delay + 0.4 seconds and ends at scale 1.0, so it suits only nodes
    // whose resting scale is 1.
    node->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::ScaleTo::create(0.2f, 1.2f),
                                           eng::ScaleTo::create(0.1f, 0.9f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

// A point given relative to a widget's centre, in the widget's own space (origin lower-left).
eng::Vec2 fromCentre(const eng::Node* parent, const eng::Vec2& offset) {
    // Children are placed from the parent's lower-left corner, so half the parent's size is added:
    // in a 200 x 60 parent the offset (22, 0) becomes (122, 30).
    const eng::Size& s = parent->getContentSize();
    return eng::Vec2(s.width / 2 + offset.x, s.height / 2 + offset.y);
}

}  // namespace

GameLogic_ui::~GameLogic_ui() {
    // These four nodes hang on the scene, not under hudLayer, and the references held here would
    // only release them. Without the explicit removal the scene would go on showing them after the
    // board is gone.
    if (background) background->removeFromParent();
    if (holeFront) holeFront->removeFromParent();
    if (holeUiLayer) holeUiLayer->removeFromParent();
    if (comboBonusLabel) comboBonusLabel->removeFromParent();
    // The back button may outlive the board in the pool; it must not call back into it.
    if (auto* back = hudRoot ? seek<Widget>(hudRoot, "btn_back") : nullptr) back->removeTouchEventListener();
}

// --- Points. ---

int GameLogic_ui::pointsForGemType(int type) {
    // Time bombs are recognised by a predicate and not by a single enumerator, so they are tested
    // before the switch.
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
            // An unlisted type scores 0, which showScore(points, pos) drops at once: no score
            // change and no pop-up.
            return 0;
    }
}

void GameLogic_ui::showScore(GEM_TYPE type, GEM_COLOR, int pos) {
    if (settings.holeMode()) return;  // hole gems give no points
    // This goes through the virtual overload, so a class that overrides showScore(points, pos)
    // also receives the points of cleared gems.
    showScore(pointsForGemType(type), pos);
}

void GameLogic_ui::showScore(int points, int pos) {
    if (points == 0) return;
    // The product is cut towards zero: 15 points at a multiplier of 1.5 give 22.5 and count as 22.
    // The pop-up shows this same number.
    const int v = static_cast<int>(static_cast<float>(points) * scoreMultiplier);
    Score_Add(v);
    // This test comes after Score_Add on purpose: a position of -1, one outside the board or a
    // missing pop-up layer costs only the display, not the points.
    if (pos == -1 || !lv::isCell(pos) || !popupLayer) return;
    const eng::Vec2 at = GetBlockPos(pos);
    eng::LabelAtlas* label = scoreLabel(eng::strf("%d", v));
    label->setPosition(at);
    popupLayer->addChild(label);
    label->runAction(eng::Sequence::create({eng::MoveBy::create(0.5f, eng::Vec2(0, 30)), eng::RemoveSelf::create()}));
    if (scoreBar) show_score_effect(at, scoreBar->getWorldPosition());
}

// Hands out a label from a pool that grows to the largest number of pop-ups shown at one time. A
// label counts as free when it has no parent and no running action, so the caller must put it on a
// layer before asking for another, or it would get the same one twice.
eng::LabelAtlas* GameLogic_ui::scoreLabel(const std::string& text) {
    // A pop-up whose move has ended has left its layer: it is shown again as it was made.
    for (const eng::RefPtr<eng::LabelAtlas>& l : scoreLabels_)
        if (!l->getParent() && l->getNumberOfRunningActions() == 0) {
            // The text, visibility, scale, rotation, opacity and colour are set again here; the
            // position is left to the caller.
            l->setString(text);
            l->setVisible(true);
            l->setScale(1);
            l->setRotation(0);
            l->setOpacity(255);
            l->setColor(eng::Color3B::WHITE);
            return l;
        }
    static const std::string kDigits = "game/score_num_blue.png";
    eng::LabelAtlas* label = eng::LabelAtlas::create(text, kDigits, 26, 35, '0');
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The pool's own reference keeps the label alive after RemoveSelf has taken it off the layer,
    // which is what makes using it again possible.
    scoreLabels_.emplace_back(label);
    return label;
}

void GameLogic_ui::loadSparkAnimation() {
    // The animation is built once and shared by all sparks of this board; later calls return here.
    if (sparkAnimation) return;
    sparkAnimation = eng::Animation::create();
    // Each frame is the 55 x 55 square at the corner of its own texture.
    for (int i = 0; i < 4; ++i)
        if (eng::Texture* t = eng::TextureCache::S().addImage(eng::strf("score_effect_%d.png", i)))
            sparkAnimation->addSpriteFrame(eng::SpriteFrame::create(t, eng::Rect(0, 0, 55, 55)));
    // Four frames of 0.1 s make a loop of 0.4 s, a little shorter than the spark's flight of 0.5
    // s.
    sparkAnimation->setDelayPerUnit(0.1f);
}

void GameLogic_ui::show_score_effect(const eng::Vec2& from, const eng::Vec2& to) {
    if (!popupLayer) return;
    // Normally initUI has loaded the frames already and this call does nothing; it covers a spark
    // shown before that.
    loadSparkAnimation();
    static const std::string kSpark = "score_effect_0.png";
    eng::Sprite* spark = eng::Sprite::create(kSpark);
    spark->setPosition(from);
    popupLayer->addChild(spark);
    // Two actions run side by side: the frames repeat without end, and the flight decides when the
    // spark is over by removing the sprite as its last step.
    spark->runAction(eng::RepeatForever::create(eng::Animate::create(sparkAnimation.get())));
    spark->runAction(eng::Sequence::create({eng::MoveTo::create(0.5f, to), eng::RemoveSelf::create()}));
}

void GameLogic_ui::showWinConditionAnim(int slot) {
    if (slot < 0 || slot >= kWinConditionCount) return;
    eng::ui::ImageView* icon = goalSlots[slot].icon;
    // A pulse in progress is left to finish, so several gems of one goal cleared together give one
    // pulse of 0.8 s and not a string of restarts.
    if (!icon || icon->getNumberOfRunningActions() > 0) return;
    const float base = goalSlots[slot].iconScale;
    // The scale is worked out from the stored iconScale and not from the icon's current scale. The
    // last step has factor 1.0, which gives exactly that scale back, so repeated pulses do not
    // drift.
    auto step = [&](float factor) { return eng::ScaleTo::create(0.2f, goalPulseScale(icon, base, factor)); };
    icon->runAction(eng::Sequence::create({step(1.5f), step(0.7f), step(1.1f), step(1.0f)}));
}

float GameLogic_ui::goalPulseScale(const eng::ui::ImageView* icon, float base, float factor) {
    constexpr float kPeak = 1.5f;
    // Without a panel, a size or a positive base scale the peak stays at 1.5, and the formula at
    // the end reduces to base x factor.
    float peak = kPeak;
    const eng::Node* panel = icon ? icon->getParent() : nullptr;
    const eng::Size c = icon ? icon->getContentSize() : eng::Size();
    if (panel && c.width > 0 && c.height > 0 && base > 0) {
        // Room from the icon's centre to the panel's nearest edge.
        const eng::Vec2 at = icon->getPosition();
        const eng::Size ps = panel->getContentSize();
        const float room = std::min({at.x, at.y, ps.width - at.x, ps.height - at.y});
        // The largest factor at which the icon, taken as centred on its position, still stays
        // inside the panel. A 60 x 60 icon at scale 1 with 40 units of room gives 80 / 60 = 1.33.
        const float fit = 2 * room / (std::max(c.width, c.height) * base);
        // The lower bound of 1 means that an icon already too big for its panel does not pulse at
        // all, rather than shrinking at the peak.
        if (room > 0) peak = std::clamp(fit, 1.0f, kPeak);
    }
    // Every step's distance from 1 is reduced in the same proportion. With a peak of 1.33 the
    // factor 1.5 becomes 1.33, 0.7 becomes 0.8 and 1.0 stays 1.0.
    return base * (1 + (factor - 1) * (peak - 1) / (kPeak - 1));
}

// --- Combos. ---

void GameLogic_ui::initCombo() {
    const Edges e = screenEdges(env());
    const eng::Vec2 at(e.cx + 22, e.cy);
    if (comboLayer) {
        comboPicture = eng::Sprite::create("game/combo_label.png");
        // The picture is anchored at its right edge and the number at its left edge, both at the
        // same point, so they meet there and a longer number grows to the right without covering
        // the picture.
        comboPicture->setAnchorPoint(eng::Vec2(1, 0.5f));
        comboPicture->setPosition(at);
        comboLayer->addChild(comboPicture);
        comboNumber = eng::LabelAtlas::create("1", "game/score_num_green.png", 26, 35, '0');
        comboNumber->setAnchorPoint(eng::Vec2(0, 0.5f));
        comboNumber->setPosition(at);
        comboLayer->addChild(comboNumber);
        comboLayer->setVisible(false);
    }
    // The bonus label goes on the scene itself, so it needs one; without a scene it stays null and
    // Combo adds the bonus without showing it.
    if (eng::Node* s = getScene()) {
        comboBonusLabel = eng::LabelAtlas::create("1000", "game/score_num_green.png", 26, 35, '0');
        comboBonusLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        comboBonusLabel->setVisible(false);
        s->addChild(comboBonusLabel.get(), 21);
    }
    comboCount = 0;
}

void GameLogic_ui::Combo() {
    // Matches made once the state has reached GAME_WON or a later value neither count nor pay a
    // bonus.
    if (gameState >= GAME_WON) return;
    ++comboCount;
    if (comboCount == 1) return;  // the first match of a move is no combo
    if (comboLayer && comboPicture && comboNumber) {
        // The number shown is one less than the matches counted: the second match of a move shows
        // 1, the third shows 2.
        comboNumber->setString(eng::strf("%d", comboCount - 1));
        // A combo that follows quickly finds both pieces partly faded by the previous one, so they
        // start again from full opacity.
        comboPicture->setOpacity(255);
        comboNumber->setOpacity(255);
        // The old sequence has to stop first, or its Hide would fall in the middle of the new
        // display.
        comboLayer->stopAllActions();
        comboLayer->setScale(1.0f);
        comboLayer->runAction(eng::Sequence::create({eng::Show::create(), eng::ScaleTo::create(0.1f, 1.3f),
                                                    eng::ScaleTo::create(0.1f, 1.2f), eng::DelayTime::create(1.5f),
                                                    eng::Hide::create()}));
        // The fade takes 0.2 + 1.5 = 1.7 s, the same as the layer's 0.1 + 0.1 + 1.5 s, so the
        // layer is hidden just as its contents have faded out.
        for (eng::Node* n : {static_cast<eng::Node*>(comboPicture), static_cast<eng::Node*>(comboNumber)}) {
            n->stopAllActions();
            n->runAction(eng::Sequence::create({eng::DelayTime::create(0.2f), eng::FadeOut::create(1.5f)}));
        }
    }
    // Each further match in a move is worth 30 more than the last, before the multiplier: the
    // third match at 1.5 gives 2 x 30 x 1.5 = 90.
    const int bonus = static_cast<int>(static_cast<float>((comboCount - 1) * 30) * scoreMultiplier);
    Score_Add(bonus);
    if (comboBonusLabel) {
        const Edges e = screenEdges(env());
        comboBonusLabel->setString(eng::strf("%d", bonus));
        // MoveBy shifts the label up by 30 each time, so the start position is set anew for every
        // bonus; otherwise it would climb with each combo.
        comboBonusLabel->setPosition(eng::Vec2(e.right - 160, e.top - 170));
        comboBonusLabel->stopAllActions();
        comboBonusLabel->setOpacity(255);  // every bonus fades out from fully visible
        comboBonusLabel->runAction(eng::Spawn::create(
            {eng::Sequence::create({eng::Show::create(), eng::MoveBy::create(1.0f, eng::Vec2(0, 30)), eng::Hide::create()}),
             eng::FadeOut::create(1.0f)}));
    }
}

void GameLogic_ui::closeGuide() {}

// --- Building the HUD. ---

eng::Vec2 GameLogic_ui::goalPanelPosition(int j, int n) {
    float q = 0, r = 0;
    if (n >= 3) {
        q = 140;
        r = 50;
    } else if (n == 2) {
        q = 140;
    }
    // The column is j % 2 and the row is j / 2 in whole numbers. With three panels they stand at
    // (-70, 25), (70, 25) and (-70, -25); with two at (-70, 0) and (70, 0); a single one at (0,
    // 0).
    return eng::Vec2(-q / 2 + static_cast<float>(j % 2) * q, r / 2 - static_cast<float>(j / 2) * r);
}

float GameLogic_ui::scorePercent(int score, int barMax) {
    if (barMax <= 0) return score > 0 ? 100.0f : 0.0f;  // a level without star scores
    // The score may run past the bar's maximum, so the fill is capped; below that, 1500 of 6000
    // gives 25.
    if (score > barMax) return 100.0f;
    return static_cast<float>(score) * 100.0f / static_cast<float>(barMax);
}

// Scales the threshold to the bar's width and then subtracts about half of that width, which turns
// a distance from the left end into the offset from the centre that fromCentre expects. A
// threshold of 3000 with a maximum of 6000 gives 282.5 - 282 = 0.5, next to the middle.
float GameLogic_ui::starFlagX(int threshold, int barMax) {
    if (barMax <= 0) return kScoreBarWidth / 2 - 282;  // no maximum: the flag sits at the end
    return static_cast<float>(threshold) * kScoreBarWidth / static_cast<float>(barMax) - 282;
}

// The level's limits, goals and star scores must be set before this runs, because the widgets
// shown, their texts and the flag positions are chosen from them here and not chosen again later.
void GameLogic_ui::initUI() {
    const Edges e = screenEdges(env());
    const bool hole = settings.holeMode();
    hudLayer = eng::ui::UILayer::create();
    if (uiLayer) uiLayer->addChild(hudLayer.get());

    // 1. The layout; its root takes no touch, so touches outside its buttons reach the board.
    hudRoot = eng::ui::loadLayout("GameUI.json");
    if (hudRoot) {
        hudRoot->setTouchEnabled(false);
        hudLayer->addWidget(hudRoot);
        if (Widget* back = seek<Widget>(hudRoot, "btn_back"))
            back->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
                // Only the end of a touch on the button counts, so one press asks for one pause.
                if (type == eng::ui::TouchEventType::Ended) ShowGamePause(static_cast<eng::Node*>(sender));
            });
    }

    // 2. The top bar and the tool bar's place.
    if (Widget* top = seek<Widget>(hudRoot, "Top")) top->setPosition(eng::Vec2(0, e.top - 20));
    eng::ui::Layout* tools = eng::ui::Layout::create();
    tools->setPosition(eng::Vec2(e.cx, e.bottom));
    hudLayer->addWidget(tools);
    toolBarLayout = tools;
    initToolBtns(tools);

    // 3. Coin badge.
    eng::ui::ImageView* badge = eng::ui::ImageView::create("normalgame/coin_bg.png");
    // In the hole mode the badge sits high on the screen and takes half of any height beyond 960:
    // at height 960 it is 840 above the bottom edge, at 1136 it is 928.
    badge->setPosition(hole ? eng::Vec2(e.left + 100, e.bottom + 840 + (e.height - 960) / 2)
                            : eng::Vec2(e.left + 100, e.bottom + 60));
    hudLayer->addWidget(badge);
    coinLabel = eng::ui::TextBMFont::create("0", "font/font.fnt");
    coinLabel->setPosition(fromCentre(badge, eng::Vec2(kCoinLabelX, 0)));
    badge->addChild(coinLabel);
    // -1 stands for no balance shown yet. It is set before the refresh that follows, which needs
    // the coin label to exist already.
    shownCoins = -1;
    updateToolBtns();

    // 4. The score bar's frame above the goals; hidden in the hole mode with the title.
    if (Widget* barBg = seek<Widget>(hudRoot, "bar_bg")) {
        barBg->setZOrder(10);
        if (hole) barBg->setVisible(false);
    }
    if (hole)
        if (Widget* title = seek<Widget>(hudRoot, "title")) title->setVisible(false);

    // 5. Score bar and its two star flags, unlit, popping in.
    scoreBar = seek<eng::ui::LoadingBar>(hudRoot, "bar");
    if (scoreBar) {
        scoreBar->setPercent(scorePercent(score, scoreBarMax));
        const int thresholds[2] = {star2Score, star3Score};
        const char* pictures[2] = {"normalgame/flag_2_down.png", "normalgame/flag_3_down.png"};
        for (int k = 0; k < 2; ++k) {
            eng::ui::ImageView* flag = eng::ui::ImageView::create(pictures[k]);
            flag->setPosition(fromCentre(scoreBar, eng::Vec2(starFlagX(thresholds[k], scoreBarMax), 5)));
            // This almost white tint is also the mark of an unlit flag: refreshStarFlag compares
            // the colour with it to tell whether the flag still has to be lit.
            flag->setColor(kUnlitFlag);
            scoreBar->addChild(flag, k + 2);
            popIn(flag, k == 0 ? 0.2f : 0.4f);
            (k == 0 ? starFlag2 : starFlag3) = flag;
        }
    }

    // 6. Goals panel: the first four goals besides the score, in goal order.
    Widget* goals = seek<Widget>(hudRoot, "win_conditon");
    if (goals) goals->setPosition(eng::Vec2(338, -100));
    Widget* panels[4] = {};
    for (int i = 0; i < 4; ++i) {
        panels[i] = seek<Widget>(goals, eng::strf("target_bg_%d", i + 1));
        // All four panels start hidden, and the loop below shows as many as the level has goals
        // for.
        if (panels[i]) panels[i]->setVisible(false);
    }
    Widget* shown[4] = {};
    int n = 0;
    for (int k = 0; k < kWinConditionCount && n < 4; ++k) {
        if (k == WIN_SCORE || winConditions[k] <= 0) continue;
        Widget* panel = panels[n];
        // The goal is counted even if the layout has no panel for it, so the others keep the
        // places they would have had. Its slot then stays empty and is passed over by
        // refreshGoals.
        shown[n++] = panel;
        if (!panel) continue;
        panel->setVisible(true);
        // Slots are indexed by goal number, not by panel number, so refreshGoals and
        // showWinConditionAnim can reach a goal's widgets directly from its number.
        GoalSlot& slot = goalSlots[k];
        slot.icon = seek<eng::ui::ImageView>(panel, "icon");
        if (slot.icon) {
            slot.icon->loadTexture(eng::strf("icons/icon_gem_%d.png", k));
            // The scale is read before any pulse has run, so it is the layout's own value, to
            // which each pulse returns.
            slot.iconScale = slot.icon->getScaleX();
        }
        slot.numberLabel = seek<Widget>(panel, "num");
        if (slot.numberLabel) {
            eng::ui::setText(slot.numberLabel, eng::strf("0/%d", winConditions[k]));
            // This matches the "0/target" text just written, so refreshGoals leaves the label
            // alone until the progress differs from 0.
            slot.shownProgress = 0;
            eng::Node* gp = slot.numberLabel->getParent() ? slot.numberLabel->getParent()->getParent() : nullptr;
            slot.arrow = eng::ui::seekWidgetByName(gp, "arrow");
        }
        if (Widget* arrow = seek<Widget>(panel, "arrow")) arrow->setVisible(false);
        slot.progressBar = seek<eng::ui::LoadingBar>(panel, "progress");
        if (slot.progressBar) slot.progressBar->setPercent(0);
    }

    // 7. Two columns; one goal centred, two side by side, three or four in two rows.
    for (int j = 0; j < n; ++j) {
        if (!shown[j]) continue;
        // A second pass is needed because a panel's place depends on the total n, which is known
        // only after all goals have been gone through.
        shown[j]->setPosition(goalPanelPosition(j, n));
        popIn(shown[j], 0.5f);
    }

    // 8. Score goal.
    if (Widget* scoreBg = seek<Widget>(hudRoot, "score_bg")) {
        scoreBg->setVisible(false);
        if (winConditions[WIN_SCORE] > 0) {
            scoreBg->setVisible(true);
            // The score goal gets a number label but no icon or progress bar, so
            // showWinConditionAnim does nothing for it and refreshGoals updates only its text.
            GoalSlot& slot = goalSlots[WIN_SCORE];
            slot.numberLabel = seek<Widget>(scoreBg, "num");
            if (slot.numberLabel) {
                eng::ui::setText(slot.numberLabel, eng::strf("0/%d", winConditions[WIN_SCORE]));
                slot.shownProgress = 0;
            }
        }
    }

    // 9. Limit group: the icon of the level's limit; none in the hole mode.
    limitGroup = seek<Widget>(hudRoot, "icon_bg");
    if (limitGroup) {
        Widget* timeIcon = seek<Widget>(limitGroup, "time_icon");
        Widget* stepIcon = seek<Widget>(limitGroup, "step_icon");
        // A time limit takes precedence if both limits are set, the same choice that
        // limitCounterText and limitCounterKey make; the icon and the number must agree.
        if (timeLimit > 0) {
            if (timeIcon) timeIcon->setVisible(true);
            if (stepIcon) stepIcon->setVisible(false);
        } else if (stepLimit > 0) {
            if (timeIcon) timeIcon->setVisible(false);
            if (stepIcon) stepIcon->setVisible(true);
        } else {
            limitGroup->setVisible(false);
        }
        if (hole) limitGroup->setVisible(false);
    }

    // 10. Limit counter.
    limitCounter = seek<eng::ui::TextAtlas>(hudRoot, "time_or_step_num");
    // The text is remembered here but its key is not, so the first refresh formats it once more,
    // finds it equal and leaves the widget untouched.
    shownCounter = limitCounterText();
    if (limitCounter) limitCounter->setString(shownCounter);

    // 11. The score spark's frames, read with the HUD rather than in the frame of the first score.
    if (popupLayer) loadSparkAnimation();
}

// --- Every frame. ---

long long GameLogic_ui::limitCounterKey() const {
    const float left = timeLimit > 0 ? timeLeft : stepsLeft;
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up here along with infinite and huge values.
    if (!(std::fabs(left) < 1e9f)) return -1;  // not a count the key can hold: always formatted
    const long long whole = static_cast<long long>(std::floor(left));
    // The kind of limit sits far above any count below 1e9, so seconds and steps cannot give the
    // same key, and the key stays positive even for a negative count. That keeps -1 free: 12.7 s
    // left gives 2^40 + 12.
    return (timeLimit > 0 ? 1LL << 40 : 2LL << 40) + whole;
}

std::string GameLogic_ui::limitCounterText(float timeLimit, float timeLeft, float stepsLeft) {
    char buf[48];
    if (timeLimit > 0) {
        // Part seconds are dropped: 75.9 s left reads "01:15". The switch at 600 below makes 599
        // read "09:59" and 600 read "10:00".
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

void GameLogic_ui::refreshStarFlag(eng::ui::ImageView* flag, int threshold, const char* litPicture) {
    // A flag lights as soon as the score reaches its threshold, equality included. Any colour
    // other than the unlit tint means it is lit already.
    if (!flag || score < threshold || flag->getColor() != kUnlitFlag) return;
    flag->loadTexture(litPicture);
    // Pure white differs from kUnlitFlag, so later calls return early: the picture is loaded once,
    // and the flag stays lit whatever the score does afterwards.
    flag->setColor(eng::Color3B(255, 255, 255));
}

void GameLogic_ui::refreshGoals() {
    for (int k = 0; k < kWinConditionCount; ++k) {
        GoalSlot& slot = goalSlots[k];
        // Goals without a number label, among them those the level does not use, have nothing to
        // refresh.
        if (!slot.numberLabel) continue;
        const int progress = winProgress[k];
        if (progress == slot.shownProgress) continue;
        slot.shownProgress = progress;
        const int target = winConditions[k];
        eng::ui::setText(slot.numberLabel, eng::strf("%d/%d", progress, target));
        if (progress == target && slot.arrow) slot.arrow->setVisible(true);
        if (slot.progressBar && target > 0)
            slot.progressBar->setPercent(static_cast<float>(progress) * 100.0f / static_cast<float>(target));
    }
}

void GameLogic_ui::updateConditions(float dt) {
    // The hole mode has its own clock and display in updateHole, so none of the steps below apply
    // to it.
    if (settings.holeMode()) return;
    // 1. The level clock runs only while playing, with no window open and no tool armed.
    if (gameState == GAME_PLAYING && timeLimit > 0 && armedTool == -1 && !env().windowOpen())
        Lose_Condition_Add(LOSE_TIME, dt);
    // 2. Low-limit warning: the limit group pulses while little time or few steps are left.
    if (limitGroup) {
        // Both limits are strict: the warning starts below 30 seconds or at fewer than 3 steps,
        // and it ends as soon as the level is no longer being played.
        const bool low = gameState == GAME_PLAYING &&
                         ((timeLimit > 0 && timeLeft < 30) || (stepLimit > 0 && stepsLeft < 3));
        if (low) {
            // The pulse is started only when none is running; starting it every frame would pile
            // up actions on the group.
            if (limitGroup->getNumberOfRunningActions() == 0)
                limitGroup->runAction(eng::RepeatForever::create(
                    eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.2f), eng::ScaleTo::create(0.3f, 1.0f)})));
        } else if (limitGroup->getScale() != 1.0f || limitGroup->getNumberOfRunningActions() > 0) {
            // Only a limit that is no longer low resets the group: a running pulse is left alone.
            limitGroup->setScale(1.0f);
            // The pulse may be stopped at any point of its swing, so the scale is put back to 1.0
            // along with it.
            limitGroup->stopAllActions();
        }
    }
    // 3. Limit counter.
    if (limitCounter) {
        // Comparing keys spares building a string in every frame. A negative key carries no count,
        // so the text is then formatted each time and compared itself.
        const long long key = limitCounterKey();
        if (key < 0 || key != shownCounterKey) {
            shownCounterKey = key;
            std::string text = limitCounterText();
            if (text != shownCounter) {
                shownCounter = std::move(text);
                limitCounter->setString(shownCounter);
            }
        }
    }
    // 4. and 5. Score bar; each star flag lights once.
    if (scoreBar) scoreBar->setPercent(scorePercent(score, scoreBarMax));
    refreshStarFlag(starFlag2, star2Score, "normalgame/flag_2.png");
    refreshStarFlag(starFlag3, star3Score, "normalgame/flag_3.png");
    // 6. Goals.
    refreshGoals();
}

void GameLogic_ui::ShowGamePause(eng::Node*) {
    if (!isInCustomTime()) return;
    // With work still waiting in any of these queues the press is dropped, not stored: the player
    // has to press again once they are empty.
    if (!delayCreateQueue.empty() || !reshuffleClearQueue.empty() || !fillQueue.empty()) return;
    if (toolMaskShown) return;
    hooks.pause();
}
