// The windows at the start of a level: GameStart (the stage banner: its number and goals;
// it closes by itself after 2 s or on a touch, once), GameReady (the countdown: 3, 2, 1 and
// go in a time level, go alone in a step level) and GamePreHelp (what a special goal asks:
// page 0 gold, page 1 jelly). Opened by the game scene when the board's start steps ask.
// Depends on HCCWindow, the level globals.
#pragma once

#include "framework/HCCWindow.h"

class GameStart : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GameStart* s_instance = nullptr;
    static GameStart* show(eng::ui::UILayer* layer, void* arg) { return create<GameStart>(layer, arg); }
    using HCCWindow::show;

    static constexpr float kShowSeconds = 2;
    // x of goal icon j of n in the goals group.
    static float iconX(int j, int n) { return 145.0f - 45.0f * float(n) + 90.0f * float(j); }

    void onStartAnimOver() override;
    void update(float dt) override;
    // Closes the banner; later calls do nothing.
    void onCloseClick();
    bool isClosed() const { return m_closed; }

protected:
    GameStart() = default;
    void init(void* arg) override;

private:
    float m_elapsed = 0;
    bool m_closed = false;
};

class GameReady : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GameReady* s_instance = nullptr;
    // `arg`: a heap int, the limit kind (0 time limit: 3, 2, 1, go; 1 step limit: go).
    static GameReady* show(eng::ui::UILayer* layer, void* arg) { return create<GameReady>(layer, arg); }
    static void discardArg(void* arg) { delete static_cast<int*>(arg); }
    using HCCWindow::show;

    void Play(int limitKind);
    void onWindowClose();

protected:
    GameReady() = default;
    void init(void* arg) override;
};

class GamePreHelp : public HCCWindow {
public:
    struct Arg {
        int page = 0;
        int unused = 0;
    };
    friend class HCCWindow;
    static inline GamePreHelp* s_instance = nullptr;
    static GamePreHelp* show(eng::ui::UILayer* layer, void* arg) { return create<GamePreHelp>(layer, arg); }
    static void discardArg(void* arg) { delete static_cast<Arg*>(arg); }
    using HCCWindow::show;

    void startAnim() override;
    using HCCWindow::onClose;  // the window's own close, beside the button handler below
    // The close button's touch: the window slides out, then closes (HCCWindow::onClose).
    void onClose(eng::Ref* sender, eng::ui::TouchEventType type);
    int getPage() const { return m_page; }

protected:
    GamePreHelp() = default;
    void init(void* arg) override;

private:
    int m_page = 0;
};

// A mechanic met for the first time: its picture, its name and one sentence
// ("GameIntro.json"; the texts are "intro_<k>_title" and "intro_<k>_text" of the tips file),
// the same kind of page as the special-goal explanation.
class GameIntro : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GameIntro* s_instance = nullptr;
    // `arg`: a heap int, the mechanic (MECHANIC_INTRO).
    static GameIntro* show(eng::ui::UILayer* layer, void* arg) { return create<GameIntro>(layer, arg); }
    static void discardArg(void* arg) { delete static_cast<int*>(arg); }
    using HCCWindow::show;

    // The picture of mechanic k (a frame of the board's sprite sheets); empty for another k.
    static const char* pictureOf(int k);

    void startAnim() override;
    using HCCWindow::onClose;
    void onClose(eng::Ref* sender, eng::ui::TouchEventType type);
    int getKind() const { return m_kind; }

protected:
    GameIntro() = default;
    void init(void* arg) override;

private:
    int m_kind = 0;
};
