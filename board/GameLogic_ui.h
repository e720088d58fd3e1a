// The in-level interface: goals panel, score bar and star flags, time or step counter, coin
// display, combo display and score pop-ups; the level clock; the hooks that score cleared
// gems and show goal progress and combos. The tool bar and the mode backgrounds live here
// too (only what the board needs so far: the armed tool and the per-frame entry points).
// Depends on GameLogic_block_update and the engine's UI kit ("GameUI.json").
#pragma once

#include <string>

#include "board/GameLogic_block_update.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/ui/Bars.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayer.h"

class GameLogic_ui : public GameLogic_block_update {
public:
    using GameLogic_bomb::showScore;

    // --- Hooks. ---
    // Pulses the icon of goal `slot` (when it has one and it is not already pulsing).
    void showWinConditionAnim(int slot) override;
    // Points per cleared gem type, then showScore(points, pos). Hole gems score nothing.
    void showScore(GEM_TYPE type, GEM_COLOR color, int pos) override;
    // Hook 7: adds points x multiplier to the score; a pop-up and a spark unless pos is -1.
    virtual void showScore(int points, int pos);
    // Counts a match of the current move; from the second on, shows the combo and its bonus.
    void Combo() override;
    // Hook 8: ends the current tutorial step; nothing on this layer.
    virtual void closeGuide();

    // --- HUD. ---
    void initUI();
    void initCombo();
    // Frame step 21 (last): level clock and HUD refresh.
    void updateConditions(float dt);
    void show_score_effect(const eng::Vec2& from, const eng::Vec2& to);
    // The HUD's back button: fires the scene's pause hook when the board is at rest.
    void ShowGamePause(eng::Node* sender);
    // The points one cleared gem of this type scores (before the multiplier).
    static int pointsForGemType(int type);
    // The limit counter's text: "mm:ss" for a time limit (minutes unpadded from 10:00), the
    // whole steps left for a step limit.
    static std::string limitCounterText(float timeLimit, float timeLeft, float stepsLeft);
    std::string limitCounterText() const { return limitCounterText(timeLimit, timeLeft, stepsLeft); }
    // Score bar fill: score x 100 / bar maximum, at most 100 (0 for a bar without maximum).
    static float scorePercent(int score, int barMax);
    // x of a star flag on the score bar, relative to the bar's centre.
    static float starFlagX(int threshold, int barMax);
    // Position of shown goal panel j of n in the goals panel.
    static eng::Vec2 goalPanelPosition(int j, int n);

    // --- Mode backgrounds (the hole mode's own HUD comes with the hole mode). ---
    void drawBackground();
    void drawNormalBackground();
    // Frame step 21: the hole mode's clock and rise; nothing in normal levels yet.
    void updateHole(float dt);
    void updateHoleRise();

    // --- Tools (the bar itself comes with the tools). ---
    // Builds the tool buttons on the bar's layout (bottom centre of the screen).
    void initToolBtns(eng::ui::Widget* bar);
    // Frame step 1: refreshes the tool bar and the coin label.
    void updateToolBtns();
    // Applies the armed tool to the touched cell.
    void UseTool(int tool, int cell);

    // The widgets of one shown goal (all null when the goal is not shown).
    struct GoalSlot {
        eng::ui::Widget* numberLabel = nullptr;  // any text widget
        eng::ui::ImageView* icon = nullptr;
        eng::ui::LoadingBar* progressBar = nullptr;
        eng::ui::Widget* arrow = nullptr;  // the check mark of a met goal
        int shownProgress = -1;            // what the number label shows
    };

    // Widgets of the HUD: children of hudLayer (or of the scene for the bonus label), alive
    // while the board is.
    eng::RefPtr<eng::ui::UILayer> hudLayer;  // inside uiLayer: "GameUI.json", coins, tool bar
    eng::ui::Widget* hudRoot = nullptr;      // the loaded "GameUI.json"
    eng::ui::Widget* toolBarLayout = nullptr;
    GoalSlot goalSlots[kWinConditionCount];
    eng::ui::LoadingBar* scoreBar = nullptr;
    eng::ui::ImageView* starFlag2 = nullptr;
    eng::ui::ImageView* starFlag3 = nullptr;
    eng::ui::Widget* limitGroup = nullptr;
    eng::ui::TextAtlas* limitCounter = nullptr;
    eng::ui::TextBMFont* coinLabel = nullptr;
    eng::Sprite* comboPicture = nullptr;
    eng::LabelAtlas* comboNumber = nullptr;
    eng::RefPtr<eng::LabelAtlas> comboBonusLabel;  // on the scene at z 21
    eng::RefPtr<eng::Animation> sparkAnimation;    // the four spark frames, shared
    int comboCount = 0;  // matches since the player's last swap, cascades included
    int shownCoins = -1;            // what the coin label shows
    std::string shownCounter;       // what the limit counter shows

    int armedTool = -1;  // tool waiting for a target cell, -1 none
    // The tool buttons ("tool_bg") by tool number, once the tool bar has them (2, 3 and 4).
    eng::ui::Widget* toolButtons[6] = {};
    bool toolMaskShown = false;  // a tool's target mask is up (tools)

    BoundCall<void()> pauseHook;  // the scene's ShowGamePause
    eng::RefPtr<eng::Node> background;  // the mode's background on the scene

    // Tint of a star flag that is not lit yet.
    static constexpr eng::Color3B kUnlitFlag{254, 254, 254};
    // Score bar width the flag positions are worked out for.
    static constexpr float kScoreBarWidth = 565;

protected:
    GameLogic_ui() = default;
    ~GameLogic_ui() override;

private:
    void refreshGoals();
    void refreshStarFlag(eng::ui::ImageView* flag, int threshold, const char* litPicture);
};
