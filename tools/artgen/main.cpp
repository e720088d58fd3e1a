// artgen: draws every picture of the game with cairo and writes the asset folder: the five
// board sprite sheets (plist + texture), loose pictures (PNG, JPEG), digit atlases and the
// bitmap font. Usage:
//   artgen --out DIR [--key-file asset_set.plist] [--contact-sheet FILE.png [--filter TEXT]]
//          [--board-preview FILE.png]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "Assets.h"
#include "Output.h"

namespace {
int usage(const char* why) {
    std::fprintf(stderr, "artgen: %s\nusage: artgen --out DIR [--key-file PLIST] [--contact-sheet FILE.png [--filter TEXT]] [--board-preview FILE.png]\n", why);
    return 2;
}
bool run(const std::string& out, const std::string& contact, const std::string& filter, const std::string& preview,
         const art::TextureKey& key);
}  // namespace

int main(int argc, char** argv) {
    std::string out, keyFile, contact, filter, preview;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--out") ok = value(out);
        else if (a == "--key-file") ok = value(keyFile);
        else if (a == "--contact-sheet") ok = value(contact);
        else if (a == "--filter") ok = value(filter);
        else if (a == "--board-preview") ok = value(preview);
        else return usage(("unknown option " + a).c_str());
        if (!ok) return usage(("missing value after " + a).c_str());
    }
    if (out.empty() && contact.empty() && preview.empty()) return usage("nothing to do");

    art::TextureKey key;
    if (!keyFile.empty() && !art::readTextureKey(keyFile, key)) return 1;

    bool ok = run(out, contact, filter, preview, key);
    art::releaseFonts();  // after every picture (and its font references) is gone
    return ok ? 0 : 1;
}

namespace {
bool run(const std::string& out, const std::string& contact, const std::string& filter, const std::string& preview,
         const art::TextureKey& key) {
    art::AssetSet set;
    art::drawGems(set);
    art::drawBlocks(set);
    art::drawEffects(set);
    art::drawHud(set);
    art::drawMenu(set);
    art::drawMapAndShop(set);
    art::drawHole(set);
    art::drawHelp(set);
    art::drawFonts(set);

    bool ok = true;
    if (!contact.empty()) ok = art::writeContactSheet(set, contact, filter) && ok;
    if (!preview.empty()) ok = art::writeBoardPreview(set, preview) && ok;
    if (!out.empty()) {
        std::string manifest;
        for (auto& [path, pic] : set.files()) {
            bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
            ok = (jpeg ? art::writeJpeg(*pic, out + "/" + path, 90, art::hex(0xEAF7FF))
                       : art::writePng(*pic, out + "/" + path)) && ok;
            manifest += path + "\n";
        }
        for (auto& [path, text] : set.texts()) {
            ok = art::writeFileBytes(out + "/" + path, text.data(), text.size()) && ok;
            manifest += path + "\n";
        }
        for (auto& [name, frames] : set.sheets()) {
            ok = art::writeSheet(out, name, frames, key) && ok;
            manifest += name + ".plist\n";
            for (auto& f : frames) manifest += name + ".plist:" + f.name + "\n";
        }
        // Written last: its presence says the whole set was written.
        if (ok) ok = art::writeFileBytes(out + "/artgen_manifest.txt", manifest.data(), manifest.size());
    }
    return ok;
}
}  // namespace
