/*
 * Keeps one cell number and one cursor sprite, and turns each play key into a grid step or a
 * synthetic tap. cursor() tells whether the sprite is shown in the scene now running, and onKey()
 * builds on that answer: without a shown cursor the key places a new one, otherwise it moves or
 * taps. Scene changes need no reset call, since the check is made anew on every key.
 */
#include "app/desktop/KeyboardPlay.h"

#include "engine/Director.h"
#include "scenes/GameScene.h"

namespace desktop {
namespace {

// Above the gems, the tops and the HUD; below the effect clip and the pop-ups.
constexpr int kCursorZ = 9;

GameScene* runningGame() { return dynamic_cast<GameScene*>(eng::Director::S().getRunningScene()); }

}  // namespace

int KeyboardPlay::cursor() const {
    GameScene* scene = runningGame();
    return scene && mark_ && mark_->getParent() == scene && mark_->isVisible() ? cell_ : -1;
}

void KeyboardPlay::onKey(eng::DesktopInput::PlayKey key) {
    GameScene* scene = runningGame();
    GameLogic* board = scene ? scene->getLogic() : nullptr;
    if (!board) return;
    using K = eng::DesktopInput::PlayKey;
    // Select on a fresh cursor only shows it, so the player sees the cell before a second press
    // taps it.
    const bool fresh = cursor() < 0;  // a new scene or the first key: show the cursor first
    if (fresh) {
        if (mark_) mark_->removeFromParent();
        mark_ = eng::Sprite::create("desktop/cursor.png");
        scene->addChild(mark_.get(), kCursorZ);
        cell_ = board->selectedPos >= 0 ? board->selectedPos : kStartCell;
    } else if (key != K::Select) {
        int row = lv::cellRow(cell_), col = lv::cellCol(cell_);
        // Without these edge tests, Left in column 0 would land on the last cell of the row above.
        if (key == K::Up && row > 0) --row;
        if (key == K::Down && row < lv::kRows - 1) ++row;
        if (key == K::Left && col > 0) --col;
        if (key == K::Right && col < lv::kCols - 1) ++col;
        cell_ = row * lv::kCols + col;
    }
    mark_->setPosition(board->GetBlockPos(cell_));
    if (key == K::Select && !fresh) {
        eng::Director& d = eng::Director::S();
        const eng::Vec2 p = d.convertToUI(board->GetBlockPos(cell_));
        eng::TouchDispatcher* touches = d.getTouchDispatcher();
        touches->touchBegan(eng::DesktopInput::kMouseTouchId, p.x, p.y);
        touches->touchEnded(eng::DesktopInput::kMouseTouchId, p.x, p.y);
    }
}

}  // namespace desktop
