/*
 * Maps names to textures, holding one reference per map entry, and fills the map from files either
 * at once or through a queue. File loads go through loadRequest on either thread. An asynchronous
 * request sits in `requests` until it is delivered and, if the thread has to load it, in `work`
 * until the thread takes it; the mutex guards both queues and the result fields. The map itself is
 * not locked, so it belongs to the frame thread: the worker only fills in a Request, and
 * processAsyncCompletions turns results into textures and runs the callbacks.
 */
#include "engine/TextureCache.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Placeholder.h"
#include "engine/Plist.h"
#include "engine/Render.h"

namespace eng {
namespace {

struct Request {
    std::string name;
    std::string path;  // resolved on the frame thread; "" = not found
    TextureKey key{};
    bool pixels = true;  // false: the picture's size only (a backend that draws nothing)
    std::function<void(Texture*)> done;
    Texture* cached = nullptr;  // retained: the texture was in the cache when asked for
    // Written by the loader under the mutex:
    bool finished = false;
    bool ok = false;
    Image image;
    std::string error;
};

// Results go to separate arguments rather than straight into `r`, so the worker can decode into
// locals without the mutex and publish them in one short locked step. The function reads the
// request and the file but never the cache, which lets it run on either thread.
void loadRequest(Request& r, Image& image, std::string& error, bool& ok) {
    std::string bytes;
    if (r.path.empty()) {
        ok = false;
        error = "not found";
        return;
    }
    if (!FileUtils::readFile(r.path, bytes)) {
        ok = false;
        error = "unreadable";
        return;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (r.pixels) {
        ok = decodeImage(data, bytes.size(), r.key, image, &error);
    } else {
        image = Image();
        ok = probeImage(data, bytes.size(), r.key, image.width, image.height, &error);
    }
}

// Whether pictures loaded now keep their pixels: only when the backend draws them.
bool pixelsWanted() {
    RenderBackend* b = activeRenderBackend();
    // With no active backend the answer is yes, so a texture loaded then can still be uploaded
    // later.
    return !b || b->wantsPixels();
}

// The texture of a finished load: with its pixels, or with its size alone; either way a
// context rebuild reads the file again.
Texture* textureOf(Image& image, const std::string& name, bool pixels) {
    // The pixels are moved out of `image`, so the caller must not expect them there afterwards.
    Texture* t = pixels ? Texture::create(image.width, image.height, std::move(image.rgba), name)
                        : Texture::createWithoutPixels(image.width, image.height, name);
    t->setPixelsReloadable(true);
    return t;
}

}  // namespace

struct TextureCache::Loader {
    std::mutex mutex;
    std::condition_variable workCv;
    std::condition_variable doneCv;
    std::deque<std::shared_ptr<Request>> requests;  // every request, in request order
    std::deque<std::shared_ptr<Request>> work;      // not yet taken by the thread
    std::thread thread;
    bool threadEnabled = true;
    bool stop = false;

    void run() {
        for (;;) {
            std::shared_ptr<Request> r;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The condition is tested under the mutex before sleeping, so work queued before
                // the thread gets here is not missed. `stop` wins over work that is still queued.
                workCv.wait(lock, [&] { return stop || !work.empty(); });
                if (stop) return;
                r = work.front();
                work.pop_front();
            }
            // Decoding runs unlocked, so the frame thread can queue and deliver meanwhile. The
            // shared pointer keeps the request alive even if removeAllTextures drops it from the
            // queue; its result is then never delivered.
            Image image;
            std::string error;
            bool ok = false;
            loadRequest(*r, image, error, ok);
            {
                std::lock_guard<std::mutex> lock(mutex);
                r->image = std::move(image);
                r->error = std::move(error);
                r->ok = ok;
                r->finished = true;
            }
            doneCv.notify_all();
        }
    }

    // Called with the mutex held, so a new thread waits at its first lock until the caller has let
    // go. A thread that is already running is kept.
    void startThread() {
        if (thread.joinable()) return;
        stop = false;
        thread = std::thread([this] { run(); });
    }

    void stopThread() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
            work.clear();
        }
        workCv.notify_all();
        // The join has to happen outside the lock, because a load in progress needs the mutex to
        // store its result. That one load completes, while requests cleared from `work` stay
        // unfinished in `requests`.
        if (thread.joinable()) thread.join();
        stop = false;
    }
};

TextureCache& TextureCache::S() {
    static TextureCache* instance = new TextureCache();  // never destroyed (see Director::S)
    return *instance;
}

TextureCache::TextureCache() : loader_(std::make_unique<Loader>()) {}

TextureCache::~TextureCache() {
    // The thread uses the loader's mutex and queues, so it must be joined before they are
    // destroyed.
    loader_->stopThread();
    removeAllTextures();
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

// Fails with the bare text "not found" when no path resolves and with the path in front otherwise;
// addImage relies on that difference.
static Texture* decodeToTexture(const std::string& name, const TextureKey& key, std::string& error) {
    std::string path = FileUtils::S().fullPathForFilename(name);
    if (path.empty()) {
        error = "not found";
        return nullptr;
    }
    Request r;
    r.name = name;
    r.path = path;
    r.key = key;
    r.pixels = pixelsWanted();
    Image image;
    bool ok = false;
    loadRequest(r, image, error, ok);
    if (!ok) {
        error = path + ": " + error;
        return nullptr;
    }
    return textureOf(image, name, r.pixels);
}

Texture* TextureCache::loadImage(const std::string& name) {
    if (Texture* t = getTextureForKey(name)) return t;
    std::string error;
    Texture* t = decodeToTexture(name, key_, error);
    if (!t) {
        log("cannot load image '%s' (%s)", name.c_str(), error.c_str());
        return nullptr;
    }
    addTexture(t, name);
    return t;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* t = getTextureForKey(name)) return t;
    std::string error;
    // An empty name goes to the placeholder without a file lookup. The placeholder is not stored
    // under the name, so a later call for the same name tries the file again.
    Texture* t = name.empty() ? nullptr : decodeToTexture(name, key_, error);
    if (!t) {
        notePlaceholder("image", name, error == "not found" ? "" : error);
        return placeholderTexture();
    }
    addTexture(t, name);
    return t;
}

void TextureCache::addTexture(Texture* texture, const std::string& name) {
    if (!texture) return;
    // Retain before release: putting a texture under the name it already has could otherwise drop
    // its last reference.
    texture->retain();
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_[name] = texture;
    }
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture*)> done) {
    // Everything the worker reads is set before the request is queued. The key is copied now, so a
    // later setDecryptionKey does not change this load.
    auto r = std::make_shared<Request>();
    r->name = name;
    r->key = key_;
    r->pixels = pixelsWanted();
    r->done = std::move(done);
    if (Texture* t = getTextureForKey(name)) {
        // A cached texture still passes through the queue as a finished request, which keeps its
        // callback in order and out of this call. The extra reference keeps it alive if the cache
        // drops it before delivery.
        t->retain();
        r->cached = t;
        r->finished = true;
        r->ok = true;
    } else {
        r->path = FileUtils::S().fullPathForFilename(name);
    }
    std::lock_guard<std::mutex> lock(loader_->mutex);
    loader_->requests.push_back(r);
    if (!r->finished && loader_->threadEnabled) {
        loader_->work.push_back(r);
        loader_->startThread();
        loader_->workCv.notify_one();
    }
}

void TextureCache::readAtlasIndexIfNeeded() {
    const std::vector<std::string>& root = FileUtils::S().searchPaths();
    if (atlasIndexRead_ && root == atlasIndexRoot_) return;
    // Set even when no index file turns up, so a missing one is looked for once per set of search
    // paths and not on each request.
    atlasIndexRead_ = true;
    atlasIndexRoot_ = root;
    atlasIndex_.clear();
    std::string path = FileUtils::S().fullPathForFilename("picture_atlas.plist");
    if (path.empty()) return;
    const std::shared_ptr<const ValueMap> index = readPlistDictionaryShared(path);
    for (const auto& [name, value] : *index) {
        const ValueMap& e = value.asMap();
        auto num = [&](const char* key) {
            auto it = e.find(key);
            // -1 marks a missing number and fails the test below: x = 0 is accepted, while an
            // entry without "x" is rejected.
            return it == e.end() ? -1.0f : it->second.asFloat();
        };
        auto tex = e.find("texture");
        float x = num("x"), y = num("y"), w = num("w"), h = num("h");
        if (tex == e.end() || tex->second.asString().empty() || x < 0 || y < 0 || w <= 0 || h <= 0) {
            log("picture atlas '%s': entry '%s' is malformed, it loads as a loose picture", path.c_str(), name.c_str());
            continue;
        }
        atlasIndex_[name] = {tex->second.asString(), Rect(x, y, w, h)};
    }
}

bool TextureCache::findAtlasPicture(const std::string& name, Texture*& texture, Rect& rect) {
    if (name.empty()) return false;
    readAtlasIndexIfNeeded();
    auto it = atlasIndex_.find(name);
    if (it == atlasIndex_.end()) return false;
    Texture* t = loadImage(it->second.texture);
    const Rect& r = it->second.rect;
    // The rectangle can be checked only now that the atlas size is known: x = 100 with width 50 in
    // a 128-texel atlas gives 150 > 128 and is refused. On failure `texture` and `rect` keep what
    // the caller had in them.
    if (!t || t->isPlaceholder() || r.origin.x + r.size.width > float(t->getPixelsWide()) ||
        r.origin.y + r.size.height > float(t->getPixelsHigh())) {
        if (t) log("picture atlas: '%s' lies outside '%s', it loads as a loose picture", name.c_str(), it->second.texture.c_str());
        atlasIndex_.erase(it);  // asked once: later requests load the loose picture silently
        return false;
    }
    texture = t;
    rect = r;
    return true;
}

void TextureCache::setLoaderThreadEnabled(bool on) {
    if (on == loader_->threadEnabled) return;
    if (!on) {
        // Joining first means no other thread is loading when the flag changes. Unfinished
        // requests stay in `requests`, where processAsyncCompletions picks them up.
        loader_->stopThread();
        std::lock_guard<std::mutex> lock(loader_->mutex);
        loader_->threadEnabled = false;
        return;
    }
    std::lock_guard<std::mutex> lock(loader_->mutex);
    loader_->threadEnabled = true;
    bool any = false;
    // stopThread emptied `work`, so it is rebuilt from the unfinished requests in their original
    // order. None of them can be half loaded, because the old thread has been joined.
    for (auto& r : loader_->requests)
        if (!r->finished) {
            loader_->work.push_back(r);
            any = true;
        }
    if (any) {
        loader_->startThread();
        loader_->workCv.notify_one();
    }
}

size_t TextureCache::pendingAsyncLoads() const {
    std::lock_guard<std::mutex> lock(loader_->mutex);
    // Counts requests until they are taken for delivery, including finished ones that wait behind
    // an unfinished one.
    return loader_->requests.size();
}

void TextureCache::processAsyncCompletions(bool waitAll) {
    std::vector<std::shared_ptr<Request>> ready;
    {
        std::unique_lock<std::mutex> lock(loader_->mutex);
        if (loader_->requests.empty()) return;
        if (loader_->threadEnabled && waitAll) {
            loader_->doneCv.wait(lock, [&] {
                for (auto& r : loader_->requests)
                    if (!r->finished) return false;
                return true;
            });
        }
        if (!loader_->threadEnabled) {
            // No thread: load everything asked for so far, here, in request order.
            for (auto& r : loader_->requests)
                if (!r->finished) {
                    loadRequest(*r, r->image, r->error, r->ok);
                    r->finished = true;
                }
        }
        // Deliver the finished prefix, so completions keep request order.
        while (!loader_->requests.empty() && loader_->requests.front()->finished) {
            // With A still loading and B done, nothing is taken; once A finishes, both go out, A
            // first.
            ready.push_back(loader_->requests.front());
            loader_->requests.pop_front();
        }
    }
    // Callbacks run after the lock is released, since they may call addImageAsync, which takes the
    // same non-recursive mutex. Requests added by a callback wait for the next call.
    for (auto& r : ready) {
        Texture* t = r->cached;
        if (!t && r->ok) {
            // Two requests for one uncached name are both decoded; the later one adopts the
            // texture the earlier one put in the cache, so both callbacks get the same object.
            t = getTextureForKey(r->name);  // loaded meanwhile by another request
            if (!t) {
                t = textureOf(r->image, r->name, r->pixels);
                addTexture(t, r->name);
            }
        }
        if (!t)
            log("cannot load image '%s' (%s: %s)", r->name.c_str(), r->path.empty() ? r->name.c_str() : r->path.c_str(),
                r->error.c_str());
        if (r->done) r->done(t);
        if (r->cached) r->cached->release();
    }
}

void TextureCache::setDecryptionKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) { key_ = {k0, k1, k2, k3}; }

TextureKey TextureCache::getDecryptionKey() const { return key_; }

bool TextureCache::loadDecryptionKeyFromAssetSet(const std::string& plist) {
    ValueMap map = readPlistDictionary(plist);
    auto it = map.find("texture_key");
    if (it == map.end() || it->second.asVector().size() != 4) {
        log("asset set '%s' has no \"texture_key\" of four numbers", plist.c_str());
        return false;
    }
    TextureKey k{};
    for (size_t i = 0; i < 4; ++i) {
        // The parts are gathered in `k`, and `key_` is set only after all four pass, so a bad
        // entry leaves the old key in force. 4294967295 is accepted; 4294967296 and -1 are not.
        int64_t v = it->second.asVector()[i].asInt64();
        if (v < 0 || v > 0xFFFFFFFFll) {
            log("asset set '%s': \"texture_key\" part %zu is not a 32-bit number", plist.c_str(), i);
            return false;
        }
        k[i] = uint32_t(v);
    }
    key_ = k;
    return true;
}

void TextureCache::reloadAllTextures() {
    if (RenderBackend* b = activeRenderBackend()) b->contextLost();
    // Textures are changed in place and the map is not, so pointers held elsewhere stay valid. A
    // name that resolves to no file leaves `ok` false and ends in the last branch.
    for (auto& [name, tex] : textures_) {
        std::string error;
        std::string path = FileUtils::S().fullPathForFilename(name);
        Image image;
        bool ok = false;
        Request r;
        r.pixels = pixelsWanted();
        if (!path.empty()) {
            r.path = path;
            r.key = key_;
            loadRequest(r, image, error, ok);
        }
        if (ok && !r.pixels) {
            tex->replaceWithSize(image.width, image.height);
        } else if (ok) {
            tex->replacePixels(image.width, image.height, std::move(image.rgba));
        } else {
            tex->setBackendId(0);  // made in code, or gone: keep the pixels, upload again
        }
    }
}

void TextureCache::loadMissingPixels() {
    for (auto& [name, tex] : textures_) {
        if (tex->hasPixels() || tex->isPlaceholder()) continue;
        // `pixels` keeps its default of true, so this always decodes, whatever pixelsWanted()
        // would say.
        Request r;
        r.path = FileUtils::S().fullPathForFilename(name);
        r.key = key_;
        Image image;
        std::string error;
        bool ok = false;
        if (!r.path.empty()) loadRequest(r, image, error, ok);
        if (ok) {
            tex->replacePixels(image.width, image.height, std::move(image.rgba));
        } else {
            log("cannot load the pixels of image '%s' (%s)", name.c_str(), r.path.empty() ? "not found" : error.c_str());
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase() returns the next entry, so the loop must not advance again in this branch.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture* texture) {
    // The search goes by address and ends at the first match, so a texture stored under two names
    // keeps its later entry.
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second == texture) {
            texture->release();
            textures_.erase(it);
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    std::deque<std::shared_ptr<Request>> dropped;
    {
        std::lock_guard<std::mutex> lock(loader_->mutex);
        // Both queues are emptied under the lock, but references are released after it, so a
        // destructor run by a release does not execute with the mutex held.
        dropped.swap(loader_->requests);
        loader_->work.clear();
    }
    for (auto& r : dropped)
        if (r->cached) r->cached->release();
    std::map<std::string, Texture*> all;
    // Emptying the map before the first release means code run by a release finds an empty cache,
    // not entries that have already been given up.
    all.swap(textures_);
    for (auto& [name, tex] : all) tex->release();
}

void TextureCache::reset() {
    removeAllTextures();
    atlasIndex_.clear();
    atlasIndexRoot_.clear();
    atlasIndexRead_ = false;
    // The queue is already empty here, so switching the loader on starts no thread until the next
    // uncached request.
    setLoaderThreadEnabled(true);
    key_ = {};
}

}  // namespace eng
