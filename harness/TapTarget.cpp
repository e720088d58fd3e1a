/*
 * Turns a JSON tap description into a TapTarget, and a widget target into a live widget and the
 * point to touch. parseTapTarget checks the form alone, so a name that exists nowhere still
 * passes. findTapWidget does the lookup in what is open at the time of the call, using
 * findWidgetByPath on each tree, and refuses a widget that cannot take a tap. The caller does not
 * own the pointer it gets, so look the widget up afresh for each tap.
 */
#include "harness/TapTarget.h"

#include <nlohmann/json.hpp>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Layer.h"
#include "engine/ui/Widget.h"
#include "framework/HCCWindow.h"
#include "framework/HWindowsManager.h"
#include "level/MapCodec.h"

std::string TapTarget::describe() const {
    if (kind == Cell) return "cell " + std::to_string(cell);
    return "'" + widget + "'" + (window.empty() ? "" : " in " + window);
}

bool parseTapTarget(const nlohmann::json& j, const std::string& where, TapTarget& out, std::string& error) {
    // Empty path parts are refused here because findWidgetByPath would otherwise search for a
    // widget with an empty name. Window names go through the same check.
    auto name = [&](const nlohmann::json& v, const std::string& at, std::string& s) {
        if (!v.is_string() || v.get<std::string>().empty()) {
            error = at + " must be a widget name";
            return false;
        }
        s = v.get<std::string>();
        if (s.front() == '/' || s.back() == '/' || s.find("//") != std::string::npos) {
            error = at + ": '" + s + "' is not a widget path such as a/b";
            return false;
        }
        return true;
    };
    // Clears what an earlier parse left in `out`. After a failure it may be partly filled.
    out = TapTarget();
    if (j.is_number_integer()) {
        const bool neg = !j.is_number_unsigned() && j.get<int64_t>() < 0;
        // Compared at 64 bits before it is narrowed: 4294967301 cast straight to a 32-bit int
        // would become 5 and pass as a cell.
        const uint64_t v = neg ? 0 : j.get<uint64_t>();
        if (neg || v >= uint64_t(lv::kCells)) {
            error = where + ": cell " + j.dump() + " is outside 0..89";
            return false;
        }
        out.kind = TapTarget::Cell;
        out.cell = int(v);
        return true;
    }
    out.kind = TapTarget::Widget;
    if (j.is_string()) return name(j, where, out.widget);
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "window" && it.key() != "widget") {
                error = where + ": unknown key '" + it.key() + "' (a tap names a window and a widget)";
                return false;
            }
        if (!j.contains("widget")) {
            error = where + " needs a widget";
            return false;
        }
        if (!name(j["widget"], where + ".widget", out.widget)) return false;
        if (j.contains("window") && !name(j["window"], where + ".window", out.window)) return false;
        return true;
    }
    error = where + " must be a cell number, a widget name or {\"window\": ..., \"widget\": ...}";
    return false;
}

// Each part is searched for below the match of the part before, and the first match is final: if
// the first a holds no b, a/b gives null even when a later a has one.
eng::ui::Widget* findWidgetByPath(eng::ui::Widget* root, const std::string& path) {
    eng::ui::Widget* at = root;
    size_t start = 0;
    while (at && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Below the widget reached so far (a first part may be the root itself).
        eng::ui::Widget* next = nullptr;
        // Only the first part may match the root. `start` is tested too because `at` is still the
        // root after such a match; a/a then finds an a inside the root a, not the root twice.
        if (at == root && start == 0) {
            next = eng::ui::seekWidgetByName(at, part);
        } else {
            for (eng::Node* c : at->getChildren())
                if ((next = eng::ui::seekWidgetByName(c, part))) break;
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

namespace {

// Why a widget cannot take a tap, or "" when it can.
std::string untappable(const eng::ui::Widget* w) {
    // A hidden ancestor hides the widget too, so the walk goes up to the top of the tree; touch
    // and enabled state are read from the widget alone.
    for (const eng::Node* n = w; n; n = n->getParent())
        if (!n->isVisible()) return "is hidden";
    if (!w->isTouchEnabled()) return "does not take touches";
    if (!w->isEnabled()) return "is disabled";
    return "";
}

}  // namespace

// The search ends at the first tree that holds the name, before asking whether it can be tapped. A
// hidden match in the top window therefore gives an error, not a widget further down.
eng::ui::Widget* findTapWidget(const TapTarget& t, std::string& why) {
    const auto& open = HWindowsManager::S().openWindows();
    eng::ui::Widget* found = nullptr;
    bool windowSeen = t.window.empty();
    for (auto it = open.rbegin(); it != open.rend() && !found; ++it) {
        auto* w = dynamic_cast<HCCWindow*>(it->get());
        if (!w || !w->getRootWidget()) continue;
        if (!t.window.empty() && w->getClassName() != t.window) continue;
        windowSeen = true;
        found = findWidgetByPath(w->getRootWidget(), t.widget);
    }
    if (!windowSeen) {
        why = "no open window " + t.window;
        return nullptr;
    }
    // A target that names its window is never looked for in the scene.
    if (!found && t.window.empty()) {
        // The scene's own interface: every widget tree on the running scene.
        if (eng::Node* scene = eng::Director::S().getRunningScene()) {
            std::vector<eng::Node*> todo{scene};
            while (!todo.empty() && !found) {
                eng::Node* n = todo.front();
                todo.erase(todo.begin());
                // findWidgetByPath covers what lies below this widget, so its children are not
                // queued.
                if (auto* w = dynamic_cast<eng::ui::Widget*>(n)) {
                    found = findWidgetByPath(w, t.widget);
                    continue;
                }
                for (eng::Node* c : n->getChildren()) todo.push_back(c);
            }
        }
    }
    if (!found) {
        why = "no widget " + t.describe();
        return nullptr;
    }
    why = untappable(found);
    if (!why.empty()) {
        why = "widget " + t.describe() + " " + why;
        return nullptr;
    }
    return found;
}

eng::Vec2 widgetCentre(const eng::ui::Widget* w) {
    const eng::Size s = w->getContentSize();
    return w->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
}

std::vector<std::string> openWindowNames() {
    std::vector<std::string> names;
    for (const auto& w : HWindowsManager::S().openWindows()) names.push_back(w->getClassName());
    return names;
}
