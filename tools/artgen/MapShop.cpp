// Stage map and shop pictures: the stage trees (open and locked), the star, the sparkle
// frames, the cloud, the reward icons and the gift offer's pieces.
#include <cmath>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

const Rgb kWhite{1, 1, 1};

PicPtr tree(bool open) {
    auto p = newPic(120, 130);
    cairo_t* cr = p->cr();
    roundedRect(cr, 52, 80, 16, 44, 5);
    glossyFill(cr, open ? hex(0x9A6A3A) : hex(0x7A7A7A), 60, 100, 20, 2);
    for (int k = 0; k < 3; ++k) {
        double x = 60 + (k - 1) * 26, y = 58 - (k == 1 ? 18 : 0);
        cairo_arc(cr, x, y, 34, 0, 2 * M_PI);
        glossyFill(cr, open ? hex(0x4DBE48) : hex(0x9AA0A8), x, y, 34, 2.5);
    }
    if (!open) {  // padlock
        roundedRect(cr, 46, 56, 28, 22, 4);
        glossyFill(cr, hex(0xF5B820), 60, 66, 14, 2);
        cairo_arc(cr, 60, 56, 9, M_PI, 2 * M_PI);
        setRgb(cr, hex(0x8A6A10));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    return p;
}

PicPtr treeSparkle(int i) {
    auto p = newPic(162, 162);
    cairo_t* cr = p->cr();
    double t = i / 6.0;
    glow(cr, 81, 81, 40 + 40 * std::sin(t * M_PI), hex(0xFFF4B0), 0.6 * std::sin(t * M_PI) + 0.1);
    for (int k = 0; k < 6; ++k) {
        double a = k * M_PI / 3 + t * M_PI, r = 30 + 40 * t;
        roundedPolygon(cr, starPolygon(81 + r * std::cos(a), 81 + r * std::sin(a), 10 * (1 - t) + 3, 3, 4), 0.5);
        cairo_set_source_rgba(cr, 1, 1, 0.8, 1 - 0.8 * t);
        cairo_fill(cr);
    }
    return p;
}

PicPtr cloud() {
    auto p = newPic(220, 130);
    cairo_t* cr = p->cr();
    const double xy[][3] = {{60, 80, 42}, {110, 55, 52}, {160, 80, 42}, {110, 92, 38}};
    for (auto& c : xy) cairo_arc(cr, c[0], c[1], c[2], 0, 2 * M_PI), cairo_new_sub_path(cr);
    shadowPath(cr, 5, 0.25);
    setRgb(cr, hex(0xF4F8FF));
    cairo_fill(cr);
    roundedRect(cr, 95, 70, 30, 24, 4);
    glossyFill(cr, hex(0xF5B820), 110, 82, 15, 2);
    cairo_arc(cr, 110, 70, 9, M_PI, 2 * M_PI);
    setRgb(cr, hex(0x8A6A10));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return p;
}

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

PicPtr giftBackground() {
    auto p = newPic(520, 560);
    cairo_t* cr = p->cr();
    panel(cr, 10, 10, 500, 540, 30);
    roundedRect(cr, 30, 30, 460, 90, 20);
    glossyFill(cr, hex(0xE8403A), 260, 75, 120, 3);
    selectFont(cr, Font::Bold, 44);
    centredText(cr, "Gift Pack", 260, 75, kWhite, hex(0x7A1010), 3);
    for (int t = 0; t < 3; ++t) drawTool(cr, t + 2, 130 + t * 130, 240, 90);
    for (int k = 0; k < 3; ++k) drawCoin(cr, 200 + k * 60, 360, 26);
    return p;
}

}  // namespace

void drawMapAndShop(AssetSet& out) {
    out.file("newMain/btn_tree_open.png", tree(true));
    out.file("newMain/btn_tree_close.png", tree(false));
    auto star = newPic(40, 40);
    drawStar(star->cr(), 20, 20, 17, hex(0xFFCC1A));
    out.file("newMain/tree_star.png", std::move(star));
    for (int i = 0; i <= 6; ++i) out.file(strf("newMain/tree_effect_%d.png", i), treeSparkle(i));
    out.file("cloud/cloud.png", cloud());
    for (int t = 0; t <= 7; ++t) out.file(strf("icons/icon_reward_%d.png", t), rewardIcon(t));
    out.file("newShop/gift_bg.png", giftBackground());
    out.file("newShop/btn_buy_up.png", buttonPic(240, 90, hex(0x4DBE48), "Buy", false));
    out.file("newShop/btn_buy_down.png", buttonPic(240, 90, hex(0x4DBE48), "Buy", true));
}

}  // namespace art
