/*
 * Opens the windows and tutorial steps of a level from update methods called each frame, which
 * open something new only when the board rests and no window is up. Flags record what has been
 * shown, so each call picks up where the last one stopped. For the tutorial, updateGuide calls
 * nextGuide, which builds the mask and sets guideActive; closeGuide only starts the fade-out, and
 * updateMaskOpacity removes the mask when the fade ends. Until then guideActive holds back the
 * next step and the introductions.
 */
#include "board/GameLogic_guide.h"

#include <algorithm>

#include "board/BoardEnv.h"
#include "data/G.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutReader.h"

namespace {

// Indexed by a step's dir, in the same order as kPartner in nextGuide. Slot 0 is never played, as
// nextGuide tests for 1 to 4 first.
const char* const kArrowMoves[5] = {nullptr, "UP_MOVE", "DOWN_MOVE", "LEFT_MOVE", "RIGHT_MOVE"};

// The unsigned cast turns negative ids into huge numbers, so -1 has no bubble and only 0 to 998
// do.
bool hasBubble(const HELP_INFO& s) { return uint32_t(s.tipsId) <= 998; }

}  // namespace

// The mask was added to hudLayer, so dropping the reference alone would not take it out of the
// layer.
GameLogic_guide::~GameLogic_guide() {
    if (maskWidget) maskWidget->removeFromParent();
}

const std::vector<eng::RefPtr<HELP_INFO>>& GameLogic_guide::stageSteps() const {
    static const std::vector<eng::RefPtr<HELP_INFO>> none;
    const int s = settings.stage;
    // A stage outside the table gets the shared empty list, so callers need no range test of their
    // own.
    if (s < 0 || size_t(s) >= G::g_help_infos.size()) return none;
    return G::g_help_infos[size_t(s)];
}

void GameLogic_guide::updateGameStart() {
    if (gameState != GAME_PLAYING || startShown || !isInCustomTime()) return;
    hooks.startWindow();
    startShown = true;
}

void GameLogic_guide::updateGameReady() {
    // startShown is not tested: the order comes from the calls in the frame, and an open window
    // holds this back through isInCustomTime.
    if (readyShown || !isInCustomTime()) return;
    showGameReady(timeLimit > 0 ? 0 : 1);
    readyShown = true;
}

void GameLogic_guide::showGameReady(int limitKind) { hooks.ready(limitKind); }

void GameLogic_guide::updatePreHelp() {
    if (introShown || guideActive || !isInCustomTime()) return;
    if (!preHelpShown) {
        // Gold goes first, so a level with both goals explains only gold.
        if (winConditions[WIN_GOLD] > 0)
            hooks.preHelp(0);
        else if (winConditions[WIN_JELLY] > 0)
            hooks.preHelp(1);
        preHelpShown = true;
        return;
    }
    // The next mechanic the player meets here for the first time; the window it opens halts
    // the level, and the one after it follows when it closes.
    const int fresh = settings.normalMode() ? boardMechanics() & ~G::g_intro_seen : 0;
    // Outside normal mode nothing counts as fresh, which ends the introductions at once.
    if (fresh == 0) {
        introShown = true;
        return;
    }
    // fresh is not zero here, so the loop stops at its lowest set bit. With board bits 133 (0, 2
    // and 7) and bit 0 already seen, fresh is 132 and kind becomes 2; bit 7 waits for a later
    // call.
    int kind = 0;
    while (!(fresh & (1 << kind))) ++kind;
    // Recorded before the window opens, so the next call no longer finds this bit.
    G::g_intro_seen |= 1 << kind;
    env().save();
    hooks.intro(kind);
}

int GameLogic_guide::boardMechanics() const {
    int m = 0;
    auto add = [&m](bool has, MECHANIC_INTRO k) {
        if (has) m |= 1 << k;
    };
    for (int i = 0; i < lv::kCells; ++i) {
        const BlockObject* b = blocks[i];
        const GemObject* g = gems[i];
        if (!b || !g) continue;
        const int top = b->getTopType(), bottom = b->getBottomType(), t = g->isEmpty() ? -1 : g->getType();
        add(top == TOP_STONE, INTRO_STONE);
        add(top == TOP_CAGE, INTRO_CAGE);
        add(top == TOP_ICE, INTRO_ICE);
        add(top == TOP_DIRT, INTRO_DIRT);
        add(top == TOP_VIRUS, INTRO_VIRUS);
        add(top == TOP_NEST, INTRO_NEST);
        add(top == TOP_SEA_WALL, INTRO_SEA_WALL);
        add(bottom == BOTTOM_ROPE, INTRO_ROPE);
        add(bottom == BOTTOM_DOOR_IN, INTRO_DOOR);
        add(bottom == BOTTOM_DIRT_SOURCE, INTRO_DIRT_SOURCE);
        add(bottom == BOTTOM_CREATURE_SPAWNER || t == GEM_CREATURE, INTRO_CREATURE);
        add(lv::isTimeBombType(t), INTRO_TIME_BOMB);
        add(t == GEM_TIME, INTRO_TIME_GEM);
        add(t == GEM_EGG, INTRO_EGG);
        add(lv::isWallType(t), INTRO_ROCK);
        add(t == GEM_SURPRISE, INTRO_SURPRISE);
        add(t == GEM_BEE, INTRO_BEE);
    }
    add(maxTimeBombCount > 0, INTRO_TIME_BOMB);
    // A time gem that may still drop counts only under a time limit, while one already on the
    // board counts without it.
    add(maxGemTimeCount > 0 && timeLimit > 0, INTRO_TIME_GEM);
    add(maxGemEggCount > 0, INTRO_EGG);
    return m;
}

void GameLogic_guide::updateGuide(float dt) {
    if (!settings.normalMode() || guideSkipped) return;
    // Runs ahead of the rest test, so a fade goes on while the board moves. When a fade-out ends
    // here, the next step can open in this same call.
    updateMaskOpacity(dt);
    if (maskFadeState != 0 || gameState == GAME_RESULT) return;
    const auto& steps = stageSteps();
    const bool moreSteps = size_t(guideIndex + 1) < steps.size();
    // A used-up list whose steps all count as shown leaves nothing to do, idle or not.
    if (!moreSteps && std::all_of(steps.begin(), steps.end(), [](const auto& st) { return !st || st->isShowed; }))
        return;
    if (!isInCustomTime()) return;
    if (moreSteps) {
        if (!guideActive) {
            eng::log("game_state %d", gameState);
            nextGuide();
        }
        return;
    }
    // The list is used up (or empty): its steps count as shown from now on.
    bool changed = false;
    // guideIndex reaches the last step as it opens, so this can run with that step still on
    // screen. Steps that canShowStep refused are marked too.
    for (const auto& step : steps)
        if (step && !step->isShowed) step->isShowed = changed = true;
    if (changed) env().save();
}

bool GameLogic_guide::canShowStep(const HELP_INFO& s) const {
    bool bar = false;
    for (int t = 2; t <= 4; ++t) bar = bar || toolButtons[t].bg;
    if (bar) return true;
    // Without tool buttons nothing could end a step that waits for one.
    if (s.maskType >= 17 && s.maskType <= 19) return false;
    return !(s.cell == 0 && s.maskType == 14 && !hasBubble(s));
}

eng::Vec2 GameLogic_guide::maskPoint(int type, int targetCell) {
    switch (type) {
        case 9:
            return limitGroup ? limitGroup->getWorldPosition() + eng::Vec2(30, 20) : eng::Vec2();
        case 15:
            for (const GoalSlot& slot : goalSlots)
                if (slot.icon && slot.icon->isVisible()) return slot.icon->getWorldPosition() + eng::Vec2(35, 0);
            return eng::Vec2();
        case 16:
            return limitGroup ? limitGroup->getWorldPosition() : eng::Vec2();
        case 17:
        case 18:
        case 19:
            // Types 17, 18 and 19 stand for tool slots 2, 3 and 4, the slots canShowStep looks at.
            if (toolButtons[type - 15].bg) return toolButtonPosition(type - 15);
            break;  // no tool bar yet: placed as the other types are
        default:
            break;
    }
    return GetBlockPos(std::clamp(targetCell, 0, lv::kCells - 1));
}

void GameLogic_guide::nextGuide() {
    const auto& steps = stageSteps();
    // Advances before any test, so a step that is refused or cannot be built is passed over for
    // good; guideActive stays false and updateGuide asks again.
    ++guideIndex;
    if (guideIndex < 0 || size_t(guideIndex) >= steps.size()) return;
    const HELP_INFO* step = steps[size_t(guideIndex)].get();
    if (!step || step->isShowed || !canShowStep(*step)) return;  // the next idle frame tries the next one
    if (!hudLayer) return;

    eng::ui::Widget* mask = eng::ui::loadLayout(helpmask::kLayout);
    if (!mask) return;
    maskWidget = mask;
    hudLayer->addWidget(mask, 10);
    eng::Rect lit;

    // 0 means no guided cell, so the arrow is hidden below 1 and a board mask may fill in its
    // target cell further down.
    guidedCell = step->cell;
    guidedPartnerCell = 0;
    eng::ui::Widget* arrows = eng::ui::seekWidgetByName(mask, "ARROW_CONTAINER");
    if (arrows) {
        arrows->setZOrder(20);
        if (guidedCell < 1 || guidedCell >= lv::kCells) {
            arrows->setVisible(false);
        } else {
            // Offsets to the neighbour in the step's direction: cell 20 with dir 4 gives 21. The
            // step data must name a cell that has a neighbour on that side, as the result is
            // stored unchecked.
            static const int kPartner[5] = {0, -lv::kCols, lv::kCols, -1, 1};
            if (step->dir >= 1 && step->dir <= 4) guidedPartnerCell = guidedCell + kPartner[step->dir];
            arrows->setPosition(GetBlockPos(guidedCell) + eng::Vec2(-10, 25));
            if (step->dir >= 1 && step->dir <= 4) eng::ui::LayoutAnimationManager::playOn(mask, kArrowMoves[step->dir], true);
        }
    }

    const int type = step->maskType;
    if (type > 0) {
        const bool toolStep = type >= 17 && type <= 19 && toolButtons[type - 15].bg;
        const eng::Vec2 at = maskPoint(type, step->targetCell);
        // Masks over the HUD or a tool button guide no cell of their own; the others take the lit
        // cell when the step names none.
        if (!(type == 9 || type == 15 || type == 16 || toolStep) && guidedCell == 0) guidedCell = step->targetCell;
        auto* picture = eng::ui::ImageView::create(eng::strf("ccs/help/help_mask_%d.png", type));
        // The guided touch must reach what lies below, so the lit hole takes none.
        picture->setTouchEnabled(false);
        if (toolStep) {
            auto* finger = eng::ui::ImageView::create("help/finger.png");
            const eng::Size ps = picture->getContentSize();
            finger->setPosition(ps.width * 0.5f, ps.height * 0.5f);
            finger->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::ScaleTo::create(0.3f, 0.8f), eng::ScaleTo::create(0.5f, 1.0f)})));
            picture->addChild(finger);
        }
        // Shows the arrow again, since a step without a cell hid it above, and swings it 30 to
        // either side of the hole's centre.
        if ((type == 9 || type == 15 || type == 16) && arrows) {
            arrows->setVisible(true);
            arrows->setPosition(at + eng::Vec2(20, -30));
            arrows->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::MoveTo::create(0.6f, at + eng::Vec2(-30, -30)), eng::MoveTo::create(0.6f, at + eng::Vec2(30, -30))})));
        }
        picture->setPosition(at);
        mask->addChild(picture, 10);
        litPicture = picture;
        const eng::Size sz = picture->getContentSize();
        // Corner from centre: a 100 by 60 picture at (200, 300) gives (150, 270).
        lit = eng::Rect(at.x - sz.width / 2, at.y - sz.height / 2, sz.width, sz.height);
    }
    helpmask::placePanels(mask, lit, env().getVisibleSize());
    if (hasBubble(*step)) hooks.tips(this, step->tipsId, step->tipsFlag);
    updateMaskOpacity(0);
    FadeInMask();
    guideActive = true;
}

void GameLogic_guide::FadeInMask() {
    helpmask::setPanelOpacity(maskWidget.get(), 0);
    maskOpacity = 0;
    maskFadeState = 1;
    if (litPicture) {
        litPicture->setOpacity(0);
        litPicture->runAction(eng::FadeIn::create(kMaskFade));
    }
}

void GameLogic_guide::FadeOutMask() {
    // maskOpacity is kept, so a step ended halfway through its fade-in fades its panels from the
    // level they have reached.
    maskFadeState = 2;
    if (litPicture) litPicture->runAction(eng::FadeOut::create(kMaskFade));
}

void GameLogic_guide::updateMaskOpacity(float dt) {
    // With a target of 150 this is 500 a second, so a 0.02 s frame changes the panels by 10. The
    // rate matches kMaskFade, which keeps the panels in step with the picture's own fade action.
    const float perSecond = float(maskTargetOpacity) * 10.0f / 3.0f;  // a whole fade takes 0.3 s
    if (maskFadeState == 1) {
        if (maskOpacity < maskTargetOpacity) {
            maskOpacity = std::min(maskTargetOpacity, int(float(maskOpacity) + perSecond * dt));
            helpmask::setPanelOpacity(maskWidget.get(), maskOpacity);
        }
        if (maskOpacity >= maskTargetOpacity) maskFadeState = 0;
    } else if (maskFadeState == 2) {
        if (maskOpacity >= 1) {
            maskOpacity = std::max(0, int(float(maskOpacity) - perSecond * dt));
            helpmask::setPanelOpacity(maskWidget.get(), maskOpacity);
        }
        if (maskOpacity < 1) {
            if (maskWidget) maskWidget->removeFromParent();
            maskWidget.reset();
            // A plain pointer to a child of the mask, so it must be cleared together with it.
            litPicture = nullptr;
            maskFadeState = 0;
            guideActive = false;
        }
    }
}

void GameLogic_guide::closeGuide() {
    // guideActive stays true during the fade-out, so the state is tested too; otherwise a second
    // call would start the picture's fade and close the bubble again.
    if (!guideActive || maskFadeState == 2) return;  // one end per step
    FadeOutMask();
    hooks.closeTips();
}
