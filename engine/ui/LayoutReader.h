// Layout files to widget trees: the widget registry (type name -> factory), the layout-file
// cache (parsed descriptions by file name) and the reader that builds widgets from them.
// Each is a singleton with purge() for teardown (a later S() makes a fresh one).
// Depends on FileUtils, SpriteFrameCache, LayoutDesc, the widget classes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/LayoutDesc.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// Makes an empty, autoreleased widget of one type.
using WidgetFactory = Widget* (*)();

class WidgetRegistry {
public:
    static WidgetRegistry& S();
    static void purge();

    // Replaces the factory of a type (a game subclass can stand in for a built-in type).
    void registerType(const std::string& typeName, WidgetFactory factory);
    // Null for an unknown type.
    Widget* create(const std::string& typeName) const;

private:
    WidgetRegistry();  // registers the built-in types
    std::map<std::string, WidgetFactory> factories_;
};

class LayoutFileCache {
public:
    static LayoutFileCache& S();
    static void purge();

    // A layout is a few kilobytes; a larger file is refused unread (a 100 MB one would take
    // minutes and gigabytes to parse into widgets).
    static constexpr std::size_t kMaxFileSize = 4u << 20;

    // The parsed file, read through FileUtils on first use. Null (logged) when the file is
    // missing, too large or yields no widget; failures are not cached, so a fixed file loads
    // later.
    std::shared_ptr<const LayoutDesc> get(const std::string& file);
    bool contains(const std::string& file) const { return cache_.count(file) != 0; }
    size_t size() const { return cache_.size(); }

private:
    LayoutFileCache() = default;
    std::map<std::string, std::shared_ptr<const LayoutDesc>> cache_;
};

class LayoutReader {
public:
    static LayoutReader& S();
    static void purge();

    // The root widget of a layout file (autoreleased), or null; the root remembers its file
    // and becomes the layout that LayoutAnimationManager::play(file, ...) animates.
    Widget* widgetFromFile(const std::string& file);
    // Builds a tree from a parsed description (the sprite sheets it names are added first).
    Widget* widgetFromDesc(const std::shared_ptr<const LayoutDesc>& desc);
    // One widget and its children; null for a type the registry does not know.
    Widget* buildWidget(const WidgetDesc& desc);

    // Number of trees built so far.
    size_t builtCount() const { return built_; }

private:
    LayoutReader() = default;
    size_t built_ = 0;
};

// loadLayout("Setting.json"): LayoutReader::S().widgetFromFile.
Widget* loadLayout(const std::string& file);
// A layout from JSON text (not cached); `name` is used in log lines and as its file name.
Widget* loadLayoutFromString(const std::string& json, const std::string& name);

// Teardown of the UI caches: the layout-file cache, the reader, the widget registry and the
// layout-animation manager, in that order.
void purgeUiCaches();

}  // namespace eng::ui
