// The parsed form of a layout file (docs/layouts.md): a tree of widget descriptions and the
// named animations, checked and filled with defaults. Built by parseLayout; depends only on
// Geometry. Widgets are built from it by the layout reader (LayoutReader.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng::ui {

enum class WidgetKind : uint8_t {
    Layout,
    ImageView,
    Button,
    TextAtlas,
    TextBMFont,
    Label,
    LoadingBar,
    Slider,
    ScrollView,
};
const char* widgetKindName(WidgetKind kind);
// False for a name that is not a widget type.
bool widgetKindFromName(const std::string& name, WidgetKind& out);

// An image file, or (plist) a frame of a sprite sheet in the frame cache.
struct PictureDesc {
    std::string file;
    bool plist = false;
    bool empty() const { return file.empty(); }
};

enum class ScrollDirection : uint8_t { None, Vertical, Horizontal, Both };
// Which end a loading bar fills from.
enum class BarDirection : uint8_t { Left, Right };

// One widget. Only the fields of its kind are read; the others keep their defaults.
struct WidgetDesc {
    WidgetKind kind = WidgetKind::Layout;
    std::string name;
    int tag = -1;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color;
    int zOrder = 0;
    bool touchEnabled = false;

    // Layout, ScrollView
    bool hasBackgroundColor = false;
    Color3B backgroundColor;
    uint8_t backgroundOpacity = 255;
    PictureDesc backgroundImage;
    bool clipping = false;
    Size innerSize;  // ScrollView; defaults to size
    ScrollDirection scrollDirection = ScrollDirection::Vertical;

    // ImageView, LoadingBar
    PictureDesc image;
    // Button
    PictureDesc normal, pressed, disabled;
    std::string titleText;
    float titleFontSize = 20;
    Color3B titleColor;
    bool enabled = true;
    bool bright = true;
    // TextAtlas, TextBMFont, Label
    std::string text;
    PictureDesc charMap;
    int itemWidth = 0, itemHeight = 0;
    int startChar = '0';
    std::string font;  // TextBMFont: .fnt file; Label: font name
    float fontSize = 20;
    // Label: the text area (0 x 0: the text's own size; lines wrap to a width above 0) and the
    // alignment in it: 0 left / top, 1 centre, 2 right / bottom.
    Size textArea;
    int hAlign = 1, vAlign = 1;
    // LoadingBar, Slider
    float percent = 0;
    BarDirection barDirection = BarDirection::Left;
    PictureDesc bar, progressBar, ball, ballPressed, ballDisabled;

    std::vector<WidgetDesc> children;
};

enum class TrackProperty : uint8_t { Position, Scale, Rotation, Opacity, Visible };

struct KeyFrameDesc {
    float frame = 0;
    float x = 0, y = 0;  // position, scale (x, y); rotation, opacity (x)
    bool visible = true;
};

struct TrackDesc {
    std::string widget;
    TrackProperty property = TrackProperty::Position;
    bool relative = false;
    std::vector<KeyFrameDesc> keys;  // ascending frames, at least one
};

struct AnimationDesc {
    std::string name;
    float fps = 60;
    float length = 0;  // frames
    std::vector<TrackDesc> tracks;
    float duration() const { return length / fps; }
};

struct LayoutDesc {
    std::string source;  // the file name it was read from
    int version = 1;
    std::vector<std::string> spriteSheets;
    WidgetDesc root;
    std::vector<AnimationDesc> animations;

    const AnimationDesc* findAnimation(const std::string& name) const;
};

// Parses and checks a layout. Every problem is logged as "layout <source>: <problem>" and,
// when `problems` is given, appended to it. Null when the text yields no widget (broken
// JSON, no root, unknown version or root type). Never throws.
std::shared_ptr<const LayoutDesc> parseLayout(const std::string& text, const std::string& source,
                                              std::vector<std::string>* problems = nullptr);

}  // namespace eng::ui
