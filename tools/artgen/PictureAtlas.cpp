// Picture atlases: the loose pictures the HUD, the score pop-ups and the dialogs ask for by
// name, packed into a few textures, with one index "picture_atlas.plist" (loose name ->
// atlas texture + rectangle) the engine reads to draw them from the atlas in few calls.
#include <cstdio>
#include <sstream>

#include "Output.h"
#include "Pack.h"

namespace art {

namespace {
// One group becomes one texture. A group with no matching picture produces neither a texture nor
// index entries.
struct AtlasGroup {
    const char* texture;
    std::vector<const char*> prefixes;  // a loose path starting with one of these goes in
};

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. Its order is the order of the atlases in the index and the manifest.
const std::vector<AtlasGroup>& atlasGroups() {
    static const std::vector<AtlasGroup> groups = {
        {"picture_atlas_0.png",
         {"normalgame/", "game/", "icons/", "tools/", "numbers/", "score_effect_", "magic_fly.png"}},
        {"picture_atlas_1.png", {"setting/", "quit/", "common/", "menu/"}},
        {"picture_atlas_2.png", {"newMain/", "cloud/"}},
    };
    return groups;
}

// The size test demands at least one character before the extension, so ".png" alone is refused.
// The comparison is case-sensitive, and pictures with other extensions such as .jpg stay out of
// the atlases.
bool isPng(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

// Works character by character, so an ampersand it has just written is not escaped again: "a&b"
// becomes "a&amp;b". Quotes can stay because the result is used as element text, not inside an
// attribute.
std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}
}  // namespace

// Handles the groups one after another: select, pack, draw, then append to the shared index. A
// group that fails clears `ok` but the rest still run, so one call reports all the atlases that do
// not fit.
bool writePictureAtlases(const std::string& dir, const std::vector<std::pair<std::string, PicPtr>>& files,
                         std::string& manifest) {
    std::ostringstream index;
    index << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n";
    bool ok = true;
    for (const AtlasGroup& g : atlasGroups()) {
        std::vector<const std::pair<std::string, PicPtr>*> members;
        for (const auto& f : files) {
            if (!isPng(f.first)) continue;
            for (const char* p : g.prefixes)
                if (f.first.rfind(p, 0) == 0) {
                    // Only pointers into `files` are kept, so that vector must stay unchanged
                    // during the call. The break adds a picture once even if two prefixes of the
                    // group match it.
                    members.push_back(&f);
                    break;
                }
        }
        if (members.empty()) continue;
        std::vector<PackRect> rects;
        // Built in the order of `members`, which lets rects[i] and members[i] be used together
        // when drawing and indexing.
        for (auto* m : members) rects.push_back({m->second->w(), m->second->h(), 0, 0});
        PackResult packed = shelfPack(rects);
        if (!packed.ok) {
            std::fprintf(stderr, "artgen: picture atlas %s does not fit into 2048 x 2048\n", g.texture);
            ok = false;
            continue;
        }
        Pic atlas(packed.width, packed.height);
        cairo_t* cr = atlas.cr();
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (size_t i = 0; i < members.size(); ++i) {
            cairo_set_source_surface(cr, members[i]->second->surface(), rects[i].x, rects[i].y);
            cairo_rectangle(cr, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
            cairo_fill(cr);
        }
        cairo_surface_flush(atlas.surface());
        // The write stands before `&& ok` so that it still runs after an earlier group has failed.
        // The same order is used for the index below.
        ok = writePng(atlas, dir + "/" + g.texture) && ok;
        manifest += std::string(g.texture) + "\n";
        for (size_t i = 0; i < members.size(); ++i) {
            const PackRect& r = rects[i];
            index << "  <key>" << xmlEscaped(members[i]->first) << "</key>\n  <dict>\n"
                  << "    <key>texture</key><string>" << g.texture << "</string>\n"
                  << "    <key>x</key><integer>" << r.x << "</integer>\n"
                  << "    <key>y</key><integer>" << r.y << "</integer>\n"
                  << "    <key>w</key><integer>" << r.w << "</integer>\n"
                  << "    <key>h</key><integer>" << r.h << "</integer>\n  </dict>\n";
        }
    }
    index << "</dict>\n</plist>\n";
    std::string text = index.str();
    // The index is written even when no picture matched, and then holds an empty dict.
    ok = writeFileBytes(dir + "/picture_atlas.plist", text.data(), text.size()) && ok;
    manifest += "picture_atlas.plist\n";
    return ok;
}

}  // namespace art
