// A named region of a texture, with the border that sliced drawing keeps unscaled.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;  // texels
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    RectF source;  // texels inside the texture
    SpriteBorder border;

    static Sprite FromTexture(std::string name, std::shared_ptr<const Texture> texture,
                              SpriteBorder border = {}) {
        Sprite s;
        s.name = std::move(name);
        s.source = texture ? RectF{0, 0, float(texture->Width()), float(texture->Height())} : RectF{};
        s.texture = std::move(texture);
        s.border = border;
        return s;
    }
    bool Valid() const { return texture && !source.Empty(); }
    float Width() const { return source.w; }
    float Height() const { return source.h; }
};

}  // namespace engine
