// An immutable picture ready for drawing: the straight image and a premultiplied copy (uploaded
// where the renderer blends premultiplied, which filters without dark fringes). Each texture has a
// process-unique id that backends cache by.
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
    // Packed 0xAABBGGRR (r in the low byte), alpha premultiplied.
    const uint32_t* Premultiplied() const { return premultiplied_.data(); }

private:
    uint64_t id_;
    Bitmap image_;
    std::vector<uint32_t> premultiplied_;
};

}  // namespace engine
