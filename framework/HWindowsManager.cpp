#include "framework/HWindowsManager.h"

#include <algorithm>

#include "engine/Log.h"

HWindowsManager* HWindowsManager::s_instance = nullptr;

HWindowsManager& HWindowsManager::S() {
    if (!s_instance) s_instance = new HWindowsManager();
    return *s_instance;
}

void HWindowsManager::destroyInstance() {
    if (!s_instance) return;
    HWindowsManager* manager = s_instance;
    s_instance = nullptr;
    // Moved out first: a window's destructor must not find itself in a list being cleared.
    std::vector<eng::RefPtr<HIWindow>> open, toClose;
    open.swap(manager->m_open);
    toClose.swap(manager->m_toClose);
    open.clear();
    toClose.clear();
    delete manager;
}

bool HWindowsManager::isOpen(const HIWindow* window) const {
    return std::any_of(m_open.begin(), m_open.end(), [window](const auto& w) { return w.get() == window; });
}

void HWindowsManager::pushWindow(HIWindow* window) {
    if (!window || window->m_disposed || isOpen(window)) return;
    m_open.emplace_back(window);
    window->release();  // the open list now holds the creator's reference
    eng::log("-------openWindow  %d", int(m_open.size()));
}

void HWindowsManager::closeWindow(HIWindow* window) {
    if (!window) return;
    eng::log("closeWindowStart -> %d", int(m_open.size()));
    auto it = std::find_if(m_open.begin(), m_open.end(), [window](const auto& w) { return w.get() == window; });
    eng::RefPtr<HIWindow> held;
    if (it != m_open.end()) {
        held = *it;
        m_open.erase(it);
    }
    eng::log("closeWindowEnd -> %d", int(m_open.size()));
    // A window that reaches its close twice, or was already destroyed by closeAllWindows, is
    // not queued again: it is destroyed exactly once.
    if (held && !window->m_disposed) m_toClose.push_back(held);
}

void HWindowsManager::closeAllWindows() {
    while (!m_open.empty()) {
        eng::RefPtr<HIWindow> window = m_open.front();
        m_open.erase(m_open.begin());
        dispose(window, true);
    }
    eng::log("-------closeAllWindows  %d", int(m_open.size()));
}

int32_t HWindowsManager::getTopZOrder() {
    int32_t top = 50;
    for (const auto& w : m_open) top = std::max(top, w->getZOrder());
    eng::log("topZOrder  = %d", top);
    return top + 10;
}

void HWindowsManager::update(float dt) {
    clearToClose();
    updateWindows(dt);
}

void HWindowsManager::clearToClose() {
    while (!m_toClose.empty()) {
        eng::RefPtr<HIWindow> window = m_toClose.front();
        m_toClose.erase(m_toClose.begin());
        dispose(window, false);
    }
}

void HWindowsManager::updateWindows(float dt) {
    // A copy: a window may open or close windows from its tick.
    std::vector<eng::RefPtr<HIWindow>> open = m_open;
    for (const auto& w : open)
        if (!w->m_disposed && isOpen(w.get())) w->update(dt);
}

void HWindowsManager::dispose(eng::RefPtr<HIWindow> window, bool freeAtFrameEnd) {
    if (window->m_disposed) return;
    window->m_disposed = true;
    window->close();
    window->releaseRes();
    if (freeAtFrameEnd) {
        window->retain();
        window->autorelease();
    }
}
