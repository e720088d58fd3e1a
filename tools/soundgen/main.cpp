// soundgen: synthesises every sound the game plays as 16-bit mono WAV files in
// "<out>/sounds/" and writes "sounds/sound_map.plist", which maps each name the game asks
// for ("bomb_0.ogg") to the file that stands for it ("bomb_0.wav"). Usage: soundgen --out DIR
#include <cstdio>
#include <string>

#include "Sounds.h"

namespace {
bool writeText(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", tmp.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else {
            std::fprintf(stderr, "soundgen: unknown option %s\nusage: soundgen --out DIR\n", a.c_str());
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR\n");
        return 2;
    }
    const std::string dir = out + "/sounds";
    std::vector<snd::SoundSpec> all = snd::effectSounds();
    for (auto& m : snd::musicLoops()) all.push_back(m);
    std::string map =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    std::string manifest;
    bool ok = true;
    for (auto& s : all) {
        ok = snd::writeWav(s.make(), dir + "/" + s.written) && ok;
        map += std::string("  <key>") + s.asked + "</key><string>" + s.written + "</string>\n";
        manifest += std::string("sounds/") + s.written + "\n";
    }
    map += "</dict>\n</plist>\n";
    ok = ok && writeText(dir + "/sound_map.plist", map);
    // Written last: its presence says every sound was written.
    ok = ok && writeText(dir + "/soundgen_manifest.txt", manifest + "sounds/sound_map.plist\n");
    return ok ? 0 : 1;
}
