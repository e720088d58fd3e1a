// What a scenario or a UI script taps, in one grammar: a number is a board cell; a string
// names a widget ("btn_start", or a path "tool_0_bg/tool_icon" naming a widget inside
// another) in the top-most open window that has one, else in the running scene's own
// interface; {"window": "CLASS", "widget": "NAME"} names the window to look in. A widget is
// tapped at its world centre through the engine's touch queue, as a finger would.
// Depends on the window stack, the UI widgets and nlohmann-json.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng::ui {
class Widget;
}

struct TapTarget {
    enum Kind { Cell, Widget };
    Kind kind = Cell;
    int cell = -1;
    std::string window;  // the window's class name; "" = the top-most that has the widget
    std::string widget;  // name or path a/b
    // How a message names it: "cell 12", "'btn_start'", "'btn_ok' in GameWin".
    std::string describe() const;
};

// False with a one-line message naming `where` on bad input.
bool parseTapTarget(const nlohmann::json& j, const std::string& where, TapTarget& out, std::string& error);

// The first widget that `path` names below `root` ("a/b": b somewhere inside a), or null.
eng::ui::Widget* findWidgetByPath(eng::ui::Widget* root, const std::string& path);

// The widget a widget target names, when it can be tapped: it exists, it and its ancestors
// are visible, and it takes touches and is enabled. Otherwise null, and `why` says which.
eng::ui::Widget* findTapWidget(const TapTarget& target, std::string& why);

// The world centre of a widget.
eng::Vec2 widgetCentre(const eng::ui::Widget* widget);

// Class names of the open windows, bottom to top.
std::vector<std::string> openWindowNames();
