/*
 * Builds the board once in init, then advances it frame by frame in GameUpdate. The steps hand
 * work to each other through the shared gems, blocks and queues. Their order therefore decides
 * whether a result is used in the same frame or the next.
 */
#include "board/GameLogic.h"

#include <cstdlib>

#include "board/BoardEnv.h"
#include "engine/Log.h"

GameLogic* GameLogic::create() { return eng::makeAutoreleased<GameLogic>(); }

void GameLogic::init(int stage) {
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
    // While either queue holds entries only the two steps above run, so falls, matches and delays
    // stand still.
    if (!reshuffleClearQueue.empty() || !fillQueue.empty()) return;  // 3: the board is still appearing
    updateDelayCostStep(dt);                                     // 4
    for (BlockObject* b : blocks) b->update(dt);                 // 5
    updateBlockGun();                                            // 6
    for (GemObject* g : gems) g->update(dt);                     // 7
    updateMagnet();                                              // 8
    updateGemMove();                                             // 9
    updateMatchColor();                                          // 10
    updateSpecialBombs(dt);                                      // 11
    updateCreateGems(dt);                                        // 12
    // Must precede updateDirtys: destroyed dirt sets dirtDestroyed here, which stops the spread.
    updateDestroyedBlock();                                      // 13
    updateBees();                                                // 14
    // A bee gem cleared here joins beeQueue after updateBees has run, so it waits for the next
    // frame.
    updatePreBomb(dt);                                           // 15
    updateGameStart();                                           // 16
    updateGameReady();
    updateGuide(dt);
    updatePreHelp();
    updateGameOver();                                            // 17
    updateTimeBombs();                                           // 18
    // Dirt goes before viruses: a cell it has just covered has a top layer, so no virus can move
    // in.
    updateDirtys();                                              // 19
    updateVirus();
    updateHelp();                                                // 20
    updateHole(dt);                                              // 21
    updateHoleRise();
    updateConditions(dt);
}
