// A reviewer's preview of the front-end screens: the layouts of assets/ccs composed with the
// drawn pictures on a 640 x 1136 screen, with the placements the scenes make in code (the
// loading banner at the top, the menu's corner buttons, the windows' "bg" at the centre, and
// when the layout exists the level HUD with two goals over the board background).
// Reads the layouts with nlohmann-json; draws images, buttons, bars and panel colours only.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>

#include "Output.h"

namespace art {
namespace {

using nlohmann::json;
// Size of one screen. Layout coordinates use the same units, with y growing upwards from the
// bottom edge.
constexpr int kW = 640, kH = 1136;

// What a scene does to its layout after loading it.
struct View {
    std::string file;
    // The key is the bare widget name, so all widgets of that name in the layout get the override.
    // `opacity`, `percent` and `hidden` match the same way.
    std::map<std::string, std::pair<double, double>> place;  // widget name -> position
    // The direct parent is part of the key because names such as "icon" can occur under several
    // parents.
    std::map<std::string, std::string> picture;              // "parent/name" -> another picture
    std::map<std::string, int> opacity;                      // widget name -> opacity
    std::map<std::string, double> percent;                   // loading bar name -> percent
    std::vector<std::string> hidden;
    // The position is in the parent's own space, measured from its lower-left corner, and marks
    // the middle of the picture.
    struct Extra {
        std::string parent, picture;
        double x, y;
    };
    std::vector<Extra> extras;  // pictures added in code under a widget
};

// `view` must be set before widget() runs, and layout() does that. `missing` gathers names across
// all the screens drawn with one composer.
struct Composer {
    const AssetSet& set;
    cairo_t* cr;
    const View* view = nullptr;
    std::vector<std::string> missing;

    // Loose pictures win over sheet frames of the same name. An unknown name is recorded once
    // however often it is used, while an empty name means no picture and is not recorded.
    const Pic* find(const std::string& name) {
        if (name.empty()) return nullptr;
        for (auto& [path, pic] : set.files())
            if (path == name) return pic.get();
        if (const Pic* f = set.findFrame(name)) return f;
        if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
        return nullptr;
    }

    // Accepts both a plain string and an object with a "file" string. Anything else counts as no
    // picture.
    static std::string pictureName(const json& w, const char* key) {
        auto it = w.find(key);
        if (it == w.end()) return "";
        if (it->is_string()) return it->get<std::string>();
        if (it->is_object() && it->contains("file") && (*it)["file"].is_string()) return (*it)["file"].get<std::string>();
        return "";
    }

    // A missing or malformed pair falls back to `def` as a whole, never to half of it.
    static std::pair<double, double> pair(const json& w, const char* key, std::pair<double, double> def) {
        auto it = w.find(key);
        if (it == w.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return def;
        return {(*it)[0].get<double>(), (*it)[1].get<double>()};
    }

    // Paints a picture with its lower-left corner at the current origin (y up), clipped to
    // the left `fraction` of its width.
    void paint(const Pic* p, double alpha, double fraction = 1) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, p->w() * fraction, p->h());
        cairo_clip(cr);
        // The surrounding space is already flipped to y-up, which would show pictures upside down.
        // Moving up by the height and flipping again puts the top row at y = height.
        cairo_translate(cr, 0, p->h());
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, p->surface(), 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    // Stands in for a picture that was not found: a magenta square centred on the widget's
    // lower-left corner, since the picture's real size is unknown.
    void placeholder(double alpha) {
        cairo_rectangle(cr, -20, -20, 40, 40);
        cairo_set_source_rgba(cr, 1, 0, 1, alpha);
        cairo_fill(cr);
    }

    // Draws one widget and then its children recursively. `alpha` is the opacity gathered from the
    // ancestors, and the cairo matrix carries their positions and scales in the same way.
    void widget(const json& w, const std::string& parent, double alpha) {
        if (!w.is_object()) return;
        std::string type = w.value("type", ""), name = w.value("name", "");
        std::string key = parent + "/" + name;
        // Returning here drops the whole subtree, so hiding a parent hides its children and extras
        // too.
        if (!w.value("visible", true) || std::count(view->hidden.begin(), view->hidden.end(), name)) return;
        bool panel = type == "Layout" || type == "ScrollView";
        auto pos = pair(w, "position", {0, 0});
        if (view->place.count(name)) pos = view->place.at(name);
        // Panels are placed by their lower-left corner unless the layout says otherwise, other
        // widgets by their centre.
        auto anchor = pair(w, "anchor", panel ? std::make_pair(0.0, 0.0) : std::make_pair(0.5, 0.5));
        auto size = pair(w, "size", {0, 0});
        std::string pic;
        if (type == "ImageView" || type == "LoadingBar") pic = pictureName(w, "image");
        if (type == "Button") pic = pictureName(w, "normal");
        if (view->picture.count(key)) pic = view->picture.at(key);
        const Pic* p = pic.empty() ? nullptr : find(pic);
        // The picture's own size replaces the layout's, and must do so before the anchor offset is
        // worked out from it.
        if (p) size = {double(p->w()), double(p->h())};
        // Opacity multiplies down the tree: 128 under a parent at 0.5 gives about 0.25.
        double a = alpha * (view->opacity.count(name) ? view->opacity.at(name) : w.value("opacity", 255)) / 255.0;

        cairo_save(cr);
        cairo_translate(cr, pos.first, pos.second);
        cairo_scale(cr, w.value("scaleX", 1.0), w.value("scaleY", 1.0));
        // The anchor offset follows the scale, so it is scaled as well: a picture 100 wide with
        // anchor 0.5 and scale 2 starts 100 left of its position. Children then count from this
        // corner.
        cairo_translate(cr, -anchor.first * size.first, -anchor.second * size.second);
        if (panel && w.contains("backgroundColor") && w["backgroundColor"].is_array() && w["backgroundColor"].size() == 3) {
            auto& c = w["backgroundColor"];
            cairo_rectangle(cr, 0, 0, size.first, size.second);
            cairo_set_source_rgba(cr, c[0].get<double>() / 255, c[1].get<double>() / 255, c[2].get<double>() / 255,
                                  a * w.value("backgroundOpacity", 255) / 255.0);
            cairo_fill(cr);
        }
        double percent = view->percent.count(name) ? view->percent.at(name) : w.value("percent", 100.0);
        if (p) paint(p, a, type == "LoadingBar" ? percent / 100.0 : 1);
        else if (!pic.empty()) placeholder(a);
        std::vector<const json*> kids;
        if (w.contains("children") && w["children"].is_array())
            for (auto& c : w["children"]) kids.push_back(&c);
        // Children of equal zOrder keep their order in the file because the sort is stable.
        // Entries that are not objects count as 0 here and are skipped by widget().
        std::stable_sort(kids.begin(), kids.end(), [](const json* l, const json* r) {
            return (l->is_object() ? l->value("zOrder", 0) : 0) < (r->is_object() ? r->value("zOrder", 0) : 0);
        });
        for (const json* c : kids) widget(*c, name, a);
        for (auto& e : view->extras)
            if (e.parent == name) {
                // An extra goes through widget() as a small ImageView, so it gets the same
                // centring, opacity and missing-picture handling. Extras come after the children
                // and therefore lie over them.
                json img = {{"type", "ImageView"}, {"image", e.picture}, {"position", {e.x, e.y}}};
                widget(img, name, a);
            }
        cairo_restore(cr);
    }

    bool layout(const std::string& dir, const View& v) {
        if (v.file.empty()) return true;
        std::ifstream f(dir + "/" + v.file);
        // Exceptions are switched off, so a file that is absent or not valid JSON yields a
        // discarded value, caught by the next test.
        json doc = json::parse(f, nullptr, false);
        if (doc.is_discarded() || !doc.contains("root")) {
            std::fprintf(stderr, "artgen: preview: cannot read layout %s/%s\n", dir.c_str(), v.file.c_str());
            return false;
        }
        view = &v;
        widget(doc["root"], "", 1);
        return true;
    }
};

// Used three times below: alone, and as the backdrop beneath each of the two dialogs.
View menuView() {
    View v;
    v.file = "GameMenu.json";
    v.place = {{"bg", {kW / 2.0, kH / 2.0}}, {"btn_setting", {60, 60}}, {"btn_back", {kW - 60, 60}}};
    v.hidden = {"btn_play", "btn_kefu"};
    v.opacity = {{"light", 128}};
    v.extras = {{"bg", "menu/btn_about_up.png", 0, 0}, {"bg", "menu/btn_help_up.png", 0, -120}};
    return v;
}

// The HUD as a level with a step limit and two goals shows it (the board itself left out).
View hudView() {
    // The picture override changes only the icon under target_bg_2. The first goal keeps the one
    // its layout names.
    View v;
    v.file = "GameUI.json";
    v.place = {{"Top", {0, kH - 20}}, {"target_bg_1", {-70, 0}}, {"target_bg_2", {70, 0}}};
    v.hidden = {"time_icon", "target_bg_3", "target_bg_4"};
    v.picture = {{"target_bg_2/icon", "icons/icon_gem_9.png"}};
    v.percent = {{"bar", 62}, {"progress", 40}};
    return v;
}

View centredWindow(const char* file) {
    View v;
    v.file = file;
    v.place = {{"bg", {kW / 2.0, kH / 2.0}}};
    return v;
}

}  // namespace

bool writeScreenPreview(const AssetSet& set, const std::string& layoutDir, const std::string& path) {
    View loading;
    loading.file = "Loading.json";
    loading.place = {{"top", {kW / 2.0, kH}}, {"loading", {kW / 2.0, kH / 2.0}}};
    View setting = centredWindow("Setting.json");
    setting.picture = {{"backgroundMusic/on", "setting/voiceOn_down.png"},
                       {"effect/off", "setting/voiceOff_down.png"}};
    // Each inner list is one screen, painted from first to last, so a dialog lies over the menu.
    std::vector<std::vector<View>> screens = {
        {loading}, {menuView()}, {menuView(), setting}, {menuView(), centredWindow("GameQuit.json")}};
    if (std::ifstream(layoutDir + "/GameUI.json")) screens.push_back({hudView()});

    const int gap = 20;
    // Gaps stand only between screens: four take 4 * 660 - 20 = 2620 pixels, five take 3280.
    Pic sheet(int(screens.size()) * (kW + gap) - gap, kH);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.2, 0.32);
    cairo_paint(cr);
    Composer comp{set, cr, nullptr, {}};
    bool ok = true;
    for (size_t i = 0; i < screens.size(); ++i) {
        // The clip keeps a screen's overhanging pictures off its neighbours. The matching restore
        // also undoes the flip, so the next screen starts from plain sheet coordinates.
        cairo_save(cr);
        cairo_rectangle(cr, i * (kW + gap), 0, kW, kH);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        // The layouts' y-up space on this screen.
        cairo_translate(cr, i * (kW + gap), kH);
        cairo_scale(cr, 1, -1);
        if (screens[i][0].file == "GameUI.json")
            if (const Pic* bg = comp.find("game/game_bg.jpg")) {
                cairo_translate(cr, 0, (kH - bg->h()) / 2.0);
                comp.paint(bg, 1);
                cairo_translate(cr, 0, -(kH - bg->h()) / 2.0);
            }
        // The call stands before `&& ok` so that later layouts are still drawn after one has
        // failed.
        for (const View& v : screens[i]) ok = comp.layout(layoutDir, v) && ok;
        cairo_restore(cr);
    }
    for (auto& m : comp.missing) std::fprintf(stderr, "artgen: preview: no picture %s\n", m.c_str());
    // The sheet is written first, even when something is missing, so the magenta squares can be
    // seen. The other two conditions then decide the result.
    return writePng(sheet, path) && ok && comp.missing.empty();
}

}  // namespace art
