// Shared fixture of the UI kit tests: a fresh engine with a running scene, an asset folder
// with a few pictures and a sprite sheet, log capture, and touches given in design units.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Placeholder.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "support/TempDir.h"
#include "scenes/ProcessContext.h"

namespace uitest {

inline std::string pngBytes(int w, int h) {
    eng::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, 200);
    std::vector<uint8_t> out;
    eng::encodePng(img, out);
    return std::string(out.begin(), out.end());
}

// A sheet "ui.plist" over "ui.png" with frames "sheet_btn.png" (80 x 30) and "sheet_icon.png" (20 x 20).
inline const char* kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>sheet_btn.png</key><dict><key>frame</key><string>{{0,0},{80,30}}</string>
    <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{80,30}</string>
    <key>rotated</key><false/></dict>
  <key>sheet_icon.png</key><dict><key>frame</key><string>{{0,30},{20,20}}</string>
    <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{20,20}</string>
    <key>rotated</key><false/></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>ui.png</string></dict>
</dict></plist>)";

class UiFixture : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::vector<std::string> lines;
    eng::Scene* scene = nullptr;
    eng::ui::UILayer* layer = nullptr;

    static void sink(const char* line, void* user) { static_cast<UiFixture*>(user)->lines.emplace_back(line); }

    void SetUp() override {
        ProcessContext::reset();
        dir.write("pics/btn_n.png", pngBytes(100, 40));
        dir.write("pics/btn_p.png", pngBytes(100, 40));
        dir.write("pics/btn_d.png", pngBytes(100, 40));
        dir.write("pics/img.png", pngBytes(50, 60));
        dir.write("pics/bar.png", pngBytes(200, 20));
        dir.write("pics/num.png", pngBytes(100, 16));  // ten glyphs of 10 x 16
        dir.write("ui.png", pngBytes(80, 50));
        dir.write("ui.plist", kSheetPlist);
        auto& fu = eng::FileUtils::S();
        fu.setAssetRoot(dir.path());
        fu.addSearchPath("ccs");
        eng::setLogSink(&UiFixture::sink, this);
        eng::setLogToStderr(false);
        scene = eng::Scene::create();
        eng::Director::S().runWithScene(scene);
        layer = eng::ui::UILayer::create();
        scene->addChild(layer, 50);
    }

    void TearDown() override {
        eng::setLogSink(nullptr, nullptr);
        eng::setLogToStderr(true);
        ProcessContext::reset();
    }

    // Writes a layout below "ccs/" (a search path) and loads it.
    eng::ui::Widget* load(const std::string& name, const std::string& json) {
        dir.write("ccs/" + name, json);
        return eng::ui::loadLayout(name);
    }

    bool logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    static void frame(float dt = 1.0f / 60) { eng::Director::S().mainLoop(dt); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Touches at design points (converted to window pixels, as a mouse reports them).
    static eng::Vec2 px(eng::Vec2 design) { return eng::Director::S().convertToUI(design); }
    static void down(eng::Vec2 p, int id = 0) {
        eng::Vec2 q = px(p);
        eng::Director::S().getTouchDispatcher()->touchBegan(id, q.x, q.y);
    }
    static void move(eng::Vec2 p, int id = 0) {
        eng::Vec2 q = px(p);
        eng::Director::S().getTouchDispatcher()->touchMoved(id, q.x, q.y);
    }
    static void up(eng::Vec2 p, int id = 0) {
        eng::Vec2 q = px(p);
        eng::Director::S().getTouchDispatcher()->touchEnded(id, q.x, q.y);
    }
    // A tap in one frame.
    static void tap(eng::Vec2 p) {
        down(p);
        up(p);
        frame();
    }
};

// A game receiver below the UI: claims every touch at the default priority.
class GameReceiver : public eng::Layer {
public:
    static GameReceiver* create() {
        auto* g = new GameReceiver();
        g->init();
        g->setTouchEnabled(true);
        g->autorelease();
        return g;
    }
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    void onTouchEnded(eng::Touch*) override { ++ended; }
    int began = 0, ended = 0;
};

}  // namespace uitest
