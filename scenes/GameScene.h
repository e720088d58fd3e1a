// GameScene: the scene one level is played in. It loads and releases the level's pictures,
// owns the board logic while it is on stage, ticks it every frame (holding a playing board
// at gameState 1 while a window is open), routes touches and the back key to it, opens the
// level windows for it and decides where the player goes after the level.
// Depends on HScene, HSceneManager's change hook, HWindowsManager, GameLogic, G.
#pragma once

#include "board/BoardEnv.h"
#include "board/GameLogic.h"
#include "engine/Touch.h"
#include "framework/HScene.h"

class GameScene : public HScene, public eng::TouchDelegate, public eng::KeypadDelegate {
public:
    static GameScene* create();
    ~GameScene() override;

    // "game/game_bg.jpg" is preloaded by the loading scene.
    void loadResource() override;
    // Drops the background texture and the five sprite sheets of the board.
    void ReleaseResource() override;

    // Music, the texture key, the sheets, the board built for G::g_game_stage, its hooks,
    // the touch and back-key receivers, a save.
    void onEnter() override;
    // Deletes the board, removes the receivers, unloads the explosion sounds.
    void onExit() override;
    // The window stack, then one board frame, then the pause synchronisation.
    void update(float dt) override;

    // Touches, relative to the scene's centre, go to the board (claimed when it claims them).
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    // Pause when there is no board or the board is at rest; ignored otherwise.
    void keyBackClicked() override;

    // --- The board's scene hooks and the level windows. ---
    void ShowGameWin(int score);
    void ShowGameLose();
    void ShowGamePause();
    void ShowGameReady(int limitKind);
    // The level's start window: the stage banner (normal mode) or the hole mode's intro.
    void ShowGameStart();
    // The special-goal explanation, page 0 (gold) or 1 (jelly).
    void ShowPreHelp(int page);
    void ShowIntro(int kind);
    // A tutorial step's bubble on the HUD; its OK ends the step.
    void ShowGuideTips(GameLogic_guide* board, int tips, int placement);
    void CloseGuideTips();
    void ShowHoleResult(int a, int b);
    void showGameEndBuy(GameLogic_gameover* target, GameLogic_gameover::EndBuyOp closeOp,
                        GameLogic_gameover::EndBuyOp continueOp);

    // --- Where the player goes next. ---
    // Hole mode: the level again at once; normal mode: the level start window (retry flag).
    void Retry();
    // The next stage's start window, or home after the last stage.
    void NextStage();
    // The stage map after a normal level, the title menu after a hole game.
    void ReturnHome();
    // A fresh game scene for G::g_game_stage in G::g_game_mode.
    void ReOpenGame();

    GameLogic* getLogic() const { return m_logic.get(); }
    // Tools: every level begins at once, without its start windows, countdown, special-goal
    // help and tutorial steps (nothing is marked as shown).
    static void setSkipLevelStart(bool skip) { s_skipLevelStart = skip; }
    const char* getSceneClassName() const override { return "GameScene"; }

    // Sheets the board's sprites come from, added on entry and removed on exit.
    static constexpr const char* kSheets[5] = {"Gems.plist", "Blocks.plist", "normal_bomb_effect.plist",
                                               "special_bomb_effect.plist", "block_bomb_effect.plist"};
    static constexpr const char* kBackground = "game/game_bg.jpg";

protected:
    GameScene() = default;

private:
    // Logged by every opener whose window is not part of the game yet; it opens nothing.
    static void windowNotBuilt(const char* window);
    // Point of a touch in the scene's space, relative to its centre.
    eng::Vec2 boardPoint(eng::Touch* touch) const;
    void bindHooks();
    // The pre-level window for G::g_game_stage: close goes home, start opens the level.
    void openStartWindow(bool* retry);

    static inline bool s_skipLevelStart = false;
    // What the board asks of the game: set up in onEnter, back to its defaults in onExit (a
    // board kept alive past the scene calls nothing of it). Declared first: outlives m_logic.
    BoardEnv m_boardEnv;
    eng::RefPtr<GameLogic> m_logic;  // only while the scene is on stage
    bool m_receiving = false;        // registered for touches and the back key
};
