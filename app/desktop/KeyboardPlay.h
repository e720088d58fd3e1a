// Keyboard play on the board: the arrow keys move a cursor over the cells, Space or Enter
// presses the cell under it. The press is a tap through the engine's touch queue at the
// cell's centre, so the board's own touch rules (select, swap, refuse, tools) apply to it
// exactly as to the mouse. The cursor is drawn on the running game scene above the gems.
// Depends on the director, GameScene and DesktopInput's keys.
#pragma once

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/desktop/DesktopInput.h"

namespace desktop {

class KeyboardPlay {
public:
    // Moves the cursor (the first key shows it, on the selected gem or the board's middle) or
    // presses the cell under it. Does nothing outside the game scene.
    void onKey(eng::DesktopInput::PlayKey key);
    // The cursor's cell, -1 while none is shown (no key yet, or another scene).
    int cursor() const;

    // The cell the cursor starts on.
    static constexpr int kStartCell = 40;

private:
    eng::RefPtr<eng::Sprite> mark_;
    int cell_ = -1;
};

}  // namespace desktop
