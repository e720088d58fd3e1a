// The texture cache: textures by the name they were requested with, synchronous and
// asynchronous loads (on a loader thread, or on the frame thread when the thread is off),
// the container decryption key. Completions always run on the frame thread, during the
// scheduler step of a frame (before actions). Depends on Texture, Image, FileUtils.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Texture.h"
#include "engine/TextureContainer.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& S();

    // Loads (or finds) the texture named `name`. A name that cannot be loaded yields the
    // shared placeholder texture, one log line naming it, and one count in placeholderCount().
    Texture* addImage(const std::string& name);
    // The cached texture or null (no load, no log).
    Texture* getTextureForKey(const std::string& name) const;
    // Loads without falling back: null (and one log line with the path) on failure.
    Texture* loadImage(const std::string& name);
    // Puts a texture made in code under `name` (replacing what was there).
    void addTexture(Texture* texture, const std::string& name);

    // A loose picture packed into a picture atlas: the atlas texture (loaded, cached under its
    // own name) and the picture's rectangle in it (texels, origin top-left). False when the
    // asset root has no "picture_atlas.plist", `name` is not in it or its atlas cannot be
    // loaded: the picture loads by name as before. The index is read once per search-path set.
    bool findAtlasPicture(const std::string& name, Texture*& texture, Rect& rect);

    // Loads `name` in the background; `done` runs on the frame thread with the texture, or
    // with null when it cannot be loaded (the path is logged). Never called back inside this
    // call, even for a cached texture. Completions are delivered in request order.
    void addImageAsync(const std::string& name, std::function<void(Texture*)> done);
    template <class T>
    void addImageAsync(const std::string& name, T* target, void (T::*fn)(Texture*)) {
        target->retain();
        addImageAsync(name, [target, fn](Texture* t) {
            (target->*fn)(t);
            target->release();
        });
    }
    // Off: requests are loaded on the frame thread, in request order, when completions are
    // delivered. Switching it off waits for the thread and stops it. On by default.
    void setLoaderThreadEnabled(bool on);
    size_t pendingAsyncLoads() const;
    // Delivers finished loads (director: frame step 2, before actions). With `waitAll`, first
    // waits until every pending load has finished (tests, tools).
    void processAsyncCompletions(bool waitAll = false);

    // Key of encrypted containers, four 32-bit parts. Loads started later use it.
    void setDecryptionKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);
    TextureKey getDecryptionKey() const;
    // Reads the key from the asset set's plist (key "texture_key": four integers). False and
    // one log line when the file or the key is missing or malformed.
    bool loadDecryptionKeyFromAssetSet(const std::string& plist = "asset_set.plist");

    // Re-reads every cached texture from its file (after the drawing context was lost):
    // pixels replaced, backend ids reset to 0, the same Texture objects kept.
    void reloadAllTextures();
    // Reads the pixels of every cached picture that was loaded by its size alone (the backend
    // now draws): the same Texture objects, their pixels filled in.
    void loadMissingPixels();
    // Drops textures that only the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Drops every texture and every pending load (their completions are not called).
    void removeAllTextures();
    size_t textureCount() const { return textures_.size(); }

    // Back to the start state: no textures, loads cancelled, thread on, key zero.
    void reset();

    ~TextureCache();

private:
    TextureCache();
    struct Loader;
    std::map<std::string, Texture*> textures_;
    TextureKey key_{};
    std::unique_ptr<Loader> loader_;
    struct AtlasPicture {
        std::string texture;  // a name in the asset root, like the index's own
        Rect rect;
    };
    void readAtlasIndexIfNeeded();
    std::map<std::string, AtlasPicture> atlasIndex_;
    std::vector<std::string> atlasIndexRoot_;  // the search paths the index was read for
    bool atlasIndexRead_ = false;
};

}  // namespace eng
