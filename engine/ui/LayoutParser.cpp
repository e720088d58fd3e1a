// Layout files to LayoutDesc: JSON parsing with nlohmann-json (exceptions off), field checks,
// defaults by widget kind, and the problems list.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ui/LayoutDesc.h"

namespace eng::ui {
namespace {
using json = nlohmann::json;

// Deeper widget trees are cut there (a bad file must not exhaust the stack).
constexpr int kMaxDepth = 64;

// One row of the table that maps widget kinds to their type names in layout files.
struct KindName {
    WidgetKind kind;
    const char* name;
};
// Read in both directions: widgetKindName turns a kind into its name, widgetKindFromName the
// reverse. A kind without a row here is named "?" and cannot be read from a file.
constexpr KindName kKinds[] = {
    {WidgetKind::Layout, "Layout"},         {WidgetKind::ImageView, "ImageView"},
    {WidgetKind::Button, "Button"},         {WidgetKind::TextAtlas, "TextAtlas"},
    {WidgetKind::TextBMFont, "TextBMFont"}, {WidgetKind::Label, "Label"},
    {WidgetKind::LoadingBar, "LoadingBar"}, {WidgetKind::Slider, "Slider"},
    {WidgetKind::ScrollView, "ScrollView"},
};

// Carries the source name and the caller's problem list through the recursive readers, so that any
// of them can report and go on. `out` may be null, and then problems are only logged.
struct Context {
    std::string source;
    std::vector<std::string>* out;

    // Formats into a fixed buffer, so a message longer than 511 characters is cut. The format
    // attribute counts the hidden `this` as argument 1, which makes `fmt` argument 3. `where` is a
    // path such as "root/title"; when it is empty the line has no prefix.
    void problem(const std::string& where, const char* fmt, ...) __attribute__((format(printf, 3, 4))) {
        char buf[512];
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, args);
        va_end(args);
        std::string line = where.empty() ? std::string(buf) : where + ": " + buf;
        // The finished line is passed as an argument to "%s", not as the format, because it may
        // hold percent signs taken from the file.
        log("layout %s: %s", source.c_str(), line.c_str());
        if (out) out->push_back(line);
    }
};

// Gives the words that complete "is ..., expected ..." in a problem. Signed, unsigned and
// floating-point values are separate types in nlohmann-json and all reach the default case.
const char* kindOfJson(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "a bool";
        default: return "a number";
    }
}

// Reads the keys of one JSON object, remembering which were read so the rest can be reported.
class Fields {
public:
    // Keeps references to `obj` and `ctx`, so both must outlive this object; `where` is the path
    // put before each problem.
    Fields(const json& obj, Context& ctx, std::string where)
        : obj_(obj), ctx_(ctx), where_(std::move(where)) {}

    const std::string& where() const { return where_; }

    // The raw value, marked as read; null when absent.
    const json* take(const char* key) {
        // Marked before the lookup and before any type check, so a key with a bad value is
        // reported once as wrong and not again as unknown.
        used_.insert(key);
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }

    void wrong(const char* key, const json& v, const char* expected, const char* outcome = "default used") {
        ctx_.problem(where_, "\"%s\" is %s, expected %s; %s", key, kindOfJson(v), expected, outcome);
    }

    // The typed readers share this contract: true when `out` was set, false when the key is absent
    // or unusable. On false `out` is untouched, so the caller puts the default there beforehand.
    bool str(const char* key, std::string& out) {
        const json* v = take(key);
        if (!v) return false;
        // The comma operator reports the problem first and then returns false.
        if (!v->is_string()) return wrong(key, *v, "a string"), false;
        out = v->get<std::string>();
        return true;
    }

    bool boolean(const char* key, bool& out) {
        const json* v = take(key);
        if (!v) return false;
        if (!v->is_boolean()) return wrong(key, *v, "a bool"), false;
        out = v->get<bool>();
        return true;
    }

    // A finite number, clamped (with a problem) to [lo, hi].
    bool number(const char* key, float& out, double lo, double hi) {
        const json* v = take(key);
        if (!v) return false;
        double d;
        if (!toNumber(key, *v, d)) return false;
        // Clamped while still a double, so the conversion to float only sees values within the
        // caller's range.
        out = static_cast<float>(clamp(key, d, lo, hi));
        return true;
    }

    // Like number(), but drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. `lo` and
    // `hi` must fit an int, since the clamp is what keeps the cast defined.
    bool integer(const char* key, int& out, double lo, double hi) {
        const json* v = take(key);
        if (!v) return false;
        double d;
        if (!toNumber(key, *v, d)) return false;
        out = static_cast<int>(std::trunc(clamp(key, d, lo, hi)));
        return true;
    }

    // Goes through an int because integer() cannot write a uint8_t; the range 0..255 makes the
    // narrowing exact.
    bool opacity(const char* key, uint8_t& out) {
        int o = out;
        if (!integer(key, o, 0, 255)) return false;
        out = static_cast<uint8_t>(o);
        return true;
    }

    bool pair(const char* key, float& a, float& b, double lo = -1e9, double hi = 1e9) {
        const json* v = take(key);
        if (!v) return false;
        return pairOf(key, *v, a, b, lo, hi);
    }

    // Works on a value already taken, which lets readKey try other forms of "value" first and pass
    // its own outcome text. Both numbers are checked before either is written, so a failure leaves
    // `a` and `b` as they were.
    bool pairOf(const char* key, const json& v, float& a, float& b, double lo, double hi,
                const char* outcome = "default used") {
        // The order matters: the elements may only be indexed once the value is known to be an
        // array of two.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return wrong(key, v, "an array of two numbers", outcome), false;
        double x = v[0].get<double>(), y = v[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y)) return wrong(key, v, "finite numbers", outcome), false;
        a = static_cast<float>(clamp(key, x, lo, hi));
        b = static_cast<float>(clamp(key, y, lo, hi));
        return true;
    }

    bool point(const char* key, Vec2& out) { return pair(key, out.x, out.y); }
    // Sizes start at 0, so [-5, 20] is reported and becomes 0 x 20.
    bool size(const char* key, Size& out) { return pair(key, out.width, out.height, 0, 1e9); }

    bool color(const char* key, Color3B& out) {
        const json* v = take(key);
        if (!v) return false;
        if (!v->is_array() || v->size() != 3) return wrong(key, *v, "[r, g, b]"), false;
        // Collected in a local array first, so a bad third element does not leave `out` half
        // changed. Each element is clamped by itself: [300, 127.9, 0] gives 255, 127, 0 and one
        // problem.
        uint8_t c[3];
        for (size_t i = 0; i < 3; ++i) {
            const json& e = (*v)[i];
            if (!e.is_number()) return wrong(key, *v, "[r, g, b]"), false;
            c[i] = static_cast<uint8_t>(clamp(key, e.get<double>(), 0, 255));
        }
        out = Color3B(c[0], c[1], c[2]);
        return true;
    }

    // Accepts a plain string, which is a file, or an object that can also name a sprite sheet
    // frame. Any other type is reported and keeps `out`.
    bool picture(const char* key, PictureDesc& out) {
        const json* v = take(key);
        if (!v) return false;
        if (v->is_string()) {
            out.file = v->get<std::string>();
            out.plist = false;
            return true;
        }
        if (!v->is_object()) return wrong(key, *v, "a file name or {\"file\", \"resourceType\"}"), false;
        // The nested object gets its own Fields, so its keys are tracked apart from the widget's
        // and its problems carry a longer path, such as "root/ok/normal".
        Fields pic(*v, ctx_, where_ + "/" + key);
        PictureDesc p;
        pic.str("file", p.file);
        std::string type = "file";
        if (pic.str("resourceType", type)) {
            if (type == "plist") p.plist = true;
            else if (type != "file")
                ctx_.problem(pic.where(), "unknown resourceType \"%s\", read as a file", type.c_str());
        }
        pic.reportUnknown();
        // Replaces the whole description, so nothing of an earlier value in `out` is mixed with
        // the new one.
        out = p;
        return true;
    }

    // One of `names`; returns the index or -1 (absent or unknown, the latter reported).
    int choice(const char* key, std::initializer_list<const char*> names, const char* outcome = "default used") {
        std::string s;
        if (!str(key, s)) return -1;
        int i = 0;
        for (const char* n : names) {
            if (s == n) return i;
            ++i;
        }
        ctx_.problem(where_, "unknown %s \"%s\"; %s", key, s.c_str(), outcome);
        return -1;
    }

    // Call it after the last take(), since a key not asked for by then counts as unknown. This
    // also reports keys that belong to another widget kind, such as "percent" on a Button.
    void reportUnknown() {
        for (auto it = obj_.begin(); it != obj_.end(); ++it)
            if (!used_.count(it.key())) ctx_.problem(where_, "unknown key \"%s\" ignored", it.key().c_str());
    }

private:
    bool toNumber(const char* key, const json& v, double& d) {
        if (!v.is_number()) return wrong(key, v, "a number"), false;
        d = v.get<double>();
        if (!std::isfinite(d)) return wrong(key, v, "a finite number"), false;
        return true;
    }
    // Only a value outside the range is reported: a percent of 100 passes silently, 120 becomes
    // 100 with a problem.
    double clamp(const char* key, double d, double lo, double hi) {
        if (d >= lo && d <= hi) return d;
        double c = d < lo ? lo : hi;
        ctx_.problem(where_, "\"%s\" value %g out of range %g..%g, clamped", key, d, lo, hi);
        return c;
    }

    const json& obj_;
    Context& ctx_;
    std::string where_;
    std::set<std::string> used_;
};

// Builds the path of a child for problem lines: its name when it has a non-empty one, else its
// index. The third child of the root is "root/#2", or "root/title" when named so. Runs before the
// child is checked, so it must cope with a child that is not an object.
std::string childWhere(const std::string& parent, size_t index, const json& child) {
    std::string label("#");
    label.append(std::to_string(index));
    auto it = child.is_object() ? child.find("name") : child.end();
    if (child.is_object() && it != child.end() && it->is_string() && !it->get<std::string>().empty())
        label = it->get<std::string>();
    return parent + "/" + label;
}

// Reads the keys that depend on the kind. Must run after the common fields, because a scroll
// view's inner size falls back to the size read there.
void readKindFields(Fields& f, WidgetDesc& w) {
    switch (w.kind) {
        case WidgetKind::Layout:
        case WidgetKind::ScrollView:
            // Set only when a valid colour was read, so a malformed one leaves the widget without
            // a background colour.
            w.hasBackgroundColor = f.color("backgroundColor", w.backgroundColor);
            f.opacity("backgroundOpacity", w.backgroundOpacity);
            f.picture("backgroundImage", w.backgroundImage);
            f.boolean("clipping", w.clipping);
            if (w.kind == WidgetKind::ScrollView) {
                if (!f.size("innerSize", w.innerSize)) w.innerSize = w.size;
                int d = f.choice("direction", {"none", "vertical", "horizontal", "both"});
                if (d >= 0) w.scrollDirection = static_cast<ScrollDirection>(d);
            }
            break;
        case WidgetKind::ImageView:
            f.picture("image", w.image);
            break;
        case WidgetKind::Button:
            f.picture("normal", w.normal);
            f.picture("pressed", w.pressed);
            f.picture("disabled", w.disabled);
            f.str("titleText", w.titleText);
            f.number("titleFontSize", w.titleFontSize, 1, 1000);
            f.color("titleColor", w.titleColor);
            f.boolean("enabled", w.enabled);
            f.boolean("bright", w.bright);
            break;
        case WidgetKind::TextAtlas: {
            f.str("text", w.text);
            f.picture("charMap", w.charMap);
            f.integer("itemWidth", w.itemWidth, 0, 4096);
            f.integer("itemHeight", w.itemHeight, 0, 4096);
            std::string start;
            if (f.str("startChar", start)) {
                // size() counts bytes, so only an ASCII character fits: "é" takes two bytes in
                // UTF-8, is reported, and leaves the default '0'.
                if (start.size() == 1) w.startChar = static_cast<unsigned char>(start[0]);
                else f.wrong("startChar", json(start), "one character");
            }
            break;
        }
        case WidgetKind::TextBMFont:
            f.str("text", w.text);
            f.str("font", w.font);
            break;
        case WidgetKind::Label:
            f.str("text", w.text);
            f.str("fontName", w.font);
            f.number("fontSize", w.fontSize, 1, 1000);
            f.size("areaSize", w.textArea);
            // A result of -1 keeps the default 1, centre; the list order gives left 0, centre 1,
            // right 2.
            if (int h = f.choice("hAlign", {"left", "center", "right"}); h >= 0) w.hAlign = h;
            if (int v = f.choice("vAlign", {"top", "center", "bottom"}); v >= 0) w.vAlign = v;
            break;
        case WidgetKind::LoadingBar: {
            // A loading bar without "percent" is full, while a slider keeps the 0 from WidgetDesc.
            // Set before the read so that a value in the file replaces it.
            w.percent = 100;
            f.picture("image", w.image);
            f.number("percent", w.percent, 0, 100);
            int d = f.choice("direction", {"left", "right"});
            if (d >= 0) w.barDirection = static_cast<BarDirection>(d);
            break;
        }
        case WidgetKind::Slider:
            f.picture("bar", w.bar);
            f.picture("progressBar", w.progressBar);
            f.picture("ball", w.ball);
            f.picture("ballPressed", w.ballPressed);
            f.picture("ballDisabled", w.ballDisabled);
            f.number("percent", w.percent, 0, 100);
            break;
    }
}

// False when `obj` yields no widget (not an object, no or unknown type); reported.
bool readWidget(const json& obj, Context& ctx, const std::string& where, int depth, WidgetDesc& w) {
    // A rejected root loses the whole layout, a rejected child only itself and what is below it;
    // the problem text says which.
    const char* outcome = depth == 0 ? "no widget" : "left out";
    if (!obj.is_object()) {
        ctx.problem(where, "a widget must be an object, got %s; %s", kindOfJson(obj), outcome);
        return false;
    }
    Fields f(obj, ctx, where);
    std::string type;
    // Taken raw instead of through str(), so that a missing type and one that is not a string give
    // the same single problem.
    const json* t = f.take("type");
    if (!t || !t->is_string()) {
        ctx.problem(where, "widget without a \"type\"; %s", outcome);
        return false;
    }
    type = t->get<std::string>();
    if (!widgetKindFromName(type, w.kind)) {
        ctx.problem(where, "unknown widget type \"%s\"; %s", type.c_str(), outcome);
        return false;
    }
    // Defaults that depend on the kind are set before the keys are read, so the file can override
    // them. Layout and ScrollView are anchored at (0, 0), the other kinds at their middle.
    bool content = w.kind != WidgetKind::Layout && w.kind != WidgetKind::ScrollView;
    w.anchor = content ? Vec2(0.5f, 0.5f) : Vec2(0, 0);
    w.touchEnabled = w.kind == WidgetKind::Button || w.kind == WidgetKind::Slider || w.kind == WidgetKind::ScrollView;
    if (w.kind == WidgetKind::ScrollView) w.clipping = true;

    f.str("name", w.name);
    // The bounds are the full range of a 32-bit int, which a double holds exactly.
    f.integer("tag", w.tag, -2147483648.0, 2147483647.0);
    f.point("position", w.position);
    f.pair("anchor", w.anchor.x, w.anchor.y);
    f.size("size", w.size);
    f.number("scaleX", w.scaleX, -1e6, 1e6);
    f.number("scaleY", w.scaleY, -1e6, 1e6);
    f.number("rotation", w.rotation, -1e6, 1e6);
    f.boolean("visible", w.visible);
    f.opacity("opacity", w.opacity);
    f.color("color", w.color);
    f.integer("zOrder", w.zOrder, -1e6, 1e6);
    f.boolean("touchEnabled", w.touchEnabled);
    readKindFields(f, w);

    if (const json* children = f.take("children")) {
        if (!children->is_array()) {
            f.wrong("children", *children, "an array");
        } else if (depth + 1 >= kMaxDepth && !children->empty()) {
            ctx.problem(where, "widgets nested deeper than %d levels left out", kMaxDepth);
        } else {
            for (size_t i = 0; i < children->size(); ++i) {
                const json& c = (*children)[i];
                WidgetDesc child;
                // A child that fails is skipped while its siblings are still read, so one bad
                // entry does not cost the rest of the tree.
                if (readWidget(c, ctx, childWhere(where, i, c), depth + 1, child))
                    w.children.push_back(std::move(child));
            }
        }
    }
    f.reportUnknown();
    return true;
}

constexpr const char* kLeftOut = "key frame left out";

// Reads one key frame for a track of property `prop`, which decides the JSON type of "value". A
// failed check clears `ok` instead of returning, so a key with a bad frame and a bad value gets
// both problems in one run.
bool readKey(const json& obj, Context& ctx, const std::string& where, TrackProperty prop, KeyFrameDesc& k) {
    if (!obj.is_object()) {
        ctx.problem(where, "a key frame must be an object; left out");
        return false;
    }
    Fields f(obj, ctx, where);
    bool ok = true;
    if (!f.number("frame", k.frame, 0, 1e7)) {
        // number() has already reported a frame of the wrong type; only an absent one is still
        // silent here.
        if (!obj.contains("frame")) ctx.problem(where, "key frame without \"frame\"; left out");
        ok = false;
    }
    const json* v = f.take("value");
    if (!v) {
        ctx.problem(where, "key frame without \"value\"; left out");
        ok = false;
    } else {
        switch (prop) {
            case TrackProperty::Position:
                // pairOf stands left of `&&` so that it runs, and reports, even when the frame was
                // already bad.
                ok = f.pairOf("value", *v, k.x, k.y, -1e9, 1e9, kLeftOut) && ok;
                break;
            case TrackProperty::Scale:
                // A single number scales both axes: 2 means x = 2 and y = 2. Anything else must be
                // a pair.
                if (v->is_number() && std::isfinite(v->get<double>())) {
                    k.x = k.y = static_cast<float>(v->get<double>());
                } else {
                    ok = f.pairOf("value", *v, k.x, k.y, -1e6, 1e6, kLeftOut) && ok;
                }
                break;
            case TrackProperty::Rotation:
            case TrackProperty::Opacity:
                if (!v->is_number() || !std::isfinite(v->get<double>())) {
                    f.wrong("value", *v, "a number", kLeftOut);
                    ok = false;
                } else {
                    double d = v->get<double>();
                    // Brought into the range of a widget's opacity: 300 becomes 255.
                    if (prop == TrackProperty::Opacity) d = std::clamp(d, 0.0, 255.0);
                    k.x = static_cast<float>(d);
                }
                break;
            case TrackProperty::Visible:
                if (!v->is_boolean()) {
                    f.wrong("value", *v, "a bool", kLeftOut);
                    ok = false;
                } else {
                    k.visible = v->get<bool>();
                }
                break;
        }
    }
    f.reportUnknown();
    return ok;
}

bool readTrack(const json& obj, Context& ctx, const std::string& where, TrackDesc& t) {
    if (!obj.is_object()) {
        ctx.problem(where, "a track must be an object; left out");
        return false;
    }
    Fields f(obj, ctx, where);
    f.str("widget", t.widget);
    // The list follows the order of TrackProperty, because the index is cast to it below.
    int p = f.choice("property", {"position", "scale", "rotation", "opacity", "visible"}, "track left out");
    f.boolean("relative", t.relative);
    const json* keys = f.take("keys");
    // Placed before the checks that can drop the track, so unknown keys show up even for a track
    // left out.
    f.reportUnknown();
    if (p < 0) {
        // choice() reports a property it cannot use but says nothing about an absent one, hence
        // the extra test.
        if (!obj.contains("property")) ctx.problem(where, "a track without a \"property\"; left out");
        return false;
    }
    if (t.widget.empty()) {
        ctx.problem(where, "a track without a \"widget\"; left out");
        return false;
    }
    t.property = static_cast<TrackProperty>(p);
    if (t.relative && t.property != TrackProperty::Position) {
        ctx.problem(where, "\"relative\" applies to position tracks only; ignored");
        t.relative = false;
    }
    if (!keys || !keys->is_array()) {
        ctx.problem(where, "a track needs an array \"keys\"; left out");
        return false;
    }
    for (size_t i = 0; i < keys->size(); ++i) {
        KeyFrameDesc k;
        // The path keeps the index from the file, such as "animation fade/track 0/key 2", even
        // when earlier keys were dropped.
        if (readKey((*keys)[i], ctx, where + "/key " + std::to_string(i), t.property, k)) t.keys.push_back(k);
    }
    if (t.keys.empty()) {
        ctx.problem(where, "a track without key frames; left out");
        return false;
    }
    // Establishes the ascending order that TrackDesc promises, whatever the order in the file. The
    // sort is stable, so keys on the same frame stay in file order.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const KeyFrameDesc& a, const KeyFrameDesc& b) { return a.frame < b.frame; });
    return true;
}

// Only a missing name drops an animation. One whose tracks all fail is kept with an empty track
// list.
bool readAnimation(const json& obj, Context& ctx, const std::string& where, AnimationDesc& a) {
    if (!obj.is_object()) {
        ctx.problem(where, "an animation must be an object; left out");
        return false;
    }
    Fields f(obj, ctx, where);
    f.str("name", a.name);
    f.number("fps", a.fps, 1e-3, 1e4);
    bool hasLength = f.number("length", a.length, 0, 1e7);
    const json* tracks = f.take("tracks");
    f.reportUnknown();
    if (a.name.empty()) {
        ctx.problem(where, "an animation without a \"name\"; left out");
        return false;
    }
    // From here on problems carry the name instead of the index the caller passed in `where`.
    std::string named = "animation " + a.name;
    if (tracks && !tracks->is_array()) ctx.problem(named, "\"tracks\" must be an array; ignored");
    if (tracks && tracks->is_array()) {
        for (size_t i = 0; i < tracks->size(); ++i) {
            TrackDesc t;
            if (readTrack((*tracks)[i], ctx, named + "/track " + std::to_string(i), t))
                a.tracks.push_back(std::move(t));
        }
    }
    // Without a usable "length" the animation ends at its latest key. Keys are sorted, so back()
    // is the last of each track: tracks ending at frames 30 and 45 give a length of 45, or 0.75 s
    // at 60 fps. With no tracks it is 0.
    if (!hasLength) {
        a.length = 0;
        for (const TrackDesc& t : a.tracks) a.length = std::max(a.length, t.keys.back().frame);
    }
    return true;
}

// Checks the top level and builds the description. What the result needs is copied out of `doc`,
// which is destroyed on return. Null means no widget can be made; faults in sheets or animations
// drop only the entry concerned.
std::shared_ptr<LayoutDesc> parseDocument(const std::string& text, Context& ctx) {
    // With exceptions off, broken text gives a discarded value instead of a throw, so this must be
    // tested before anything else is read from it.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        ctx.problem("", "not valid JSON; no widget");
        return nullptr;
    }
    if (!doc.is_object()) {
        ctx.problem("", "the top level must be an object; no widget");
        return nullptr;
    }
    auto desc = std::make_shared<LayoutDesc>();
    desc->source = ctx.source;
    Fields top(doc, ctx, "");
    // An absent version returns false and leaves the default 1, so it is accepted.
    if (top.integer("version", desc->version, -1e9, 1e9) && desc->version != 1) {
        ctx.problem("", "unknown version %d; no widget", desc->version);
        return nullptr;
    }
    if (const json* sheets = top.take("spriteSheets")) {
        if (!sheets->is_array()) {
            top.wrong("spriteSheets", *sheets, "an array of plist names");
        } else {
            for (const json& s : *sheets) {
                if (s.is_string()) desc->spriteSheets.push_back(s.get<std::string>());
                else ctx.problem("spriteSheets", "an entry is %s, expected a plist name; left out", kindOfJson(s));
            }
        }
    }
    const json* root = top.take("root");
    const json* animations = top.take("animations");
    top.reportUnknown();
    if (!root || !root->is_object()) {
        ctx.problem("", "no \"root\" widget object; no widget");
        return nullptr;
    }
    if (!readWidget(*root, ctx, "root", 0, desc->root)) return nullptr;
    if (animations && !animations->is_array()) ctx.problem("", "\"animations\" must be an array; ignored");
    if (animations && animations->is_array()) {
        for (size_t i = 0; i < animations->size(); ++i) {
            AnimationDesc a;
            if (!readAnimation((*animations)[i], ctx, "animation #" + std::to_string(i), a)) continue;
            // Only animations already kept are compared, so the first usable one of a name wins
            // and a rejected one does not reserve its name.
            if (desc->findAnimation(a.name)) {
                ctx.problem("", "a second animation named \"%s\" is ignored", a.name.c_str());
                continue;
            }
            desc->animations.push_back(std::move(a));
        }
    }
    return desc;
}

}  // namespace

const char* widgetKindName(WidgetKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

// The match is exact, including case. `out` is left alone when nothing matches.
bool widgetKindFromName(const std::string& name, WidgetKind& out) {
    for (const KindName& k : kKinds) {
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    }
    return false;
}

// The pointer leads into the `animations` vector, so it is valid only while this LayoutDesc lives
// and the vector is not changed. Null when there is no such name.
const AnimationDesc* LayoutDesc::findAnimation(const std::string& name) const {
    for (const AnimationDesc& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Sets up the Context that the whole parse reports to. The pointer to const in the result lets one
// description be shared by many trees.
std::shared_ptr<const LayoutDesc> parseLayout(const std::string& text, const std::string& source,
                                              std::vector<std::string>* problems) {
    Context ctx{source, problems};
    try {
        return parseDocument(text, ctx);
    } catch (const std::exception& e) {
        // nlohmann-json may still throw on exotic input (e.g. out of memory); never let it out.
        ctx.problem("", "unreadable (%s); no widget", e.what());
        return nullptr;
    }
}

}  // namespace eng::ui
