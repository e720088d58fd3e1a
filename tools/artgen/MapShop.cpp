// Shop pictures: the reward icons and the gift offer's pieces (the stage map's are in
// StageMap.cpp).
#include <cmath>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

// Reward icons by reward type: 0 coins, 1 a gift, 2..7 the six tools (tool = type - 2).
PicPtr rewardIcon(int type) {
    auto p = newPic(80, 80);
    cairo_t* cr = p->cr();
    if (type == 0) {
        for (int k = 2; k >= 0; --k) drawCoin(cr, 34 + k * 6, 48 - k * 10, 22);
    } else if (type == 1) {
        roundedRect(cr, 12, 28, 56, 44, 6);
        glossyFill(cr, hex(0xE8403A), 40, 50, 30, 2.5);
        cairo_rectangle(cr, 35, 28, 10, 44);
        setRgb(cr, hex(0xFFD23A));
        cairo_fill(cr);
    } else {
        drawTool(cr, type - 2, 40, 40, 70);
    }
    return p;
}

// The bundle of the title menu: 30000 coins and two uses of each of the six tools; the buy
// button sits 180 below the centre.
PicPtr giftBackground() {
    auto p = newPic(520, 560);
    cairo_t* cr = p->cr();
    panel(cr, 10, 10, 500, 540, 30);
    roundedRect(cr, 30, 30, 460, 90, 20);
    glossyFill(cr, hex(0xE8403A), 260, 75, 120, 3);
    selectFont(cr, Font::Bold, 44);
    centredText(cr, "Gift Pack", 260, 75, kWhite, hex(0x7A1010), 3);
    for (int k = 0; k < 3; ++k) drawCoin(cr, 150 + k * 34, 172 - (k == 1 ? 8 : 0), 26);
    selectFont(cr, Font::Bold, 40);
    centredText(cr, "30000", 330, 170, hex(0xFFD23A), hex(0x6A4A08), 3);
    for (int t = 0; t < 6; ++t) drawTool(cr, t, 95 + (t % 3) * 165, 250 + (t / 3) * 85, 62);
    selectFont(cr, Font::Bold, 28);
    for (int t = 0; t < 6; ++t)
        centredText(cr, "x2", 145 + (t % 3) * 165, 272 + (t / 3) * 85, hex(0x7A4E22), kWhite, 2);
    return p;
}

}  // namespace

void drawMapAndShop(AssetSet& out) {
    for (int t = 0; t <= 7; ++t) out.file(strf("icons/icon_reward_%d.png", t), rewardIcon(t));
    out.file("newShop/gift_bg.png", giftBackground());
    out.file("newShop/btn_buy_up.png", buttonPic(240, 90, hex(0x4DBE48), "Buy", false));
    out.file("newShop/btn_buy_down.png", buttonPic(240, 90, hex(0x4DBE48), "Buy", true));
}

}  // namespace art
