// The start of every level and the tutorial: the stage banner (or the mode's intro), the
// ready countdown, then in normal mode the stage's guide steps (a dark mask with a lit hole
// over the board or the HUD, an arrow or a finger, a text bubble; each waits for what it
// shows), then the special-goal explanation, then an introduction of each mechanic on the
// board that the player has not met before (once per player: G::g_intro_seen, saved). The
// steps are data (G::g_help_infos); a stage's steps are marked shown when its list is used
// up. The windows are opened by the scene through hooks. Depends on GameLogic_gameover, the HUD layer and the help mask layout.
#pragma once

#include "board/GameLogic_gameover.h"
#include "board/HelpMask.h"

class HELP_INFO;

// The mechanics that get an introduction where the player first meets them (jelly and gold
// have the special-goal explanation). The numbers are bits of the saved G::g_intro_seen:
// append new ones, never renumber.
enum MECHANIC_INTRO {
    INTRO_STONE = 0,
    INTRO_CAGE,
    INTRO_ICE,
    INTRO_TIME_BOMB,
    INTRO_DIRT,
    INTRO_VIRUS,
    INTRO_ROPE,
    INTRO_DOOR,
    INTRO_NEST,
    INTRO_TIME_GEM,
    INTRO_EGG,
    INTRO_ROCK,
    INTRO_CREATURE,
    INTRO_SEA_WALL,
    INTRO_SURPRISE,
    INTRO_BEE,
    INTRO_DIRT_SOURCE,
    INTRO_COUNT
};

class GameLogic_guide : public GameLogic_gameover {
public:
    // Ends the current step: the mask fades out, the bubble closes.
    void closeGuide() override;
    // The level begins at once: the start window, the countdown and the special-goal help
    // count as shown, and with `steps` the tutorial steps are left out too (without marking
    // them shown). For tools that skip the level start.
    void skipLevelStart(bool steps = false) {
        startShown = readyShown = preHelpShown = introShown = true;
        if (steps) guideSkipped = true;
    }

    bool guideActive = false;  // a tutorial step is on screen; touches are restricted to it

protected:
    friend class BoardProbe;

    // Frame step 16, in this order.
    void updateGameStart();
    void updateGameReady();
    void updateGuide(float dt);
    // The special-goal explanation, then the introductions (one window at a time).
    void updatePreHelp();

    // Fires the ready hook with the limit kind (0 time, 1 steps).
    void showGameReady(int limitKind);
    // Shows the next step of the stage's list (a step already shown is skipped).
    void nextGuide();
    void FadeInMask();
    void FadeOutMask();
    void updateMaskOpacity(float dt);
    // A step is on screen: the hint waits for it.
    bool isGuideShowing() const override { return guideActive; }

    // The mechanics on this board (bit k: MECHANIC_INTRO k): what its cells and gems hold,
    // and what its spawners may drop.
    int boardMechanics() const;

    // The stage's guide steps (empty when it has none).
    const std::vector<eng::RefPtr<HELP_INFO>>& stageSteps() const;
    // Whether a step can be done in this level: one that only a tool ends (it points at a tool
    // button, or touches a cell with none of its own and no bubble) needs the tool bar.
    bool canShowStep(const HELP_INFO& step) const;
    // Where the lit hole of mask type `type` is centred (targetCell: the cell for the others).
    eng::Vec2 maskPoint(int type, int targetCell);

    bool startShown = false;    // the stage banner (or the mode's intro window) was opened
    bool readyShown = false;    // the ready countdown was asked for
    bool preHelpShown = false;  // the special-goal explanation was considered
    bool introShown = false;    // every mechanic of this board has had its introduction
    bool guideSkipped = false;  // the tutorial steps are left out (skipLevelStart)
    int guideIndex = -1;        // the current step in the stage's list
    int guidedCell = 0;
    int guidedPartnerCell = 0;
    int maskFadeState = 0;  // 0 idle, 1 fading in, 2 fading out
    int maskOpacity = 0;
    int maskTargetOpacity = helpmask::kOpacity;
    eng::RefPtr<eng::ui::Widget> maskWidget;  // the loaded "HELP_MASK.json" while a step shows
    eng::ui::Widget* litPicture = nullptr;    // the lit hole, a child of the mask

    static constexpr float kMaskFade = 0.3f;

    GameLogic_guide() = default;
    ~GameLogic_guide() override;
};
