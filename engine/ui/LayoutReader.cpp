/*
 * Turns layout files into widget trees. A file name goes through the file cache to a parsed
 * description, then the reader loads the sprite sheets it names and builds widgets recursively
 * through the registry of factories. The finished root is reported to the animation manager so its
 * animations can be played by file name. The cache, reader and registry are singletons created on
 * first use and again after a purge. Failure is passed along as a null pointer.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/ui/Bars.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

// Holds one instance per type T. It returns a reference to the pointer itself, so S() can fill and
// purge() can empty the same slot.
template <class T>
std::unique_ptr<T>& slot() {
    static std::unique_ptr<T> instance;
    return instance;
}

// Gives the differently typed create() functions one signature that returns Widget*, so they fit
// in one table.
template <class T>
Widget* make() {
    return T::create();
}

}  // namespace

// --- WidgetRegistry ---

WidgetRegistry& WidgetRegistry::S() {
    auto& s = slot<WidgetRegistry>();
    if (!s) s.reset(new WidgetRegistry());
    return *s;
}

void WidgetRegistry::purge() { slot<WidgetRegistry>().reset(); }

WidgetRegistry::WidgetRegistry() {
    factories_["Layout"] = &make<Layout>;
    factories_["ImageView"] = &make<ImageView>;
    factories_["Button"] = &make<Button>;
    factories_["TextAtlas"] = &make<TextAtlas>;
    factories_["TextBMFont"] = &make<TextBMFont>;
    factories_["Label"] = &make<Label>;
    factories_["LoadingBar"] = &make<LoadingBar>;
    factories_["Slider"] = &make<Slider>;
    factories_["ScrollView"] = &make<ScrollView>;
}

void WidgetRegistry::registerType(const std::string& typeName, WidgetFactory factory) {
    // A known name is overwritten, so a built-in type can be replaced; an empty factory is
    // ignored. Purging the registry drops these additions, since a new one starts with the
    // built-in types.
    if (factory) factories_[typeName] = factory;
}

Widget* WidgetRegistry::create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

// --- LayoutFileCache ---

LayoutFileCache& LayoutFileCache::S() {
    auto& s = slot<LayoutFileCache>();
    if (!s) s.reset(new LayoutFileCache());
    return *s;
}

void LayoutFileCache::purge() { slot<LayoutFileCache>().reset(); }

std::shared_ptr<const LayoutDesc> LayoutFileCache::get(const std::string& file) {
    auto it = cache_.find(file);
    // A hit does not read the file, so a changed file is noticed only after purge().
    if (it != cache_.end()) return it->second;
    std::string text, why;
    if (!FileUtils::S().getContents(file, text, kMaxFileSize, &why)) {
        if (why == "not found")
            log("layout %s: file not found; no widget", file.c_str());
        else
            log("layout %s: cannot read it (%s); no widget", file.c_str(), why.c_str());
        // Failures are not cached, so the next call tries the file again.
        return nullptr;
    }
    // A layout parsed before from the same file with the same bytes, without a problem (so
    // nothing was logged), is what parsing it again would give: the processes that play game
    // after game parse each layout once.
    struct Parsed {
        std::string bytes;
        std::shared_ptr<const LayoutDesc> desc;
    };
    static auto* parsed = new std::map<std::string, Parsed>();  // never destroyed: loads may run at exit
    // This table outlives purge(). The bytes must match too, so an edited file is parsed anew.
    if (auto known = parsed->find(file); known != parsed->end() && known->second.bytes == text) {
        cache_[file] = known->second.desc;
        return known->second.desc;
    }
    std::vector<std::string> problems;
    std::shared_ptr<const LayoutDesc> desc = parseLayout(text, file, &problems);
    // Layouts with problems are kept here but not in the table below, so after a purge they are
    // parsed, and their problems logged, again.
    if (desc) cache_[file] = desc;
    constexpr std::size_t kMaxKept = 64;  // ours are a few dozen files
    if (desc && problems.empty()) {
        // Empties the whole table at the limit; descriptions still in use live on through their
        // shared pointers.
        if (parsed->size() >= kMaxKept) parsed->clear();
        (*parsed)[file] = Parsed{std::move(text), desc};
    }
    return desc;
}

// --- LayoutReader ---

LayoutReader& LayoutReader::S() {
    auto& s = slot<LayoutReader>();
    if (!s) s.reset(new LayoutReader());
    return *s;
}

void LayoutReader::purge() { slot<LayoutReader>().reset(); }

Widget* LayoutReader::buildWidget(const WidgetDesc& d) {
    Widget* w = WidgetRegistry::S().create(widgetKindName(d.kind));
    if (!w) {
        log("layout: no widget type \"%s\" registered; \"%s\" left out", widgetKindName(d.kind), d.name.c_str());
        // Returning before the loop leaves out the whole subtree, while the parent goes on with
        // the siblings.
        return nullptr;
    }
    // The description is applied before children are added. addWidgetChild is virtual: a scroll
    // view puts them into its inner container.
    w->applyDesc(d);
    for (const WidgetDesc& c : d.children)
        if (Widget* child = buildWidget(c)) w->addWidgetChild(child, c.zOrder);
    return w;
}

Widget* LayoutReader::widgetFromDesc(const std::shared_ptr<const LayoutDesc>& desc) {
    if (!desc) return nullptr;
    // Sheets must be loaded before building, because pictures marked plist are looked up in the
    // frame cache as each widget applies its description.
    SpriteFrameCache& frames = SpriteFrameCache::S();
    for (const std::string& sheet : desc->spriteSheets)
        if (!frames.isPlistLoaded(sheet)) frames.addSpriteFramesWithFile(sheet);
    Widget* root = buildWidget(desc->root);
    if (!root) return nullptr;
    // Children get their order when added to a parent; the root has none yet, so it is set
    // directly.
    root->setZOrder(desc->root.zOrder);
    root->setLayoutSource(desc->source, desc);
    LayoutAnimationManager::S().noteLoaded(desc->source, root);
    ++built_;
    return root;
}

Widget* LayoutReader::widgetFromFile(const std::string& file) {
    return widgetFromDesc(LayoutFileCache::S().get(file));
}

Widget* loadLayout(const std::string& file) { return LayoutReader::S().widgetFromFile(file); }

Widget* loadLayoutFromString(const std::string& json, const std::string& name) {
    // Skips the file cache, so each call parses the text again. `name` becomes the source used in
    // log messages and for finding the tree's animations.
    return LayoutReader::S().widgetFromDesc(parseLayout(json, name));
}

void purgeUiCaches() {
    // The table of parsed layouts inside LayoutFileCache::get stays, so unchanged files without
    // problems are read again but not parsed again.
    LayoutFileCache::purge();
    LayoutReader::purge();
    WidgetRegistry::purge();
    LayoutAnimationManager::purge();
}

}  // namespace eng::ui
