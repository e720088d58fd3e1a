// PNG pictures: the decoder behind every texture load. A picture must decode
// completely or be refused; a decoded one holds exactly width x height RGBA pixels.
#include "engine/Image.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    eng::Image img;
    std::string error;
    if (eng::decodeImage(data, size, {1, 2, 3, 4}, img, &error) &&
        (img.width <= 0 || img.height <= 0 || img.rgba.size() != size_t(img.width) * size_t(img.height) * 4))
        __builtin_trap();
    return 0;
}
