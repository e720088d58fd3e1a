/*
 * Builds a checkered texture once and hands the same object to every caller, while a separate
 * counter grows only when notePlaceholder reports a missing asset, so fetching the texture alone
 * is not counted.
 */
#include "engine/Placeholder.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {
namespace {
std::atomic<int> g_count{0};
}

Texture* placeholderTexture() {
    static Texture* texture = nullptr;  // never released: shared by every placeholder
    if (texture) return texture;
    constexpr int kSide = 32;
    std::vector<uint8_t> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Cells are 8 pixels wide, and an even sum of cell column and row is magenta: pixel
            // (8, 0) gives 1 + 0 and is black, (8, 8) gives 1 + 1 and is magenta.
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &px[size_t(y * kSide + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    texture = new Texture();
    texture->width_ = kSide;
    texture->height_ = kSide;
    texture->pixels_ = std::move(px);
    texture->key_ = "<placeholder>";
    texture->placeholder_ = true;
    return texture;
}

void notePlaceholder(const char* kind, const std::string& name, const std::string& reason) {
    if (reason.empty()) {
        log("missing %s '%s', using a placeholder", kind, name.c_str());
    } else {
        log("missing %s '%s' (%s), using a placeholder", kind, name.c_str(), reason.c_str());
    }
    ++g_count;
}

int placeholderCount() { return g_count.load(); }
void resetPlaceholderCount() { g_count = 0; }

}  // namespace eng
