/*
 * Puts one level on stage and links its board to the rest of the game. Entry fills the board's
 * environment, creates the board, initialises it for the current stage, binds its hooks and then
 * registers for touches and the back key; exit undoes the hooks, the environment and the
 * registration. In between, frames and touches go down to the board, while its hooks come back up
 * to open windows. The buttons of those windows lead to the methods at the end, which pick the
 * next scene from the mode and stage kept in the G globals.
 */
#include "scenes/GameScene.h"

#include "board/BoardEnv.h"
#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "framework/GUtils.h"
#include "framework/HWindowsManager.h"
#include "level/LevelGlobals.h"
#include "shell/HJNI.h"
#include "windows/GameHelpMaskTips.h"
#include "windows/GameStartShow.h"
#include "windows/HoleModeResult.h"
#include "windows/HoleModeShow.h"
#include "windows/LevelStartWindows.h"
#include "windows/LevelEndWindows.h"
#include "windows/WindowKit.h"

GameScene* GameScene::create() { return createWith(new GameScene()); }

GameScene::~GameScene() = default;

void GameScene::loadResource() {
    HScene::loadResource();
    m_resources.emplace_back(kBackground);
}

// Drops what two different methods brought in: the background listed by loadResource and the
// sheets added by onEnter.
void GameScene::ReleaseResource() {
    eng::TextureCache::S().removeTextureForKey(kBackground);
    for (const char* sheet : kSheets) eng::SpriteFrameCache::S().removeSpriteFramesFromFile(sheet);
}

void GameScene::onEnter() {
    HScene::onEnter();
    G::g_gamescene_type = M_SCENE_GAME;
    eng::log("GameOnEnter");
    if (G::g_mIsBackgroundMusicOn) eng::Audio::S().playBackgroundMusic("game_background.mp3", true);
    // The encrypted textures of the asset set are read with its own key.
    eng::TextureCache::S().loadDecryptionKeyFromAssetSet("asset_set.plist");
    for (const char* sheet : kSheets) eng::SpriteFrameCache::S().addSpriteFramesWithFile(sheet);

    // What the board asks of the game: sounds, the open-window test, saving.
    BoardEnv& env = m_boardEnv;
    // Starts from the defaults so that nothing set on an earlier entry survives. The coin offer
    // below captures this scene, so these functions must not be called once it is gone.
    env.reset();
    env.playEffect = [](const std::string& name) { G::G_playEffect(name.c_str()); };
    env.isAnyWindowOpen = [] { return HWindowsManager::S().openCount() > 0; };
    env.saveToFile = [] { HPersistence::S().SaveToFile(); };
    env.openCoinOffer = [this] { wk::openCoinOffer(m_windowLayer); };
    env.reportEvent = [](const std::string& event, const std::vector<std::string>& texts) {
        // Two text slots are passed on: one text gives {text, null}, none gives {null, null}, and
        // a third is dropped. The pointers borrow from texts, so they hold only during this call.
        const char* t[2] = {texts.size() > 0 ? texts[0].c_str() : nullptr, texts.size() > 1 ? texts[1].c_str() : nullptr};
        HJNI::callumengs(event.c_str(), t[0], t[1], static_cast<const char*>(nullptr));
    };

    // The environment is filled before the board is created with it. The hooks are bound only
    // after init, so nothing init does can open a window through them.
    m_logic = GameLogic::create(m_boardEnv);
    m_logic->setScene(this);
    m_logic->windowLayer = m_windowLayer;
    m_logic->init(G::g_game_stage);
    if (s_skipLevelStart) m_logic->skipLevelStart(/*steps too*/ true);
    bindHooks();

    eng::Director& d = eng::Director::S();
    d.getKeypadDispatcher()->addDelegate(this);
    d.getTouchDispatcher()->addTargetedDelegate(this, eng::kDefaultTouchPriority, true);
    // Tells onExit that there are receivers to remove.
    m_receiving = true;
    HPersistence::S().SaveToFile();
}

// The hooks point back at this scene, so they are valid only until onExit resets them. A new
// opener meant for the board has to be bound here, or the board's request does not reach it.
void GameScene::bindHooks() {
    SceneHooks& h = m_logic->hooks;
    h.win.bind(this, &GameScene::ShowGameWin);
    h.lose.bind(this, &GameScene::ShowGameLose);
    h.holeResult.bind(this, &GameScene::ShowHoleResult);
    h.endBuy.bind(this, &GameScene::showGameEndBuy);
    h.ready.bind(this, &GameScene::ShowGameReady);
    h.startWindow.bind(this, &GameScene::ShowGameStart);
    h.preHelp.bind(this, &GameScene::ShowPreHelp);
    h.intro.bind(this, &GameScene::ShowIntro);
    h.tips.bind(this, &GameScene::ShowGuideTips);
    h.closeTips.bind(this, &GameScene::CloseGuideTips);
    h.pause.bind(this, &GameScene::ShowGamePause);
}

void GameScene::onExit() {
    HScene::onExit();
    if (m_logic) {
        // The hooks and the environment belong to this scene; a board kept alive elsewhere must
        // neither call them nor reach them once the scene is gone.
        m_logic->hooks.reset();
        m_logic->setEnv(BoardEnv::defaults());
        m_logic.reset();
        // Cleared last: by now the board uses the defaults, even if something else still holds it.
        m_boardEnv.reset();
    }
    if (m_receiving) {
        eng::Director& d = eng::Director::S();
        d.getKeypadDispatcher()->removeDelegate(this);
        d.getTouchDispatcher()->removeDelegate(this);
        m_receiving = false;
    }
    eng::Audio& audio = eng::Audio::S();
    for (const char* effect : {"bomb_0.ogg", "bomb_1.ogg", "bomb_2.ogg"}) audio.unloadEffect(effect);
}

void GameScene::update(float dt) {
    HScene::update(dt);
    if (!m_logic) return;
    eng::RefPtr<GameLogic> board = m_logic;  // alive for the whole frame
    board->GameUpdate(dt);
    // A window halts a playing level; closing the last one resumes it. Decided levels
    // (states 2 to 4) are left alone.
    const bool windowOpen = HWindowsManager::S().openCount() > 0;
    // The count is taken after the board's tick, so a window opened during that tick can pause the
    // board before the next one. GameUpdate is called in a paused state too; acting on the state
    // is left to the board.
    if (windowOpen && board->gameState == GAME_PLAYING)
        board->gameState = GAME_PAUSED;
    else if (!windowOpen && board->gameState == GAME_PAUSED)
        board->gameState = GAME_PLAYING;
}

// --- Input. ---

eng::Vec2 GameScene::boardPoint(eng::Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// If handling a touch releases m_logic, the local reference keeps the board alive until the call
// returns; the move and end handlers do the same.
bool GameScene::onTouchBegan(eng::Touch* touch) {
    if (!m_logic) return false;
    eng::RefPtr<GameLogic> board = m_logic;
    return board->mTouchBegan(boardPoint(touch));
}

void GameScene::onTouchMoved(eng::Touch* touch) {
    if (!m_logic) return;
    eng::RefPtr<GameLogic> board = m_logic;
    board->mTouchMoved(boardPoint(touch));
}

void GameScene::onTouchEnded(eng::Touch* touch) {
    if (!m_logic) return;
    eng::RefPtr<GameLogic> board = m_logic;
    board->mTouchEnded(boardPoint(touch));
}

// The board gets a cancelled touch as a release at its last point, so a drag is ended and not left
// open.
void GameScene::onTouchCancelled(eng::Touch* touch) { onTouchEnded(touch); }

void GameScene::keyBackClicked() {
    if (!m_logic || m_logic->isInCustomTime()) ShowGamePause();
}

// --- Windows. ---

void GameScene::windowNotBuilt(const char* window) { eng::log("GameScene: window %s is not built yet", window); }

void GameScene::ShowGameWin(int score) {
    GameWin* w = GameWin::show(m_windowLayer, new int(score));
    w->home.bind(this, &GameScene::ReturnHome);
    w->retry.bind(this, &GameScene::Retry);
    w->next.bind(this, &GameScene::NextStage);
}

void GameScene::ShowGameLose() {
    GameLose* w = GameLose::show(m_windowLayer, nullptr);
    w->home.bind(this, &GameScene::ReturnHome);
    w->retry.bind(this, &GameScene::Retry);
    w->next.bind(this, &GameScene::NextStage);
}

// Reached from the back key and from the board's pause hook. It does not touch the game state:
// update sees the open window and pauses a playing board.
void GameScene::ShowGamePause() {
    G::G_playEffect("normal_click.ogg");
    GamePause* w = GamePause::show(m_windowLayer, nullptr);
    w->home.bind(this, &GameScene::ReturnHome);
    w->restart.bind(this, &GameScene::Retry);
}

void GameScene::ShowGameReady(int limitKind) { GameReady::show(m_windowLayer, new int(limitKind)); }

void GameScene::ShowGameStart() {
    // A hole game opens with what its treasures are worth instead of the stage banner.
    if (G::g_game_mode == GAMEMODE_HOLE) {
        HoleModeShow::show(m_windowLayer, nullptr);
        return;
    }
    GameStart::show(m_windowLayer, nullptr);
}

void GameScene::ShowPreHelp(int page) { GamePreHelp::show(m_windowLayer, new GamePreHelp::Arg{page, 0}); }

void GameScene::ShowIntro(int kind) { GameIntro::show(m_windowLayer, new int(kind)); }

// Unlike the other windows, the bubble hangs on the board's own HUD layer, and closing it calls
// the board, not this scene.
void GameScene::ShowGuideTips(GameLogic_guide* board, int tips, int placement) {
    if (!board) return;
    GameHelpMaskTips* w = GameHelpMaskTips::show(board->hudLayer.get(), new GameHelpMaskTips::Arg{tips, placement});
    w->setCloseCallback(static_cast<GameLogic_ui*>(board), &GameLogic_ui::closeGuide);
}

void GameScene::CloseGuideTips() { GameHelpMaskTips::closeOpen(); }

void GameScene::ShowHoleResult(int a, int b) {
    if (!m_logic) return;
    auto* arg = new HoleModeResultArg{a, m_logic->holeTreasures, b};
    HoleModeResult* w = HoleModeResult::show(m_windowLayer, arg);
    w->setRestartCallback(this, &GameScene::Retry);
    w->setHomeCallback(this, &GameScene::ReturnHome);
}

// The player's answer goes straight to the two board operations passed in; the scene only opens
// the window and takes no part in ending or continuing the level.
void GameScene::showGameEndBuy(GameLogic_gameover* target, GameLogic_gameover::EndBuyOp closeOp,
                               GameLogic_gameover::EndBuyOp continueOp) {
    GameEndBuy* w = GameEndBuy::show(m_windowLayer, nullptr);
    w->setCloseCallback(target, closeOp);
    w->setContinueCallback(target, continueOp);
}

// --- Where next. ---

void GameScene::Retry() {
    if (G::g_game_mode == GAMEMODE_HOLE) {
        ReOpenGame();
        return;
    }
    openStartWindow(new bool(true));
}

// The flag is non-null only when coming from Retry; NextStage passes null.
void GameScene::openStartWindow(bool* retry) {
    GameStartShow* w = GameStartShow::show(m_windowLayer, retry);
    w->setCloseCallback(this, &GameScene::ReturnHome);
    w->setStartCallback(this, &GameScene::ReOpenGame);
}

void GameScene::NextStage() {
    // Stages count from 0, so the last one is STAGE_COUNT - 1: with 100 stages, stage 98 still
    // leads to 99, and 99 leads home.
    if (G::g_game_stage + 1 >= G::STAGE_COUNT) {
        ReturnHome();
        return;
    }
    // The map is loaded before the window opens, because starting from that window runs
    // ReOpenGame, which names no stage.
    G::G_loadGameMap(GAMEMODE_NORMAL, G::g_game_stage + 1);
    openStartWindow(nullptr);
}

void GameScene::ReturnHome() { changeScene(G::g_game_mode == GAMEMODE_NORMAL ? M_SCENE_MAIN : M_SCENE_MENU, nullptr); }

// No data goes along: the new scene's onEnter builds its board from the globals, so they must
// already hold the wanted stage and mode.
void GameScene::ReOpenGame() { changeScene(M_SCENE_GAME, nullptr); }
