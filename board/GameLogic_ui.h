// The in-level interface: goals panel, score bar and star flags, time or step counter, coin
// display, combo display and score pop-ups; the level clock; the hooks that score cleared
// gems and show goal progress and combos. The tool bar and the mode backgrounds live here
// too (only what the board needs so far: the armed tool and the per-frame entry points).
// Depends on GameLogic_block_update; widgets are engine nodes.
#pragma once

#include <string>

#include "board/GameLogic_block_update.h"

class GameLogic_ui : public GameLogic_block_update {
public:
    using GameLogic_bomb::showScore;

    // --- Hooks. ---
    void showWinConditionAnim(int slot) override;
    // Points per cleared gem type, then showScore(points, pos).
    void showScore(GEM_TYPE type, GEM_COLOR color, int pos) override;
    // Hook 7: adds points x multiplier to the score; a pop-up unless pos is -1.
    virtual void showScore(int points, int pos);
    void Combo() override;
    // Hook 8: ends the current tutorial step; nothing on this layer.
    virtual void closeGuide();

    // --- HUD. ---
    void initUI();
    void initCombo();
    // Frame step 21 (last): level clock and HUD refresh.
    void updateConditions(float dt);
    void show_score_effect(const eng::Vec2& from, const eng::Vec2& to);
    void ShowGamePause(eng::Node* sender);
    // The points one cleared gem of this type scores (before the multiplier).
    static int pointsForGemType(int type);
    // The limit counter's text for the remaining time or steps.
    std::string limitCounterText() const;

    // --- Mode backgrounds (the hole mode's own HUD comes with the hole mode). ---
    void drawBackground();
    void drawNormalBackground();
    // Frame step 21: the hole mode's clock and rise; nothing in normal levels yet.
    void updateHole(float dt);
    void updateHoleRise();

    // --- Tools (the bar itself comes with the tools). ---
    // Frame step 1: refreshes the tool bar and the coin label.
    void updateToolBtns();
    // Applies the armed tool to the touched cell.
    void UseTool(int tool, int cell);

    // Goal slot: the widgets of one shown goal (all null when the goal is not shown).
    struct GoalSlot {
        eng::Node* numberLabel = nullptr;
        eng::Node* icon = nullptr;
        eng::Node* progressBar = nullptr;
    };

    GoalSlot goalSlots[kWinConditionCount];
    eng::Node* scoreBar = nullptr;
    eng::Node* starFlag2 = nullptr;
    eng::Node* starFlag3 = nullptr;
    eng::Node* limitGroup = nullptr;
    eng::Node* limitCounter = nullptr;
    eng::Node* coinLabel = nullptr;
    eng::Node* comboPicture = nullptr;
    eng::Node* comboNumber = nullptr;
    eng::Node* comboBonusLabel = nullptr;
    int comboCount = 0;  // matches since the player's last swap, cascades included

    int armedTool = -1;  // tool waiting for a target cell, -1 none

    BoundCall<void()> pauseHook;  // the scene's ShowGamePause
    eng::RefPtr<eng::Node> background;  // the mode's background on the scene

protected:
    GameLogic_ui() = default;
    ~GameLogic_ui() override;
};
