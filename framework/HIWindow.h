// HIWindow: the root of every window, as the window stack (HWindowsManager) sees it: a
// reference-counted object with the z-order it was shown at, a per-frame update, and the
// close and release steps the manager runs just before destroying it. Depends on Ref.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"

class HIWindow : public eng::Ref {
public:
    int32_t getZOrder() const { return m_zOrder; }

    // Ticked every frame while open (base: nothing).
    virtual void update(float dt) { (void)dt; }
    // Run by the manager just before destruction (base: nothing).
    virtual void close() {}
    virtual void releaseRes() {}

    // Whether the manager has already run close() and destruction for this window (it may
    // still be in memory until the frame's autorelease pool drains).
    bool isDisposed() const { return m_disposed; }
    // The window's class name ("GameWin"), for tools and logs; "" when not set.
    const std::string& getClassName() const { return m_className; }

protected:
    HIWindow() = default;
    int32_t m_zOrder = 0;
    std::string m_className;

private:
    friend class HWindowsManager;
    bool m_disposed = false;
};
