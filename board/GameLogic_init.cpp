/*
 * Builds a board's starting state from its settings: goals and limits, drawing layers, blocks,
 * gems and the effect stencil. The steps depend on each other. Blocks and gems are handed the
 * layers, so initLayers comes first; initBlock fixes boardOrigin and the bottom kinds that gem
 * placement and initClip read; LoadMap must set maxColor before initGem draws colours. The gems
 * pass through the fill planner of GameLogic_refresh and mostly end up in fillQueue, which
 * updateScaleInAndOutGems empties during play.
 */
#include "board/GameLogic_init.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "board/BoardEnv.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "level/Random.h"

GameLogic_init::~GameLogic_init() {
    // The layers leave the scene with the board; their actions stop (cleanup).
    eng::Node* layers[] = {bottomBatch.get(), midBatch.get(), gemLayer.get(),  topBatch.get(),  uiLayer.get(),
                           effectLayer.get(), effectClip.get(), maskClip.get(), popupLayer.get(), markLayer.get(), comboLayer.get()};
    // Entries are null if initLayers never ran. specialEffectBatch is not listed because it is a
    // child of effectClip and leaves with it.
    for (eng::Node* n : layers)
        if (n) n->removeFromParent();
}

// Must come before initLayers to have an effect; layers already attached are not moved.
void GameLogic_init::setScene(eng::Node* s) { scene = s; }

// Rows count downwards while y grows upwards, hence the minus. Cell 20 is row 2, column 2, so it
// lies 142 right of and 142 below boardOrigin.
eng::Vec2 GameLogic_init::GetBlockPos(int pos) {
    return eng::Vec2(boardOrigin.x + static_cast<float>(lv::cellCol(pos)) * CELL_SIZE,
                     boardOrigin.y - static_cast<float>(lv::cellRow(pos)) * CELL_SIZE);
}

// The isCell test comes first because it guards the index into blocks.
bool GameLogic_init::isPlayingCell(int pos) const {
    return lv::isCell(pos) && lv::isPlayingBottom(blocks[pos]->getBottomType());
}

void GameLogic_init::initLayers() {
    if (!scene) scene = eng::Director::S().getRunningScene();
    eng::Node* s = scene.get();
    bottomBatch = eng::SpriteBatchNode::create("Blocks.pvr.ccz", 29);
    midBatch = eng::SpriteBatchNode::create("Blocks.pvr.ccz", 29);
    gemLayer = eng::Layer::create();
    topBatch = eng::SpriteBatchNode::create("Blocks.pvr.ccz", 29);
    uiLayer = eng::Layer::create();
    effectLayer = eng::Layer::create();
    effectClip = eng::ClippingNode::create();
    specialEffectBatch = eng::SpriteBatchNode::create("special_bomb_effect.pvr.ccz", 29);
    effectClip->addChild(specialEffectBatch.get());
    maskClip = eng::ClippingNode::create();
    maskClip->setInverted(true);
    popupLayer = eng::Layer::create();
    markLayer = eng::Layer::create();
    comboLayer = eng::Layer::create();
    // Without a scene the layers still exist, so later steps can pass them on, but they are
    // attached to nothing.
    if (!s) return;
    s->addChild(bottomBatch.get(), Z_BOTTOM_BATCH);
    s->addChild(midBatch.get(), Z_MID_BATCH);
    s->addChild(gemLayer.get(), Z_GEM_LAYER);
    s->addChild(topBatch.get(), Z_TOP_BATCH);
    s->addChild(uiLayer.get(), Z_UI_LAYER);
    s->addChild(effectLayer.get(), Z_EFFECT_LAYER);
    s->addChild(effectClip.get(), Z_EFFECT_CLIP);
    s->addChild(maskClip.get(), Z_MASK_CLIP);
    s->addChild(popupLayer.get(), Z_POPUP_LAYER);  // beside the mask, so its stencil never hides pop-ups
    s->addChild(markLayer.get(), Z_MARK_LAYER);
    s->addChild(comboLayer.get(), Z_COMBO_LAYER);
}

void GameLogic_init::LoadMap(int) {
    const BoardSettings& l = settings;
    maxColor = l.maxColorCount;
    eng::log("maxColor ------- %d", maxColor);
    maxGoldCount = l.maxGoldCount;
    maxGemTimeCount = l.maxGemTimeCount;
    maxGemEggCount = l.maxGemEggCount;
    maxTimeBombCount = l.maxTimeBombCount;
    star3Score = l.star3Score;
    star2Score = l.star2Score;
    // x 1.04 truncated, in whole numbers: a float product loses it (3800 x 1.04f = 3951.99...).
    scoreBarMax = static_cast<int>(static_cast<int64_t>(star3Score) * 104 / 100);
    // Each point of buff[2] adds 15 percent: 2 gives 1.3.
    scoreMultiplier = 1.0f + static_cast<float>(l.buff[2] * 15) / 100.0f;
    for (int i = 0; i < kWinConditionCount; ++i) {
        winConditions[i] = l.winConditions[i];
        winProgress[i] = 0;
    }
    // The limits keep the level's own figures and only the remaining amounts get the buffs: a time
    // limit of 60 with buff[1] = 2 starts at timeLeft 100.
    timeLimit = static_cast<float>(l.loseConditions[LOSE_TIME]);
    stepLimit = static_cast<float>(l.loseConditions[LOSE_STEPS]);
    timeLeft = timeLimit + static_cast<float>(l.buff[1] * 20);
    stepsLeft = stepLimit + static_cast<float>(l.buff[0] * 5);
}

void GameLogic_init::initBlockOffset() {
    // With a zero origin GetBlockPos returns offsets from cell 0, which the centring below needs.
    boardOrigin = eng::Vec2(0, 0);
    float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX;
    bool any = false;
    for (int i = 0; i < lv::kCells; ++i) {
        if (!isPlayingCell(i)) continue;
        const eng::Vec2 p = GetBlockPos(i);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        any = true;
    }
    // A board without playing cells is centred as if it had the full 9 x 10 cells.
    if (!any) {
        minX = 0;
        maxX = (lv::kCols - 1) * CELL_SIZE;
        minY = -(lv::kRows - 1) * CELL_SIZE;
        maxY = 0;
    }
    // Middle of the playing cells' bounding box. For a full board it is (284, -319.5), so a screen
    // centre of (320, 480) puts cell 0 at (36, 749.5) outside hole mode.
    const eng::Vec2 c((minX + maxX) / 2, (minY + maxY) / 2);
    const eng::Vec2 S = env().getScreenCenter();
    const float H = env().getVisibleSize().height;
    // In hole mode the height ignores which cells are playable: cell 0 sits at 797 on a 960 high
    // view and rises by half of any extra height.
    if (settings.holeMode())
        boardOrigin = eng::Vec2(S.x - c.x, 797 + (H - 960) / 2);
    else
        boardOrigin = eng::Vec2(S.x - c.x, S.y - c.y - 50);
    eng::log("%f,%f", static_cast<double>(boardOrigin.x), static_cast<double>(boardOrigin.y));
}

void GameLogic_init::initBlock() {
    for (int i = 0; i < lv::kCells; ++i) {
        BlockObject* b = blocks[i];
        b->pos = i;
        b->posProvider.bind(this, &GameLogic_init::GetBlockPos);
        b->setBlockLayer(bottomBatch.get(), midBatch.get(), topBatch.get(), effectLayer.get());
        b->drawsCellFloor = settings.normalMode();
        b->setValue(settings.blocks[i]);
    }
    // Needs the values of all blocks from the loop above, and must precede create so that
    // positions asked for there use the final origin.
    initBlockOffset();
    for (int i = 0; i < lv::kCells; ++i) blocks[i]->create(settings.blocks[i]);
}

void GameLogic_init::initGem() {
    for (int i = 0; i < lv::kCells; ++i) {
        GemObject* g = gems[i];
        BlockObject* b = blocks[i];
        g->posProvider.bind(this, &GameLogic_init::GetBlockPos);
        g->AddDoSpecialBombEvent(this, &GameLogic_init::DoSpecialBomb);
        g->setGemLayer(gemLayer.get());
        g->setEffectLayer(effectLayer.get());
        g->pos = i;
        // Skipped cells already have their position, layers and events, so only the starting value
        // is left out.
        if (!b->canInsertGem() || lv::isSpawnerBottom(b->getBottomType())) continue;
        const int v = settings.gems[i];
        const int top = b->getTopType();
        // Deliberately empty: without the new-gem flag, checkdata gives the cell no fill position
        // and it stays empty.
        if (v == lv::kGemEmpty) {
            g->setValue(0);
        } else if (v != 0 || top == TOP_CAGE || top == TOP_ICE || top == TOP_VIRUS) {
            g->setValue(v);  // from the level (an empty cell under such a top stays empty for now)
            // The flag makes checkdata keep a free level gem as it is, and mark a flagged empty
            // cell for filling.
            b->setIsNewWithGem(true);
        } else {
            g->setValue(G::G_randomInt(maxColor) + 1);
        }
    }
    // The fill planner of GameLogic_refresh re-colours the free plain gems and fills the
    // flagged empty cells so that no line exists, planting a move when there is none.
    eng::log("updateStart");
    // With no positive entry, plannedValues falls back to the gems' own values, so hasMatchColor
    // judges the board just drawn.
    for (int& p : fillPlan) p = -1;
    const bool hasMove = hasMatchColor();
    // A board that has a move is first only re-coloured; planting follows if those attempts fail.
    // The result can be ignored because on failure fillPlan holds the best attempt.
    updata(hasMove);
    eng::log("updateOver");
    for (int i = 0; i < lv::kCells; ++i) {
        if (fillPlan[i] > 0) gems[i]->setValue(fillPlan[i]);
        // Cleared only after planning; a flag left set would make later reshuffles keep this gem
        // instead of pooling it.
        blocks[i]->setIsNewWithGem(false);
    }
    // Walls are drawn at once; every other cell (empty ones too, so the appearance always
    // takes the same time) appears row by row, top row first.
    for (int i = 0; i < lv::kCells; ++i) {
        const int v = gems[i]->getValue();
        if (lv::isWallType(lv::gemType(v))) {
            gems[i]->newGem(v);
        } else {
            // Row 0 starts at once and row 9 after 1.8 s.
            fillQueue.emplace_back(DelayGemCreate::create(i, v, static_cast<float>(lv::cellRow(i)) * 0.2f, -1));
        }
    }
}

void GameLogic_init::clip(eng::ClippingNode* node, int pos) {
    if (!node) return;
    const eng::Vec2 c = GetBlockPos(pos);
    // The stencil takes the corner with the smallest x and y, half a cell (35.5) from the centre.
    node->addStencilSquare(eng::Vec2(c.x - CELL_SIZE / 2, c.y - CELL_SIZE / 2), CELL_SIZE);
}

void GameLogic_init::initClip() {
    // Cells outside the playing area stay out of the stencil, so beams in effectClip are not drawn
    // over them.
    for (int i = 0; i < lv::kCells; ++i)
        if (isPlayingCell(i)) clip(effectClip.get(), i);
}
