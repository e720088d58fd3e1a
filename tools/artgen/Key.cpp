// Reading the texture key from the asset set's settings plist: the key "texture_key" holds
// an array of four integers (each a 32-bit unsigned value, decimal).
#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Output.h"

namespace art {

// Looks up the first "texture_key" in the plist's top-level dict and reads the element after it as
// the key's four parts. Parts go straight into key.part as they parse, while key.set turns true
// only after exactly four valid ones. A caller must therefore test the result before using the
// parts. Each failure prints one line to stderr and returns false.
bool readTextureKey(const std::string& path, TextureKey& key) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        std::fprintf(stderr, "artgen: cannot read the key file %s\n", path.c_str());
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::strcmp(k.child_value(), "texture_key") != 0) continue;
        pugi::xml_node arr = k.next_sibling();
        int n = 0;
        if (std::strcmp(arr.name(), "array") == 0) {
            for (pugi::xml_node v = arr.first_child(); v; v = v.next_sibling()) {
                const char* text = v.child_value();
                char* end = nullptr;
                // strtoull sets errno on overflow but does not clear it on success, so a stale
                // value would reject a good number.
                errno = 0;
                unsigned long long value = std::strtoull(text, &end, 10);
                // An empty text leaves end at text, and "12a" leaves *end at 'a'. The n test stops
                // a fifth entry before it is stored.
                if (std::strcmp(v.name(), "integer") != 0 || end == text || *end || errno || value > 0xffffffffull ||
                    n >= 4) {
                    n = -1;
                    break;
                }
                key.part[n++] = uint32_t(value);
            }
        }
        if (n != 4) {
            std::fprintf(stderr, "artgen: %s: texture_key must be an array of four 32-bit integers\n", path.c_str());
            return false;
        }
        key.set = true;
        return true;
    }
    std::fprintf(stderr, "artgen: %s has no texture_key\n", path.c_str());
    return false;
}

}  // namespace art
