/*
 * Draws a sprite, or a plain rect when there is no valid one, and reports a key that changes with
 * its content. Draw goes through DrawWithOutline, so its lambda may run several times, once per
 * outline copy and then for the image itself.
 */
#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

std::uint64_t Image::ContentKey() const {
    std::uint64_t k = MixKey(0, sprite_ ? std::hash<std::string>{}(sprite_->name) : 1);
    k = MixKey(k, reinterpret_cast<std::uintptr_t>(sprite_ ? sprite_->texture.get() : nullptr));
    // Each setting has its own bits, so different settings cannot cancel out. Filled (2), Vertical
    // (1), origin 1 and clockwise give 2 + 256 + 65536 + 16777216. An origin above 255 would spill
    // into the flag bits. Colour is not part of the key.
    k = MixKey(k, static_cast<std::uint64_t>(type) | static_cast<std::uint64_t>(fillMethod) << 8 |
                      static_cast<std::uint64_t>(fillOrigin) << 16 | std::uint64_t{fillClockwise} << 24 |
                      std::uint64_t{preserveAspect} << 25);
    return MixKey(k, FloatBits(fillAmount));
}

void Image::SetSprite(const std::string& atlasName) { sprite_ = UISystem::Sprites().Get(atlasName); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    rectTransform().SetSizeDelta({sprite_->Width(), sprite_->Height()});
}

void Image::Draw(UIDrawContext& ctx) {
    if (type == Type::Filled && fillAmount <= 0.f) return;
    DrawWithOutline([&](const ScreenPlacement& place, const Color& c) {
        ColorF tint = ToColorF(c, ctx.alpha);
        // Tested per pass, so a fully transparent outline is skipped while the image itself is
        // still drawn.
        if (tint.a <= 0.f) return;
        if (!sprite_ || !sprite_->Valid()) {
            ctx.renderer.DrawRect(place.rect, tint);
            return;
        }
        RectF dst = place.rect;
        if (preserveAspect && sprite_->Height() > 0 && dst.h > 0) {
            float spriteAspect = sprite_->Width() / sprite_->Height();
            float boxAspect = dst.w / dst.h;
            // Fits the sprite inside the box and centres it. In a 200 by 100 box, a 4:1 sprite
            // becomes 200 by 50, moved down 25; a square one becomes 100 by 100, moved right 50.
            if (spriteAspect > boxAspect) {
                float h = dst.w / spriteAspect;
                dst.y += (dst.h - h) * 0.5f;
                dst.h = h;
            } else {
                float w = dst.h * spriteAspect;
                dst.x += (dst.w - w) * 0.5f;
                dst.w = w;
            }
        }
        SpriteDrawOptions o;
        o.tint = tint;
        o.rotationDeg = place.rotation;
        o.sliceScale = place.pixelsPerUnit;
        switch (type) {
            case Type::Simple: o.type = ImageType::Simple; break;
            case Type::Sliced: o.type = ImageType::Sliced; break;
            case Type::Filled: o.type = ImageType::Filled; break;
        }
        o.fillMethod = fillMethod == FillMethod::Horizontal ? engine::FillMethod::Horizontal
                       : fillMethod == FillMethod::Vertical ? engine::FillMethod::Vertical
                                                            : engine::FillMethod::Radial360;
        o.fillOrigin = fillOrigin;
        // The field is public and can be set without SetFillAmount, so it is clamped again here.
        o.fillAmount = Clamp01(fillAmount);
        o.fillClockwise = fillClockwise;
        ctx.renderer.DrawSprite(*sprite_, dst, o);
    });
}

}  // namespace engine
