// HUIWidgetHelper: switches touch off for a whole widget tree, remembering which widgets it
// switched off, and back on for exactly those. Depends on the UI widgets.
#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Widget.h"

class HUIWidgetHelper {
public:
    // `root` is not owned: the window that owns this helper keeps it alive.
    explicit HUIWidgetHelper(eng::ui::Widget* root) : m_root(root) {}

    // Off: starts a fresh list (forgetting an earlier one), then touchDisable(root).
    // On: switches every listed widget back on and empties the list; nothing without a list.
    void setTouchEnable(bool on);
    // For a non-null widget: if it takes touches, lists it and switches it off; then the same
    // for its children, depth first in child order.
    void touchDisable(eng::ui::Widget* widget);

    eng::ui::Widget* getRoot() const { return m_root; }
    // The widgets switched off and not yet back on; null before the first switch-off.
    const std::vector<eng::RefPtr<eng::ui::Widget>>* disabledList() const { return m_list.get(); }

private:
    void disableTree(eng::Node* node);

    eng::ui::Widget* m_root;
    std::unique_ptr<std::vector<eng::RefPtr<eng::ui::Widget>>> m_list;  // created on first use
};
