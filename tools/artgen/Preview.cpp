// A reviewer's preview of a board: gems, blocks and layers composed as the game composes
// them (floor, jelly, gem sprites with their offsets, top layer) over the stage background.
#include <cmath>

#include "Output.h"

namespace art {
namespace {

// Cell side in pixels. Nine columns take 639 of the preview's 640 pixels.
constexpr int kCell = 71;

// Draws board cells onto `cr`. `ok` only ever goes from true to false: a missing frame is reported
// and skipped, so one run names the other missing frames too.
struct Composer {
    const AssetSet& set;
    cairo_t* cr;
    double ox, oy;  // top-left of the board
    bool ok = true;

    // Cells count row by row from the top left, nine to a row. Cell 38 is column 2, row 4, so its
    // centre lies at ox + 177.5, oy + 319.5. `dy` is subtracted because cairo's y grows downwards.
    void sprite(const std::string& frame, int cell, double dx = 0, double dy = 0, double turn = 0) {
        const Pic* p = set.findFrame(frame);
        if (!p) {
            std::fprintf(stderr, "artgen: preview: no frame %s\n", frame.c_str());
            ok = false;
            return;
        }
        // Offsets are in the game's y-up convention.
        double cx = ox + (cell % 9) * kCell + kCell / 2.0 + dx, cy = oy + (cell / 9) * kCell + kCell / 2.0 - dy;
        cairo_save(cr);
        // The origin moves to the cell centre before the rotation, and the picture is drawn from
        // minus half its size, so it turns about its own middle.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, turn);
        cairo_set_source_surface(cr, p->surface(), -p->w() / 2.0, -p->h() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // A value is kind * 10 plus a last digit that usually picks the picture variant: 26 gives t =
    // 2, c = 6. Parts are drawn in call order, so later ones cover earlier ones.
    void gem(int value, int cell) {
        int t = value / 10, c = value % 10;
        // Here the tens carry a second number. 3121 gives t = 312, c = 1, so gem_300_1_a.png is
        // drawn with gem_300_b_12.png over it.
        if (t >= 300) {
            sprite(strf("gem_300_%d_a.png", c), cell);
            sprite(strf("gem_300_b_%d.png", t - 300), cell, -11, -6);
            return;
        }
        switch (t) {
            case 0: sprite(strf("gem_0_%d_a.png", c), cell); break;
            // Both kinds share one overlay picture, and kind 2 turns it by a quarter.
            case 1:
            case 2:
                sprite(strf("gem_%d_%d_a.png", t, c), cell);
                sprite("gem_1_b_1.png", cell, 0, 0, t == 2 ? M_PI / 2 : 0);
                break;
            case 3:
                sprite(strf("gem_3_%d_a.png", c), cell);
                sprite("gem_3_b_1.png", cell);
                break;
            case 4:
                for (const char* f : {"gem_4_a.png", "gem_4_b.png", "gem_4_c.png"}) sprite(f, cell);
                break;
            case 5:
                sprite(strf("gem_0_%d_a.png", c), cell);
                sprite(strf("gem_5_%d_a.png", c), cell);
                break;
            case 7:
                sprite(strf("gem_7_%d_a.png", c), cell);
                sprite("gem_7_b1.png", cell);
                sprite("gem_7_b2.png", cell);
                sprite(strf("gem_7_%d_c.png", c), cell);
                sprite(strf("gem_7_%d_d1.png", c), cell, -23, 5);
                sprite(strf("gem_7_%d_d2.png", c), cell, 23, 5);
                break;
            case 10:
                for (const char* f : {"gem_10_a.png", "gem_10_b.png", "gem_10_c.png"}) sprite(f, cell);
                break;
            case 11: sprite("gem_11_a.png", cell); break;
            default:
                // These kinds have one picture whatever the last digit: 197 gives gem_19_a_0.png.
                if (t >= 19 && t <= 24) sprite(strf("gem_%d_a_0.png", t), cell);
                else sprite(strf("gem_%d_%d_a.png", t, c), cell);
        }
    }

    // The file number is type * 10 + n, so type 6 with n = 1 reads block_t_61_a.png. The base
    // comes first and the extra parts go over it.
    void top(int type, int n, int cell) {
        sprite(strf("block_t_%d_a.png", type * 10 + n), cell);
        if (type == 5) {
            sprite(strf("block_t_%d_b1.png", type * 10 + n), cell);
            sprite(strf("block_t_%d_b2.png", type * 10 + n), cell);
        }
        if (type == 2) sprite(strf("block_t_%d_b.png", type * 10 + n), cell);
        if (type == 6 && n == 1) sprite("block_t_61_b.png", cell);
    }
};

}  // namespace

bool writeBoardPreview(const AssetSet& set, const std::string& path) {
    // The background is optional: without it the paint below uses cairo's default opaque black,
    // and the result does not turn false for it.
    const Pic* bg = nullptr;
    for (auto& [name, pic] : set.files())
        if (name == "game/game_bg.jpg") bg = pic.get();
    // Ten rows starting at y = 60 end at 770, which leaves 90 pixels below the board.
    Pic out(640, 860);
    cairo_t* cr = out.cr();
    if (bg) cairo_set_source_surface(cr, bg->surface(), 0, -140);
    cairo_paint(cr);
    Composer k{set, cr, (640 - 9 * kCell) / 2.0, 60};
    // Floor: every cell, with jelly on row 4 and bottoms on row 6.
    for (int i = 0; i < 90; ++i) k.sprite("block.png", i);
    k.sprite("block_m_11_a.png", 36);
    k.sprite("block_m_12_a.png", 37);
    k.sprite("block_b_3_a.png", 54);
    k.sprite("block_door_effect.png", 54, 0, -30);
    k.sprite("block_b_4_a.png", 55);
    k.sprite("block_b_5_a.png", 56);
    k.sprite("block_b_5_b.png", 56);
    k.sprite("block_b_6_a.png", 57);
    k.sprite("block_b_7_a.png", 59);
    k.sprite("block_b_7_b.png", 59, -25, -25);
    k.sprite("rope.png", 60, 35);
    k.sprite("rope.png", 60, 0, -35, M_PI / 2);
    // One value per cell in board order, nine to a line. Zero leaves the cell without a gem, which
    // keeps the layers below visible.
    const int gems[90] = {
        1,   2,   3,   4,   5,   6,   11,  12,  13,                      //
        21,  24,  26,  31,  35,  36,  47,  51,  53,                      //
        62,  65,  71,  74,  76,  82,  83,  107, 117,                     //
        197, 207, 217, 227, 237, 247, 3121, 3052, 3023,                  //
        1,   2,   3,   4,   5,   6,   2,   0,   0,                       //
        0,   0,   0,   0,   4,   0,   0,   0,   0,                       //
        5,   6,   0,   117, 1,   0,   3,   0,   0,                       //
        1,   3,   3,   5,   2,   4,   6,   6,   1,                       //
        4,   2,   5,   1,   1,   3,   2,   5,   4,                       //
        6,   6,   2,   4,   3,   5,   1,   2,   6};
    for (int i = 0; i < 90; ++i)
        if (gems[i]) k.gem(gems[i], i);
    k.top(3, 1, 38);
    k.top(3, 2, 39);
    k.top(4, 1, 40);
    k.top(5, 1, 41);
    k.top(1, 1, 43);
    k.top(1, 3, 44);
    k.top(2, 1, 45);
    k.top(6, 3, 46);
    k.top(6, 1, 47);
    k.top(7, 3, 48);
    k.top(7, 1, 49);
    k.top(1, 2, 50);
    k.top(4, 1, 53);
    // The picture is written even when frames were missing, so the partial board can be looked at,
    // but the result is then false.
    return writePng(out, path) && k.ok;
}

}  // namespace art
