// The loading screen and the title menu's dialogs: the loading banner, spinner and caption,
// the settings and quit panels with their titles, labels and buttons, the shared close button.
// Sizes follow the layouts: panels centred on "bg", parts placed from its centre.
#include <cmath>

#include "Assets.h"
#include "Icons.h"
#include "Shapes.h"

namespace art {
namespace {

// The banner hanging from the top of the loading screen (on its cream ground): a sky-blue
// awning with a scalloped edge, the game's name, and a string of pennants in the six gem
// colours, each with its shape.
PicPtr loadingTop() {
    const int W = 640, H = 300;
    auto p = newPic(W, H);
    cairo_t* cr = p->cr();
    const double edge = 150, bump = 40;
    const int scallops = 8;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, W, 0);
    cairo_line_to(cr, W, edge);
    for (int i = scallops - 1; i >= 0; --i) {
        double w = double(W) / scallops, x0 = (i + 1) * w;
        cairo_curve_to(cr, x0 - w * 0.1, edge + bump, x0 - w * 0.9, edge + bump, x0 - w, edge);
    }
    cairo_close_path(cr);
    shadowPath(cr, 6, 0.18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, edge + bump);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.25, 0.56, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.74, 1.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Soft stripes on the awning.
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < scallops; i += 2) {
        cairo_rectangle(cr, i * double(W) / scallops, 0, double(W) / scallops, edge + bump);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    selectFont(cr, Font::Bold, 64);
    centredText(cr, "Tiddok", W / 2.0, 86, kWhite, hex(0x1E4E8C), 4);
    // A string of pennants below the awning.
    auto sag = [&](double x) { return edge + bump + 22 + 38 * std::sin(M_PI * x / W); };
    cairo_move_to(cr, 0, sag(0));
    for (int x = 8; x <= W; x += 8) cairo_line_to(cr, x, sag(x));
    setRgb(cr, hex(0x8A6A4A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const int flags = 9;
    for (int i = 0; i < flags; ++i) {
        double x = (i + 0.5) * W / flags, y = sag(x);
        int c = 1 + i % 6;
        roundedPolygon(cr, {x - 24, y, x + 24, y, x, y + 56}, 4);
        shadowPath(cr, 3, 0.2);
        glossyFill(cr, gemColour(c), x, y + 20, 30, 2);
        drawEmblem(cr, c, x, y + 18, 9, kWhite, 0.9);
    }
    return p;
}

// The loading spinner: the six gems on a ring (the loading screen turns it slowly).
PicPtr loadingCircle() {
    const int S = 160;
    auto p = newPic(S, S);
    cairo_t* cr = p->cr();
    const double c = S / 2.0, R = 54;
    cairo_arc(cr, c, c, R, 0, 2 * M_PI);
    setRgb(cr, hex(0xE8C890), 0.9);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        double a = 2 * M_PI * k / 6;
        drawGem(cr, k + 1, c + R * std::sin(a), c - R * std::cos(a), 19);
    }
    glow(cr, c, c, 30, hex(0xFFF6D8), 0.9);
    return p;
}

// A caption label: bold text with a white rim and a soft shadow, on a transparent ground.
PicPtr caption(const std::string& text, int w, int h, double size, Rgb fill, Rgb rim) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    selectFont(cr, Font::Bold, size);
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    centredText(cr, text, w / 2.0, h / 2.0, hex(0x3A2A1A), hex(0x3A2A1A), 0);
    cairo_restore(cr);
    cairo_push_group(cr);
    centredText(cr, text, w / 2.0, h / 2.0, fill, rim, 4);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    return p;
}

// A dialog panel: the cream panel with a lighter inset band for each row of content.
PicPtr dialogPanel(int w, int h, const std::vector<double>& bandsY, double bandH) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    panel(cr, 6, 4, w - 12, h - 12, 34);
    roundedRect(cr, 16, 14, w - 32, h - 32, 26);
    setRgb(cr, hex(0xE8C99A), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double y : bandsY) {
        roundedRect(cr, 34, y - bandH / 2, w - 68, bandH, bandH * 0.3);
        setRgb(cr, hex(0xF3DDB8));
        cairo_fill(cr);
    }
    return p;
}

// A row label of the settings: a pictogram in a purple coin and a word.
PicPtr settingLabel(IconFn icon, const std::string& word) {
    auto p = newPic(176, 64);
    cairo_t* cr = p->cr();
    cairo_arc(cr, 30, 32, 26, 0, 2 * M_PI);
    glossyFill(cr, kPurple, 30, 32, 26, 2);
    icon(cr, 30, 32, 30, kWhite);
    selectFont(cr, Font::Bold, 30);
    TextBox b = measure(cr, word);
    centredText(cr, word, 64 + b.width / 2, 32, kBrown, kWhite, 0);
    return p;
}

void noteIcon(cairo_t* cr, double cx, double cy, double s, Rgb fill) { drawMusicNote(cr, cx, cy, s, fill); }
void speakerIcon(cairo_t* cr, double cx, double cy, double s, Rgb fill) { drawSpeaker(cr, cx + s * 0.06, cy, s, fill); }
void closeIcon(cairo_t* cr, double cx, double cy, double s, Rgb fill) { drawCrossMark(cr, cx, cy, s * 0.62, fill); }

// The quit panel: six little gems along its top edge, above the question.
PicPtr quitPanel() {
    auto p = dialogPanel(540, 400, {310}, 104);
    cairo_t* cr = p->cr();
    for (int c = 1; c <= 6; ++c) drawGem(cr, c, 270 + (c - 3.5) * 40, 48, 13);
    return p;
}

// The tag a buy button carries its price on: a cream pill with a brown rim, so the dark price
// text on it reads the same on every button colour.
PicPtr priceTag(int w, int h) {
    auto p = newPic(w, h);
    cairo_t* cr = p->cr();
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    setRgb(cr, hex(0xFFF6E4));
    cairo_fill_preserve(cr);
    setRgb(cr, kBrown);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return p;
}

PicPtr quitQuestion() {
    auto p = newPic(460, 130);
    cairo_t* cr = p->cr();
    selectFont(cr, Font::Bold, 44);
    centredText(cr, "Leaving already?", 230, 42, kPurple, kWhite, 3);
    selectFont(cr, Font::Regular, 26);
    centredText(cr, "Your gems will wait for you.", 230, 98, kBrown, kWhite, 0);
    return p;
}

}  // namespace

void drawDialogs(AssetSet& out) {
    out.file("loading/loading_top.png", loadingTop());
    out.file("loading/loading_circle.png", loadingCircle());
    out.file("loading/loading_text.png", caption("Loading\xE2\x80\xA6", 300, 64, 40, kPurple, kWhite));

    // Settings: rows at +70 and -40 from the panel's centre, Save at -170, title at +190.
    out.file("setting/setting_bg.png", dialogPanel(540, 500, {250 - 70, 250 + 40}, 92));
    out.file("setting/setting_title.png", ribbonPic(360, 92, kPurple, "Settings", 40));
    out.file("setting/music.png", settingLabel(noteIcon, "Music"));
    out.file("setting/effect.png", settingLabel(speakerIcon, "Sound"));
    out.file("setting/btn_save_up.png", buttonPic(220, 84, kGreen, "Save", false, 36));
    out.file("setting/btn_save_down.png", buttonPic(220, 84, kGreen, "Save", true, 36));
    out.file("common/btn_close_up.png", roundButtonPic(72, kRed, closeIcon, false));
    out.file("common/btn_close_down.png", roundButtonPic(72, kRed, closeIcon, true));
    out.file("common/price_tag.png", priceTag(150, 44));
    out.file("common/page_tag.png", priceTag(210, 44));

    // Quit: the question at +70, Continue at -110 left, Quit at -110 right.
    out.file("quit/quit_bg.png", quitPanel());
    out.file("quit/quit_text.png", quitQuestion());
    out.file("quit/btn_quit.png", buttonPic(200, 84, kRed, "Quit", false, 34));
    out.file("quit/btn_continue_up.png", buttonPic(200, 84, kGreen, "Continue", false, 30));
    out.file("quit/btn_continue_down.png", buttonPic(200, 84, kGreen, "Continue", true, 30));
}

}  // namespace art
