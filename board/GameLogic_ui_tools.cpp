// The in-level tool bar of GameLogic_ui: hammer (2), refresh (3) and magic wand (4). A press
// charges one use (free in stages 0 to 3, then a held use, then coins), then the refresh
// reshuffles at once while the hammer and the wand are armed under a dark mask until they
// hit a cell they can act on. An armed tool cannot be cancelled; its use is already paid.
#include <algorithm>
#include <cstdio>

#include "board/BoardEnv.h"
#include "board/GameLogic_ui.h"
#include "board/HudWidgets.h"
#include "board/ToolRules.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "level/Random.h"

using eng::ui::Widget;
using hud::seek;

namespace {

constexpr const char* kToolTexts = "data/tool_des.plist";
constexpr const char* kClick = "game_tool_click.ogg";

// Takes null because the parts of a button are looked up by name and a layout may lack some of
// them.
void show(Widget* w, bool on) {
    if (w) w->setVisible(on);
}

}  // namespace

// The index in the returned list becomes the button's slot from the left in initToolBtns, so the
// earliest unlocked tool stands first.
std::vector<int> GameLogic_ui::barToolOrder() {
    std::vector<int> order(std::begin(kBarTools), std::end(kBarTools));
    // By unlock stage; tools of one stage keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return kToolUnlockStage[a] < kToolUnlockStage[b]; });
    return order;
}

// In a level with free tools this and toolPriceText both answer MAX, so the button reads the same
// whether updateToolBtns shows the count or the cost.
std::string GameLogic_ui::toolCountText(int tool, const BoardSettings& level) {
    return level.freeTools() ? "MAX" : std::to_string(G::G_getToolCount(tool));
}

// An id outside the tool table gives an empty text; a price below 1 reads MAX even where tools are
// not free.
std::string GameLogic_ui::toolPriceText(int tool, const BoardSettings& level) {
    if (tool < 0 || tool >= G::TOOL_COUNT) return "";
    const int price = G::TOOL_PRICES[tool];
    return level.freeTools() || price < 1 ? "MAX" : std::to_string(price);
}

// Answers (0, 0) for a tool that has no button, which a caller cannot tell from a real position at
// the origin.
eng::Vec2 GameLogic_ui::toolButtonPosition(int tool) const {
    if (tool < 0 || tool >= G::TOOL_COUNT || !toolButtons[tool].bg) return eng::Vec2();
    return toolButtons[tool].bg->getWorldCenter();
}

void GameLogic_ui::initToolBtns(Widget* bar) {
    const eng::ValueMap texts = eng::readPlistDictionary(kToolTexts);
    auto lockText = texts.find("lock_stage");
    // Every slot is emptied before the check of the bar. A null bg then tells updateToolBtns,
    // showToolMask and toolButtonPosition that the tool has no button.
    for (ToolButton& b : toolButtons) b = ToolButton();
    if (!bar) return;
    const bool hole = settings.holeMode();
    const std::vector<int> order = barToolOrder();
    int n = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const int t = order[k];
        Widget* root = eng::ui::loadLayout("ToolBtn.json");
        if (!root) continue;
        ++n;
        root->setName(eng::strf("BTN_TOOL_BG_0%d", t));
        // Slots are 110 apart: x is -263, -153, -43 and so on. The slot follows k, not n, so a
        // layout that fails to load leaves a gap.
        root->setPosition(eng::Vec2(static_cast<float>(k) * 110 - 263, 52));
        bar->addChild(root);
        ToolButton& b = toolButtons[t];
        b.root = root;
        b.count = seek<Widget>(root, "count");
        b.countNum = seek<Widget>(b.count, "num");
        b.shownCount.reset();
        b.cost = seek<Widget>(root, "cost");
        show(b.count, false);
        show(b.cost, false);
        if (b.cost) eng::ui::setText(seek<Widget>(b.cost, "num"), toolPriceText(t, settings));
        if (auto* icon = seek<eng::ui::ImageView>(root, "tool_icon")) {
            icon->loadTexture(eng::strf("tools/icon_%d.png", t));
            icon->setScale(1);
            icon->setVisible(false);
            icon->setTouchEnabled(false);
            b.icon = icon;
        }
        b.bg = seek<Widget>(root, "tool_bg");
        if (b.bg) {
            // The tag carries the tool id to OnControllerButtonClicked, which knows the pressed
            // button only as a plain widget.
            b.bg->setTag(t);
            b.bg->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
                if (type == eng::ui::TouchEventType::Ended) OnControllerButtonClicked(sender);
            });
        }
        b.lock = seek<Widget>(root, "lock");
        b.lockStage = seek<Widget>(b.bg, "lock_stage");
        show(b.lock, false);
        show(b.lockStage, false);
        // Stages count from 0 in the code and from 1 in the text: a tool with unlock stage 9 reads
        // 10.
        if (b.lockStage && lockText != texts.end())
            eng::ui::setText(seek<Widget>(b.lockStage, "label"),
                          eng::formatNumber(lockText->second.asString(), kToolUnlockStage[t] + 1));

        // A tool without an entry gives null here. It then counts as not yet introduced, and the
        // opening animation below is skipped for it.
        ToolInfo* info = t < static_cast<int>(G::g_toolinfos.size()) ? G::g_toolinfos[static_cast<size_t>(t)].get() : nullptr;
        const bool newShowed = info && info->isNewShowed;
        // A tool once introduced stays open when the player goes back to an earlier stage, and the
        // hole mode locks nothing. The continue leaves the icon hidden and the button deaf to
        // touches.
        if (settings.stage < kToolUnlockStage[t] && !hole && !newShowed) {
            show(b.lock, true);
            show(b.lockStage, true);
            if (b.bg) b.bg->setTouchEnabled(false);
            continue;
        }
        const bool owned = G::G_getToolCount(t) > 0;
        if (owned && b.count) showToolCount(t);
        show(b.count, true);
        if (!owned) show(b.cost, true);
        // The opening animation reveals the icon itself, so only the other branch shows it
        // directly. The flag is saved at once so that the animation plays a single time per tool;
        // the hole mode neither plays it nor sets the flag.
        if (info && !newShowed && !hole) {
            ToolOpenAnim(root, 0.4f);
            info->isNewShowed = true;
            env().save();
        } else {
            show(b.icon, true);
        }
        if (b.bg) b.bg->setTouchEnabled(true);
    }
    if (n >= 1) {
        const hud::Edges e = hud::screenEdges(env());
        // Each button moves the bar left by 55, half the slot distance, so the row keeps its
        // middle: 680 - 55n - 263 + 55(n - 1) is 362 for any n, and 412 in the hole mode. The bar
        // starts 80 too low for the slide.
        bar->setPosition(eng::Vec2((hole ? 730.0f : 680.0f) - 55.0f * static_cast<float>(n), e.bottom - 80));
        bar->runAction(eng::MoveBy::create(0.2f, eng::Vec2(0, 80)));  // slides in from below
    }
}

void GameLogic_ui::showToolCount(int tool) {
    ToolButton& b = toolButtons[tool];
    std::string text = toolCountText(tool, settings);
    if (b.shownCount && *b.shownCount == text) return;  // every frame asks; the label changes only with the count
    eng::ui::setText(b.countNum, text);
    b.shownCount = std::move(text);
}

void GameLogic_ui::updateToolBtns() {
    const bool hole = settings.holeMode();
    for (int t = 0; t < G::TOOL_COUNT; ++t) {
        ToolButton& b = toolButtons[t];
        if (!b.bg) continue;
        const ToolInfo* info = t < static_cast<int>(G::g_toolinfos.size()) ? G::g_toolinfos[static_cast<size_t>(t)].get() : nullptr;
        // A tool not yet introduced is left as initToolBtns set it up, otherwise a count or a cost
        // would appear on a locked button. In the hole mode nothing is locked, so the flag is not
        // asked.
        if (!hole && !(info && info->isNewShowed)) continue;
        if (G::G_getToolCount(t) <= 0) {
            show(b.cost, true);
            show(b.count, false);
        } else {
            show(b.cost, false);
            show(b.count, true);
            if (b.count) showToolCount(t);
        }
    }
    if (!coinLabel) return;
    const int coins = G::G_getCoins();
    if (coins == shownCoins) return;
    shownCoins = coins;
    coinLabel->setString(eng::strf("%d", coins));
    // Measured after the new text is set. The tighter of the two ratios wins and the 1.0 keeps a
    // short balance from being enlarged.
    const eng::Size sz = coinLabel->getContentSize();
    if (sz.width > 0 && sz.height > 0)  // a long balance is shrunk to fit its badge
        coinLabel->setScale(std::min({1.0f, kCoinLabelWidth / sz.width, kCoinLabelHeight / sz.height}));
}

void GameLogic_ui::OnControllerButtonClicked(eng::Ref* sender) {
    eng::log("onToucc");
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button) return;
    const bool guide = isGuideShowing();
    // Only while the board waits for the player's move (a hint stays on a lost board until it
    // moves again, so the state is asked too) or a guide step is on.
    const bool waiting = gameState == GAME_PLAYING && hasHelp();
    // A finished game refuses the press even during a guide step. An armed tool blocks all
    // buttons, since a second press would charge another use while the first still waits for its
    // cell.
    if (!(waiting || guide) || gameState >= GAME_WON || armedTool != -1) return;
    const BoardEnv& env = this->env();
    env.effect(kClick);
    button->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2f, 1.0f)}));
    const int t = button->getTag();
    if (t < 0 || t >= G::TOOL_COUNT) return;
    // A refused charge ends the press here: nothing is armed, nothing is saved and an open guide
    // step stays open.
    if (!G::G_costTool(t)) {
        env.coinOffer();
        return;
    }
    // Saved as soon as the use is charged and not when the tool hits, because an armed tool may
    // wait for its cell as long as the player likes.
    env.save();
    env.effect(kClick);
    if (t == 3) {
        RefreshGems();
    } else if (t == 2 || t == 4) {
        // The icon stays enlarged while the tool is armed; UseTool brings it back to 1.0 after a
        // hit.
        if (Widget* icon = toolButtons[t].icon) icon->runAction(eng::ScaleTo::create(0.1f, 1.5f));
        armedTool = t;
        showToolMask(t);
    }
    if (guide) closeGuide();
    env.report("propsUseEvent", {eng::strf("tool_use_%d", t), eng::strf("stage_%d", settings.stage + 1)});
}

// Applies the armed tool to a cell. Each refusal returns before the lines at the end, so the tool
// stays armed, the mask stays up and the player can try another cell; a refused hammer or wand
// also leaves a cross there.
void GameLogic_ui::UseTool(int tool, int cell) {
    if (!isPlayingCell(cell)) return;  // holes and spawners take no tool; it stays armed
    if (tool == 2) {
        if (!BombTool(cell)) {
            showXAnim(cell);
            return;
        }
        showHammerAnim(cell);
    } else if (tool == 4) {
        if (!MagicTool(cell)) {
            showXAnim(cell);
            return;
        }
        showMagicAnim(cell);
    } else {
        return;
    }
    if (Widget* icon = toolButtons[tool].icon) icon->runAction(eng::ScaleTo::create(0.1f, 1.0f));
    // Back to -1 the buttons take presses again, and updateHole lets the hole clock run on, which
    // it holds while a tool is armed.
    armedTool = -1;
    clearToolMask();
    env().save();
}

bool GameLogic_ui::BombTool(int cell) {
    if (!lv::isCell(cell)) return false;
    const BlockObject* b = blocks[cell];
    if (!tools::hammerCanAct(b->getBottomType(), b->getTopType(), gems[cell]->getValue())) return false;
    // The 0.2 equals the time the hammer swings in showHammerAnim; change them together.
    Bomb(cell, 0.2f, false);
    clearHelp();
    return true;
}

bool GameLogic_ui::MagicTool(int cell) {
    if (!lv::isCell(cell)) return false;
    const int v = gems[cell]->getValue();
    if (!tools::wandCanAct(v)) return false;
    // The random number is drawn only once the wand is known to act, so a refused cell does not
    // use one up.
    createGem(cell, tools::wandGem(v, G::G_randomInt(2)), 0.4f, -2.0f);
    clearHelp();
    return true;
}

void GameLogic_ui::showToolMask(int tool) {
    if (toolMask || tool < 0 || tool >= G::TOOL_COUNT || !toolButtons[tool].bg || !maskClip) return;
    // The stencil is rebuilt from the present playing cells on every call; without the clearing,
    // shapes of an earlier mask would remain in it.
    maskClip->clearStencil();
    for (int i = 0; i < lv::kCells; ++i)
        if (isPlayingCell(i)) clip(maskClip.get(), i);
    const eng::Size size = env().getVisibleSize();
    const hud::Edges e = hud::screenEdges(env());
    // Begins fully transparent, waits 0.3 s and then darkens to 178 of 255, about 70 per cent.
    eng::LayerColor* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), size.width, size.height);
    mask->setPosition(eng::Vec2(e.left, e.bottom));
    maskClip->addChild(mask);
    mask->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f), eng::FadeTo::create(0.3f, 178)}));
    eng::Sprite* title = eng::Sprite::create(eng::strf("tools/tool_title_%d.png", tool));
    // The title is a child of the mask, so the mask's own corner is subtracted. With the bottom at
    // -80 and the top at 1040 it gets y 940 in the mask, which is 860 in the scene, 180 below the
    // top.
    title->setPosition(eng::Vec2(e.cx - e.left, e.top - 180 - e.bottom));
    mask->addChild(title);
    toolMask = mask;
    toolMaskShown = true;
}

void GameLogic_ui::clearToolMask() {
    if (toolMask) toolMask->runAction(eng::Sequence::create({eng::FadeOut::create(0.3f), eng::RemoveSelf::create()}));
    // The slot is freed at once while the old mask fades out and removes itself, so showToolMask
    // can put up a new one during the fade.
    toolMask.reset();
    toolMaskShown = false;
}

namespace {

// A tool picture swinging over a cell on the HUD layer; it removes itself when done.
void swing(eng::Node* layer, const char* picture, const eng::Vec2& at, const eng::Vec2& anchor, float duration,
           float turn) {
    if (!layer) return;
    eng::Sprite* s = eng::Sprite::create(picture);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    // From this tilt the hammer's turn of -80 ends at -30 degrees, while the wand's -360 is a full
    // circle back to 50.
    s->setRotation(50);
    layer->addChild(s, 99);
    s->runAction(eng::Sequence::create({eng::RotateBy::create(duration, turn), eng::RemoveSelf::create()}));
}

}  // namespace

void GameLogic_ui::showHammerAnim(int cell) {
    // The anchor is the point the picture turns about, well off its middle; the shift of 50 is
    // applied to that point, not to the centre of the picture.
    swing(hudLayer.get(), "tools/icon_2.png", GetBlockPos(cell) + eng::Vec2(50, 0), eng::Vec2(0.72f, 0.23f), 0.2f,
          -80);
}

void GameLogic_ui::showMagicAnim(int cell) {
    swing(hudLayer.get(), "tools/icon_4.png", GetBlockPos(cell) + eng::Vec2(20, -20), eng::Vec2(0.72f, 0.21f), 0.5f,
          -360);
}

void GameLogic_ui::showXAnim(int cell) {
    if (!markLayer) return;
    eng::Sprite* x = eng::Sprite::create("normalgame/x.png");
    x->setPosition(GetBlockPos(cell));
    // Invisible at first, or the cross would flash before the fade-in. It is gone after 0.9 s, and
    // repeated refusals each add their own.
    x->setOpacity(0);
    markLayer->addChild(x, 1);
    x->runAction(eng::Sequence::create({eng::FadeIn::create(0.2f), eng::DelayTime::create(0.5f),
                                        eng::FadeOut::create(0.2f), eng::RemoveSelf::create()}));
}

// Plays the unlocking on a button's layout. With a delay of 0.4 the lock spins and shrinks from
// 0.4 s to 1.4 s, and the icon grows from 0.8 s to 1.2 s, so it appears while the lock is still
// vanishing.
void GameLogic_ui::ToolOpenAnim(Widget* button, float delay) {
    if (!button) return;
    Widget* lock = seek<Widget>(button, "lock");
    Widget* icon = seek<Widget>(button, "tool_icon");
    show(lock, true);
    show(icon, true);
    if (icon) {
        // Scaled to nothing but visible, the icon stays unseen until its part of the sequence
        // begins.
        icon->setScale(0);
        icon->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay + 0.4f),
             eng::Spawn::create({eng::ScaleTo::create(0.4f, 1.0f), eng::RotateBy::create(0.4f, 360)})}));
    }
    if (lock)
        lock->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay),
             eng::Spawn::create({eng::RotateBy::create(1.0f, 360), eng::ScaleTo::create(1.0f, 0.0f)})}));
}
