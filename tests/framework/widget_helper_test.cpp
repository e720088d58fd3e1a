// HUIWidgetHelper: touch off for a whole tree, back on for exactly what it switched off.
#include "framework/HUIWidgetHelper.h"

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"

namespace {

// Checks that HUIWidgetHelper switches touch off for a whole widget tree and later back on from
// the list it kept. Each test builds the same small tree, calls the helper and compares the touch
// flags of all five widgets. No frames run here, so the autorelease pool is drained by hand after
// each test.
class WidgetHelperTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::S().drain(); }
};

// The root holds a and b, and b holds deep and idle. Only the root is held by a reference; the
// plain pointers stay valid as long as the tree does.
struct Tree {
    eng::RefPtr<eng::ui::Widget> root{eng::ui::Layout::create()};
    eng::ui::Widget* a = eng::ui::Widget::create();
    eng::ui::Widget* b = eng::ui::Widget::create();
    eng::ui::Widget* deep = eng::ui::Widget::create();
    eng::ui::Widget* idle = eng::ui::Widget::create();  // never touch-enabled
    Tree() {
        root->addChild(a);
        root->addChild(b);
        b->addChild(deep);
        b->addChild(idle);
        for (eng::ui::Widget* w : {root.get(), a, b, deep}) w->setTouchEnabled(true);
    }
    // The order is root, a, b, deep, idle, and the expected lists below follow it.
    std::vector<bool> touch() const {
        return {root->isTouchEnabled(), a->isTouchEnabled(), b->isTouchEnabled(), deep->isTouchEnabled(),
                idle->isTouchEnabled()};
    }
};

TEST_F(WidgetHelperTest, OffListsDepthFirstAndOnRestoresExactlyThose) {
    Tree t;
    t.a->setTouchEnabled(false);  // already off: not listed, stays off
    HUIWidgetHelper helper(t.root.get());
    helper.setTouchEnable(true);  // no list yet: nothing
    EXPECT_EQ(helper.disabledList(), nullptr);
    helper.setTouchEnable(false);
    EXPECT_EQ(t.touch(), (std::vector<bool>{false, false, false, false, false}));
    ASSERT_NE(helper.disabledList(), nullptr);
    std::vector<eng::ui::Widget*> listed;
    for (const auto& w : *helper.disabledList()) listed.push_back(w.get());
    // Parents come before their children. Neither a nor idle is listed, since their touch was
    // already off.
    EXPECT_EQ(listed, (std::vector<eng::ui::Widget*>{t.root.get(), t.b, t.deep}));
    helper.setTouchEnable(true);
    EXPECT_EQ(t.touch(), (std::vector<bool>{true, false, true, true, false}));
    // The list is emptied by the restore but still exists, unlike the null before the first
    // switch-off.
    EXPECT_TRUE(helper.disabledList()->empty());
}

// The second switch-off finds no widget enabled, so its empty list replaces the first one and
// switching on has nothing to restore.
TEST_F(WidgetHelperTest, SwitchingOffTwiceForgetsTheFirstList) {
    Tree t;
    HUIWidgetHelper helper(t.root.get());
    helper.setTouchEnable(false);
    helper.setTouchEnable(false);
    helper.setTouchEnable(true);
    EXPECT_EQ(t.touch(), (std::vector<bool>{false, false, false, false, false}));
}

}  // namespace
