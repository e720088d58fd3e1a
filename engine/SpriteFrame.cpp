/*
 * Reads sprite sheets into named frames and keeps them in a process-wide cache. Loading a sheet
 * picks its texture, translates each entry from one of several plist layouts into a rectangle,
 * trim offset and original size, and stores the frame under its name. A second map records which
 * names came from which plist, so a sheet can be removed as a unit. The cache holds a reference on
 * each stored frame and a frame holds one on its texture, so a frame that a sprite still shows
 * outlives its removal from the cache.
 */
#include "engine/SpriteFrame.h"

#include <cmath>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/TextureCache.h"

namespace eng {
namespace {

// All numbers in a text such as "{{2,4},{71,71}}", in order.
std::vector<float> numbers(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // After a lone sign or dot strtof does not advance, so the scan has to step over it
            // here or it would loop forever.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(std::isfinite(v) ? v : 0.0f);  // "nan", "-inf", "1e39": no number
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

Rect rectOf(const Value& v) {
    std::vector<float> n = numbers(v.asString());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}
Vec2 pointOf(const Value& v) {
    std::vector<float> n = numbers(v.asString());
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}
Size sizeOf(const Value& v) {
    std::vector<float> n = numbers(v.asString());
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}
// Gives a shared empty value for a missing key, so lookups can be chained without a null check.
// Otherwise the reference points into the map and is valid as long as the entry is.
const Value& field(const ValueMap& m, const char* key) {
    static const Value none;
    auto it = m.find(key);
    return it == m.end() ? none : it->second;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    // A rectangle of a loose picture that is also packed into a picture atlas: the same
    // texels in the atlas, so frames of such pictures batch with the rest of the atlas.
    Texture* atlas = nullptr;
    Rect inAtlas;
    // The rectangle must lie inside the loose picture, or the shifted one would take in
    // neighbouring atlas texels, and the packed size must equal the loose size for texels to match
    // one to one. That size test has to come after the lookup that fills inAtlas. With the picture
    // packed at (100, 50), the rectangle (8, 4, 16, 16) becomes (108, 54, 16, 16).
    if (texture && !texture->isPlaceholder() && rect.origin.x >= 0 && rect.origin.y >= 0 &&
        rect.origin.x + rect.size.width <= float(texture->getPixelsWide()) &&
        rect.origin.y + rect.size.height <= float(texture->getPixelsHigh()) &&
        TextureCache::S().findAtlasPicture(texture->getKey(), atlas, inAtlas) &&
        inAtlas.size == Size(float(texture->getPixelsWide()), float(texture->getPixelsHigh()))) {
        return create(atlas, Rect(inAtlas.origin.x + rect.origin.x, inAtlas.origin.y + rect.origin.y, rect.size.width,
                                  rect.size.height),
                      false, Vec2(), rect.size);
    }
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    SpriteFrame* f = new SpriteFrame();
    f->texture_ = texture;
    if (texture) texture->retain();
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    // A caller that keeps the frame must retain it, as addSpriteFrame and Sprite::setSpriteFrame
    // do.
    return autoreleased(f);
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

SpriteFrameCache& SpriteFrameCache::S() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { addSpriteFramesWithFile(plist, ""); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureName) {
    if (!FileUtils::S().isFileExist(plist)) {
        log("sprite sheet '%s' not found", plist.c_str());
        return;
    }
    // The references frames and meta point into this dictionary, so the shared pointer has to stay
    // alive through the loop.
    const std::shared_ptr<const ValueMap> dict = readPlistDictionaryShared(plist);
    const ValueMap& frames = field(*dict, "frames").asMap();
    const ValueMap& meta = field(*dict, "metadata").asMap();
    if (frames.empty()) {
        log("sprite sheet '%s' has no frames", plist.c_str());
        return;
    }
    std::string texName = textureName;
    // A texture name given by the caller is used as it stands. One from the metadata is relative
    // to the plist unless it starts with a slash: ui/icons.plist naming icons.png gives
    // ui/icons.png. With neither, the plist's own path is used with its extension changed to .png.
    if (texName.empty()) {
        std::string named = field(meta, "realTextureFileName").asString();
        if (named.empty()) named = field(meta, "textureFileName").asString();
        if (!named.empty()) {
            texName = named.find('/') == 0 ? named : folderOf(plist) + named;
        } else {
            size_t dot = plist.find_last_of('.');
            texName = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
        }
    }
    Texture* texture = TextureCache::S().addImage(texName);
    int format = field(meta, "format").asInt();
    std::vector<std::string>& names = loadedPlists_[plist];
    for (const auto& [name, value] : frames) {
        const ValueMap& f = value.asMap();
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        if (format == 0 && f.count("x")) {
            rect = Rect(field(f, "x").asFloat(), field(f, "y").asFloat(), field(f, "width").asFloat(),
                        field(f, "height").asFloat());
            offset = Vec2(field(f, "offsetX").asFloat(), field(f, "offsetY").asFloat());
            original = Size(field(f, "originalWidth").asFloat(), field(f, "originalHeight").asFloat());
        } else if (format == 3) {
            Rect tr = rectOf(field(f, "textureRect"));
            rect = tr;
            offset = pointOf(field(f, "spriteOffset"));
            original = sizeOf(field(f, "spriteSourceSize"));
            rotated = field(f, "textureRotated").asBool();
        } else {  // formats 1 and 2
            // Format 0 entries without an x field and other format numbers are read this way too.
            rect = rectOf(field(f, "frame"));
            offset = pointOf(field(f, "offset"));
            original = sizeOf(field(f, "sourceSize"));
            rotated = field(f, "rotated").asBool();
        }
        // Without an original size the frame counts as untrimmed; a zero size would give the
        // sprite empty content and put a 60x40 picture at (-30, -20).
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        addSpriteFrame(frame, name);
        names.push_back(name);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained first, because the same frame may already be stored under this name and releasing
    // it first could destroy it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = loadedPlists_.find(plist);
    if (it == loadedPlists_.end()) return;
    std::vector<std::string> names = std::move(it->second);
    loadedPlists_.erase(it);
    // A name that is already gone from the cache is passed over, so a list with repeated names
    // does no harm.
    for (const std::string& n : names) removeSpriteFrameByName(n);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* f = it->second;
    frames_.erase(it);
    f->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one means that the cache holds the last reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> all;
    // Swapping first leaves the cache empty before any frame is destroyed.
    all.swap(frames_);
    loadedPlists_.clear();
    for (auto& [n, f] : all) f->release();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

}  // namespace eng
