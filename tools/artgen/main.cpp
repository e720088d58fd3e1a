// artgen: draws every picture of the game with cairo and writes the asset folder: the five
// board sprite sheets (plist + texture), loose pictures (PNG, JPEG), digit atlases and the
// bitmap font. Usage:
//   artgen --out DIR [--key-file asset_set.plist] [--contact-sheet FILE.png [--filter TEXT]]
//          [--board-preview FILE.png] [--screen-preview FILE.png --layouts DIR]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "Assets.h"
#include "Output.h"

namespace {
// Reads the command line into Jobs, draws the complete asset set in memory, then writes whichever
// outputs were asked for. main checks the options and loads the optional key before run draws
// anything, so a bad call ends early. run fills one AssetSet that the previews and the file
// writers share, and that set is destroyed before main releases the fonts. The exit code is 2 for
// a usage error, 1 for a failed read or write and 0 for success.
int usage(const char* why) {
    std::fprintf(stderr, "artgen: %s\nusage: artgen --out DIR [--key-file PLIST] [--contact-sheet FILE.png [--filter TEXT]] [--board-preview FILE.png] [--screen-preview FILE.png --layouts DIR]\n", why);
    return 2;
}
// An empty string means the option was not given; run tests these fields to choose its outputs.
struct Jobs {
    std::string out, contact, filter, preview, screens, layouts;
};
bool run(const Jobs& jobs, const art::TextureKey& key);
}  // namespace

int main(int argc, char** argv) {
    Jobs jobs;
    std::string keyFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option. At the end of the list it returns false and leaves v as it
        // was.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--out") ok = value(jobs.out);
        else if (a == "--key-file") ok = value(keyFile);
        else if (a == "--contact-sheet") ok = value(jobs.contact);
        else if (a == "--filter") ok = value(jobs.filter);
        else if (a == "--board-preview") ok = value(jobs.preview);
        else if (a == "--screen-preview") ok = value(jobs.screens);
        else if (a == "--layouts") ok = value(jobs.layouts);
        else return usage(("unknown option " + a).c_str());
        if (!ok) return usage(("missing value after " + a).c_str());
    }
    // --key-file, --filter and --layouts only modify other jobs, so on their own they are refused
    // here.
    if (jobs.out.empty() && jobs.contact.empty() && jobs.preview.empty() && jobs.screens.empty())
        return usage("nothing to do");
    if (!jobs.screens.empty() && jobs.layouts.empty()) return usage("--screen-preview needs --layouts DIR");

    art::TextureKey key;
    if (!keyFile.empty() && !art::readTextureKey(keyFile, key)) return 1;

    bool ok = run(jobs, key);
    art::releaseFonts();  // after every picture (and its font references) is gone
    return ok ? 0 : 1;
}

namespace {
bool run(const Jobs& jobs, const art::TextureKey& key) {
    const std::string& out = jobs.out;
    art::AssetSet set;
    art::drawGems(set);
    art::drawBlocks(set);
    art::drawEffects(set);
    art::drawHud(set);
    art::drawMenu(set);
    art::drawDialogs(set);
    art::drawMapAndShop(set);
    art::drawShop(set);
    art::drawStageMap(set);
    art::drawHole(set);
    art::drawHelp(set);
    art::drawLevelWindows(set);
    art::drawFonts(set);
    art::drawDesktop(set);

    bool ok = true;
    // The writer stands to the left of && ok, so it still runs after an earlier failure, and one
    // failure keeps ok false to the end.
    if (!jobs.contact.empty()) ok = art::writeContactSheet(set, jobs.contact, jobs.filter) && ok;
    if (!jobs.preview.empty()) ok = art::writeBoardPreview(set, jobs.preview) && ok;
    if (!jobs.screens.empty()) ok = art::writeScreenPreview(set, jobs.layouts, jobs.screens) && ok;
    if (!out.empty()) {
        std::string manifest;
        for (auto& [path, pic] : set.files()) {
            // The length test comes first because size() - 4 would wrap round for a shorter path.
            // The match is case-sensitive: "a.jpg" becomes a JPEG, "a.JPG" a PNG.
            bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
            ok = (jpeg ? art::writeJpeg(*pic, out + "/" + path, 90, art::hex(0xEAF7FF))
                       : art::writePng(*pic, out + "/" + path)) && ok;
            manifest += path + "\n";
        }
        ok = art::writePictureAtlases(out, set.files(), manifest) && ok;
        for (auto& [path, text] : set.texts()) {
            ok = art::writeFileBytes(out + "/" + path, text.data(), text.size()) && ok;
            manifest += path + "\n";
        }
        for (auto& [name, frames] : set.sheets()) {
            ok = art::writeSheet(out, name, frames, key) && ok;
            manifest += name + ".plist\n";
            // A frame is listed under its sheet, as "name.plist:frame".
            for (auto& f : frames) manifest += name + ".plist:" + f.name + "\n";
        }
        // Written last: its presence says the whole set was written.
        if (ok) ok = art::writeFileBytes(out + "/artgen_manifest.txt", manifest.data(), manifest.size());
    }
    return ok;
}
}  // namespace
