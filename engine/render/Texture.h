// An immutable picture ready for drawing, straight alpha. A renderer that blends premultiplied
// (which filters without dark fringes) asks for a premultiplied copy when it uploads the picture;
// none is kept, since the GPU holds its own. Each texture has a process-unique id that backends
// cache by.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class Texture {
public:
    explicit Texture(Bitmap image);

    static std::shared_ptr<const Texture> Create(Bitmap image) {
        return std::make_shared<const Texture>(std::move(image));
    }

    uint64_t Id() const { return id_; }
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    const Bitmap& Straight() const { return image_; }
    // The pixels packed 0xAABBGGRR (r in the low byte), alpha premultiplied, into `out`.
    void Premultiply(std::vector<uint32_t>& out) const;

private:
    uint64_t id_;
    Bitmap image_;
};

}  // namespace engine
