// Image: shows a sprite (or a plain colour when it has none), simple,
// sliced or filled (horizontal, vertical or radial, from an origin).
#pragma once
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const Sprite* sprite() const { return sprite_ ? &*sprite_ : nullptr; }
    void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
    // By name from the game's sprite atlas.
    void SetSprite(const std::string& atlasName);
    void ClearSprite() { sprite_.reset(); }
    std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    void Draw(UIDrawContext& ctx) override;
    std::uint64_t ContentKey() const override;

private:
    std::optional<Sprite> sprite_;
};

}  // namespace engine
