// Plain value types the drawing layer speaks in: float colours, rects and points in output pixels.
// They carry their own names so the drawing layer stays independent of the scene maths.
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

struct ColorF {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr ColorF Rgb(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    static constexpr ColorF Hex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr ColorF WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr ColorF operator*(const ColorF& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    friend constexpr bool operator==(const ColorF&, const ColorF&) = default;
};

struct Vec2F {
    float x = 0.0f, y = 0.0f;
    friend constexpr bool operator==(const Vec2F&, const Vec2F&) = default;
};

struct SizeI {
    int width = 0, height = 0;
    friend constexpr bool operator==(const SizeI&, const SizeI&) = default;
};

// x, y is the top-left corner; y grows downwards, as on the output.
struct RectF {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool Empty() const { return !(w > 0.0f && h > 0.0f); }
    constexpr Vec2F Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2F p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    RectF Intersect(const RectF& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    constexpr RectF Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

// Where a text block sits inside its box.
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class ImageType { Simple, Sliced, Filled };

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins, by method: Horizontal Left=0 Right=1; Vertical Bottom=0 Top=1;
// Radial360 Bottom=0 Right=1 Top=2 Left=3.
enum class FillOrigin {
    Left = 0,
    Right = 1,
    Bottom = 0,
    Top = 1,
    RadialBottom = 0,
    RadialRight = 1,
    RadialTop = 2,
    RadialLeft = 3
};

}  // namespace engine
