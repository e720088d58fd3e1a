// The tool bar's button pieces and the purchase windows: the tool slot, its count and price
// badges, the padlock with its stage ribbon; the coin offer, the four coin packs, the goods
// panel, and the desktop's test-purchase panel (striped and labelled, so it cannot pass for
// a real payment). Sizes follow the layouts (ToolBtn.json, QuickBuy_*.json, ShopBuyed.json,
// TestPurchase.json).
#include <cmath>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

const Rgb kOrange = hex(0xF5901E);

// The round slot a tool sits in.
PicPtr toolSlot() {
    auto p = newPic(96, 96);
    cairo_t* cr = p->cr();
    cairo_arc(cr, 48, 50, 42, 0, 2 * M_PI);
    shadowPath(cr, 3, 0.35);
    glossyFill(cr, hex(0x5A3A9A), 48, 50, 42, 3);
    cairo_arc(cr, 48, 50, 34, 0, 2 * M_PI);
    setRgb(cr, hex(0x2E1E5A), 0.55);
    cairo_fill(cr);
    return p;
}

// A pill badge; the label (a number or "MAX") is drawn over it by the layout's font label.
PicPtr badge(int w, int h, Rgb colour, bool coin) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    shadowPath(cr, 1.5, 0.3);
    glossyFill(cr, colour, w / 2.0, h / 2.0, h, 2);
    if (coin) drawCoin(cr, h / 2.0 + 1, h / 2.0, h / 2.0 - 4);
    return p;
}

PicPtr padlock() {
    auto p = newPic(64, 64);
    cairo_t* cr = p->cr();
    cairo_arc(cr, 32, 26, 14, M_PI, 2 * M_PI);
    setRgb(cr, hex(0x8A8A96));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRect(cr, 12, 26, 40, 32, 6);
    glossyFill(cr, hex(0xF5B820), 32, 42, 22, 2.5);
    cairo_arc(cr, 32, 40, 5, 0, 2 * M_PI);
    setRgb(cr, hex(0x6A4A08));
    cairo_fill(cr);
    cairo_rectangle(cr, 30, 42, 4, 9);
    cairo_fill(cr);
    return p;
}

PicPtr stageRibbon() {
    auto p = newPic(100, 30);
    cairo_t* cr = p->cr();
    roundedRect(cr, 2, 2, 96, 26, 8);
    shadowPath(cr, 1.5, 0.3);
    glossyFill(cr, hex(0xE8503A), 50, 15, 40, 2);
    return p;
}

// A window panel with a ribbon title across its top.
PicPtr titledPanel(int w, int h, const std::string& title, Rgb ribbon) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    panel(cr, 8, 40, w - 16, h - 52, 30);
    roundedRect(cr, w / 2.0 - 170, 8, 340, 76, 20);
    glossyFill(cr, ribbon, w / 2.0, 46, 120, 3);
    selectFont(cr, Font::Bold, 38);
    centredText(cr, title, w / 2.0, 46, kWhite, ribbon.darker(0.5), 3);
    return p;
}

PicPtr coinPile(int w, int h, int coins) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    const double r = h * 0.2;
    const int n = std::min(coins, 9);
    for (int k = 0; k < n; ++k) {
        const int row = k < 4 ? 0 : k < 7 ? 1 : 2;
        const int inRow = k < 4 ? k : k < 7 ? k - 4 : k - 7;
        const int count = row == 0 ? 4 : row == 1 ? 3 : 2;
        drawCoin(cr, w / 2.0 + (inRow - (count - 1) / 2.0) * r * 1.5, h - r - 4 - row * r * 1.1, r);
    }
    return p;
}

// A coin pack's row: the pack's coins and their count.
PicPtr packRow(int coins, int size) {
    auto p = newPic(330, 110);
    cairo_t* cr = p->cr();
    roundedRect(cr, 4, 4, 322, 102, 22);
    setRgb(cr, hex(0xF3DDB8));
    cairo_fill(cr);
    for (int k = 0; k < size; ++k) drawCoin(cr, 50 + (k % 3) * 14, 74 - (k / 3) * 16 - (k % 3) * 4, 22);
    selectFont(cr, Font::Bold, 38);
    centredText(cr, std::to_string(coins), 205, 55, hex(0xE8A010), hex(0x6A4A08), 2.5);
    return p;
}

// The desktop's stand-in payment panel, striped like a test card.
PicPtr testPanel() {
    const int W = 540, H = 440;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    panel(cr, 8, 8, W - 16, H - 16, 26);
    cairo_save(cr);
    cairo_rectangle(cr, 20, 20, W - 40, 80);
    cairo_clip(cr);
    for (int x = -80; x < W; x += 40) {
        cairo_move_to(cr, x, 100);
        cairo_line_to(cr, x + 20, 100);
        cairo_line_to(cr, x + 100, 20);
        cairo_line_to(cr, x + 80, 20);
        cairo_close_path(cr);
    }
    setRgb(cr, hex(0xF5C000));
    cairo_fill(cr);
    cairo_restore(cr);
    selectFont(cr, Font::Bold, 44);
    centredText(cr, "TEST PURCHASE", W / 2.0, 60, kWhite, hex(0x202020), 4);
    selectFont(cr, Font::Regular, 26);
    centredText(cr, "No payment service here:", W / 2.0, 136, kBrown, kWhite, 0);
    centredText(cr, "nothing is charged.", W / 2.0, 170, kBrown, kWhite, 0);
    return p;
}

}  // namespace

void drawShop(AssetSet& out) {
    out.file("tools/tool_bg.png", toolSlot());
    out.file("tools/count_bg.png", badge(64, 30, kGreen, false));
    out.file("tools/cost_bg.png", badge(96, 30, kOrange, true));
    out.file("tools/lock.png", padlock());
    out.file("tools/lock_stage_bg.png", stageRibbon());

    out.file("quickbuy/coin_bg.png", titledPanel(540, 540, "Need coins?", kOrange));
    out.file("quickbuy/coin_pile.png", coinPile(300, 190, 9));
    out.file("quickbuy/coin_text.png", textPic("7000 coins", 48, hex(0xFFD23A), hex(0x6A4A08), 4));
    out.file("quickbuy/btn_buy_up.png", buttonPic(260, 96, kGreen, "Buy", false, 40));
    out.file("quickbuy/btn_buy_down.png", buttonPic(260, 96, kGreen, "Buy", true, 40));

    out.file("quickbuy/coins_bg.png", titledPanel(560, 700, "Coin Shop", kPurple));
    const int packs[4] = {24500, 7000, 3000, 1000};
    for (int k = 0; k < 4; ++k) out.file(strf("quickbuy/pack_%d.png", k), packRow(packs[k], 6 - k));
    out.file("quickbuy/btn_pack_up.png", buttonPic(170, 84, kGreen, "", false));
    out.file("quickbuy/btn_pack_down.png", buttonPic(170, 84, kGreen, "", true));
    out.file("quickbuy/currency.png", textPic("$", 34, kWhite, hex(0x2A6A1A), 2.5, 4));
    out.file("quickbuy/coin_count_bg.png", badge(220, 50, hex(0x5A3A9A), true));

    // The goods panel is stretched to its rows: a plain panel, with the title apart.
    auto goods = newPic(568, 430);
    panel(goods->cr(), 8, 8, 552, 414, 30);
    out.file("shopbuyed/panel.png", std::move(goods));
    out.file("shopbuyed/title.png", ribbonPic(340, 84, kGreen, "You got", 40));
    out.file("shopbuyed/btn_ok_up.png", buttonPic(220, 84, kGreen, "OK", false, 36));

    out.file("testpay/panel.png", testPanel());
    out.file("testpay/btn_pay_up.png", buttonPic(220, 84, kGreen, "Pay (test)", false, 32));
    out.file("testpay/btn_pay_down.png", buttonPic(220, 84, kGreen, "Pay (test)", true, 32));
    out.file("testpay/btn_cancel_up.png", buttonPic(220, 84, hex(0xE8503A), "Fail (test)", false, 32));
    out.file("testpay/btn_cancel_down.png", buttonPic(220, 84, hex(0xE8503A), "Fail (test)", true, 32));
}

}  // namespace art
