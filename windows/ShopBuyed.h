// ShopBuyed: the goods of a successful purchase. Building it grants them (G::G_getReward),
// then lists one row per reward (its icon and its text from "data/reward_des.plist") on a
// panel sized to the rows; it slides in from the right and closes with "btn_close". Unlike
// the other windows every show makes a new one. Depends on HCCWindow, G, HPersistence.
#pragma once

#include <string>
#include <vector>

#include "framework/HCCWindow.h"
#include "windows/Purchase.h"

class ShopBuyed : public HCCWindow {
public:
    friend class HCCWindow;
    static inline ShopBuyed* s_instance = nullptr;
    // `arg` is a heap ShopBuyedList (or null: no rows); the window frees it.
    static ShopBuyed* show(eng::ui::UILayer* layer, void* arg) {
        s_instance = nullptr;  // not single-instance: each purchase shows its own goods
        return create<ShopBuyed>(layer, arg);
    }
    using HCCWindow::show;

    void startAnim() override;

    // Grants every reward of the list, in order.
    static void grant(const ShopBuyedList& list);
    // The row text of a reward: "reward_max" for an amount of 99, else "reward_<type>" of
    // the table, formatted with the amount.
    static std::string rewardText(int type, int amount);

    // Panel size and the hidden button's place (from the panel's top centre) for n rows.
    static float panelHeight(int rows) { return 90.0f * static_cast<float>(rows) + 160.0f; }
    static eng::Vec2 buttonPlace(int rows) { return eng::Vec2(0, -265.0f - 90.0f * static_cast<float>(rows - 1)); }
    static eng::Vec2 rowPlace(int k) { return eng::Vec2(-148, -150.0f - 90.0f * static_cast<float>(k)); }

    const std::vector<eng::ui::Widget*>& rows() const { return m_rows; }

    static constexpr const char* kLayout = "ShopBuyed.json";
    static constexpr const char* kTexts = "data/reward_des.plist";
    static constexpr float kPanelWidth = 568;

protected:
    ShopBuyed() = default;
    void init(void* arg) override;

private:
    void onCloseButton(eng::Ref* sender, eng::ui::TouchEventType type);
    std::vector<eng::ui::Widget*> m_rows;  // icons, children of "bg"
};
