// HWindowsManager: the stack of open windows. It gives each new window a z-order above the
// open ones, ticks them every frame and destroys closed ones at a safe point (the start of
// the next update). Depends on HIWindow. Frame-loop thread only.
//
// Ownership: pushWindow takes over the creator's reference; the open and to-close lists hold
// the only lasting references. A window is closed and destroyed exactly once, however often
// it is asked to close.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "framework/HIWindow.h"

class HWindowsManager {
public:
    static HWindowsManager& S();
    // Teardown: empties both lists (the windows are freed without being closed), then deletes
    // the manager.
    static void destroyInstance();

    // Appends to the open list (once); logs "-------openWindow  %d" with the new count.
    void pushWindow(HIWindow* window);
    // Takes the window off the open list and queues it for destruction at the next update.
    // A window already queued or already destroyed is not queued again. Null: nothing.
    void closeWindow(HIWindow* window);
    // Takes every open window off the stack and closes it at once (close, releaseRes), in list
    // order; each is freed when the frame's autorelease pool drains, so a handler of the
    // window that asked for this (a scene change from a dialog's button) still runs on live
    // memory. Windows already queued wait for the next update.
    void closeAllWindows();
    // max(50, largest z-order of the open windows) + 10; logs "topZOrder  = %d" with the max.
    int32_t getTopZOrder();
    // clearToClose(), then updateWindows(dt). Called every frame by the current scene.
    void update(float dt);
    // Destroys every queued window: close, releaseRes, freed.
    void clearToClose();
    // Ticks every open window in list order.
    void updateWindows(float dt);

    size_t openCount() const { return m_open.size(); }
    size_t toCloseCount() const { return m_toClose.size(); }
    const std::vector<eng::RefPtr<HIWindow>>& openWindows() const { return m_open; }
    // The top window, or null.
    HIWindow* topWindow() const { return m_open.empty() ? nullptr : m_open.back().get(); }
    bool isOpen(const HIWindow* window) const;

private:
    HWindowsManager() = default;
    ~HWindowsManager() = default;
    // close, releaseRes, then the list's reference is dropped now or handed to the pool.
    static void dispose(eng::RefPtr<HIWindow> window, bool freeAtFrameEnd);

    std::vector<eng::RefPtr<HIWindow>> m_open;     // push order; the last is the top window
    std::vector<eng::RefPtr<HIWindow>> m_toClose;  // closed, destroyed by the next update
    static HWindowsManager* s_instance;
};
