// Our encrypted texture container. The first byte chooses the input's form: odd, the rest is
// a container as found in a file; even, the rest is a small picture (width, height, pixels)
// that is packed under the key and then damaged at the positions the input names, so the
// decoder also meets containers whose encryption is right and whose content is not.
#include <vector>

#include "engine/Image.h"
#include "engine/TextureContainer.h"
#include "fuzz/FuzzSupport.h"

namespace {
const eng::TextureKey kKey = {0x1234abcd, 0x2468ace0, 0x13579bdf, 0x0badf00d};

void decode(const std::vector<uint8_t>& bytes) {
    eng::Image img;
    if (eng::decodeImage(bytes.data(), bytes.size(), kKey, img) &&
        img.rgba.size() != size_t(img.width) * size_t(img.height) * 4)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::Bytes in(data, size);
    if (in.u8() & 1) {
        decode(std::vector<uint8_t>(in.here(), in.here() + in.left()));
        return 0;
    }
    const int w = 1 + in.u8() % 32, h = 1 + in.u8() % 32;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (auto& b : rgba) b = in.u8();
    std::vector<uint8_t> packed = eng::encodeTextureContainer(rgba.data(), w, h, kKey);
    while (in.left() >= 3 && !packed.empty()) {
        const size_t at = in.u16() % packed.size();
        packed[at] ^= in.u8();
    }
    decode(packed);
    return 0;
}
