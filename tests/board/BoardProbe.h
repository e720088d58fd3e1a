// The board tests' view of the board's protected parts. BoardProbe is a GameLogic that adds no
// state and makes public what the tests read or set up directly; ProbeDriver builds its boards
// as BoardProbes. A board built elsewhere (a game scene's) is reached through BoardProbe's
// static accessors, which every layer allows as its one friend. Header only.
#pragma once

#include <vector>

#include "board/GameLogic.h"
#include "harness/BoardDriver.h"

class BoardProbe : public GameLogic {
public:
    explicit BoardProbe(const BoardEnv& env) : GameLogic(env) {}

    // GameLogic_stage_datas
    using GameLogic_stage_datas::checkAchievement;
    using GameLogic_stage_datas::game_lose;
    using GameLogic_stage_datas::game_win;
    using GameLogic_stage_datas::Lose_Condition_Add;
    using GameLogic_stage_datas::Score_Add;
    using GameLogic_stage_datas::scoreBarMax;
    using GameLogic_stage_datas::scoreMultiplier;
    using GameLogic_stage_datas::settings;
    using GameLogic_stage_datas::timeBombsDone;
    using GameLogic_stage_datas::Win_Condition_Add;
    // GameLogic_bomb
    using GameLogic_bomb::beeQueue;
    using GameLogic_bomb::Bomb;
    // GameLogic_match
    using GameLogic_match::AddMatchClearPos;
    using GameLogic_match::matchClearList;
    // GameLogic_help
    using GameLogic_help::canGemMoveToBlock;
    // GameLogic_refresh
    using GameLogic_refresh::fillPlan;
    using GameLogic_refresh::RefreshGems;
    // GameLogic_init
    using GameLogic_init::comboLayer;
    using GameLogic_init::effectClip;
    using GameLogic_init::effectLayer;
    using GameLogic_init::LoadMap;
    using GameLogic_init::markLayer;
    using GameLogic_init::maskClip;
    using GameLogic_init::popupLayer;
    // GameLogic_delaycreate
    using GameLogic_delaycreate::createGem;
    using GameLogic_delaycreate::delayCreateQueue;
    // GameLogic_special_bomb
    using GameLogic_special_bomb::DoSpecialBomb;
    using GameLogic_special_bomb::FlyNodeTo;
    using GameLogic_special_bomb::specialBombQueue;
    // GameLogic_gem_update
    using GameLogic_gem_update::checkGemMove;
    using GameLogic_gem_update::checkGoldAsMoveFromGun;
    using GameLogic_gem_update::hasCellToFill;
    using GameLogic_gem_update::rowMayMove;
    // GameLogic_block_update
    using GameLogic_block_update::getCreateGemColor;
    using GameLogic_block_update::updateBlockGun;
    // GameLogic_ui
    using GameLogic_ui::armedTool;
    using GameLogic_ui::barToolOrder;
    using GameLogic_ui::coinLabel;
    using GameLogic_ui::Combo;
    using GameLogic_ui::comboBonusLabel;
    using GameLogic_ui::comboNumber;
    using GameLogic_ui::goalSlots;
    using GameLogic_ui::holeClockBar;
    using GameLogic_ui::holeClockIcon;
    using GameLogic_ui::holeClockLabel;
    using GameLogic_ui::holeClockText;
    using GameLogic_ui::holeCoinLabel;
    using GameLogic_ui::holeDigits;
    using GameLogic_ui::HoleRise;
    using GameLogic_ui::holeShownDistance;
    using GameLogic_ui::holeUpperRowsHaveWall;
    using GameLogic_ui::hudRoot;
    using GameLogic_ui::kCoinLabelHeight;
    using GameLogic_ui::kCoinLabelWidth;
    using GameLogic_ui::kUnlitFlag;
    using GameLogic_ui::limitCounterText;
    using GameLogic_ui::OnControllerButtonClicked;
    using GameLogic_ui::pointsForGemType;
    using GameLogic_ui::scoreBar;
    using GameLogic_ui::scorePercent;
    using GameLogic_ui::showHoleScore;
    using GameLogic_ui::showScore;
    using GameLogic_ui::sparkAnimation;
    using GameLogic_ui::starFlag2;
    using GameLogic_ui::starFlag3;
    using GameLogic_ui::toolBarLayout;
    using GameLogic_ui::toolMask;
    // GameLogic_gameover
    using GameLogic_gameover::pendingStepCosts;
    using GameLogic_gameover::updateDelayCostStep;
    using GameLogic_gameover::winWaveShown;
    // GameLogic_guide
    using GameLogic_guide::guidedCell;
    using GameLogic_guide::guidedPartnerCell;
    // GameLogic
    using GameLogic::NextRound;
    using GameLogic::selectMark;

    // A board built elsewhere (a game scene's), read through the friendship of its layers.
    static int guideIndexOf(const GameLogic& l) { return l.guideIndex; }
    static int guidedCellOf(const GameLogic& l) { return l.guidedCell; }
    static int guidedPartnerCellOf(const GameLogic& l) { return l.guidedPartnerCell; }
    static int maskFadeStateOf(const GameLogic& l) { return l.maskFadeState; }
    static eng::ui::Widget* maskWidgetOf(const GameLogic& l) { return l.maskWidget.get(); }
    static bool readyShownOf(const GameLogic& l) { return l.readyShown; }
    static eng::ui::Widget* hudRootOf(const GameLogic& l) { return l.hudRoot; }
    static eng::ui::Slider* holeClockBarOf(const GameLogic& l) { return l.holeClockBar; }
    static bool introShownOf(const GameLogic& l) { return l.introShown; }
    static const std::vector<eng::RefPtr<HELP_INFO>>& stageStepsOf(const GameLogic& l) { return l.stageSteps(); }
};

class ProbeDriver : public BoardDriver {
public:
    BoardProbe* build(int stage = 0) { return BoardDriver::build<BoardProbe>(stage); }
    // Every board of this driver is a BoardProbe.
    BoardProbe* logic() const { return static_cast<BoardProbe*>(BoardDriver::logic()); }
};
