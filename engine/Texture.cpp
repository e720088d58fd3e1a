/*
 * Keeps picture data in step with the copy a render backend may hold. Construction and each
 * accepted replacement take a fresh serial, and an active backend is told of an id before that id
 * is forgotten. Size and byte count are checked together, so pixels stored here are exactly width
 * * height * 4 bytes until they are released.
 */
#include "engine/Texture.h"

#include <atomic>

#include "engine/Render.h"

namespace eng {
namespace {
std::atomic<uint64_t> g_serial{0};
uint64_t nextSerial() { return ++g_serial; }
}  // namespace

Texture::Texture() : serial_(nextSerial()) {}

Texture* Texture::create(int width, int height, std::vector<uint8_t> rgba, const std::string& key) {
    Texture* t = new Texture();
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        width = height = 0;
        rgba.clear();
    }
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    t->key_ = key;
    return autoreleased(t);
}

Texture::~Texture() {
    if (backendId_)
        if (RenderBackend* b = activeRenderBackend()) b->textureDestroyed(backendId_);
}

Color4B Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color4B::TRANSPARENT;
    // Row first, then column: with width 4, texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Texture::replacePixels(int width, int height, std::vector<uint8_t> rgba) {
    // A mismatched buffer leaves the old picture, id and serial untouched, unlike create(), which
    // falls back to 0 x 0.
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    if (backendId_)
        if (RenderBackend* b = activeRenderBackend()) b->textureDestroyed(backendId_);
    backendId_ = 0;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    serial_ = nextSerial();
}

void Texture::releasePixels() {
    if (!reloadable_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
}

}  // namespace eng
