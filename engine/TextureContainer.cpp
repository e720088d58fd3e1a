/*
 * Packs RGBA pixels into an encrypted container and unpacks them again. Encoding compresses the
 * pixels, puts the stream length in front, pads to a multiple of 8 bytes and encrypts the result
 * as 32-bit words; decoding undoes these steps in reverse. The header stays unencrypted and
 * carries the size, the payload length and a CRC of the raw pixels. There is no separate key
 * check: a wrong key shows up as an implausible length, a failed inflate or a CRC mismatch.
 * Numbers are stored low byte first, whatever the byte order of the host.
 */
#include "engine/TextureContainer.h"

#include "engine/Image.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 24;
constexpr uint32_t kMaxSide = 8192;
// zlib cannot inflate more than about 1032 bytes per input byte.
constexpr size_t kMaxInflateRatio = 1032;
constexpr size_t kChunkWords = 1024;  // encrypted in independent blocks of at most this many words
constexpr uint32_t kDelta = 0x9e3779b9u;

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
    out[at + 2] = uint8_t(v >> 16);
    out[at + 3] = uint8_t(v >> 24);
}

uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// `p` is the word's position in the block and `e` (0 to 3) changes with the round; together they
// pick one of the four key words. For p = 6 and e = 3 the index is 2 ^ 3 = 1.
uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, size_t p, uint32_t e, const TextureKey& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// XXTEA over one block of n >= 2 words.
void encryptBlock(uint32_t* v, size_t n, const TextureKey& k) {
    // Short blocks get more rounds: 6 + 52 / 2 = 32 for two words, but 6 for 1024.
    uint32_t rounds = uint32_t(6 + 52 / n), sum = 0, z = v[n - 1], y;
    while (rounds-- > 0) {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3;
        size_t p;
        for (p = 0; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += mix(y, z, sum, p, e, k);
        }
        y = v[0];
        // The loop leaves p at n - 1, the last word, whose right-hand neighbour wraps round to
        // v[0].
        z = v[n - 1] += mix(y, z, sum, p, e, k);
    }
}

void decryptBlock(uint32_t* v, size_t n, const TextureKey& k) {
    // Starts from the sum that encryption ended with (modulo 2^32) and walks rounds and words
    // backwards, so each mix sees the same neighbours as when it was added.
    uint32_t rounds = uint32_t(6 + 52 / n), sum = rounds * kDelta, y = v[0], z;
    while (rounds-- > 0) {
        uint32_t e = (sum >> 2) & 3;
        size_t p;
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, k);
        sum -= kDelta;
    }
}

// The payload length is a multiple of 8 bytes, so no block has a single word.
void forEachBlock(std::vector<uint32_t>& words, const TextureKey& k, bool encrypt) {
    // A payload of 1026 words, for example, makes one block of 1024 and one of 2.
    for (size_t at = 0; at < words.size(); at += kChunkWords) {
        size_t n = std::min(kChunkWords, words.size() - at);
        if (encrypt) {
            encryptBlock(&words[at], n, k);
        } else {
            decryptBlock(&words[at], n, k);
        }
    }
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::vector<uint8_t> encodeTextureContainer(const uint8_t* rgba, int width, int height, const TextureKey& key) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    size_t raw = size_t(width) * size_t(height) * 4;
    uLongf zlen = compressBound(uLong(raw));
    std::vector<uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, rgba, uLong(raw), 9) != Z_OK) return {};
    size_t plain = 4 + size_t(zlen);
    // Rounds up to a multiple of 8: a 9-byte stream gives plain = 13 and payload = (13 + 7) / 8 *
    // 8 = 16, the last 3 bytes being zero padding.
    size_t payload = (plain + 7) / 8 * 8;
    std::vector<uint32_t> words(payload / 4, 0);
    std::vector<uint8_t> bytes(payload, 0);
    put32(bytes, 0, uint32_t(zlen));
    std::memcpy(&bytes[4], z.data(), zlen);
    for (size_t i = 0; i < words.size(); ++i) words[i] = get32(&bytes[i * 4]);
    forEachBlock(words, key, true);

    std::vector<uint8_t> out(kHeaderSize + payload);
    std::memcpy(out.data(), kContainerMagic, 4);
    put32(out, 4, kVersion);
    put32(out, 8, uint32_t(width));
    put32(out, 12, uint32_t(height));
    put32(out, 16, uint32_t(payload));
    put32(out, 20, uint32_t(crc32(0, rgba, uInt(raw))));
    for (size_t i = 0; i < words.size(); ++i) put32(out, kHeaderSize + i * 4, words[i]);
    return out;
}

bool decodeTextureContainer(const uint8_t* data, size_t size, const TextureKey& key, int& width, int& height,
                            std::vector<uint8_t>& rgba, std::string* error) {
    // Cleared first and filled only at the very end, so each failure leaves 0 x 0 and no pixels.
    width = height = 0;
    rgba.clear();
    if (!data || size < kHeaderSize || std::memcmp(data, kContainerMagic, 4) != 0) return fail(error, "not a container");
    if (get32(data + 4) != kVersion) return fail(error, "unknown container version");
    uint32_t w = get32(data + 8), h = get32(data + 12), payload = get32(data + 16), crc = get32(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return fail(error, "container size out of range");
    // The payload must fill the rest of the data exactly, which keeps the word reads below inside
    // it.
    if (payload < 8 || payload % 8 != 0 || payload != size - kHeaderSize) return fail(error, "truncated container");
    std::vector<uint32_t> words(payload / 4);
    for (size_t i = 0; i < words.size(); ++i) words[i] = get32(data + kHeaderSize + i * 4);
    forEachBlock(words, key, false);
    std::vector<uint8_t> plain(payload);
    for (size_t i = 0; i < words.size(); ++i) {
        uint32_t v = words[i];
        plain[i * 4] = uint8_t(v);
        plain[i * 4 + 1] = uint8_t(v >> 8);
        plain[i * 4 + 2] = uint8_t(v >> 16);
        plain[i * 4 + 3] = uint8_t(v >> 24);
    }
    uint32_t zlen = get32(plain.data());
    if (zlen > payload - 4) return fail(error, "wrong key or corrupt container");
    size_t raw = size_t(w) * size_t(h) * 4;
    // Refuses impossible sizes before the pixel buffer is allocated: a 100-byte stream may claim
    // at most 100 * 1032 + 64 = 103264 bytes, so a 200 x 200 picture (160000 bytes) fails here.
    if (raw > size_t(zlen) * kMaxInflateRatio + 64) return fail(error, "wrong key or corrupt container");
    if (uint64_t(w) * h > kMaxImagePixels) {
        if (error)
            *error = "container of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " +
                     std::to_string(kMaxImagePixels) + " a picture may have";
        return false;
    }
    std::vector<uint8_t> px(raw);
    // Goes in as the buffer's capacity and comes back as the number of bytes written; a stream
    // that yields fewer than `raw` is rejected as well.
    uLongf outLen = uLongf(raw);
    if (uncompress(px.data(), &outLen, plain.data() + 4, uLong(zlen)) != Z_OK || outLen != raw ||
        uint32_t(crc32(0, px.data(), uInt(raw))) != crc)
        return fail(error, "wrong key or corrupt container");
    width = int(w);
    height = int(h);
    rgba = std::move(px);
    return true;
}

}  // namespace eng
