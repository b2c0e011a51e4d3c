/*
 * Hands each picture an id unique within the process and converts straight alpha to premultiplied
 * pixels on request, leaving the stored picture untouched.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so textures created on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(Bitmap image) : id_(nextTextureId++), image_(std::move(image)) {}

void Texture::Premultiply(std::vector<uint32_t>& out) const {
    const size_t count = static_cast<size_t>(image_.Width()) * image_.Height();
    out.resize(count);
    const uint8_t* p = image_.Data();
    for (size_t i = 0; i < count; ++i, p += 4) {
        const uint32_t a = p[3];
        // Adding 127 rounds to nearest: 200 at alpha 127 gives 25527 / 255 = 100, where plain
        // division would give 99.
        const uint32_t r = (p[0] * a + 127) / 255;
        const uint32_t g = (p[1] * a + 127) / 255;
        const uint32_t b = (p[2] * a + 127) / 255;
        out[i] = r | (g << 8) | (b << 16) | (a << 24);
    }
}

}  // namespace engine
