// The painter evaluates shapes a row at a time and only near each shape's box; these tests hold
// it to the picture a plain pixel-by-pixel evaluation of the same distance makes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/ShapePainter.h"

using namespace engine;
using SP = ShapePainter;

namespace {

// The picture drawn by asking the shape and the paint about every pixel on its own, the way a
// per-point painter does: the reference for what a fill must cover.
Bitmap PaintPointByPoint(int w, int h, const SP::Distance& shape, const SP::Paint& paint, float feather) {
    // Colour is held premultiplied by alpha, starting from full transparency, so the blend below
    // needs no division until the final conversion.
    std::vector<float> rgba(static_cast<size_t>(w) * h * 4, 0.0f);
    // The floor keeps the division by f finite when a caller passes a feather of 0.
    const float f = std::max(0.01f, feather);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance is negative inside a shape, so coverage ramps across the outline: with
            // feather 1, a pixel centre 0.25 outside gets 0.25, one on the outline 0.5, and one
            // 0.5 or more inside gets 1. A feather of 14 spreads the same ramp 7 pixels to either
            // side.
            const float cov = std::clamp(0.5f - shape(px, py) / f, 0.0f, 1.0f);
            if (cov <= 0) continue;
            const ColorF c = paint(px, py);
            const float a = std::clamp(c.a, 0.0f, 1.0f) * cov;
            float* d = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    Bitmap img(w, h);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const float a = std::clamp(rgba[i + 3], 0.0f, 1.0f);
        uint8_t* out = img.Data() + i;
        // Dividing by alpha turns the colour straight again: a stored 0.25 at alpha 0.5 becomes
        // 0.5 and is written as 128. Clear pixels skip the division and stay black, which avoids
        // 0/0.
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<uint8_t>(
                std::lround(std::clamp(a > 0 ? rgba[i + c] / a : 0.0f, 0.0f, 1.0f) * 255));
        out[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
    return img;
}

struct ShapeCase {
    std::string name;
    SP::Distance shape;
    float feather;
};

// The shapes are placed for an 80 by 80 picture, and some are awkward on purpose. The circle at x
// = -4 is cut by the left and bottom edges; the two apart circles have centres about 85 apart and
// radii of 6, so they share no point; the last case is a bare lambda that offers nothing but its
// value at a point.
std::vector<ShapeCase> Cases() {
    const auto star = SP::Star(40, 42, 30, 12, 5);
    return {
        {"circle", SP::Circle(30, 34, 21.3f), 1},
        {"circle_soft_glow", SP::Circle(40, 40, 18), 14},
        {"circle_past_the_edge", SP::Circle(-4, 70, 20), 1},
        {"rounded_rect", SP::RoundedRect(5.5f, 8.25f, 61, 30, 9), 1},
        {"rounded_rect_shadow", SP::RoundedRect(10, 12, 50, 40, 8), 6},
        {"star_polygon", SP::Polygon(star), 1},
        {"thin_triangle", SP::Polygon({{3, 3}, {77, 9}, {4, 11}}), 1},
        {"polygon_with_a_repeated_point", SP::Polygon({{10, 10}, {10, 10}, {60, 20}, {20, 60}}), 1},
        {"capsule", SP::Capsule({12, 70}, {70, 12}, 4), 1},
        {"ring", SP::Ring(40, 40, 25, 6), 1},
        {"intersect", SP::Intersect(SP::Circle(40, 40, 30), SP::Circle(20, 15, 26)), 1},
        {"intersect_of_apart_shapes", SP::Intersect(SP::Circle(10, 10, 6), SP::Circle(70, 70, 6)), 8},
        {"subtract", SP::Subtract(SP::RoundedRect(5, 5, 70, 70, 10), SP::RoundedRect(15, 15, 50, 50, 6)), 1},
        {"union", SP::Union(SP::Circle(15, 15, 10), SP::Polygon(SP::RegularPolygon(55, 55, 20, 6, 30))), 2},
        {"plain_function", SP::Distance([](float x, float y) { return std::abs(x - y) - 3.0f; }), 1},
    };
}

}  // namespace

// Runs 15 shapes through 3 paints, 45 pictures in all, handing the same shape, paint and feather
// to both painters.
TEST(ShapePainter, EveryShapeFillsExactlyThePixelsAPointByPointFillDoes) {
    const SP::Paint gradient = SP::Vertical(4, ColorF::Hex(0xFFE27A), 76, ColorF::Hex(0xC97A00, 0.8f));
    const SP::Paint radial = SP::RadialGradient(40, 40, 35, ColorF{1, 1, 1, 1}, ColorF{0.2f, 0.4f, 1, 0});
    const SP::Paint pointwise = [](float x, float y) { return ColorF{x / 80, y / 80, 0.5f, 1}; };
    for (const ShapeCase& c : Cases()) {
        for (const SP::Paint* paint : {&gradient, &radial, &pointwise}) {
            SCOPED_TRACE(c.name);
            // A new painter for each pair, because fills accumulate on the picture they are drawn
            // on.
            SP p(80, 80);
            p.Fill(c.shape, *paint, c.feather);
            const Bitmap expected = PaintPointByPoint(80, 80, c.shape, *paint, c.feather);
            const Bitmap actual = p.ToImage();
            // Both tolerances are zero, so the painter's blending and rounding must agree with
            // PaintPointByPoint's, not merely come close.
            const ImageCompareResult r = CompareImages(actual, expected, 0, 0.0);
            EXPECT_TRUE(r.match) << r.message;
        }
    }
}

TEST(ShapePainter, LayersComposeAndAMaskClearsEverythingOutsideItsShape) {
    SP p(64, 64);
    p.Fill(SP::RoundedRect(0, 0, 64, 64, 0), ColorF{0.2f, 0.3f, 0.9f, 1});
    p.Fill(SP::Circle(32, 32, 12), ColorF{1, 1, 1, 0.5f});
    // The mask comes after both fills because it acts on what has already been drawn.
    p.Mask(SP::Circle(32, 32, 20));
    const Bitmap img = p.ToImage();
    EXPECT_EQ(img.Pixel(32, 32)[3], 255);  // both layers inside the mask
    // Half white over a red of 0.2 gives 0.5 + 0.1 = 0.6, or 153; the blue layer alone would leave
    // 51.
    EXPECT_GT(img.Pixel(32, 32)[0], 120);  // the half-white circle over the blue
    // The pixel's centre lies about 13.5 from (32, 32), past the circle's 12 and within the mask's
    // 20. Its blue is 0.9 * 255 = 229.5, rounded up.
    EXPECT_EQ(img.Pixel(32, 18)[2], 230);  // the blue alone, between circle and mask edge
    EXPECT_EQ(img.Pixel(2, 2)[3], 0);      // outside the mask: nothing left
    EXPECT_EQ(img.Pixel(63, 63)[3], 0);
    EXPECT_EQ(img.Pixel(32, 60)[3], 0);
}

TEST(ShapePainter, AShapeWhollyOffThePictureLeavesItClear) {
    SP p(32, 32);
    p.Fill(SP::Circle(-50, -50, 10), ColorF{1, 0, 0, 1}, 4);
    p.Fill(SP::Polygon({{100, 100}, {120, 100}, {110, 130}}), ColorF{1, 0, 0, 1});
    // Unlike the two shapes above, this one lies inside the picture, so only its lack of area
    // keeps the pixels clear.
    p.Fill(SP::Polygon({{1, 1}, {30, 30}}), ColorF{1, 0, 0, 1});  // two points make no shape
    const Bitmap img = p.ToImage();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(img.Pixel(x, y)[3], 0) << x << "," << y;
}
