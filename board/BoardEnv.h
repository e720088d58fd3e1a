// What the board needs from the rest of the game, one small set of hooks so the board runs
// headless in tests and tools: sound effects, the open-window test, saving the player's
// state, the coin offer, analytics and the virtual screen. Whoever builds a board hands it
// one (the game scene its own, the harness drivers theirs) and keeps it alive as long as
// the board; the board and its elements only read it. An unset hook has a default: silent,
// no window, the player's store (HPersistence), the engine's visible area.
// Depends on engine geometry, data/.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/TextFormat.h"

// The name fmt % i (fmt takes one int), formatted the first time and kept for the process: the
// frame names of effects and gems repeat in every move, and a kept one costs no formatting
// and no allocation. The reference stays valid.
const std::string& keptName(const char* fmt, int i);

class BoardEnv {
public:
    // An environment with every hook unset, for an element that belongs to no board.
    static const BoardEnv& defaults();
    // Back to the defaults above.
    void reset();

    // A one-shot sound effect by file name; nothing when unset.
    std::function<void(const std::string& name)> playEffect;
    // Whether any window of the window stack is open; false when unset.
    std::function<bool()> isAnyWindowOpen;
    // Saves the player's state; HPersistence::SaveToFile when unset.
    std::function<void()> saveToFile;
    // A coin payment of the board fell short: the scene opens its coin offer. Nothing when unset.
    std::function<void()> openCoinOffer;
    // An analytics event with its texts, for the Java side (HJNI::callumengs). Nothing when unset.
    std::function<void(const std::string& event, const std::vector<std::string>& texts)> reportEvent;
    // The visible area of the virtual screen in design units; the engine's when unset.
    std::function<eng::Size()> visibleSize;
    std::function<eng::Vec2()> visibleOrigin;

    void effect(const std::string& name) const;
    // The same; the name's string is made only when a hook is set.
    void effect(const char* name) const;
    bool windowOpen() const;
    void save() const;
    void coinOffer() const;
    void report(const std::string& event, const std::vector<std::string>& texts) const;
    eng::Size getVisibleSize() const;
    eng::Vec2 getVisibleOrigin() const;
    // The centre of the visible area.
    eng::Vec2 getScreenCenter() const;
};
