// A small vector painter for the sprites drawn at start-up: anti-aliased shapes given as signed
// distance functions (negative inside, in pixels), filled with flat colours or gradients.
//
// Shapes and paints are evaluated a row of pixels at a time, and each shape knows the box it
// lies in, so a fill touches only the pixels near its shape and makes one call per row, not one
// per pixel. A shape or paint may still be written as a plain function of a point; it then
// covers the whole picture.
#pragma once
#include <concepts>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// Where a shape may be: every point outside lies at least its distance to this box away from the
// shape (the box of an empty intersection may be inverted, lo above hi).
struct ShapeBounds {
    float x0 = -std::numeric_limits<float>::infinity(), y0 = -std::numeric_limits<float>::infinity();
    float x1 = std::numeric_limits<float>::infinity(), y1 = std::numeric_limits<float>::infinity();
};

class ShapePainter {
public:
    // A signed distance over rows: Row(y, x0, n, out) writes the distances at the points
    // (x0 + i, y), i < n.
    class Distance {
    public:
        using RowFn = std::function<void(float y, float x0, int n, float* out)>;

        Distance() = default;
        Distance(RowFn row, ShapeBounds bounds) : row_(std::move(row)), bounds_(bounds) {}
        // A distance written per point; it is called in a tight loop inside one call per row.
        template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Distance> &&
                 std::is_invocable_r_v<float, const F&, float, float>)
            Distance(F f)  // NOLINT(google-explicit-constructor): shapes compose from plain functions
            : row_([f = std::move(f)](float y, float x0, int n, float* out) {
                  for (int i = 0; i < n; ++i) out[i] = f(x0 + static_cast<float>(i), y);
              }) {}

        explicit operator bool() const { return static_cast<bool>(row_); }
        void Row(float y, float x0, int n, float* out) const { row_(y, x0, n, out); }
        float operator()(float x, float y) const {
            float d;
            row_(y, x, 1, &d);
            return d;
        }
        const ShapeBounds& Bounds() const { return bounds_; }

    private:
        RowFn row_;
        ShapeBounds bounds_;
    };

    // A colour over rows, straight alpha: Row(y, x0, n, out) writes the colours at (x0 + i, y).
    class Paint {
    public:
        using RowFn = std::function<void(float y, float x0, int n, ColorF* out)>;

        Paint() = default;
        explicit Paint(RowFn row) : row_(std::move(row)) {}
        template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Paint> &&
                 std::is_invocable_r_v<ColorF, const F&, float, float>)
            Paint(F f)  // NOLINT(google-explicit-constructor)
            : row_([f = std::move(f)](float y, float x0, int n, ColorF* out) {
                  for (int i = 0; i < n; ++i) out[i] = f(x0 + static_cast<float>(i), y);
              }) {}

        explicit operator bool() const { return static_cast<bool>(row_); }
        void Row(float y, float x0, int n, ColorF* out) const { row_(y, x0, n, out); }
        ColorF operator()(float x, float y) const {
            ColorF c;
            row_(y, x, 1, &c);
            return c;
        }

    private:
        RowFn row_;
    };

    ShapePainter(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Composites the paint over the picture where the distance is negative; edges get
    // one pixel of anti-aliasing (more with a larger feather, for soft shadows and glows).
    void Fill(const Distance& shape, const Paint& paint, float feather = 1.0f);
    void Fill(const Distance& shape, ColorF color, float feather = 1.0f);
    // Keeps only the part of the picture inside the shape (for clipping later layers to a body).
    void Mask(const Distance& shape);

    Bitmap ToImage() const;

    // Distance functions.
    static Distance Circle(float cx, float cy, float r);
    static Distance RoundedRect(float x, float y, float w, float h, float radius);
    static Distance Polygon(std::vector<Vec2F> points);
    static Distance Capsule(Vec2F a, Vec2F b, float radius);
    static Distance Ring(float cx, float cy, float r, float thickness);
    static Distance Intersect(Distance a, Distance b);
    static Distance Subtract(Distance a, Distance b);
    static Distance Union(Distance a, Distance b);

    // Points of regular shapes around a centre; the first point is straight up.
    static std::vector<Vec2F> RegularPolygon(float cx, float cy, float r, int sides, float turnDeg = 0);
    static std::vector<Vec2F> Star(float cx, float cy, float outer, float inner, int points);

    // Paints.
    static Paint Solid(ColorF color);
    static Paint Vertical(float y0, ColorF top, float y1, ColorF bottom);
    static Paint RadialGradient(float cx, float cy, float r, ColorF inner, ColorF outer);

private:
    // The pixel columns [x0, x1) and rows [y0, y1) where a shape with this feather may cover.
    struct Span {
        int x0, x1, y0, y1;
    };
    Span Reach(const ShapeBounds& b, float margin) const;

    int width_, height_;
    std::vector<float> rgba_;  // premultiplied
    std::vector<float> distances_;
    std::vector<ColorF> colors_;
};

ColorF Lighten(ColorF c, float amount);  // towards white, 0..1
ColorF Darken(ColorF c, float amount);   // towards black, 0..1
ColorF Mix(ColorF a, ColorF b, float t);

}  // namespace engine
