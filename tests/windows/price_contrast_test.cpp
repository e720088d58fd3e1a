// Every price a buy button carries can be read at a glance: the price sits on its button's tag,
// fits inside it, and its ink has a contrast ratio of at least 4.5:1 (the accessibility
// guidelines' AA level for text) against every pixel of the tag it covers. The colours are
// the ones drawn: the label's tint over the text font's white glyphs, the tag picture's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "data/G.h"
#include "level/LevelGlobals.h"
#include "engine/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/game_fixture.h"
#include "scenes/MenuScene.h"
#include "windows/LevelEndWindows.h"
#include "windows/QuickBuy.h"
#include "windows/WindowKit.h"

namespace {

// Relative luminance of an sRGB colour, and the contrast ratio of two luminances.
double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(PriceContrast, TheRatioIsTheGuidelinesOne) {
    EXPECT_NEAR(contrast(luminance(0, 0, 0), luminance(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(contrast(luminance(118, 118, 118), luminance(255, 255, 255)), 4.54, 0.01);
}

struct PriceCase {
    const char* name;
    std::function<HCCWindow*(eng::ui::UILayer*)> open;
    std::vector<const char*> buttons;  // the buy buttons whose tags carry a price
};

class PriceContrastTest : public gametest::GameFixture {
protected:
    MenuScene* menu = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        G::isFirstIn = false;
        menu = goTo<MenuScene>(M_SCENE_MENU);
        ASSERT_NE(menu, nullptr);
        frames(40);
        for (int i = 0; i < G::SHOP_ITEM_COUNT; ++i) G::shop_item_prices[i] = 30 - i;
        for (int j = 0; j < G::QUICK_BUY_COUNT; ++j) G::quick_buy_prices[j] = 12;
    }

    static bool loadPicture(const std::string& file, eng::Image& img) {
        std::ifstream in(std::string(TIDDOK_ASSET_DIR) + "/" + file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return !bytes.empty() && eng::decodeImage(bytes.data(), bytes.size(), {}, img);
    }

    // The lowest contrast between the price's ink and the tag pixels under its box; -1 when
    // part of the box lies off the tag's opaque face.
    static double worstContrast(eng::ui::Widget* price, eng::ui::ImageView* tag, const eng::Image& img) {
        const eng::Color3B ink = price->getColor();
        const double inkLum = luminance(ink.r, ink.g, ink.b);
        const eng::Size ps = price->getContentSize();
        double worst = 1e9;
        for (float y = 0.5f; y < ps.height; y += 1) {
            for (float x = 0.5f; x < ps.width; x += 1) {
                const eng::Vec2 at = tag->convertToNodeSpace(price->convertToWorldSpace(eng::Vec2(x, y)));
                const int px = int(std::floor(at.x)), py = img.height - 1 - int(std::floor(at.y));
                if (px < 0 || py < 0 || px >= img.width || py >= img.height) return -1;
                const uint8_t* p = &img.rgba[(size_t(py) * size_t(img.width) + size_t(px)) * 4];
                if (p[3] < 250) return -1;
                worst = std::min(worst, contrast(inkLum, luminance(p[0], p[1], p[2])));
            }
        }
        return worst;
    }
};

TEST_F(PriceContrastTest, EveryPriceOnABuyButtonReadsAtAGlance) {
    const PriceCase cases[] = {
        {"GameEndBuy (a level's continue)",
         [](eng::ui::UILayer* l) {
             G::g_game_mode = GAMEMODE_NORMAL;
             return GameEndBuy::show(l, new bool(true));
         },
         {"Btn_Continue"}},
        {"GameEndBuy (the dig's continue)",
         [](eng::ui::UILayer* l) {
             G::g_game_mode = GAMEMODE_HOLE;
             return GameEndBuy::show(l, new bool(true));
         },
         {"Btn_Continue"}},
        {"GameLose (skip the stage)", [](eng::ui::UILayer* l) { return GameLose::show(l, nullptr); }, {"btn_buy_next"}},
        {"QuickBuy_Coin", [](eng::ui::UILayer* l) { return QuickBuy_Coin::show(l, nullptr); }, {"btn_buy"}},
        {"QuickBuy_Coins",
         [](eng::ui::UILayer* l) { return QuickBuy_Coins::show(l, nullptr); },
         {"btn_buy_0", "btn_buy_1", "btn_buy_2", "btn_buy_3"}},
        {"StartQuickGift", [](eng::ui::UILayer* l) { return StartQuickGift::show(l, nullptr); }, {"btn_buy_0"}},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        HCCWindow* w = c.open(menu->getWindowLayer());
        ASSERT_NE(w, nullptr);
        frames(90);  // opened and popped in
        for (const char* name : c.buttons) {
            SCOPED_TRACE(name);
            eng::ui::Widget* button = eng::ui::seekWidgetByName(w->getRootWidget(), name);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
            auto* tag = dynamic_cast<eng::ui::ImageView*>(eng::ui::seekWidgetByName(button, "price_tag"));
            ASSERT_NE(tag, nullptr) << "no price on the button";
            EXPECT_TRUE(tag->isVisible());
            eng::ui::Widget* price = eng::ui::seekWidgetByName(tag, "price");
            ASSERT_NE(price, nullptr);
            auto* label = dynamic_cast<eng::ui::Label*>(price);
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->getString().empty());
            // The tag lies on its button: its centre inside the button's box.
            const eng::Vec2 centre = button->convertToNodeSpace(tag->getWorldCenter());
            const eng::Size bs = button->getContentSize();
            EXPECT_TRUE(centre.x >= 0 && centre.x <= bs.width && centre.y >= 0 && centre.y <= bs.height);
            eng::Image img;
            ASSERT_TRUE(loadPicture(tag->getTextureFile(), img)) << tag->getTextureFile();
            const double worst = worstContrast(price, tag, img);
            EXPECT_GE(worst, 4.5) << label->getString() << ": -1 means it runs off its tag";
            RecordProperty(std::string(c.name) + " " + name, std::to_string(worst));
        }
        HWindowsManager::S().closeAllWindows();
        frames(2);
    }
    G::g_game_mode = GAMEMODE_NORMAL;
}

}  // namespace
