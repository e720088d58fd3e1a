/*
 * Builds the title menu on entry and turns button releases and the back key into scene changes or
 * windows. onEnter takes the background and the corner buttons from a layout, hides two others and
 * hangs the play and hole buttons, made in code, under the background. The touch handlers ignore
 * phases other than the release, so one press acts once. onEnter and onExit must stay paired: one
 * registers the scene for keys, the other takes it off again.
 */
#include "scenes/MenuScene.h"

#include "data/G.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/ui/LayoutReader.h"
#include "framework/GUtils.h"
#include "level/LevelGlobals.h"
#include "shell/AutoSceneSize.h"
#include "windows/GameQuit.h"
#include "windows/QuickBuy.h"
#include "windows/Setting.h"

using eng::ui::TouchEventType;

MenuScene* MenuScene::create() { return createWith(new MenuScene()); }

namespace {
// Null is accepted, so the result of a name search can be passed straight in even when the layout
// has no such widget.
void hideAndMute(eng::ui::Widget* w) {
    if (!w) return;
    w->setVisible(false);
    w->setTouchEnabled(false);
}
}  // namespace

void MenuScene::onEnter() {
    HScene::onEnter();
    G::g_gamescene_type = M_SCENE_MENU;
    // Registered ahead of the layout check, so the back key is still heard when the layout fails
    // to load and onEnter returns early.
    eng::Director::S().getKeypadDispatcher()->addDelegate(this);

    if (G::g_mIsBackgroundMusicOn) eng::Audio::S().playBackgroundMusic(kMusic, true);

    AutoSceneSize& screen = AutoSceneSize::S();
    m_root = eng::ui::loadLayout("GameMenu.json");
    if (!m_root) return;
    m_root->setPosition(0, 0);
    m_windowLayer->addWidget(m_root);
    eng::ui::Widget* bg = eng::ui::seekWidgetByName(m_root, "bg");
    if (bg) bg->setPosition(screen.center());

    if (eng::ui::Widget* setting = eng::ui::seekWidgetByName(m_root, "btn_setting")) {
        setting->addTouchEventListener(this, &MenuScene::onSetting);
        setting->setPosition(screen.left + 60, screen.bottom + 60);
    }
    if (eng::ui::Widget* back = eng::ui::seekWidgetByName(m_root, "btn_back")) {
        back->addTouchEventListener(this, &MenuScene::onBack);
        back->setPosition(screen.right - 60, screen.bottom + 60);
    }
    hideAndMute(eng::ui::seekWidgetByName(m_root, "btn_play"));
    hideAndMute(eng::ui::seekWidgetByName(m_root, "btn_kefu"));

    // The background is the parent of both buttons made here; without it neither is created and
    // their pointers stay unset.
    if (bg) {
        m_playButton = eng::ui::Button::create("menu/btn_about_up.png", "menu/btn_about_down.png");
        m_playButton->setName("play");  // named for UI scripts
        m_playButton->setTouchEnabled(true);
        m_playButton->setPosition(0, 0);
        m_playButton->addTouchEventListener(this, &MenuScene::onPlay);
        bg->addChild(m_playButton);

        m_holeButton = eng::ui::Button::create("menu/btn_help_up.png", "menu/btn_help_down.png");
        m_holeButton->setName("hole");
        m_holeButton->setTouchEnabled(true);
        m_holeButton->setPosition(0, -120);
        m_holeButton->addTouchEventListener(this, &MenuScene::onHole);
        bg->addChild(m_holeButton);

        if (eng::ui::Widget* light = eng::ui::seekWidgetByName(bg, "light")) {
            light->setOpacity(128);
            // A full turn takes five seconds, 72 degrees a second, and repeats without end.
            light->runAction(eng::RepeatForever::create(eng::RotateBy::create(5.0f, 360.0f)));
        }
    }

    // The bundle offer greets the first visit of each run.
    if (G::isFirstIn) {
        StartQuickGift::show(m_windowLayer, nullptr);
        // The flag lives in G, not in the scene, so coming back to the menu does not show the
        // offer again.
        G::isFirstIn = false;
    }
}

void MenuScene::onExit() {
    HScene::onExit();
    eng::Director::S().getKeypadDispatcher()->removeDelegate(this);
}

void MenuScene::keyBackClicked() { GameQuit::show(m_windowLayer, nullptr); }

void MenuScene::onPlay(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    changeScene(M_SCENE_MAIN, nullptr);
    G::G_playEffect(kStartSound);
}

void MenuScene::onHole(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    // The stage is loaded before the change is asked for, because changeScene is given no argument
    // that would name it.
    G::G_loadGameMap(GAMEMODE_HOLE, G::kHoleStage);
    changeScene(M_SCENE_GAME, nullptr);
    G::G_playEffect(kStartSound);
}

void MenuScene::onSetting(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    Setting::show(m_windowLayer, nullptr);
    G::G_playEffect(kClickSound);
}

void MenuScene::onBack(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    GameQuit::show(m_windowLayer, nullptr);
    G::G_playEffect(kClickSound);
}
