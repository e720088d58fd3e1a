// The windows that end or interrupt a normal level: GameWin (stars from the three-star score,
// the records written as it opens: stage played, best stars, next stage opened, coins paid),
// GameLose (why, and buying the next stage for 1000 coins), GamePause, and GameEndBuy (the
// continue offer: 1500 coins for +20 s or +5 steps, a 10 s countdown that stands still while a
// coin offer is open). Their callbacks are bound by the game scene right after they open.
// Depends on HCCWindow, G, HPersistence, HJNI and the level globals.
#pragma once

#include "framework/HCCWindow.h"
#include "framework/HCallback.h"

class GameWin : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GameWin* s_instance = nullptr;
    // `arg`: a heap int, the final score (0 when null).
    static GameWin* show(eng::ui::UILayer* layer, void* arg) { return create<GameWin>(layer, arg); }
    static void discardArg(void* arg) { delete static_cast<int*>(arg); }
    using HCCWindow::show;

    // 3 at or above the three-star score T, 2 at or above 2T/3 (whole numbers), else 1.
    static int starsFor(int score, int threeStarScore);
    // Coins for a win with 1, 2 or 3 stars: 40, 70, 100.
    static int coinReward(int stars);

    HCallback<> home, retry, next;
    void startAnim() override;
    void onHome();
    void onReStart();
    // The next stage, unless it lies beyond the last or under a closed cloud: then home.
    void onNext();
    int getStars() const { return m_stars; }
    int getScore() const { return m_score; }

protected:
    GameWin() = default;
    void init(void* arg) override;

private:
    int m_stars = 1;
    int m_score = 0;
    int m_stage = 0;
};

class GameLose : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GameLose* s_instance = nullptr;
    static GameLose* show(eng::ui::UILayer* layer, void* arg) { return create<GameLose>(layer, arg); }
    using HCCWindow::show;

    static constexpr int kBuyNextPrice = 1000;

    HCallback<> home, retry, next;
    void startAnim() override;
    void onHome();
    void onReTry();
    void onBuyNext();

protected:
    GameLose() = default;
    void init(void* arg) override;

private:
    int m_stage = 0;
};

class GamePause : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GamePause* s_instance = nullptr;
    static GamePause* show(eng::ui::UILayer* layer, void* arg) { return create<GamePause>(layer, arg); }
    using HCCWindow::show;

    HCallback<> home, restart;
    void startAnim() override;
    void onContinue();
    void onReStart();
    void onHome();

protected:
    GamePause() = default;
    void init(void* arg) override;
};

class GameEndBuy : public HCCWindow {
public:
    friend class HCCWindow;
    static inline GameEndBuy* s_instance = nullptr;
    // `arg`: null (the countdown runs) or a heap bool, whether the countdown runs.
    static GameEndBuy* show(eng::ui::UILayer* layer, void* arg) { return create<GameEndBuy>(layer, arg); }
    static void discardArg(void* arg) { delete static_cast<bool*>(arg); }
    using HCCWindow::show;

    static constexpr int kPrice = 1500;
    static constexpr float kCountdown = 10;

    template <class T>
    void setCloseCallback(T* target, void (T::*op)()) {
        m_close.bind(target, op);
    }
    template <class T>
    void setContinueCallback(T* target, void (T::*op)()) {
        m_continue.bind(target, op);
    }
    void startAnim() override;
    // The coins shown, and the countdown: it stands still while a coin offer is open and at 0
    // answers as the close button does.
    void update(float dt) override;
    void onCloseClicked();
    void onContinue();
    float secondsLeft() const { return m_left; }
    bool countdownOn() const { return m_countdown; }

protected:
    GameEndBuy() = default;
    void init(void* arg) override;

private:
    void showTitle(long long n);

    HCallback<> m_close, m_continue;
    bool m_countdown = true;
    bool m_answered = false;  // one answer: close or continue
    float m_left = kCountdown;
    std::string m_format;
    int m_shownSecond = -1;
};
