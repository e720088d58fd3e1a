/*
 * Handles the end and the interruption of a level: win, loss, pause and the paid offer to go on.
 * Each window loads its layout and fills it from the level globals in init, then startAnim
 * attaches the tap handlers and staggers the entrance. Outcomes leave through callbacks the opener
 * binds, so init must not rely on them. Coins and stage records are changed in memory first and
 * then written with one SaveToFile, before control passes to a callback. The win and lose windows
 * share the cloud and stage-record helpers to decide whether the next stage can be entered
 * directly.
 */
#include "windows/LevelEndWindows.h"

#include <cmath>

#include "data/G.h"
#include "engine/TextFormat.h"
#include "data/HPersistence.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "framework/GUtils.h"
#include "level/LevelGlobals.h"
#include "shell/HJNI.h"
#include "windows/WindowKit.h"

using eng::ui::Widget;

namespace {

// The cloud of the stage map that covers stage index `stage` (-1: none, the first stages).
int cloudOver(int stage) { return (stage + 1) / 13 - 1; }

// Cloud -1 means nothing covers the stage, so it counts as open; an index past the last cloud
// counts as closed. With 13 stages to a cloud, stage index 11 gives 12 / 13 - 1 = -1, while index
// 12 gives 0 and needs cloud 0 opened.
bool cloudOpen(int c) { return c < 0 || (c < G::CLOUD_COUNT && G::g_cloud_isOpened[c]); }

// Null for an index outside the list and for an empty entry, so callers test the result before
// writing to it.
StageInfo* stageRecord(int stage) {
    return stage >= 0 && size_t(stage) < G::g_stageInfos.size() ? G::g_stageInfos[size_t(stage)].get() : nullptr;
}

// A pop-in with its own sizes: scale 0, wait, then up, down and to 1.
void popTo(Widget* w, float delay, float over, float under) {
    // Callers pass a lookup result straight in, so a widget absent from the layout arrives here as
    // null.
    if (!w) return;
    w->setScale(0);
    w->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::ScaleTo::create(0.2f, over),
                                        eng::ScaleTo::create(0.1f, under), eng::ScaleTo::create(0.1f, 1.0f)}));
}

}  // namespace

// --- GameWin ---

int GameWin::starsFor(int score, int t) {
    if (score >= t) return 3;
    // The product is taken before the whole-number division, which rounds the threshold down: for
    // t = 1000 it is 2000 / 3 = 666, so a score of 666 earns two stars and 665 earns one.
    if (score >= t * 2 / 3) return 2;
    return 1;
}

int GameWin::coinReward(int stars) { return stars >= 3 ? 100 : stars == 2 ? 70 : 40; }

void GameWin::init(void* arg) {
    if (arg) {
        // The window owns the heap argument: it copies the value and frees it here. With no
        // argument the score stays 0.
        m_score = *static_cast<int*>(arg);
        delete static_cast<int*>(arg);
    }
    // The stage is kept in the window, so the buttons act on the level that was won even if the
    // global changes later.
    m_stage = G::g_game_stage;
    const int s = m_stage;
    G::G_playEffect("success.ogg");
    m_rootWidget = eng::ui::loadLayout("GameWinResult.json");
    m_stars = starsFor(m_score, G::g_game_star_score);
    // The records are written now, so that leaving by any button keeps them.
    if (StageInfo* st = stageRecord(s)) {
        st->isPlay = true;
        // The record only rises: a replay won with one star leaves an earlier three in place.
        if (m_stars > st->stars) st->stars = m_stars;
    }
    // The reward follows the stars of this run, not the best on record, so a replay is paid again.
    const int reward = coinReward(m_stars);
    if (m_rootWidget) {
        eng::ui::setText(wk::find(m_rootWidget.get(), "mScore"), std::to_string(m_score));
        eng::ui::setText(wk::find(m_rootWidget.get(), "mCoin"), std::to_string(reward));
    }
    // The last stage has no successor to open. The next one is marked open even under a closed
    // cloud; onNext checks the cloud separately.
    if (s + 1 < G::STAGE_COUNT) {
        if (StageInfo* following = stageRecord(s + 1)) following->isOpen = true;
        HPersistence::S().StoreStage(s + 1);
    }
    G::G_getReward(G::REWARD_COIN, reward);
    HPersistence::S().StoreStage(s);
    // One write: the stars, the next stage and the coins are kept together or not at all.
    HPersistence::S().SaveToFile();
    HJNI::umengfinishLevel(wk::levelName(s).c_str());
    if (s < 5) {
        const std::string event = wk::levelName(s) + "Suc";
        HJNI::callumengs(event.c_str(), "tool_use", static_cast<const char*>(nullptr));
    }
}

void GameWin::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    const int n = m_stars;
    for (int k = 1; k <= 3; ++k) {
        Widget* star = wk::find(root, ("Star" + std::to_string(k)).c_str());
        if (!star) continue;
        star->setVisible(k <= n);
        if (k > n) continue;
        // Stars appear one after another: they start at 0.6, 1.0 and 1.4 s and each takes 0.28 s
        // to settle.
        star->setScale(0);
        star->runAction(eng::Sequence::create({eng::DelayTime::create(0.6f + 0.4f * float(k - 1)),
                                               eng::ScaleTo::create(0.14f, 1.4f), eng::ScaleTo::create(0.07f, 0.8f),
                                               eng::ScaleTo::create(0.07f, 1.0f)}));
    }
    // The moment the last earned star has settled: with three stars 1.8 s, just after the third
    // ends at 1.68 s. The light and the title wait for it.
    const float after = 0.6f + 0.4f * float(n);
    if (Widget* light = wk::find(root, "light")) {
        light->setVisible(false);
        // The two actions run side by side: the light already turns while hidden, and the second
        // one only reveals it.
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f)));
        light->runAction(eng::Sequence::create({eng::DelayTime::create(after), eng::Show::create()}));
    }
    if (Widget* title = wk::find(root, "title_bg"))
        title->runAction(eng::Sequence::create(
            {eng::DelayTime::create(after),
             eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.3f, 1.0f)}),
                                 999)}));
    // The buttons follow the star count: with one star they come at 0.8, 1.2 and 1.6 s, with three
    // at 1.6, 2.0 and 2.4 s.
    G::G_popIn(wk::onTap(root, "btn_home", [this] { onHome(); }), 0.4f * float(n) + 0.4f);
    G::G_popIn(wk::onTap(root, "btn_restart", [this] { onReStart(); }), 0.4f * float(n) + 0.8f);
    G::G_popIn(wk::onTap(root, "btn_next", [this] { onNext(); }), 0.4f * float(n) + 1.2f);
    if (m_stage > G::STAGE_COUNT - 2) wk::setShown(wk::find(root, "btn_next"), false);
}

void GameWin::onHome() {
    // The callback is called through a local copy, because it may bring down the window that holds
    // the member.
    HCallback<> cb = home;
    cb();
}

void GameWin::onReStart() {
    // Copied before closing, since the member may be gone once the window closes; nothing after
    // closeWindow touches the window.
    HCallback<> cb = retry;
    closeWindow();
    cb();
}

void GameWin::onNext() {
    const int s = m_stage;
    // From stage index 11 the next is 12, the first under cloud 0, so the player goes on only if
    // that cloud is open.
    if (s + 1 > G::STAGE_COUNT - 1 || !cloudOpen(cloudOver(s + 1))) {
        onHome();  // the window stays until the scene changes
        return;
    }
    HCallback<> cb = next;
    closeWindow();
    cb();
}

// --- GameLose ---

void GameLose::init(void*) {
    m_stage = G::g_game_stage;
    G::G_playEffect("gameOver.ogg");
    m_rootWidget = eng::ui::loadLayout("GameLoseResult.json");
    if (m_rootWidget) {
        // Any score target above 0 makes the score the stated reason, even if the level had other
        // goals. A time limit below 1 marks a level limited by steps.
        const bool scoreGoal = G::g_game_win_conditions[WIN_SCORE] > 0;
        const bool stepLevel = G::g_game_lose_conditions[LOSE_TIME] < 1;
        Widget* reason = wk::find(m_rootWidget.get(), scoreGoal ? "reason_2" : "reason_1");
        wk::setShown(wk::find(m_rootWidget.get(), scoreGoal ? "reason_1" : "reason_2"), false);
        wk::setShown(reason, true);
        // The reason names the limit the level had: its moves or its clock.
        eng::ui::setText(reason, wk::normalTip(eng::strf("game_lose_%s_%s", scoreGoal ? "score" : "goals", stepLevel ? "step" : "time")));
        Widget* skip = wk::find(m_rootWidget.get(), "btn_buy_next");
        wk::priceTag(skip, std::to_string(kBuyNextPrice), wk::PriceUnit::Coins, wk::lowerEdge(skip));
    }
    HJNI::umengfailLevel(wk::levelName(m_stage).c_str());
}

void GameLose::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    if (Widget* title = wk::find(root, "title_bg"))
        title->runAction(eng::Sequence::create({eng::DelayTime::create(1.0f), eng::RotateBy::create(0.15f, -5.0f)}));
    G::G_popIn(wk::onTap(root, "btn_home", [this] { onHome(); }), 0.4f);
    G::G_popIn(wk::onTap(root, "btn_restart", [this] { onReTry(); }), 0.8f);
    Widget* buy = wk::find(root, "btn_buy_next");
    G::G_popIn(buy, 1.2f);
    // On the last stage there is nothing to buy, so the button is hidden and gets no tap handler.
    if (m_stage > G::STAGE_COUNT - 2)
        wk::setShown(buy, false);
    else
        wk::onTap(root, "btn_buy_next", [this] { onBuyNext(); });
}

void GameLose::onHome() {
    HCallback<> cb = home;
    cb();
}

void GameLose::onReTry() {
    HCallback<> cb = retry;
    cb();
    closeWindow();
}

void GameLose::onBuyNext() {
    // Too few coins opens the coin offer and leaves this window up, so the player can tap again
    // afterwards.
    if (G::G_getCoins() < kBuyNextPrice) {
        wk::openCoinOffer(m_layer.get());
        return;
    }
    G::G_setCoins(G::G_getCoins() - kBuyNextPrice);
    const int s = m_stage;
    if (s + 1 > G::STAGE_COUNT - 1) {
        HPersistence::S().SaveToFile();
        onHome();
        return;
    }
    if (StageInfo* following = stageRecord(s + 1)) following->isOpen = true;
    HPersistence::S().StoreStage(s + 1);
    HPersistence::S().SaveToFile();  // one write: the coins paid with the stage they bought
    // The purchase is already saved at this point. A closed cloud only changes where the player
    // goes: home instead of into the stage.
    if (cloudOpen(cloudOver(s + 1))) {
        HCallback<> cb = next;
        closeWindow();
        cb();
    } else {
        onHome();
    }
}

// --- GamePause ---

void GamePause::init(void*) {
    m_rootWidget = eng::ui::loadLayout("GamePause.json");
    if (!m_rootWidget) return;
    const bool hole = G::g_game_mode == GAMEMODE_HOLE;
    Widget* level = wk::find(m_rootWidget.get(), "mlevel");
    wk::setShown(level, !hole);
    wk::setShown(wk::find(m_rootWidget.get(), "label_hole"), hole);
    // Stage indices start at 0 and the player sees them from 1. A hole game has no stage number
    // and shows its own label.
    if (!hole) eng::ui::setText(level, std::to_string(G::g_game_stage + 1));
}

void GamePause::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    popTo(wk::onTap(root, "btn_continue", [this] { onContinue(); }), 0.4f, 1.1f, 0.95f);
    popTo(wk::onTap(root, "btn_restart", [this] { onReStart(); }), 0.6f, 1.1f, 0.95f);
    popTo(wk::onTap(root, "btn_home", [this] { onHome(); }), 0.8f, 1.1f, 0.95f);
}

void GamePause::onContinue() {
    G::G_playEffect("normal_click.ogg");
    closeWindow();
}

void GamePause::onReStart() {
    G::G_playEffect("normal_click.ogg");
    HCallback<> cb = restart;
    closeWindow();
    cb();
}

void GamePause::onHome() {
    G::G_playEffect("normal_click.ogg");
    HCallback<> cb = home;
    cb();
}

// --- GameEndBuy ---

void GameEndBuy::init(void* arg) {
    if (arg) {
        // Without an argument the countdown keeps its default, on.
        m_countdown = *static_cast<bool*>(arg);
        delete static_cast<bool*>(arg);
    }
    m_left = kCountdown;
    m_rootWidget = eng::ui::loadLayout("GameEndBuy.json");
    const bool stepLevel = G::g_game_lose_conditions[LOSE_TIME] < 1;
    // The title's format depends on the kind of limit and on whether the clock runs. It must be
    // set before showTitle, which puts the number into it.
    m_format = wk::normalTip(stepLevel ? (m_countdown ? "game_end_des_step" : "game_end_des_step_1")
                                       : (m_countdown ? "game_end_des_time" : "game_end_des_time_1"));
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    const bool dig = G::g_game_mode == GAMEMODE_HOLE;
    eng::ui::setText(wk::find(root, "des"),
                     wk::normalTip(dig ? "game_end_tool_dig" : stepLevel ? "game_end_tool_step" : "game_end_tool_time"));
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(wk::find(root, "icon")))
        icon->loadTexture(stepLevel ? "tools/icon_1.png" : "tools/icon_0.png");
    Widget* buy = wk::find(root, "Btn_Continue");
    wk::priceTag(buy, std::to_string(kPrice), wk::PriceUnit::Coins, wk::lowerEdge(buy));
    // The number in the title is the seconds left when counting down, otherwise the price.
    showTitle(m_countdown ? int(kCountdown) : kPrice);
    // A step of zero time fills in the coin count before the first frame without using up any of
    // the countdown.
    update(0);
}

void GameEndBuy::showTitle(long long n) {
    if (m_rootWidget) eng::ui::setText(wk::find(m_rootWidget.get(), "titile"), eng::formatNumber(m_format, n));
}

void GameEndBuy::startAnim() {
    HCCWindow::startAnim();
    if (!m_rootWidget) return;
    Widget* root = m_rootWidget.get();
    G::G_popIn(wk::onTap(root, "Btn_Continue", [this] { onContinue(); }), 0.4f);
    G::G_popIn(wk::onTap(root, "btn_close", [this] { onCloseClicked(); }), 0.8f);
}

void GameEndBuy::update(float dt) {
    // The coin count is refreshed ahead of the early return below, so it stays current while the
    // coin offer is open or the countdown is off.
    if (m_rootWidget)
        if (Widget* coin = wk::find(m_rootWidget.get(), "mCoin"))
            eng::ui::setText(wk::find(coin, "num"), std::to_string(G::G_getCoins()));
    if (!m_countdown || m_answered || wk::coinOfferOpen()) return;
    m_left -= dt;
    if (m_left <= 0) {
        onCloseClicked();
        return;
    }
    // The fraction is cut off: 9.98 s left shows 9, and the last second shows 0. The title is
    // rewritten only when the whole number changes.
    const int whole = int(m_left);
    if (whole != m_shownSecond) {
        m_shownSecond = whole;
        showTitle(whole);
    }
}

void GameEndBuy::onCloseClicked() {
    if (m_answered) return;
    // Set before the callback runs, so a second tap or the countdown reaching 0 cannot answer
    // again.
    m_answered = true;
    HCallback<> cb = m_close;
    cb();
    closeWindow();
}

void GameEndBuy::onContinue() {
    if (m_answered) return;
    // The answer flag is still clear on this path, so after getting coins the player can tap
    // again, and the countdown resumes when the offer closes.
    if (G::G_getCoins() < kPrice) {
        wk::openCoinOffer(m_layer.get());  // the countdown stands still while it is open
        return;
    }
    m_answered = true;
    G::G_setCoins(G::G_getCoins() - kPrice);
    // The payment is saved before the callback lets the level go on.
    HPersistence::S().SaveToFile();
    HCallback<> cb = m_continue;
    cb();
    closeWindow();
}
