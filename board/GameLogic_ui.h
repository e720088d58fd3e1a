// The in-level interface: goals panel, score bar and star flags, time or step counter, coin
// display, combo display and score pop-ups; the level clock; the hooks that score cleared
// gems and show goal progress and combos; the tool bar (GameLogic_ui_tools.cpp) and the mode
// backgrounds with the hole mode's HUD, clock, rises and treasures (GameLogic_ui_hole.cpp).
// Depends on GameLogic_block_update and the engine's UI kit ("GameUI.json").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/GameLogic_block_update.h"
#include "board/SceneHooks.h"
#include "data/G.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/ui/Bars.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayer.h"

class GameLogic_ui : public GameLogic_block_update {
public:
    // Hook 8: ends the current tutorial step; nothing on this layer.
    virtual void closeGuide();

    // One button of the bar; all null for tools not on it.
    struct ToolButton {
        eng::ui::Widget* root = nullptr;  // "BTN_TOOL_BG_0<t>"
        eng::ui::Widget* bg = nullptr;    // "tool_bg": takes the touch, tag = tool
        eng::ui::Widget* icon = nullptr;  // "tool_icon"
        eng::ui::Widget* count = nullptr;
        eng::ui::Widget* countNum = nullptr;  // "num" inside count
        std::optional<std::string> shownCount;  // the text last given to countNum
        eng::ui::Widget* cost = nullptr;
        eng::ui::Widget* lock = nullptr;
        eng::ui::Widget* lockStage = nullptr;
    };
    ToolButton toolButtons[G::TOOL_COUNT];
    // Screen position of tool t's button, or (0, 0) when it has none.
    eng::Vec2 toolButtonPosition(int tool) const;

    // The widgets of one shown goal (all null when the goal is not shown).
    struct GoalSlot {
        eng::ui::Widget* numberLabel = nullptr;  // any text widget
        eng::ui::ImageView* icon = nullptr;
        eng::ui::LoadingBar* progressBar = nullptr;
        eng::ui::Widget* arrow = nullptr;  // the check mark of a met goal
        int shownProgress = -1;            // what the number label shows
        float iconScale = 1;               // the icon's own scale in its panel
    };

    eng::RefPtr<eng::ui::UILayer> hudLayer;  // inside uiLayer: "GameUI.json", coins, tool bar
    int comboCount = 0;                      // matches since the player's last swap, cascades included
    SceneHooks hooks;                        // the scene's windows, bound by the game scene (board/SceneHooks.h)

protected:
    friend class BoardProbe;

    // --- Hooks. ---
    // Pulses the icon of goal `slot` (when it has one and it is not already pulsing).
    void showWinConditionAnim(int slot) override;
    // Points per cleared gem type, then showScore(points, pos). Hole gems score nothing.
    void showScore(GEM_TYPE type, GEM_COLOR color, int pos) override;
    // Hook 7: adds points x multiplier to the score; a pop-up and a spark unless pos is -1.
    virtual void showScore(int points, int pos);
    // Counts a match of the current move; from the second on, shows the combo and its bonus.
    void Combo() override;

    // --- HUD. ---
    void initUI();
    void initCombo();
    // Frame step 21 (last): level clock and HUD refresh.
    void updateConditions(float dt);
    void show_score_effect(const eng::Vec2& from, const eng::Vec2& to);
    // Makes the spark's four-frame animation once per board (with the HUD, or at the first spark).
    void loadSparkAnimation();
    // The HUD's back button: fires the scene's pause hook when the board is at rest.
    void ShowGamePause(eng::Node* sender);
    // The points one cleared gem of this type scores (before the multiplier).
    static int pointsForGemType(int type);
    // The limit counter's text: "mm:ss" for a time limit (minutes unpadded from 10:00), the
    // whole steps left for a step limit.
    static std::string limitCounterText(float timeLimit, float timeLeft, float stepsLeft);
    std::string limitCounterText() const { return limitCounterText(timeLimit, timeLeft, stepsLeft); }
    // What the limit counter's text is made from: the kind of limit and the whole seconds or
    // steps left (the text changes only with it).
    long long limitCounterKey() const;
    // Score bar fill: score x 100 / bar maximum, at most 100 (0 for a bar without maximum).
    static float scorePercent(int score, int barMax);
    // x of a star flag on the score bar, relative to the bar's centre.
    static float starFlagX(int threshold, int barMax);
    // Position of shown goal panel j of n in the goals panel.
    static eng::Vec2 goalPanelPosition(int j, int n);

    // --- Mode backgrounds and the hole mode (GameLogic_ui_hole.cpp). ---
    // The background of the level's mode, and in the hole mode its HUD.
    void drawBackground();
    void drawNormalBackground();
    // The layered shaft, the clock bar with its icon and label, the hole coin label and the
    // four distance digits.
    void drawHoleBackground();
    // Frame step 21, hole mode only: the clock (standing still while a window is open, a tool
    // is armed or the level is not being played), the coin label and the rolling distance.
    void updateHole(float dt);
    // Frame step 21, hole mode only: once the upper eight rows hold no wall and the settled
    // board has its hint, the board rises; the clock gains 30 - depth seconds.
    void updateHoleRise();
    // Rows 1 and 2 leave upwards, every gem below moves up two rows, and the two bottom rows
    // get new walls from the wall table (at most one type 24 per rise): the values by the
    // rules of board/HoleRules.h, then their drawing.
    void HoleRise();
    // Hook 3: a cleared treasure wall counts, pays its value into the hole score and pops up.
    void showHoleScore(GEM_TYPE type, int pos) override;

    // The clock label: whole minutes and two-digit seconds, "%d:%02d".
    static std::string holeClockText(float timeLeft);
    // Whether any of the cells 0 to 71 (the upper eight rows) holds a wall.
    bool holeUpperRowsHaveWall() const;
    // The 90 gem values, in cell order.
    void gemValues(int values[lv::kCells]) const;

    // --- Tools: the bar of hammer (2), refresh (3) and magic wand (4) (GameLogic_ui_tools.cpp). ---
    // Builds the tool buttons from "ToolBtn.json" in the bar's container and slides it in.
    void initToolBtns(eng::ui::Widget* bar);
    // Frame step 1: refreshes counts and prices on the bar and the coin label.
    void updateToolBtns();
    // A tool's count on its button, set only when it reads differently.
    void showToolCount(int tool);
    // A tool button was pressed: charge one use, then reshuffle or arm the tool.
    void OnControllerButtonClicked(eng::Ref* sender);
    // Applies the armed tool to the touched cell (the tool stays armed when it cannot act).
    void UseTool(int tool, int cell);
    // The hammer: clears the cell where tools::hammerCanAct allows it, else false.
    bool BombTool(int cell);
    // The magic wand: a plain gem becomes a line-clearing gem of its colour (tools::wandGem).
    // False otherwise.
    bool MagicTool(int cell);
    void showToolMask(int tool);
    void clearToolMask();
    void showHammerAnim(int cell);
    void showMagicAnim(int cell);
    void showXAnim(int cell);
    // The first-time unlock animation of a tool button's root widget.
    void ToolOpenAnim(eng::ui::Widget* button, float delay);

    // Unlock stage index by tool number (the bar shows it + 1 on a locked tool).
    static constexpr int kToolUnlockStage[G::TOOL_COUNT] = {5, 4, 1, 2, 2, 6};
    // Tools of the in-level bar, before sorting by unlock stage.
    static constexpr int kBarTools[3] = {2, 3, 4};
    // The bar's tools in their order on the bar (ascending unlock stage, stable).
    static std::vector<int> barToolOrder();
    // The count and price text of tool t on the bar: "MAX" in free play (stages 0 to 3).
    static std::string toolCountText(int tool, const BoardSettings& level);
    static std::string toolPriceText(int tool, const BoardSettings& level);

    eng::RefPtr<eng::Node> toolMask;  // the dark layer while a tool is armed, in maskClip

    // The coin label's place on its badge: centred on the bar right of the coin, at most
    // kCoinLabelWidth x kCoinLabelHeight (a long balance is shrunk to fit).
    static constexpr float kCoinLabelX = 22, kCoinLabelWidth = 100, kCoinLabelHeight = 30;
    // Scale for a pulse step of a goal icon: its own scale, the step's factor (1.5, 0.7, 1.1,
    // 1.0) flattened so that the largest step still fits inside the icon's panel.
    static float goalPulseScale(const eng::ui::ImageView* icon, float base, float factor);

    // Widgets of the HUD: children of hudLayer (or of the scene for the bonus label), alive
    // while the board is.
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
    int shownCoins = -1;            // what the coin label shows
    std::string shownCounter;       // what the limit counter shows
    long long shownCounterKey = -1;  // limitCounterKey() of shownCounter, -1 = not known

    int armedTool = -1;  // tool waiting for a target cell, -1 none
    bool toolMaskShown = false;  // a tool's target mask is up

    eng::RefPtr<eng::Node> background;  // the mode's background on the scene (the back node in the hole mode)

    // The hole mode's HUD, alive while the board is (null in normal levels).
    eng::RefPtr<eng::Node> holeFront;           // on the scene at z 4: sky, ground, the line
    eng::RefPtr<eng::ui::UILayer> holeUiLayer;  // on the scene at z 10
    eng::ui::Slider* holeClockBar = nullptr;
    eng::Sprite* holeClockIcon = nullptr;
    eng::LabelAtlas* holeClockLabel = nullptr;
    eng::LabelAtlas* holeCoinLabel = nullptr;
    eng::ui::ScrollView* holeDistanceView = nullptr;
    eng::LabelAtlas* holeDigits[4] = {};  // digit 0 is the units
    int holeShownDistance = 0;            // what the distance digits show
    int holeShownScore = -1;              // what the hole coin label shows
    std::string holeShownClock;           // what the clock label shows

    // The clock's full bar, in seconds.
    static constexpr float kHoleClockSeconds = 60;
    // How far the board rises: two rows.
    static constexpr float kHoleRiseDistance = 142;
    static constexpr float kHoleRiseTime = 0.4f;

    // Tint of a star flag that is not lit yet.
    static constexpr eng::Color3B kUnlitFlag{254, 254, 254};
    // Score bar width the flag positions are worked out for.
    static constexpr float kScoreBarWidth = 565;

    GameLogic_ui() = default;
    ~GameLogic_ui() override;

private:
    // A score pop-up showing `text`, not yet on a layer: one whose move has ended is used again.
    eng::LabelAtlas* scoreLabel(const std::string& text);
    eng::PoolVector<eng::RefPtr<eng::LabelAtlas>> scoreLabels_;

    void refreshGoals();
    void refreshStarFlag(eng::ui::ImageView* flag, int threshold, const char* litPicture);
};
