// The top of the board's layer chain: the building order, the fixed order of one frame's
// steps, then touches, swaps and turns.
#include "board/GameLogic.h"

#include <cstdlib>
#include <utility>

#include "board/BoardEnv.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"

GameLogic* GameLogic::create(const BoardEnv& env) { return eng::makeAutoreleased<GameLogic>(env); }

void GameLogic::init(int stage) {
    // Taken before the other building steps, so they can already read the board's own copy of the
    // level.
    settings = BoardSettings::fromLevelGlobals();
    initLayers();
    LoadMap(stage);
    drawBackground();
    eng::log("111111111");
    initBlock();
    eng::log("2222222");
    initGem();
    eng::log("333333");
    initClip();
    eng::log("4444444");
    initUI();
    initCombo();
    eng::log("555555");
}

void GameLogic::GameUpdate(float dt) {
    updateToolBtns();                                            // 1
    updateScaleInAndOutGems(dt);                                 // 2
    // While either queue holds an entry, only the two steps above run; moves, matches, explosions
    // and the end-of-game check all wait.
    if (!reshuffleClearQueue.empty() || !fillQueue.empty()) return;  // 3: the board is still appearing
    updateDelayCostStep(dt);                                     // 4
    // Every block is updated before the first gem, so the gems' step sees blocks already advanced
    // by this frame's dt.
    for (BlockObject* b : blocks) b->update(dt);                 // 5
    updateBlockGun();                                            // 6
    for (GemObject* g : gems) g->update(dt);                     // 7
    updateMagnet();                                              // 8
    updateGemMove();                                             // 9
    updateMatchColor();                                          // 10
    updateSpecialBombs(dt);                                      // 11
    updateCreateGems(dt);                                        // 12
    updateDestroyedBlock();                                      // 13
    updateBees();                                                // 14
    updatePreBomb(dt);                                           // 15
    updateGameStart();                                           // 16
    updateGameReady();
    updateGuide(dt);
    updatePreHelp();
    updateGameOver();                                            // 17
    updateTimeBombs();                                           // 18
    updateDirtys();                                              // 19
    updateVirus();
    updateHelp();                                                // 20
    updateHole(dt);                                              // 21
    updateHoleRise();
    updateConditions(dt);
}

// --- Touches, swaps and turns. ---

int GameLogic::getTouchCell(const eng::Vec2& p) {
    // Touch points count from the screen centre, so each cell's centre is shifted by S before the
    // comparison.
    const eng::Vec2 S = env().getScreenCenter();
    const float half = CELL_SIZE / 2;
    for (int i = 0; i < lv::kCells; ++i) {
        const eng::Vec2 c = GetBlockPos(i) - S;
        // Both edges are inclusive, so a point exactly on a shared border fits two cells and the
        // lower index wins.
        if (p.x >= c.x - half && p.x <= c.x + half && p.y >= c.y - half && p.y <= c.y + half) return i;
    }
    return -1;
}

// Returns true only when the touch leaves a gem selected; using a tool, finishing a swap by a
// second tap and every refusal return false.
bool GameLogic::mTouchBegan(const eng::Vec2& p) {
    if (gameState != GAME_PLAYING && !guideActive) return false;
    if (!guideActive && !hasHelp()) return false;  // the board is not waiting for the player
    const int cell = getTouchCell(p);
    if (cell < 0) return false;
    // An armed tool takes the tap before the movement and empty-cell tests below, so those do not
    // limit where it can be used.
    if (armedTool != -1) {
        if (guideActive) {
            if (cell != guidedCell) return false;
            closeGuide();
        }
        UseTool(armedTool, cell);
        return false;
    }
    // A swap sends this cell's gem out and brings another in, so the block must allow both.
    if (!blocks[cell]->canMoveOut() || !blocks[cell]->canMoveIn()) return false;
    if (gems[cell]->isEmpty()) {
        unselectGem();
        return false;
    }
    if (selectedPos != -1 && selectedPos != cell) {
        if (guideActive) {
            if (cell != guidedPartnerCell) return false;
            closeGuide();
        }
        // Neighbours differ by 1 within a row and by kCols between rows. At any other distance the
        // tap swaps nothing and goes on to select the new cell.
        const int d = std::abs(selectedPos - cell);
        if (d == 1 || d == lv::kCols) {
            exChangeGems(selectedPos, cell);
            unselectGem();
            return false;
        }
    }
    if (guideActive && cell != guidedCell) return false;
    selectGem(cell);
    return true;
}

void GameLogic::mTouchMoved(const eng::Vec2& p) {
    if (selectedPos == -1) return;
    const int cell = getTouchCell(p);
    if (cell < 0 || cell == selectedPos) return;
    if (guideActive) {
        // A stray cell is ignored with the selection kept, so the same drag can still reach the
        // guided partner.
        if (cell != guidedPartnerCell) return;
        closeGuide();
    }
    exChangeGems(selectedPos, cell);
    // Clearing the selection makes further moves of the same drag stop at the first test, so one
    // drag swaps at most once.
    unselectGem();
}

void GameLogic::mTouchEnded(const eng::Vec2&) {}

// The eight neighbours of pos that exist on the board, with the direction each looks in.
template <class F>
static void forNeighbours(int pos, F f) {
    const int row = lv::cellRow(pos), col = lv::cellCol(pos);
    struct N {
        int dr, dc;
        EYE_DIR eye;
    };
    // Each direction points back at pos: the neighbour one row up and one column left looks down
    // and right.
    static const N kN[8] = {{-1, -1, EYE_DOWN_RIGHT}, {1, -1, EYE_UP_RIGHT}, {0, -1, EYE_RIGHT}, {-1, 1, EYE_DOWN_LEFT},
                            {1, 1, EYE_UP_LEFT},      {0, 1, EYE_LEFT},      {-1, 0, EYE_DOWN}, {1, 0, EYE_UP}};
    for (const N& n : kN) {
        const int r = row + n.dr, c = col + n.dc;
        // Row and column are checked separately, because an index alone would wrap: column 0 minus
        // 1 would land on the last cell of the row above. A corner cell thus gets three
        // neighbours.
        if (r < 0 || r >= lv::kRows || c < 0 || c >= lv::kCols) continue;
        f(r * lv::kCols + c, n.eye);
    }
}

void GameLogic::selectGem(int pos) {
    // Must run while selectedPos still holds the old cell, so that its neighbours stop looking
    // there. An invalid pos therefore just clears the selection.
    unselectGem();
    if (!lv::isCell(pos)) return;
    forNeighbours(pos, [this](int n, EYE_DIR eye) { gems[n]->Look(eye); });
    selectedPos = pos;
    // The player sees the selection: a golden ring around the cell, breathing.
    if (!selectMark && effectLayer) {
        selectMark = eng::Sprite::create("game/select_ring.png");
        effectLayer->addChild(selectMark.get());
    }
    if (selectMark) {
        // The mark is reused and its breathing never ends by itself, so the old action is stopped
        // before a new one starts. The scale is reset because the stop may come mid-breath.
        selectMark->stopAllActions();
        selectMark->setPosition(GetBlockPos(pos));
        selectMark->setScale(1);
        selectMark->setVisible(true);
        selectMark->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(0.4f, 1.08f), eng::ScaleTo::create(0.4f, 1.0f)})));
    }
}

void GameLogic::unselectGem() {
    if (selectedPos == -1) return;
    forNeighbours(selectedPos, [this](int n, EYE_DIR) { gems[n]->Look(EYE_NONE); });
    selectedPos = -1;
    if (selectMark) {
        selectMark->stopAllActions();
        selectMark->setVisible(false);
    }
}

// Tries the magic pairs first, then special pairs and lines, and otherwise plays the gems there
// and back. Only the first two outcomes call NextRound, so a failed swap costs no step.
void GameLogic::exChangeGems(int a, int b) {
    if (!lv::isCell(a) || !lv::isCell(b)) return;
    GemObject* ga = gems[a];
    GemObject* gb = gems[b];
    if (ga->isEmpty() || gb->isEmpty() || ga->isWall() || gb->isWall()) return;
    // Both directions are asked, since each gem has to enter the other's cell.
    if (!canGemMoveToBlock(a, b) || !canGemMoveToBlock(b, a)) return;
    // This check changes gem values and sets off explosions when it succeeds, so it must come
    // after all the refusals above and run once per swap.
    if (checkExChangeMagicGem(a, b)) {
        NextRound();
        clearHelp();
        return;  // the magic gem goes off in place
    }
    // Asked while both gems are still in their old cells; the exchange itself follows only on
    // success.
    if (checkExChange(a, b)) {
        NextRound();
        clearHelp();
        comboCount = 0;
        ga->exChangeWithGemObject(gb);
        ga->Move(0.06f);
        gb->Move(0.06f);
        ga->isSwapped = true;
        gb->isSwapped = true;
        return;
    }
    clearHelp();
    ga->MoveGoAndBack(b);
    gb->MoveGoAndBack(a);
    ga->isSwapped = true;
    gb->isSwapped = true;
}

// The magic gem takes a combined type in its partner's colour and is bombed without delay. For
// example, a magic gem in a and a plain gem of colour 3 in b make a GEM_MAGIC_COLOR of colour 3 in
// a. On false nothing has been changed.
bool GameLogic::checkExChangeMagicGem(int a, int b) {
    GemObject* ga = gems[a];
    GemObject* gb = gems[b];
    const int tA = ga->getType(), tB = gb->getType(), cA = ga->getColor(), cB = gb->getColor();
    auto striped = [](int t) { return t == GEM_COLUMN || t == GEM_ROW; };
    if (tA == GEM_MAGIC && striped(tB)) {
        ga->setValue(lv::makeGem(GEM_MAGIC_LINES, cB));
        ga->Bomb(0.0f);
    } else if (striped(tA) && tB == GEM_MAGIC) {
        gb->setValue(lv::makeGem(GEM_MAGIC_LINES, cA));
        gb->Bomb(0.0f);
    } else if (tA == GEM_MAGIC && tB == GEM_AREA) {
        ga->setValue(lv::makeGem(GEM_MAGIC_AREAS, cB));
        ga->Bomb(0.0f);
    } else if (tA == GEM_AREA && tB == GEM_MAGIC) {
        gb->setValue(lv::makeGem(GEM_MAGIC_AREAS, cA));
        gb->Bomb(0.0f);
    } else if (tA == GEM_MAGIC && tB == GEM_MAGIC) {
        // This pair has to be tested before the single-magic cases below, which look only at the
        // partner's colour. Both gems are bombed, but only ga takes the combined type.
        ga->setValue(lv::makeGem(GEM_MAGIC_ALL, cA));
        ga->Bomb(0.0f);
        gb->Bomb(0.0f);
    } else if (tA == GEM_MAGIC && cB != COLOR_NEUTRAL) {
        ga->setValue(lv::makeGem(GEM_MAGIC_COLOR, cB));
        ga->Bomb(0.0f);
    } else if (tB == GEM_MAGIC && cA != COLOR_NEUTRAL) {
        gb->setValue(lv::makeGem(GEM_MAGIC_COLOR, cA));
        gb->Bomb(0.0f);
    } else {
        // Reached when neither gem is magic, or when a magic gem meets a neutral partner of no
        // special kind handled above.
        return false;
    }
    return true;
}

// Merges two special gems into ga, in ga's colour. For example, GEM_AREA of colour 2 in a with
// GEM_ROW of colour 4 in b gives a GEM_WIDE_CROSS of colour 2 and a plain gem of colour 4. On true
// the caller still exchanges the two.
bool GameLogic::checkExChangeSpecialGem(int a, int b) {
    GemObject* ga = gems[a];
    GemObject* gb = gems[b];
    const int tA = ga->getType(), tB = gb->getType(), cA = ga->getColor(), cB = gb->getColor();
    auto striped = [](int t) { return t == GEM_COLUMN || t == GEM_ROW; };
    int v;
    if (striped(tA) && striped(tB))
        v = lv::makeGem(GEM_CROSS, cA);
    else if ((tA == GEM_AREA && striped(tB)) || (striped(tA) && tB == GEM_AREA))
        v = lv::makeGem(GEM_WIDE_CROSS, cA);
    else if (tA == GEM_AREA && tB == GEM_AREA)
        v = lv::makeGem(GEM_BIG_AREA, cA);
    else
        return false;
    ga->setValue(v);
    // Its special type is spent in the merged gem, so gb keeps only its colour.
    gb->setValue(lv::makeGem(GEM_NORMAL, cB));  // a plain gem of its colour
    gb->redraw();
    ga->Bomb(0.0f);
    return true;
}

bool GameLogic::checkExChange(int a, int b) {
    // Comes first because a special pair counts as a swap even without a line; its success has
    // already changed both gems.
    if (checkExChangeSpecialGem(a, b)) return true;
    return swapMakesLine(a, b);
}

// Runs once for each accepted swap, magic or not, before the gems move. It clears the turn's flags
// and charges one step.
void GameLogic::NextRound() {
    timeBombsDone = false;
    virusesMoved = false;
    dirtDestroyed = false;
    dirtSpread = false;
    // Blocks with a spawner bottom keep their flag across the turn.
    for (BlockObject* b : blocks)
        if (!lv::isSpawnerBottom(b->getBottomType())) b->topNewThisTurn = false;
    Lose_Condition_Add(LOSE_STEPS, 1.0f);
    ++movesMade;
}
