// Graphic: a UI element that draws itself inside its RectTransform and can be
// the target of pointer raycasts. Image and Text derive from it.
#pragma once
#include <cstdint>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;
class RectTransform;

// Where an element lands on the output: a rect in output pixels (y down)
// before rotation, the rotation, and the output pixels per local unit.
struct ScreenPlacement {
    RectF rect;
    float rotation = 0.f;
    float pixelsPerUnit = 1.f;
};

struct UIDrawContext {
    Renderer& renderer;
    float alpha = 1.f;  // product of the canvas groups above
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    Color GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void CrossFadeAlpha(float alpha) { color.a = alpha; }

    virtual void Draw(UIDrawContext& ctx) = 0;
    // A number that changes whenever what the graphic draws inside its rect changes (its sprite,
    // its words, its fill): a window with nothing moving draws again only when a key changed.
    virtual std::uint64_t ContentKey() const { return 0; }
    // Folds a value into a key.
    static std::uint64_t MixKey(std::uint64_t key, std::uint64_t value) {
        return (key ^ value) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    }
    static std::uint64_t FloatBits(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }

    // Placement of a RectTransform on the output.
    static ScreenPlacement Place(const RectTransform& rt);
    static ColorF ToColorF(const Color& c, float alpha = 1.f) { return {c.r, c.g, c.b, c.a * alpha}; }

protected:
    // Draws the outline copies first when an Outline sits on the same object.
    template <class F>
    void DrawWithOutline(F&& drawAt);
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"

namespace engine {

template <class F>
void Graphic::DrawWithOutline(F&& drawAt) {
    ScreenPlacement place = Place(rectTransform());
    if (auto* outline = GetComponent<Outline>(); outline && outline->isActiveAndEnabled()) {
        float dx = outline->effectDistance.x * place.pixelsPerUnit;
        float dy = -outline->effectDistance.y * place.pixelsPerUnit;  // output y grows downwards
        const float offsets[4][2] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
        Color c = outline->effectColor;
        c.a *= color.a;
        for (auto& o : offsets) {
            ScreenPlacement shifted = place;
            shifted.rect.x += o[0];
            shifted.rect.y += o[1];
            drawAt(shifted, c);
        }
    }
    drawAt(place, color);
}

}  // namespace engine
