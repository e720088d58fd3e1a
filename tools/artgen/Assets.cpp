// The generated asset set.
#include "Assets.h"

#include <cstdio>
#include <cstdlib>

namespace art {

// Gathers finished pictures and texts in memory, flushing pictures so their pixels can be read,
// and indexes frames by name across all sheets.
void AssetSet::frame(const std::string& sheet, const std::string& name, PicPtr pic) {
    if (frameIndex_.count(name)) {
        std::fprintf(stderr, "artgen: frame %s drawn twice\n", name.c_str());
        std::exit(1);
    }
    cairo_surface_flush(pic->surface());
    // Taken before the move below empties pic; the Pic stays at its heap address, so this pointer
    // holds while its frame is kept.
    frameIndex_[name] = pic.get();
    sheets_[sheet].push_back({name, std::move(pic)});
}

void AssetSet::file(const std::string& path, PicPtr pic) {
    cairo_surface_flush(pic->surface());
    files_.emplace_back(path, std::move(pic));
}

void AssetSet::text(const std::string& path, const std::string& contents) { texts_.emplace_back(path, contents); }

const Pic* AssetSet::findFrame(const std::string& name) const {
    auto it = frameIndex_.find(name);
    return it == frameIndex_.end() ? nullptr : it->second;
}

}  // namespace art
