/*
 * Checks the UI kit end to end: layout JSON is written to a temporary folder, loaded into a widget
 * tree, put on a UI layer, and then touched or drawn. Each test gets its engine and scene from the
 * fixture, and the helpers that send touches also convert design points to window pixels. The
 * expected numbers follow from the picture sizes the fixture writes, such as the 100 x 40 buttons
 * and the 200 x 20 bar, so changing a picture there changes results here. File cache, animation
 * manager and widget registry are shared singletons, which is why some tests look at them directly
 * after a load.
 */
#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "ui_fixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Two tests load this layout, one reading every field back and one counting draw commands, so an
// added widget or picture can shift both. The frames sheet_btn.png and sheet_icon.png come from
// the sheet named in spriteSheets, not from files of their own. Values such as scale, opacity and
// tag are deliberately unlike one another, so a field stored in the wrong place shows up.
const char* kSettingLayout = R"({
  "version": 1,
  "spriteSheets": ["ui.plist"],
  "root": {"type": "Layout", "name": "root", "size": [640, 960], "touchEnabled": true,
           "backgroundColor": [0, 0, 0], "backgroundOpacity": 128,
    "children": [
      {"type": "ImageView", "name": "bg", "position": [320, 480], "zOrder": 2, "tag": 7,
       "image": "pics/img.png", "scaleX": 2, "scaleY": 0.5, "rotation": 30, "opacity": 100,
       "color": [255, 0, 0],
       "children": [
         {"type": "Button", "name": "btn_close", "position": [25, 30], "normal": "pics/btn_n.png",
          "pressed": "pics/btn_p.png", "disabled": "pics/btn_d.png", "titleText": "Close"},
         {"type": "Button", "name": "btn_sheet", "visible": false, "touchEnabled": false,
          "normal": {"file": "sheet_btn.png", "resourceType": "plist"}}
       ]},
      {"type": "Layout", "name": "group", "position": [10, 20], "anchor": [0.5, 0.5], "size": [300, 100],
       "clipping": true,
       "children": [
         {"type": "TextAtlas", "name": "num", "text": "120", "charMap": "pics/num.png",
          "itemWidth": 10, "itemHeight": 16, "startChar": "0"},
         {"type": "LoadingBar", "name": "bar", "image": "pics/bar.png", "percent": 25, "direction": "right"},
         {"type": "Slider", "name": "slider", "bar": "pics/bar.png", "progressBar": "pics/bar.png",
          "ball": {"file": "sheet_icon.png", "resourceType": "plist"}, "percent": 40},
         {"type": "Label", "name": "text", "text": "héllo", "fontSize": 10},
         {"type": "ScrollView", "name": "scroll", "size": [100, 50], "innerSize": [100, 400],
          "direction": "vertical",
          "children": [{"type": "ImageView", "name": "in_scroll", "image": {"file": "sheet_icon.png", "resourceType": "plist"}}]}
       ]}
    ]},
  "animations": [{"name": "PULSE", "tracks": [{"widget": "bg", "property": "scale", "keys": [{"frame": 0, "value": 1}]}]}]
})";

}  // namespace

class WidgetsTest : public uitest::UiFixture {};

// Walks the tree from the root down and compares each widget with its JSON entry, then scrolls,
// changes a text and loads the file a second time. The placeholder count is taken straight after
// the load, before anything else can add to it.
TEST_F(WidgetsTest, LayoutRoundTripBuildsEveryWidgetWithItsFields) {
    Widget* root = load("Setting.json", kSettingLayout);
    ASSERT_TRUE(root);
    EXPECT_EQ(placeholderCount(), 2) << "every picture of the layout exists; the fixture has no UI text font for the label and the title";
    EXPECT_EQ(root->getLayoutFile(), "Setting.json");
    auto* panel = dynamic_cast<Layout*>(root);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getSize(), Size(640, 960));
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(panel->isBackgroundColorEnabled());
    EXPECT_EQ(panel->getBackgroundColorOpacity(), 128);

    auto* bg = dynamic_cast<ImageView*>(seekWidgetByName(root, "bg"));
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->getPosition(), Vec2(320, 480));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The size stays that of the 50 x 60 picture although the file scales the widget by 2 and 0.5;
    // scale is kept apart from size.
    EXPECT_EQ(bg->getSize(), Size(50, 60)) << "an image takes its picture's size";
    EXPECT_EQ(bg->getScaleX(), 2.0f);
    EXPECT_EQ(bg->getScaleY(), 0.5f);
    EXPECT_EQ(bg->getRotation(), 30.0f);
    EXPECT_EQ(bg->getOpacity(), 100);
    EXPECT_EQ(bg->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(bg->getZOrder(), 2);
    EXPECT_EQ(bg->getTag(), 7);
    // The file gives no touchEnabled for this image or for btn_close, so this line and the
    // matching check on the button pin the defaults: images ignore touches, buttons take them.
    EXPECT_FALSE(bg->isTouchEnabled());

    auto* close = dynamic_cast<Button*>(root->findByName("btn_close"));
    ASSERT_TRUE(close);
    // The button is nested inside bg in the file, so its parent must be the image itself and not
    // the root.
    EXPECT_EQ(close->getParent(), bg);
    EXPECT_TRUE(close->isTouchEnabled());
    EXPECT_EQ(close->getSize(), Size(100, 40));
    EXPECT_EQ(close->getTitleText(), "Close");
    EXPECT_EQ(close->getPressedFile(), "pics/btn_p.png");
    auto* sheetBtn = dynamic_cast<Button*>(seekWidgetByName(root, "btn_sheet"));
    ASSERT_TRUE(sheetBtn);
    // The frame is 80 x 30 while the whole sheet picture is 80 x 50, so a button that took the
    // full texture would fail here.
    EXPECT_EQ(sheetBtn->getSize(), Size(80, 30)) << "a sheet frame from the layout's own sheet";
    EXPECT_FALSE(sheetBtn->isVisible());
    EXPECT_FALSE(sheetBtn->isTouchEnabled());

    auto* group = dynamic_cast<Layout*>(seekWidgetByName(root, "group"));
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isClippingEnabled());
    EXPECT_EQ(group->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto* num = dynamic_cast<TextAtlas*>(seekWidgetByName(root, "num"));
    ASSERT_TRUE(num);
    EXPECT_EQ(num->getString(), "120");
    EXPECT_EQ(num->getRenderer()->getItemWidth(), 10);
    EXPECT_EQ(num->getRenderer()->getStartChar(), '0');
    // Three glyphs of 10 x 16 give 30 x 16; the five characters set next give 50 x 16.
    EXPECT_EQ(num->getSize(), Size(30, 16));
    num->setString("12345");
    EXPECT_EQ(num->getSize(), Size(50, 16)) << "the size follows the text";
    auto* bar = dynamic_cast<LoadingBar*>(seekWidgetByName(root, "bar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPercent(), 25.0f);
    EXPECT_EQ(bar->getDirection(), BarDirection::Right);
    // A quarter of the 200-wide bar is 50. With direction right the filled part hangs on the right
    // edge, so it starts at 200 - 50 = 150.
    EXPECT_EQ(bar->getShownRect(), Rect(150, 0, 50, 20));
    auto* slider = dynamic_cast<Slider*>(seekWidgetByName(root, "slider"));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->getPercent(), 40.0f);
    // 40 percent of the 200-wide bar is x = 80, and y = 10 is half the bar's height of 20.
    EXPECT_EQ(slider->getBallPosition(), Vec2(80, 10));
    auto* text = dynamic_cast<ui::Label*>(seekWidgetByName(root, "text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), "héllo");
    // Without the UI text font a label shows one box of 16 x 24 font units per character,
    // scaled to its font size (10).
    EXPECT_FLOAT_EQ(text->getSize().width, 5 * 16 * 10 / 24.0f) << "five characters, not six bytes";
    EXPECT_EQ(text->getRenderer()->placedGlyphs().size(), 5u);
    auto* scroll = dynamic_cast<ScrollView*>(seekWidgetByName(root, "scroll"));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 400));
    Widget* inScroll = seekWidgetByName(root, "in_scroll");
    ASSERT_TRUE(inScroll);
    // Children listed under a scroll view go into its inner container, so that moving the
    // container moves them all.
    EXPECT_EQ(inScroll->getParent(), scroll->getInnerContainer());
    // The view is 50 high and the content 400, so the container sits at 50 - 400 = -350 to bring
    // its top edge level with the view's top.
    EXPECT_EQ(scroll->getInnerContainer()->getPositionY(), -350.0f) << "starts at the top";
    scroll->scrollBy(Vec2(30, 100));
    // The y step gives -350 + 100 = -250, and the x step of 30 is dropped because the direction is
    // vertical.
    EXPECT_EQ(scroll->getInnerContainer()->getPosition(), Vec2(0, -250)) << "vertical only";
    scroll->scrollBy(Vec2(0, 1000));
    // Unbounded this would be -250 + 1000 = 750; it stops at 0, where the bottom of the content
    // meets the bottom of the view.
    EXPECT_EQ(scroll->getInnerContainer()->getPositionY(), 0.0f) << "kept in bounds";

    EXPECT_EQ(seekWidgetByName(root, "nothing"), nullptr);
    EXPECT_EQ(seekWidgetByName(nullptr, "bg"), nullptr);
    EXPECT_EQ(seekWidgetByName(root, "root"), root) << "the root itself is searched";

    // The file is parsed once; each load builds a fresh tree.
    EXPECT_TRUE(LayoutFileCache::S().contains("Setting.json"));
    // Calls loadLayout directly, because the fixture's load would write the file again first.
    Widget* again = loadLayout("Setting.json");
    ASSERT_TRUE(again);
    EXPECT_NE(again, root);
    EXPECT_EQ(again->getLayoutDesc(), root->getLayoutDesc());
    EXPECT_EQ(LayoutAnimationManager::S().rootOf("Setting.json"), again) << "the last loaded tree";
}

// The button's position is its centre and the panel's position is its lower left corner, so the
// panel's scale of 2 puts the centre at 100 + 2 * 50 = 200 and 200 + 2 * 20 = 240. The same point
// must then work for hit testing and for a real tap.
TEST_F(WidgetsTest, WorldCentreIsWhereATapHitsTheWidget) {
    Widget* root = load("W.json", R"({"root": {"type": "Layout", "size": [640, 1136], "children": [
        {"type": "Layout", "name": "panel", "position": [100, 200], "size": [300, 300], "scaleX": 2, "scaleY": 2,
         "children": [{"type": "Button", "name": "b", "position": [50, 20], "normal": "pics/btn_n.png"}]}]}})");
    ASSERT_TRUE(root);
    layer->addWidget(root);
    Widget* b = seekWidgetByName(root, "b");
    EXPECT_EQ(b->getWorldCenter(), Vec2(200, 240));
    EXPECT_EQ(layer->widgetAt(b->getWorldCenter()), b);
    EXPECT_EQ(layer->getWidgetByName("b"), b);
    int ended = 0;
    b->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        EXPECT_EQ(sender, b);
        if (t == TouchEventType::Ended) ++ended;
    });
    tap(b->getWorldCenter());
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetsTest, BrokenOrUnknownLayoutFilesYieldNoWidgetAndALogLine) {
    // Kept in a named string because the table below stores only its c_str() pointer, which must
    // stay valid through the loop. The JSON at the end is valid, so only the size can cause the
    // refusal.
    const std::string huge = std::string(5u << 20, ' ') + R"({"root": {"type": "Layout"}})";
    // A null text and an empty one are different cases: null writes no file, while "" writes a
    // file of zero bytes that fails in the parser.
    struct Case {
        const char* file;
        const char* text;  // null: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"Missing.json", nullptr, "layout Missing.json: file not found"},
        {"Broken.json", "{\"root\": {\"type\": \"Layout\", ", "layout Broken.json: not valid JSON"},
        {"Odd.json", "{\"root\": {\"type\": \"Dial\"}}", "unknown widget type \"Dial\""},
        {"Empty.json", "", "not valid JSON"},
        // A valid layout behind 5 MiB of blanks: too large to be a layout, refused unread.
        {"Huge.json", huge.c_str(), "layout Huge.json: cannot read it"},
    };
    for (const Case& c : cases) {
        // Broken.json and Empty.json both expect "not valid JSON", so without clearing, the line
        // left by the first would satisfy the second.
        lines.clear();
        Widget* w = c.text ? load(c.file, c.text) : loadLayout(c.file);
        EXPECT_EQ(w, nullptr) << c.file;
        EXPECT_TRUE(logged(c.logged)) << c.file;
        EXPECT_FALSE(LayoutFileCache::S().contains(c.file)) << "failures are not cached";
    }
    // A fixed file loads on the next try.
    EXPECT_TRUE(load("Broken.json", R"({"root": {"type": "Layout"}})"));
    // The second argument is the name under which the log reports the text, as no file is
    // involved.
    EXPECT_EQ(loadLayoutFromString("nope", "inline"), nullptr);
    EXPECT_TRUE(logged("layout inline: not valid JSON"));
}

// Covers three ways a picture can be absent: an image file, a sheet frame and a glyph map. Each
// leaves one placeholder, hence the count of 3.
TEST_F(WidgetsTest, MissingPictureShowsThePlaceholderAndIsLogged) {
    Widget* root = load("Pics.json", R"({"root": {"type": "Layout", "children": [
        {"type": "ImageView", "name": "img", "image": "pics/none.png"},
        {"type": "Button", "name": "btn", "normal": {"file": "no_frame.png", "resourceType": "plist"}},
        {"type": "TextAtlas", "name": "num", "text": "1", "charMap": "pics/no_map.png", "itemWidth": 10, "itemHeight": 10}
    ]}})");
    ASSERT_TRUE(root) << "a missing picture does not refuse the layout";
    auto* img = dynamic_cast<ImageView*>(seekWidgetByName(root, "img"));
    ASSERT_TRUE(img && img->getRenderer());
    EXPECT_TRUE(img->getRenderer()->isPlaceholder());
    EXPECT_GT(img->getSize().width, 0) << "the placeholder is visible";
    auto* btn = dynamic_cast<Button*>(seekWidgetByName(root, "btn"));
    ASSERT_TRUE(btn && btn->getShownRenderer());
    EXPECT_TRUE(btn->getShownRenderer()->isPlaceholder());
    EXPECT_EQ(placeholderCount(), 3);
    EXPECT_TRUE(logged("pics/none.png"));
    EXPECT_TRUE(logged("no_frame.png"));
    EXPECT_TRUE(logged("pics/no_map.png"));
    // Loading an existing picture afterwards must replace both the placeholder and the size taken
    // from it.
    img->loadTexture("pics/img.png");
    EXPECT_FALSE(img->getRenderer()->isPlaceholder());
    EXPECT_EQ(img->getSize(), Size(50, 60));
}

TEST_F(WidgetsTest, ButtonShowsPressedWhileHeldInsideAndDisabledWhenNotBright) {
    Button* b = Button::create("pics/btn_n.png", "pics/btn_p.png", "pics/btn_d.png");
    b->setPosition(320, 500);
    layer->addWidget(b);

    struct Recorder : Ref {
        std::vector<TouchEventType> seen;
        void onTouch(Ref*, TouchEventType t) { seen.push_back(t); }
    };
    // The RefPtr holds its own reference, so the recorder is still there to be read after frames
    // have run.
    RefPtr<Recorder> rec = makeAutoreleased<Recorder>();
    b->addTouchEventListener(rec.get(), &Recorder::onTouch);

    // The 100 x 40 button centred on (320, 500) spans y 480 to 520, so a point at y 700 is well
    // clear of it.
    Vec2 inside(320, 500), outside(320, 700);
    EXPECT_EQ(b->getLook(), Button::Look::Normal);
    down(inside);
    frame();
    EXPECT_EQ(b->getLook(), Button::Look::Pressed);
    EXPECT_EQ(b->getShownRenderer()->getTexture()->getKey(), "pics/btn_p.png");
    move(outside);
    frame();
    EXPECT_EQ(b->getLook(), Button::Look::Normal) << "dragged off: not pressed";
    move(inside);
    frame();
    EXPECT_TRUE(b->isHighlighted());
    up(inside);
    frame();
    EXPECT_EQ(b->getLook(), Button::Look::Normal);
    // Both moves are reported, including the one that left the button; leaving changes the look
    // but does not end the touch.
    EXPECT_EQ(rec->seen, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved,
                                                       TouchEventType::Moved, TouchEventType::Ended}));

    // Released outside: cancelled, never ended.
    rec->seen.clear();
    // The touch ends where it last was, off the button, so the outcome is decided by the release
    // point and not by where the press began.
    down(inside);
    move(outside);
    up(outside);
    frame();
    EXPECT_EQ(rec->seen.back(), TouchEventType::Cancelled);
    EXPECT_EQ(std::count(rec->seen.begin(), rec->seen.end(), TouchEventType::Ended), 0);

    b->setBright(false);
    EXPECT_EQ(b->getLook(), Button::Look::Disabled);
    Sprite* disabledPic = b->getShownRenderer();
    b->setBright(true);
    EXPECT_NE(b->getShownRenderer(), disabledPic);

    // A button without a pressed picture keeps its normal one while pressed.
    Button* plain = Button::create("pics/btn_n.png");
    // The look and the picture are separate: the look turns to Pressed even though the sprite
    // shown stays the same.
    Sprite* normal = plain->getShownRenderer();
    plain->setHighlighted(true);
    EXPECT_EQ(plain->getLook(), Button::Look::Pressed);
    EXPECT_EQ(plain->getShownRenderer(), normal);
}

TEST_F(WidgetsTest, SliderFollowsTheDragAndReportsIt) {
    Widget* root = load("S.json", R"({"root": {"type": "Layout", "size": [640, 1136], "children": [
        {"type": "Slider", "name": "s", "position": [320, 500], "bar": "pics/bar.png", "ball": "pics/img.png"}]}})");
    ASSERT_TRUE(root);
    layer->addWidget(root);
    auto* s = dynamic_cast<Slider*>(seekWidgetByName(root, "s"));
    ASSERT_TRUE(s);
    std::vector<float> reported;
    s->addPercentChangedListener([&](Slider* sl) { reported.push_back(sl->getPercent()); });
    down(Vec2(270, 500));  // a quarter along the 200-wide bar
    move(Vec2(370, 505));
    move(Vec2(900, 505));  // off the end: clamped
    up(Vec2(900, 505));
    frame();
    // The bar is centred on 320 and so starts at x = 220: 270 gives 50 / 200 = 25, 370 gives 150 /
    // 200 = 75, and 900 is held at 100. The press itself reports a value, while the release at the
    // last point adds none.
    EXPECT_EQ(reported, (std::vector<float>{25, 75, 100}));
    s->setPercent(-5);
    EXPECT_EQ(s->getPercent(), 0.0f);
}

// Builds the draw list twice, before and after highlighting the close button, and compares the
// textures of the quads.
TEST_F(WidgetsTest, DrawingShowsBackgroundsClipsAndThePressedPicture) {
    Widget* root = load("Setting.json", kSettingLayout);
    ASSERT_TRUE(root);
    layer->addWidget(root);
    auto* close = dynamic_cast<Button*>(seekWidgetByName(root, "btn_close"));
    auto textures = [](const DrawList& list) {
        std::vector<Texture*> out;
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Quad) out.push_back(c.texture);
        return out;
    };
    DrawList list;
    Director::S().buildDrawList(list);
    int begins = 0, ends = 0, fills = 0;
    for (const DrawCommand& c : list.commands()) {
        begins += c.kind == DrawCommand::Kind::StencilBegin;
        ends += c.kind == DrawCommand::Kind::StencilEnd;
        // The alpha of 128 is the root's backgroundOpacity from the layout, which tells this fill
        // from other colour rectangles.
        if (c.kind == DrawCommand::Kind::ColorRect && c.color.a == 128) ++fills;
    }
    EXPECT_EQ(fills, 1) << "the root's half-transparent background";
    // Each stencil begin needs its end, otherwise clipping would carry over to what is drawn
    // later.
    EXPECT_EQ(begins, ends);
    EXPECT_GE(begins, 3) << "clipping panel, scroll view, part-filled loading bar and slider";
    std::vector<Texture*> before = textures(list);
    Texture* normal = close->getShownRenderer()->getTexture();
    close->setHighlighted(true);
    Texture* pressed = close->getShownRenderer()->getTexture();
    ASSERT_NE(normal, pressed);
    // Emptied before reuse so the second count covers the second pass alone; the textures of the
    // first pass were copied out above.
    list.clear();
    Director::S().buildDrawList(list);
    std::vector<Texture*> after = textures(list);
    EXPECT_EQ(std::count(before.begin(), before.end(), pressed), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), pressed), 1);
    // btn_close is the only widget of the layout using this picture, so one leftover quad would
    // mean both pictures are drawn at once.
    EXPECT_EQ(std::count(after.begin(), after.end(), normal), 0);
}

namespace {
// A game's own button type standing in for the built-in one.
class TaggedButton : public Button {
public:
    // Returns a plain Widget pointer so that it can be handed to the registry as the maker of a
    // type; the tests recognise the result by dynamic_cast.
    static Widget* make() { return createWith(new TaggedButton()); }
};
}  // namespace

TEST_F(WidgetsTest, PurgeDropsTheCachesAndARegisteredTypeReplacesTheBuiltIn) {
    const char* json = R"({"root": {"type": "Layout", "children": [{"type": "Button", "name": "b"}]}})";
    // Must come before the load, since the registry is consulted while the tree is built.
    WidgetRegistry::S().registerType("Button", &TaggedButton::make);
    // The RefPtr keeps this tree past the purge, so that it can be let go only after a newer tree
    // has taken its place.
    RefPtr<Widget> root = load("T.json", json);
    EXPECT_TRUE(dynamic_cast<TaggedButton*>(seekWidgetByName(root.get(), "b")));
    EXPECT_EQ(LayoutFileCache::S().size(), 1u);
    EXPECT_EQ(LayoutAnimationManager::S().rootOf("T.json"), root.get());

    purgeUiCaches();
    EXPECT_EQ(LayoutFileCache::S().size(), 0u);
    EXPECT_EQ(LayoutAnimationManager::S().rootOf("T.json"), nullptr);
    EXPECT_EQ(LayoutReader::S().builtCount(), 0u);
    // The file is still on disk, so the load parses it again and builds with the registry as it
    // stands after the purge.
    RefPtr<Widget> fresh = loadLayout("T.json");
    Widget* b = seekWidgetByName(fresh.get(), "b");
    EXPECT_TRUE(b && !dynamic_cast<TaggedButton*>(b)) << "a fresh registry has the built-in types";
    root.reset();  // a tree older than the purge goes away quietly
    // Both trees were loaded as T.json, so giving up the old one must not remove the entry that
    // now belongs to the fresh one.
    EXPECT_EQ(LayoutAnimationManager::S().rootOf("T.json"), fresh.get());
}

TEST_F(WidgetsTest, ScrollViewFollowsADragAlongItsDirection) {
    Widget* root = load("Scroll.json", R"({"root": {"type": "ScrollView", "name": "list", "position": [100, 100],
        "size": [200, 300], "innerSize": [200, 900],
        "children": [{"type": "ImageView", "name": "row", "position": [100, 850], "image": "pics/img.png"}]}})");
    ASSERT_TRUE(root);
    layer->addWidget(root);
    auto* list = dynamic_cast<ScrollView*>(root);
    ASSERT_TRUE(list);
    Layout* inner = list->getInnerContainer();
    // 300 - 900 = -600 lines the top of the content up with the top of the view.
    EXPECT_EQ(inner->getPositionY(), -600.0f);
    // The row spans y 320 to 380 at this point, so the touch lands on bare content and the scroll
    // view itself is found, not its inner container.
    EXPECT_EQ(layer->widgetAt(Vec2(200, 250)), list);
    down(Vec2(200, 250));
    move(Vec2(260, 350));  // up by 100 (and sideways, ignored)
    up(Vec2(260, 350));
    frame();
    EXPECT_EQ(inner->getPosition(), Vec2(0, -500));
    // Position adds up through the tree: x is 100 + 100 = 200, y is 100 - 500 + 850 = 450. That
    // lies above the view's top edge at 400, and the world position is given regardless of
    // clipping.
    EXPECT_EQ(seekWidgetByName(root, "row")->getWorldPosition(), Vec2(200, 450));
}
