/*
 * Walks a widget tree to switch touch off, holding a reference to each widget it changes so that
 * switching back on reaches live objects.
 */
#include "framework/HUIWidgetHelper.h"

void HUIWidgetHelper::setTouchEnable(bool on) {
    if (on) {
        if (!m_list) return;
        for (const auto& w : *m_list) w->setTouchEnabled(true);
        m_list->clear();
        return;
    }
    if (m_list)
        m_list->clear();
    else
        m_list = std::make_unique<std::vector<eng::RefPtr<eng::ui::Widget>>>();
    touchDisable(m_root);
}

void HUIWidgetHelper::touchDisable(eng::ui::Widget* widget) {
    if (!widget) return;
    if (!m_list) m_list = std::make_unique<std::vector<eng::RefPtr<eng::ui::Widget>>>();
    disableTree(widget);
}

void HUIWidgetHelper::disableTree(eng::Node* node) {
    // Widgets already off are not listed, so a button disabled by its window stays disabled when
    // touch returns.
    if (auto* w = dynamic_cast<eng::ui::Widget*>(node); w && w->isTouchEnabled()) {
        m_list->emplace_back(w);
        w->setTouchEnabled(false);
    }
    for (eng::Node* child : node->getChildren()) disableTree(child);
}
