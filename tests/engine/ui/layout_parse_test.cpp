/*
 * Feeds layout JSON straight to parseLayout and checks the description it returns, with no engine,
 * widgets or files involved. Problems come back in two ways, as log lines and in an optional list,
 * and the tests compare both with the input. They draw the line between input that refuses the
 * whole layout, such as broken JSON or an unusable root, and a bad part that is dropped or
 * defaulted while the rest loads. A small log catcher takes over the process-wide log sink for the
 * length of a scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/LayoutDesc.h"

using eng::ui::parseLayout;
using eng::ui::WidgetKind;

namespace {

// Collects log lines from construction to destruction. The sink is handed this object's address,
// so the object must stay where it is while it is installed, and because setting a sink is global,
// two of them must not overlap in one test.
struct LogLines {
    std::vector<std::string> lines;
    // A static function, because the sink is a plain function pointer; the object travels in the
    // user argument.
    static void sink(const char* line, void* user) { static_cast<LogLines*>(user)->lines.emplace_back(line); }
    LogLines() {
        eng::setLogSink(&LogLines::sink, this);
        eng::setLogToStderr(false);
    }
    ~LogLines() {
        // Puts back no sink and output to stderr, fixed values and not whatever was set before.
        eng::setLogSink(nullptr, nullptr);
        eng::setLogToStderr(true);
    }
    // Matches a part of a line, so the tests do not depend on the full wording of a message.
    bool any(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(LayoutParse, DefaultsDependOnTheWidgetKind) {
    // The ScrollView is given a size so that its inner size has something to default to; the other
    // widgets name nothing but their type, so each value checked on them is a default.
    auto d = parseLayout(R"({"root": {"type": "Layout", "children": [
        {"type": "ImageView"}, {"type": "Button"}, {"type": "Slider"}, {"type": "LoadingBar"},
        {"type": "ScrollView", "size": [100, 50]}]}})", "d.json");
    ASSERT_TRUE(d);
    const auto& r = d->root;
    EXPECT_EQ(r.anchor, eng::Vec2(0, 0));
    EXPECT_FALSE(r.touchEnabled);
    EXPECT_FALSE(r.clipping);
    ASSERT_EQ(r.children.size(), 5u);
    EXPECT_EQ(r.children[0].anchor, eng::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(r.children[0].touchEnabled);
    EXPECT_TRUE(r.children[1].touchEnabled) << "buttons take touches unless told otherwise";
    EXPECT_TRUE(r.children[2].touchEnabled);
    EXPECT_EQ(r.children[3].percent, 100.0f);
    const auto& sv = r.children[4];
    EXPECT_TRUE(sv.clipping);
    EXPECT_TRUE(sv.touchEnabled) << "a scroll view is dragged";
    EXPECT_EQ(sv.innerSize, eng::Size(100, 50)) << "inner size defaults to the size";
    EXPECT_EQ(sv.scrollDirection, eng::ui::ScrollDirection::Vertical);
    EXPECT_EQ(r.tag, -1);
    EXPECT_EQ(r.opacity, 255);
}

// Each case must refuse the whole layout: a null result, a log line that names the file, the
// reason, and an entry in the problem list.
TEST(LayoutParse, UnusableFilesYieldNothingAndSayWhy) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // 100,000 nested arrays that are never closed. The parser has to turn this down with an error
    // like other bad JSON and not run out of stack. The string is a local of the test because the
    // case table keeps just a pointer to its characters.
    const std::string deep(100000, '[');
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"root\": {\"type\": \"Layout\"", "not valid JSON"},
        {"[1, 2]", "top level must be an object"},
        {"{}", "no \"root\""},
        {"{\"root\": 5}", "no \"root\""},
        {"{\"root\": {\"name\": \"x\"}}", "without a \"type\""},
        {"{\"root\": {\"type\": \"Spinner\"}}", "unknown widget type \"Spinner\""},
        {"{\"version\": 2, \"root\": {\"type\": \"Layout\"}}", "unknown version 2"},
        {"{\"root\": {\"type\": \"Layout\", \"name\": \"\xff\xfe\"}}", "not valid JSON"},
        {deep.c_str(), "not valid JSON"},
    };
    for (const Case& c : cases) {
        // A new catcher for each case, so a message from an earlier case cannot satisfy a later
        // one.
        LogLines log;
        std::vector<std::string> problems;
        EXPECT_EQ(parseLayout(c.text, "bad.json", &problems), nullptr) << c.text;
        EXPECT_TRUE(log.any("layout bad.json")) << c.text;
        EXPECT_TRUE(log.any(c.logged)) << c.text << " logged " << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_FALSE(problems.empty());
    }
}

TEST(LayoutParse, BadPartsAreLeftOutOrDefaultedAndTheRestLoads) {
    LogLines log;
    std::vector<std::string> problems;
    // The children are, in order, an unknown type, a plain number, an image with many bad values
    // and a text atlas with a two-character startChar. The Button inside the unknown widget goes
    // with its parent and is not moved up to the root.
    auto d = parseLayout(R"({"root": {"type": "Layout", "name": "root", "children": [
        {"type": "Gizmo", "name": "odd", "children": [{"type": "Button", "name": "inner"}]},
        42,
        {"type": "ImageView", "name": "img", "opacity": 300, "position": "left", "visble": false,
         "scaleX": "2", "color": [10, 20], "image": {"file": "a.png", "resourceType": "atlas"}},
        {"type": "TextAtlas", "name": "num", "startChar": "01"}
    ]}})", "parts.json", &problems);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->root.children.size(), 2u) << "the unknown type and the number are left out";
    const auto& img = d->root.children[0];
    EXPECT_EQ(img.name, "img");
    EXPECT_EQ(img.opacity, 255) << "clamped";
    EXPECT_EQ(img.position, eng::Vec2(0, 0));
    EXPECT_TRUE(img.visible) << "a misspelt key does nothing";
    EXPECT_EQ(img.scaleX, 1.0f);
    EXPECT_EQ(img.color, eng::Color3B::WHITE);
    EXPECT_EQ(img.image.file, "a.png");
    // An unknown resourceType keeps the file name and treats it as a plain picture, not as a sheet
    // frame.
    EXPECT_FALSE(img.image.plist);
    EXPECT_EQ(d->root.children[1].startChar, '0');
    // Messages give the path to the widget. One without a usable name appears by its place in the
    // source array, counted from 0 and including dropped entries: the number 42 comes second, so
    // it is root/#1.
    for (const char* part : {"unknown widget type \"Gizmo\"", "root/#1: a widget must be an object",
                             "root/img: \"opacity\" value 300 out of range", "\"position\" is a string",
                             "unknown key \"visble\"", "\"scaleX\" is a string", "\"color\" is an array",
                             "unknown resourceType \"atlas\"", "\"startChar\"", "root/num"}) {
        EXPECT_TRUE(log.any(part)) << part;
    }
    EXPECT_EQ(problems.size(), log.lines.size()) << "each problem is logged once";
}

// Of the four animations two survive: the second UP_MOVE and the one without a name are dropped.
// Of the six tracks in the first UP_MOVE three survive; the unknown property, the missing widget
// and the empty key list each cost their own track.
TEST(LayoutParse, AnimationsAreCheckedSortedAndGivenALength) {
    LogLines log;
    auto d = parseLayout(R"({"root": {"type": "Layout"}, "animations": [
        {"name": "UP_MOVE", "fps": 30, "tracks": [
            {"widget": "arrow", "property": "position", "relative": true,
             "keys": [{"frame": 20, "value": [0, 20]}, {"frame": 0, "value": [0, 0]}, {"frame": 40, "value": [0, 0]}]},
            {"widget": "arrow", "property": "scale", "keys": [{"frame": 5, "value": 2}, {"frame": 6, "value": [1, 3]}]},
            {"widget": "arrow", "property": "visible", "keys": [{"frame": 0, "value": 1}, {"frame": 3, "value": false}]},
            {"widget": "arrow", "property": "colour", "keys": [{"frame": 0, "value": 1}]},
            {"property": "opacity", "keys": [{"frame": 0, "value": 1}]},
            {"widget": "arrow", "property": "rotation", "keys": []}
        ]},
        {"name": "UP_MOVE", "tracks": []},
        {"fps": 10},
        {"name": "FIXED", "length": 12, "tracks": [{"widget": "a", "property": "opacity", "keys": [{"frame": 1, "value": 500}]}]}
    ]})", "anim.json");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->animations.size(), 2u);
    const auto* up = d->findAnimation("UP_MOVE");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->fps, 30.0f);
    EXPECT_EQ(up->length, 40.0f) << "the last key frame";
    // The keys are given as 20, 0, 40 and sorted on loading, so the length is 40 frames, or about
    // 1.33 s at 30 fps.
    EXPECT_FLOAT_EQ(up->duration(), 40.0f / 30.0f);
    ASSERT_EQ(up->tracks.size(), 3u);
    const auto& pos = up->tracks[0];
    EXPECT_TRUE(pos.relative);
    ASSERT_EQ(pos.keys.size(), 3u);
    EXPECT_EQ(pos.keys[0].frame, 0.0f);
    EXPECT_EQ(pos.keys[1].frame, 20.0f);
    EXPECT_EQ(pos.keys[1].y, 20.0f);
    const auto& scale = up->tracks[1];
    EXPECT_EQ(scale.keys[0].x, 2.0f);
    EXPECT_EQ(scale.keys[0].y, 2.0f) << "one number scales both axes";
    EXPECT_EQ(scale.keys[1].y, 3.0f);
    // The key at frame 0 holds the number 1, which is not taken as true; the key at frame 3
    // remains and keeps the track alive.
    EXPECT_EQ(up->tracks[2].keys.size(), 1u) << "a visible key needs a bool";
    const auto* fixed = d->findAnimation("FIXED");
    ASSERT_TRUE(fixed);
    // A given length wins over the last key, which is at frame 1. The opacity of 500 is clamped to
    // 255, and single-number properties keep their value in x.
    EXPECT_EQ(fixed->length, 12.0f);
    EXPECT_EQ(fixed->tracks[0].keys[0].x, 255.0f);
    for (const char* part : {"unknown property \"colour\"", "without a \"widget\"", "without key frames",
                             "second animation named \"UP_MOVE\"", "without a \"name\"", "expected a bool"}) {
        EXPECT_TRUE(log.any(part)) << part;
    }
}
