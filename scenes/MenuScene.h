// MenuScene: the title menu. Its buttons lead to the stage map, a hole-mode game, the
// settings and the quit question; the back key asks to quit too. Depends on HScene, the
// windows Setting and GameQuit, the level loader, G and the UI kit.
#pragma once

#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "framework/HScene.h"

class MenuScene : public HScene, public eng::KeypadDelegate {
public:
    static MenuScene* create();

    void onEnter() override;
    void onExit() override;
    // Back key: the quit question (no sound).
    void keyBackClicked() override;

    const char* getSceneClassName() const override { return "MenuScene"; }

    // The buttons made in code: play (stage map) and hole mode.
    eng::ui::Button* getPlayButton() const { return m_playButton; }
    eng::ui::Button* getHoleButton() const { return m_holeButton; }
    eng::ui::Widget* getMenuRoot() const { return m_root; }

    static constexpr const char* kMusic = "menu_background.mp3";
    static constexpr const char* kStartSound = "menu_start.ogg";
    static constexpr const char* kClickSound = "normal_click.ogg";

protected:
    MenuScene() = default;

private:
    void onPlay(eng::Ref* sender, eng::ui::TouchEventType type);
    void onHole(eng::Ref* sender, eng::ui::TouchEventType type);
    void onSetting(eng::Ref* sender, eng::ui::TouchEventType type);
    void onBack(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::ui::Widget* m_root = nullptr;  // "GameMenu.json", held by the window layer
    eng::ui::Button* m_playButton = nullptr;
    eng::ui::Button* m_holeButton = nullptr;
};
