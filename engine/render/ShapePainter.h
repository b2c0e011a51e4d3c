// A small vector painter for the sprites drawn at start-up: anti-aliased shapes given as signed
// distance functions (negative inside, in pixels), filled with flat colours or gradients.
#pragma once
#include <functional>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class ShapePainter {
public:
    using Distance = std::function<float(float x, float y)>;
    using Paint = std::function<ColorF(float x, float y)>;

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
    static Paint Vertical(float y0, ColorF top, float y1, ColorF bottom);
    static Paint RadialGradient(float cx, float cy, float r, ColorF inner, ColorF outer);

private:
    int width_, height_;
    std::vector<float> rgba_;  // premultiplied
};

ColorF Lighten(ColorF c, float amount);  // towards white, 0..1
ColorF Darken(ColorF c, float amount);   // towards black, 0..1
ColorF Mix(ColorF a, ColorF b, float t);

}  // namespace engine
