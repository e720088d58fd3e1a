// Pictures and textures: decoding by magic bytes, the encrypted container, the texture
// cache's synchronous and asynchronous loads, the asset set's key, context rebuild.
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <zlib.h>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "ResourceTest.h"

using namespace eng;

namespace enginetest {
namespace {

// Encodes a w x h picture of one colour in memory. A flat colour at quality 100 loses very little,
// which lets the tests compare decoded channels within 3 steps.
std::vector<uint8_t> jpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which already reports
    // through it. The standard one ends the process on a fatal error, so no return codes are
    // checked below.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // The library allocates the output buffer itself and stores its address and length in mem and
    // size; the buffer then belongs to the caller.
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so they are set after it, and the quality after them
    // because the defaults would reset it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[size_t(x) * 3] = r;
        row[size_t(x) * 3 + 1] = g;
        row[size_t(x) * 3 + 2] = b;
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        // Each call writes one row and moves next_scanline on, which is what ends the loop. The
        // same row buffer serves for all rows.
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    // mem and size are final only after jpeg_finish_compress. Destroying the compressor does not
    // release the buffer, so it is copied here and freed separately.
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    free(mem);
    return out;
}

// A JPEG whose frame header (SOF0) declares w x h.
std::vector<uint8_t> jpegClaiming(std::vector<uint8_t> jpg, int w, int h) {
    // The search starts after the two-byte start marker. From FF C0 at i come two length bytes and
    // one precision byte, then the height at i + 5 and the width at i + 7, both high byte first:
    // 8192 is 0x2000, stored as 20 00. Without such a marker the picture comes back unchanged.
    for (size_t i = 2; i + 9 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
            jpg[i + 5] = uint8_t(h >> 8);
            jpg[i + 6] = uint8_t(h);
            jpg[i + 7] = uint8_t(w >> 8);
            jpg[i + 8] = uint8_t(w);
            break;
        }
    return jpg;
}

const TextureKey kKey{0x11223344u, 0xdeadbeefu, 0x01020304u, 0xcafef00du};

using TextureTest = ResourceTest;

TEST_F(TextureTest, DecodesPngAndJpegByTheirMagicBytes) {
    Image src = picture(5, 3);
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(src, png));
    Image out;
    ASSERT_TRUE(decodeImage(png.data(), png.size(), kKey, out));
    EXPECT_EQ(out.width, 5);
    // PNG is lossless, so the pixels must match exactly; the JPEG below is compared with a
    // tolerance.
    EXPECT_EQ(out.rgba, src.rgba);

    std::vector<uint8_t> jpg = jpegOf(16, 8, 200, 40, 90);
    EXPECT_EQ(sniffImageFormat(jpg.data(), jpg.size()), ImageFormat::Jpeg);
    ASSERT_TRUE(decodeImage(jpg.data(), jpg.size(), kKey, out));
    EXPECT_EQ(out.width, 16);
    EXPECT_EQ(out.height, 8);
    EXPECT_NEAR(out.rgba[0], 200, 3);
    EXPECT_NEAR(out.rgba[1], 40, 3);
    EXPECT_NEAR(out.rgba[2], 90, 3);
    // JPEG stores no alpha, so the decoder has to fill in an opaque one.
    EXPECT_EQ(out.rgba[3], 255);
}

// A valid PNG whose header claims w x h (IHDR rewritten with a matching CRC).
std::vector<uint8_t> pngClaiming(const std::vector<uint8_t>& png, uint32_t w, uint32_t h) {
    std::vector<uint8_t> out = png;
    // PNG numbers are stored high byte first: 8000 is 0x1F40 and becomes 00 00 1F 40.
    auto put = [&](size_t at, uint32_t v) {
        out[at] = uint8_t(v >> 24);
        out[at + 1] = uint8_t(v >> 16);
        out[at + 2] = uint8_t(v >> 8);
        out[at + 3] = uint8_t(v);
    };
    put(16, w);  // IHDR data starts at 16, after the signature, length and type
    put(20, h);
    // The CRC covers the 4 type bytes at 12 and the 13 data bytes after them, 17 in all, and is
    // stored right behind them at 29. With it recomputed, a refusal comes from the claimed size
    // and not from a damaged header.
    put(29, uint32_t(crc32(0, &out[12], 17)));
    return out;
}

struct PictureCase {
    const char* what;
    std::vector<uint8_t> bytes;
};

// Damaged and oversized pictures of every kind, each refused today.
std::vector<PictureCase> brokenPictures() {
    std::vector<uint8_t> png;
    // EXPECT is used because an ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_TRUE(encodePng(ResourceTest::picture(8, 8), png));
    std::vector<uint8_t> jpg = jpegOf(8, 8, 1, 2, 3);
    // This one is larger so that a cut at three quarters still leaves the headers whole and falls
    // into the picture data.
    std::vector<uint8_t> logo = jpegOf(256, 256, 200, 40, 90);
    Image small = ResourceTest::picture(2, 2);
    std::vector<uint8_t> bigContainer = encodeTextureContainer(small.rgba.data(), 2, 2, kKey);
    // The container stores its sizes low byte first, width at 8 and height at 12: 0x40 + 0x1F *
    // 256 = 64 + 7936 = 8000. The upper bytes are already zero from the real size of 2.
    bigContainer[8] = 0x40;  // width 64 ...
    bigContainer[9] = 0x1F;  // ... 8000
    bigContainer[12] = 0x40;
    bigContainer[13] = 0x1F;
    std::vector<uint8_t> flippedContainer = encodeTextureContainer(small.rgba.data(), 2, 2, kKey);
    // The flipped bit lies near the end, behind the header, so the header still reads as a proper
    // 2 x 2 container.
    flippedContainer[flippedContainer.size() - 3] ^= 0x40;
    std::vector<uint8_t> badCrc = png;
    // The closing IEND chunk takes the last 12 bytes and the CRC of the data chunk the 4 before
    // them, so size - 18 falls on the data that this CRC covers.
    badCrc[badCrc.size() - 18] ^= 0x01;  // the last data chunk's CRC no longer matches
    return {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png cut short", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"png magic only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png with a damaged data chunk", badCrc},
        {"jpeg cut short", std::vector<uint8_t>(jpg.begin(), jpg.begin() + 20)},
        // The decoder makes up what is missing and only warns: refused like a bad PNG.
        {"jpeg missing its last quarter", std::vector<uint8_t>(logo.begin(), logo.begin() + long(logo.size() * 3 / 4))},
        // Would allocate 268 MB for a picture whose data cannot be in 700 bytes.
        {"jpeg claiming 8192 x 8192", jpegClaiming(jpg, 8192, 8192)},
        {"container header only", {'T', 'D', 'K', 'C', 1, 0, 0, 0}},
        {"container with a flipped bit", flippedContainer},
        {"png claiming 8000 x 8000", pngClaiming(png, 8000, 8000)},
        {"png claiming 9000 x 1", pngClaiming(png, 9000, 1)},
        {"container claiming 8000 x 8000", bigContainer},
    };
}

TEST_F(TextureTest, BrokenPicturesFailWithoutCrashing) {
    const std::vector<PictureCase> cases = brokenPictures();
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        Image out;
        std::string error;
        // A refusal has three parts that callers can rely on: false is returned, a reason is given
        // and no partial pixels are left in the output.
        EXPECT_FALSE(decodeImage(c.bytes.data(), c.bytes.size(), kKey, out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.rgba.empty());
    }
}

// A square picture of noise, side x side: incompressible pixels from a seeded generator.
Image noisePicture(int side, uint32_t seed) {
    Image noise;
    noise.width = noise.height = side;
    for (int i = 0; i < side * side * 4; ++i) {
        // The unsigned product wraps by design. The top byte is taken because the low bits of such
        // a generator repeat after short periods. The same seed gives the same picture, so the
        // sizes the tests depend on do not vary.
        seed = seed * 1103515245u + 12345u;
        noise.rgba.push_back(uint8_t(seed >> 24));
    }
    return noise;
}

// Probing for the size refuses exactly what decoding refuses, with the same reason, the first
// time and when the same bytes come again.
TEST_F(TextureTest, ProbingGivesTheSizeAndRefusesExactlyWhatDecodingRefuses) {
    std::vector<PictureCase> cases = brokenPictures();
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(picture(5, 3), png));
    Image src = picture(6, 2);
    cases.push_back({"png", png});
    cases.push_back({"jpeg", jpegOf(16, 8, 200, 40, 90)});
    cases.push_back({"container", encodeTextureContainer(src.rgba.data(), 6, 2, kKey)});
    // A picture of some kilobytes, and its copy with one byte of the middle damaged: probed
    // after the good one, the copy must still be refused.
    const Image noise = noisePicture(48, 777);
    std::vector<uint8_t> large;
    ASSERT_TRUE(encodePng(noise, large));
    // The 48 x 48 pixels are 9216 bytes of noise that deflate cannot shrink much. The damage below
    // needs a file of this length to have a middle far from both ends.
    ASSERT_GT(large.size(), 8000u);
    cases.push_back({"larger png", large});
    large[large.size() / 2 + large.size() / 32] ^= 0x5a;  // between the spans a lookup samples
    cases.push_back({"larger png, damaged in the middle", large});
    TextureKey wrong = kKey;
    // One changed bit makes another key. It matters to the container, which must then be refused;
    // PNG and JPEG bytes are not encrypted and give the same result under both keys.
    wrong[0] ^= 1;
    for (const PictureCase& c : cases) {
        for (const TextureKey& key : {kKey, wrong}) {
            SCOPED_TRACE(std::string(c.what) + (key == kKey ? "" : ", another key"));
            Image decoded;
            std::string decodeError;
            // The expected answer is taken from decodeImage itself and not from a table, so the
            // two functions are held to agree for good and broken bytes alike.
            const bool decodes = decodeImage(c.bytes.data(), c.bytes.size(), key, decoded, &decodeError);
            for (int round = 0; round < 2; ++round) {
                // Starting from -1 shows that a probe writes the size even when it refuses: it
                // must then equal the size of the Image that the failed decode left behind.
                int w = -1, h = -1;
                std::string error;
                EXPECT_EQ(probeImage(c.bytes.data(), c.bytes.size(), key, w, h, &error), decodes);
                EXPECT_EQ(error, decodes ? "" : decodeError);
                EXPECT_EQ(w, decoded.width);
                EXPECT_EQ(h, decoded.height);
            }
        }
    }
}

// Zlib compresses a run of zeros about 1000:1: a 1-bit PNG of 8192 x 8192 pixels is 8 KB.
std::vector<uint8_t> pngOfZeros(uint32_t w, uint32_t h) {
    // Each row is a filter byte followed by its bits rounded up to whole bytes. For 8192 pixels
    // that is 1 + 1024 = 1025 bytes, and 8192 such rows make 8396800 bytes before compression.
    std::vector<uint8_t> raw(size_t(h) * (1 + (w + 7) / 8), 0);
    uLongf zlen = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(zlen);
    // zlen goes in as the room available and comes back as the length used, hence the resize after
    // it.
    EXPECT_EQ(compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), 9), Z_OK);
    z.resize(zlen);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto put32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
    };
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        put32(uint32_t(data.size()));
        // The length field counts the data alone while the CRC covers type and data, so the start
        // is noted after the length has been written.
        const size_t at = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        put32(uint32_t(crc32(0, &out[at], uInt(out.size() - at))));
    };
    std::vector<uint8_t> ihdr = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                                 uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h),
                                 1, 0, 0, 0, 0};  // 1 bit, grey, deflate, no filter choice, not interlaced
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", {});
    return out;
}

// Every decoder refuses a picture of more pixels than the cap before allocating for it, and
// the texture cache logs the reason.
TEST_F(TextureTest, PicturesOverThePixelCapAreRefusedByEveryDecoderAndLogged) {
    // A real picture of noise: incompressible, so its container has room for a large header.
    const Image noise = noisePicture(160, 12345);
    // The 160 x 160 pixels take 102400 bytes, so the container is far from tiny when its header is
    // changed. 5000 is 0x1388, written low byte first as 88 13, and 5000 x 5000 = 25000000 pixels
    // is above the cap.
    std::vector<uint8_t> container = encodeTextureContainer(noise.rgba.data(), 160, 160, kKey);
    container[8] = 0x88;  // 5000 x 5000
    container[9] = 0x13;
    container[12] = 0x88;
    container[13] = 0x13;
    const std::vector<uint8_t> png = pngOfZeros(8192, 8192);
    EXPECT_LT(png.size(), 10000u);
    const PictureCase cases[] = {
        {"png of 8192 x 8192 in 8 KB", png},
        {"jpeg of 4200 x 4100", jpegOf(4200, 4100, 90, 90, 90)},
        {"container claiming 5000 x 5000", container},
    };
    int n = 0;
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        Image out;
        std::string error;
        EXPECT_FALSE(decodeImage(c.bytes.data(), c.bytes.size(), kKey, out, &error));
        EXPECT_NE(error.find("more than the 16777216 a picture may have"), std::string::npos) << error;
        int w = 0, h = 0;
        std::string probed;
        EXPECT_FALSE(probeImage(c.bytes.data(), c.bytes.size(), kKey, w, h, &probed));
        EXPECT_EQ(probed, error);

        const std::string name = "big" + std::to_string(n++) + ".png";
        // All three are stored under a .png name, though one is a JPEG and one a container, so the
        // cache has to tell the format from the bytes.
        writeBytes(name, c.bytes);
        TextureCache::S().setDecryptionKey(kKey[0], kKey[1], kKey[2], kKey[3]);
        EXPECT_TRUE(TextureCache::S().addImage(name)->isPlaceholder());
        EXPECT_EQ(logsContaining(name), 1u);
        EXPECT_EQ(logsContaining(error), 1u);
    }
}

// The headless backend draws nothing: a picture keeps its size and not its pixels, on every
// path (loaded at once, in the background, reloaded), unless pixels are asked for.
TEST_F(TextureTest, HeadlessPicturesKeepTheirSizeWithoutPixelsUnlessAsked) {
    writePng("a.png", 5, 3);
    writePng("b.png", 4, 2);
    // The PNG signature with two bytes after it: recognised as a PNG, yet it has no usable header,
    // so not needing pixels must not hide the damage.
    writeBytes("broken.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0});
    TextureCache& tc = TextureCache::S();
    Texture* a = tc.addImage("a.png");
    EXPECT_EQ(a->getPixelsWide(), 5);
    EXPECT_EQ(a->getPixelsHigh(), 3);
    EXPECT_FALSE(a->hasPixels());
    EXPECT_EQ(a->pixelAt(1, 1), Color4B::TRANSPARENT);
    EXPECT_TRUE(tc.addImage("broken.png")->isPlaceholder());
    EXPECT_EQ(logsContaining("broken.png"), 1u);
    Texture* b = nullptr;
    tc.addImageAsync("b.png", [&](Texture* t) { b = t; });
    // Passing true waits for the pending load, so b is set when the call returns and no frame has
    // to run.
    tc.processAsyncCompletions(true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPixelsWide(), 4);
    EXPECT_FALSE(b->hasPixels());
    // The file changes its size under the same name, so a width of 7 after the reload shows that
    // it was read again.
    writePng("a.png", 7, 1);
    tc.reloadAllTextures();
    EXPECT_EQ(a->getPixelsWide(), 7);
    EXPECT_FALSE(a->hasPixels());

    keepPixels();
    writePng("c.png", 3, 3, 42);
    Texture* c = tc.addImage("c.png");
    EXPECT_TRUE(c->hasPixels());
    // The test pictures put x in red, y in green and the last argument in blue, so (2, 1) with 42
    // must give exactly this colour.
    EXPECT_EQ(c->pixelAt(2, 1), Color4B(2, 1, 42, 255));

    // A backend that draws, put in place after the pictures were loaded, gets their pixels.
    struct Drawing : RenderBackend {
        const char* name() const override { return "drawing"; }
        void render(const DrawList&) override {}
    };
    // The director takes ownership of the backend, and setting it brings in the pixels of textures
    // already handed out. Column 6 exists only in the rewritten a.png, so the pixel checked below
    // comes from the file as it is now.
    Director::S().setRenderBackend(std::make_unique<Drawing>());
    EXPECT_TRUE(a->hasPixels());
    EXPECT_EQ(a->getPixelsWide(), 7);
    EXPECT_EQ(a->pixelAt(6, 0), Color4B(6, 0, 7, 255));
    EXPECT_TRUE(b->hasPixels());
}

TEST_F(TextureTest, ContainerRoundTripsWithItsKeyAndFailsWithAnother) {
    Image src = picture(33, 17);
    std::vector<uint8_t> packed = encodeTextureContainer(src.rgba.data(), 33, 17, kKey);
    ASSERT_FALSE(packed.empty());
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(decodeTextureContainer(packed.data(), packed.size(), kKey, w, h, px));
    EXPECT_EQ(w, 33);
    EXPECT_EQ(h, 17);
    EXPECT_EQ(px, src.rgba);

    TextureKey wrong = kKey;
    // A single differing bit in one word of the key is enough to be refused.
    wrong[2] ^= 1;
    std::string error;
    EXPECT_FALSE(decodeTextureContainer(packed.data(), packed.size(), wrong, w, h, px, &error));
    EXPECT_EQ(error, "wrong key or corrupt container");
    std::vector<uint8_t> flipped = packed;
    flipped[flipped.size() - 3] ^= 0x40;
    EXPECT_FALSE(decodeTextureContainer(flipped.data(), flipped.size(), kKey, w, h, px));
    // Leaves the header whole and takes 8 bytes off the end, so the container is shorter than it
    // should be.
    std::vector<uint8_t> cut(packed.begin(), packed.end() - 8);
    EXPECT_FALSE(decodeTextureContainer(cut.data(), cut.size(), kKey, w, h, px));
}

TEST_F(TextureTest, CacheLoadsContainersWithTheKeySetAndUsesAPlaceholderOtherwise) {
    keepPixels();
    Image src = picture(4, 4, 99);
    writeBytes("game/sheet.pvr.ccz", encodeTextureContainer(src.rgba.data(), 4, 4, kKey));
    TextureCache& tc = TextureCache::S();
    Texture* bad = tc.addImage("game/sheet.pvr.ccz");  // key still zero
    EXPECT_TRUE(bad->isPlaceholder());
    EXPECT_EQ(placeholderCount(), 1);
    EXPECT_EQ(logsContaining("game/sheet.pvr.ccz"), 1u);

    // The failed load must not stick to the path: with the key set, the same addImage call reads
    // the file again and returns a real texture, and the placeholder count stays at 1.
    tc.setDecryptionKey(kKey[0], kKey[1], kKey[2], kKey[3]);
    Texture* t = tc.addImage("game/sheet.pvr.ccz");
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->pixelAt(1, 2), Color4B(1, 2, 99, 255));
    EXPECT_EQ(tc.addImage("game/sheet.pvr.ccz"), t);  // cached
    EXPECT_EQ(placeholderCount(), 1);
}

TEST_F(TextureTest, TheAssetSetNamesTheKey) {
    FileUtils::S().setAssetRoot(TIDDOK_SOURCE_DIR "/assets");
    ASSERT_TRUE(TextureCache::S().loadDecryptionKeyFromAssetSet());
    TextureKey k = TextureCache::S().getDecryptionKey();
    EXPECT_NE(k, TextureKey{});

    // The root now points at a test directory whose list holds two integers, too few for the four
    // words of a key. The load must fail as a whole and leave the earlier key in place.
    FileUtils::S().setAssetRoot(dir.path());
    dir.write("asset_set.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>texture_key</key>"
              "<array><integer>1</integer><integer>2</integer></array></dict></plist>");
    EXPECT_FALSE(TextureCache::S().loadDecryptionKeyFromAssetSet());
    EXPECT_EQ(TextureCache::S().getDecryptionKey(), k);  // unchanged
    EXPECT_EQ(logsContaining("texture_key"), 1u);
}

// The parameter says whether the loader thread is on; both ways have to meet the same expectations
// on order, thread and failures.
class AsyncLoad : public ResourceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AsyncLoad, CompletesOnTheFrameThreadInRequestOrderAndReportsFailures) {
    const bool thread = GetParam();
    writePng("a.png", 3, 3, 1);
    writePng("b.png", 4, 4, 2);
    TextureCache& tc = TextureCache::S();
    tc.setLoaderThreadEnabled(thread);
    const std::thread::id frameThread = std::this_thread::get_id();
    std::vector<std::string> done;
    std::vector<uint64_t> frameOf;
    auto record = [&](const std::string& name) {
        // The name is captured by value because the callback runs after record has returned. The
        // lists are captured by reference and outlive the callbacks, which all run inside this
        // test.
        return [&, name](Texture* t) {
            EXPECT_EQ(std::this_thread::get_id(), frameThread);
            std::string entry = name;
            entry += ':';
            entry += t ? std::to_string(t->getPixelsWide()) : std::string("null");
            done.push_back(entry);
            frameOf.push_back(frame());
        };
    };
    tc.addImageAsync("a.png", record("a"));
    tc.addImageAsync("missing.png", record("missing"));
    tc.addImageAsync("b.png", record("b"));
    EXPECT_TRUE(done.empty());  // never inside the call
    // The limit turns a load that does not finish into a failed comparison below instead of a
    // hang. With the thread on, the 1 ms sleep gives it time to work between frames.
    for (int i = 0; i < 2000 && done.size() < 3; ++i) {
        if (thread) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    EXPECT_EQ(done, (std::vector<std::string>{"a:3", "missing:null", "b:4"}));
    // Without the thread all three arrive in the first frame. With it the frame depends on timing,
    // so only the order is checked.
    if (!thread) {
        EXPECT_EQ(frameOf, (std::vector<uint64_t>{1, 1, 1}));
    }
    EXPECT_EQ(logsContaining("missing.png"), 1u);
    EXPECT_EQ(placeholderCount(), 0);  // a failed async load reports null, not a placeholder
    EXPECT_NE(tc.getTextureForKey("a.png"), nullptr);

    // Already cached: still reported in a later frame, never synchronously.
    done.clear();
    tc.addImageAsync("a.png", record("again"));
    EXPECT_TRUE(done.empty());
    frames(1);
    EXPECT_EQ(done, (std::vector<std::string>{"again:3"}));
}

INSTANTIATE_TEST_SUITE_P(LoaderThread, AsyncLoad, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "ThreadOn" : "ThreadOff"; });

TEST_F(TextureTest, WaitAllDeliversEverythingAndSwitchingTheThreadOffKeepsPendingLoads) {
    writePng("a.png", 2, 2);
    TextureCache& tc = TextureCache::S();
    int got = 0;
    // A texture adds 1 and a null adds 100, so the total tells one good delivery from a failure or
    // a repeat.
    tc.addImageAsync("a.png", [&](Texture* t) { got += t ? 1 : 100; });
    tc.processAsyncCompletions(/*waitAll=*/true);
    EXPECT_EQ(got, 1);
    // Empties the cache so that the second request has to load the file again.
    tc.removeAllTextures();
    tc.addImageAsync("a.png", [&](Texture* t) { got += t ? 1 : 100; });
    // The request is still pending when the thread goes off; it must be delivered once by the next
    // frame, which takes the total from 1 to 2.
    tc.setLoaderThreadEnabled(false);
    frames(1);
    EXPECT_EQ(got, 2);
}

TEST_F(TextureTest, ReloadKeepsTheTextureObjectsAndResetsTheirBackendIds) {
    keepPixels();
    std::string path = writePng("r.png", 2, 2, 10);
    Texture* t = TextureCache::S().addImage("r.png");
    // An id other than 0 makes the reset visible: after a rebuilt context the old id names
    // nothing, and 0 is expected.
    t->setBackendId(42);
    writePng("r.png", 3, 1, 20);
    TextureCache::S().reloadAllTextures();
    // Sprites keep plain pointers to textures, so a reload has to refill the same object and not
    // put a new one in its place.
    EXPECT_EQ(TextureCache::S().addImage("r.png"), t);
    EXPECT_EQ(t->getPixelsWide(), 3);
    EXPECT_EQ(t->pixelAt(0, 0).b, 20);
    EXPECT_EQ(t->getBackendId(), 0u);
}

TEST_F(TextureTest, RemoveUnusedKeepsWhatSpritesHold) {
    writePng("a.png", 2, 2);
    writePng("b.png", 2, 2);
    // The sprite in the scene keeps a.png in use, while b.png below is held by nothing but the
    // cache once the frame has run.
    scene->addChild(Sprite::create("a.png"));
    TextureCache::S().addImage("b.png");
    frames(1);  // the new textures' autoreleased references go
    TextureCache::S().removeUnusedTextures();
    EXPECT_NE(TextureCache::S().getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(TextureCache::S().getTextureForKey("b.png"), nullptr);
}

}  // namespace
}  // namespace enginetest
