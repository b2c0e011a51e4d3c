// The off-screen backend that screenshots and reference pictures are drawn with: SDL's own
// software renderer on a surface, so a picture shows what a window without a GPU shows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// Straight RGBA of a screenshot pixel, as ints for readable failures.
struct Px {
    int r, g, b, a;
    friend bool operator==(const Px&, const Px&) = default;
};
// gtest finds this operator through the type's namespace and prints the four channels when an
// EXPECT_EQ on pixels fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}
Px At(const Bitmap& img, int x, int y) {
    const uint8_t* p = img.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}
// Each channel is held to the tolerance by itself. The default of 1 absorbs rounding: half of 255
// is 127.5, which may be stored as 127 or 128.
bool Near(const Px& a, const Px& b, int tol = 1) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

Sprite SolidSprite(int w, int h, ColorF c) {
    return Sprite::FromTexture("solid", Texture::Create(Bitmap(w, h, c)));
}

const ColorF kBlack{0, 0, 0, 1};
const ColorF kWhite{1, 1, 1, 1};

TEST(OffscreenRenderer, FillsExactlyThePixelsOfAnAlignedRect) {
    auto r = SdlRenderer::ForSurface(8, 8);
    ASSERT_TRUE(r);
    r->BeginFrame(kBlack);
    r->DrawRect({2, 3, 4, 2}, ColorF{1, 0, 0, 1});
    const Bitmap img = r->Screenshot();
    int red = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(At(img, x, y), (inside ? Px{255, 0, 0, 255} : Px{0, 0, 0, 255})) << x << "," << y;
            // Counts the pixels the test expects to be red, not those found red, so the check for
            // 8 (4 columns by 2 rows) guards the bounds written in this loop.
            red += inside;
        }
    EXPECT_EQ(red, 8);
}

struct BlendCase {
    const char* name;
    ColorF background;
    ColorF color;
    // Multiplies the alpha of what is drawn after it is set: white at 0.5 here must give the same
    // 128 grey as half-transparent white at 1.
    float globalAlpha;
    // The colour after one layer over the background, not after both draws of the test.
    Px expected;
};

class OffscreenBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(OffscreenBlend, MixesSourceOverDestination) {
    const BlendCase& c = GetParam();
    auto r = SdlRenderer::ForSurface(4, 4);
    ASSERT_TRUE(r);
    r->BeginFrame(c.background);
    r->SetGlobalAlpha(c.globalAlpha);
    // The rect covers the whole surface and the sprite only its top-left 2x2 pixels, so (3, 3)
    // shows one layer and (0, 0) shows two.
    r->DrawRect({0, 0, 4, 4}, c.color);
    r->DrawSprite(SolidSprite(2, 2, c.color), {0, 0, 2, 2});  // sprites blend the same way as rects
    const Bitmap img = r->Screenshot();
    EXPECT_TRUE(Near(At(img, 3, 3), c.expected)) << At(img, 3, 3) << " vs " << c.expected;
    // The sprite is a second layer of the same colour over the rect.
    if (c.color.a * c.globalAlpha >= 0.999f) {
        // A second layer changes nothing only when the colour is opaque after the global alpha.
        // Half-transparent white over black gives 128 once but about 191 twice, so such cases are
        // not checked at this pixel.
        EXPECT_TRUE(Near(At(img, 0, 0), c.expected));
    }
}

// Expected values follow source times alpha plus background times the rest. For a quarter blue on
// red, red keeps 255 * 0.75 = 191 and blue gets 255 * 0.25 = 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffscreenBlend,
    ::testing::Values(
        BlendCase{"half_white_on_black", kBlack, {1, 1, 1, 0.5f}, 1.0f, {128, 128, 128, 255}},
        BlendCase{"quarter_blue_on_red", {1, 0, 0, 1}, {0, 0, 1, 0.25f}, 1.0f, {191, 0, 64, 255}},
        BlendCase{"opaque_replaces", {0.2f, 0.4f, 0.6f, 1}, {1, 0.5f, 0, 1}, 1.0f, {255, 128, 0, 255}},
        BlendCase{"global_alpha_halves", kBlack, kWhite, 0.5f, {128, 128, 128, 255}},
        BlendCase{"invisible_leaves_alone", {0, 1, 0, 1}, {1, 0, 0, 0}, 1.0f, {0, 255, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// Off whole pixels, a rect fills the pixels whose centres it covers: no more, no fewer.
TEST(OffscreenRenderer, RectsOffWholePixelsFillThePixelsWhoseCentresTheyCover) {
    struct Case {
        float x, w;
        // One entry for each of the surface's 8 pixels, 1 where the pixel must be lit.
        std::vector<int> lit;
    };
    // Pixel n has its centre at n + 0.5. The first rect runs from 1.5 to 4.5 and lights pixels 1
    // to 3: a centre on the left edge counts, one on the right edge does not. The last rect runs
    // on to 14.9 and is simply cut at the surface's edge.
    const Case cases[] = {{1.5f, 3.0f, {0, 1, 1, 1, 0, 0, 0, 0}},
                          {1.4f, 3.2f, {0, 1, 1, 1, 1, 0, 0, 0}},
                          {3.2f, 0.8f, {0, 0, 0, 1, 0, 0, 0, 0}},
                          {2.6f, 0.8f, {0, 0, 0, 0, 0, 0, 0, 0}},  // between two centres
                          {2.6f, 0.3f, {0, 0, 0, 0, 0, 0, 0, 0}},  // covers no centre
                          {5.9f, 9.0f, {0, 0, 0, 0, 0, 0, 1, 1}}};
    auto r = SdlRenderer::ForSurface(8, 1);
    ASSERT_TRUE(r);
    for (const Case& c : cases) {
        // The renderer is shared by the cases, so each one relies on this clear to remove the
        // pixels lit by the case before it.
        r->BeginFrame(kBlack);
        r->DrawRect({c.x, 0, c.w, 1}, kWhite);
        const Bitmap img = r->Screenshot();
        std::vector<int> lit;
        for (int x = 0; x < 8; ++x) lit.push_back(At(img, x, 0).r > 128);
        EXPECT_EQ(lit, c.lit) << c.x << " + " << c.w;
    }
}

// A sliced sprite off whole pixels: its nine pieces meet with no unpainted row or column between.
TEST(OffscreenRenderer, SlicedPiecesMeetWithoutAGap) {
    // The sprite is white all over, so its pieces cannot be told apart and a dark pixel inside it
    // can only be background showing through a seam.
    const Sprite s = Sprite::FromTexture("frame", Texture::Create(Bitmap(30, 30, kWhite)), {10, 10, 10, 10});
    auto r = SdlRenderer::ForSurface(100, 60);
    ASSERT_TRUE(r);
    // Different fractions put the seams at different places between pixel centres; the vertical
    // position moves along at half the step.
    for (const float x : {10.0f, 10.3f, 10.6f, 11.5f}) {
        r->BeginFrame(kBlack);
        // The 10-texel borders shrink to about 7.3 pixels, so the inner seams fall off whole
        // pixels too.
        r->DrawSlicedSprite(s, {x, x * 0.5f, 77.3f, 41.7f}, kWhite, 0.73f);
        const Bitmap img = r->Screenshot();
        // The range stays inside the sprite for every x tried, as its left edge is at most 11.5
        // and its right edge at least 87.3. It also takes in the four inner seams, such as the
        // left one at 17.3 to 18.8.
        for (int py = 9; py < 46; ++py)
            for (int px = 13; px < 86; ++px)
                ASSERT_EQ(At(img, px, py).r, 255) << "gap at " << px << "," << py << " for x " << x;
    }
}

TEST(OffscreenRenderer, RoundedCornersAreCutAndAntiAliased) {
    auto r = SdlRenderer::ForSurface(40, 40);
    ASSERT_TRUE(r);
    r->BeginFrame(kBlack);
    r->DrawRect({0, 0, 40, 40}, kWhite, 12);
    const Bitmap img = r->Screenshot();
    EXPECT_EQ(At(img, 0, 0).r, 0);      // corner outside the arc
    EXPECT_EQ(At(img, 20, 20).r, 255);  // middle
    // Column 20 lies well past the 12-pixel corner, so the edge should be full white; the margin
    // of 5 leaves room for slight smoothing.
    EXPECT_GE(At(img, 20, 0).r, 250);   // straight edge
    // The arc's centre is at (12, 12) and this pixel's centre at (3.5, 3.5), about 12.02 away.
    // With a radius of 12 the arc runs through the pixel, which must therefore be partly covered.
    const int onArc = At(img, 3, 3).r;  // where the arc crosses, neither inside nor out
    EXPECT_GT(onArc, 0);
    EXPECT_LT(onArc, 255);
}

TEST(OffscreenRenderer, NestedClipsIntersectAndPopRestores) {
    auto r = SdlRenderer::ForSurface(10, 10);
    ASSERT_TRUE(r);
    r->BeginFrame(kBlack);
    r->PushClip({0, 0, 6, 6});
    r->PushClip({3, 3, 6, 6});
    // The second clip asks for 3 to 9 on both axes, but the first ends at 6, which leaves a 3x3
    // square.
    EXPECT_EQ(r->CurrentClip(), (RectF{3, 3, 3, 3}));
    r->DrawRect({0, 0, 10, 10}, ColorF{1, 0, 0, 1});
    r->PopClip();
    // The rect is 10 wide, yet the outer clip still ends it at 6: pixel 5 turns green and pixel 7
    // stays black.
    r->DrawRect({0, 0, 10, 1}, ColorF{0, 1, 0, 1});  // only the outer clip now
    r->PopClip();
    r->DrawRect({9, 9, 1, 1}, ColorF{0, 0, 1, 1});  // no clip at all
    const Bitmap img = r->Screenshot();
    EXPECT_EQ(At(img, 4, 4), (Px{255, 0, 0, 255}));
    // This pixel is inside the outer clip only. The next one, (6, 6), is inside the inner clip as
    // requested but outside the outer one, so both must stay black under the red rect.
    EXPECT_EQ(At(img, 2, 2), (Px{0, 0, 0, 255}));
    EXPECT_EQ(At(img, 6, 6), (Px{0, 0, 0, 255}));
    EXPECT_EQ(At(img, 5, 0), (Px{0, 255, 0, 255}));
    EXPECT_EQ(At(img, 7, 0), (Px{0, 0, 0, 255}));
    EXPECT_EQ(At(img, 9, 9), (Px{0, 0, 255, 255}));
}

TEST(OffscreenRenderer, UnbalancedPopIsLoggedAndHarmless) {
    // Has to exist before the PopClip below, or the warning would not be captured.
    LogCapture log;
    auto r = SdlRenderer::ForSurface(4, 4);
    ASSERT_TRUE(r);
    r->PopClip();
    EXPECT_TRUE(log.Contains("PopClip without a matching PushClip", LogLevel::Warning));
    EXPECT_FALSE(r->HasClip());
}

struct FillCase {
    const char* name;
    FillMethod method;
    // Its meaning depends on the method. In these cases 0 is left and 1 right for horizontal, 0 is
    // bottom and 1 top for vertical, and for radial 0 starts at the bottom and 2 at the top.
    int origin;
    // Share of the sprite to show; values above 1 must act as 1.
    float amount;
    // Direction of the radial sweep; the horizontal and vertical cases all pass true.
    bool clockwise;
    // Sample pixels on the 100x100 surface, chosen away from the cut so that its edge cannot
    // disturb an exact comparison.
    std::vector<std::pair<int, int>> shown, hidden;
};

class OffscreenFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(OffscreenFill, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    auto r = SdlRenderer::ForSurface(100, 100);
    ASSERT_TRUE(r);
    r->BeginFrame(kBlack);
    // The sprite is a temporary that is gone before Screenshot, so the test also relies on the
    // renderer keeping what the draw needs until then.
    r->DrawFilledSprite(SolidSprite(10, 10, kWhite), {0, 0, 100, 100}, c.method, c.origin, c.amount, kWhite,
                        c.clockwise);
    const Bitmap img = r->Screenshot();
    for (auto [x, y] : c.shown) EXPECT_EQ(At(img, x, y).r, 255) << "expected shown at " << x << "," << y;
    for (auto [x, y] : c.hidden) EXPECT_EQ(At(img, x, y).r, 0) << "expected hidden at " << x << "," << y;
}

// A fill of 0.3 from the right shows columns 70 and up, hence 75 shown and 65 hidden. A clockwise
// quarter from the top covers the upper right, and a clockwise half from the bottom goes through
// the lower left to the upper left.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffscreenFill,
    ::testing::Values(
        FillCase{"horizontal_from_left",
                 FillMethod::Horizontal,
                 0,
                 0.3f,
                 true,
                 {{5, 50}, {25, 50}},
                 {{35, 50}, {95, 50}}},
        FillCase{"horizontal_from_right",
                 FillMethod::Horizontal,
                 1,
                 0.3f,
                 true,
                 {{75, 50}, {95, 50}},
                 {{65, 50}, {5, 50}}},
        FillCase{"vertical_from_bottom",
                 FillMethod::Vertical,
                 0,
                 0.5f,
                 true,
                 {{50, 75}, {50, 95}},
                 {{50, 25}, {50, 45}}},
        FillCase{"vertical_from_top",
                 FillMethod::Vertical,
                 1,
                 0.5f,
                 true,
                 {{50, 5}, {50, 45}},
                 {{50, 55}, {50, 95}}},
        FillCase{"radial_top_quarter_clockwise",
                 FillMethod::Radial360,
                 2,
                 0.25f,
                 true,
                 {{75, 25}},
                 {{25, 25}, {75, 75}, {25, 75}}},
        FillCase{"radial_top_quarter_counter",
                 FillMethod::Radial360,
                 2,
                 0.25f,
                 false,
                 {{25, 25}},
                 {{75, 25}, {75, 75}, {25, 75}}},
        FillCase{"radial_bottom_half_clockwise",
                 FillMethod::Radial360,
                 0,
                 0.5f,
                 true,
                 {{25, 75}, {25, 25}},
                 {{75, 25}, {75, 75}}},
        FillCase{"radial_three_quarters",
                 FillMethod::Radial360,
                 2,
                 0.75f,
                 true,
                 {{75, 25}, {75, 75}, {25, 75}},
                 {{25, 25}}},
        FillCase{"nothing_at_zero", FillMethod::Horizontal, 0, 0.0f, true, {}, {{5, 5}, {50, 50}, {95, 95}}},
        FillCase{"radial_nothing_at_zero", FillMethod::Radial360, 0, 0.0f, true, {}, {{25, 25}, {75, 75}}},
        FillCase{"everything_at_one", FillMethod::Radial360, 1, 1.0f, true, {{1, 1}, {50, 50}, {98, 98}}, {}},
        FillCase{"amount_above_one_is_full", FillMethod::Vertical, 0, 7.0f, true, {{50, 1}, {50, 98}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Left half red, right half blue.
Sprite HalfAndHalf() {
    // Two texels are enough to tell which way the sprite points after a turn.
    Bitmap img(2, 1);
    img.Set(0, 0, {1, 0, 0, 1});
    img.Set(1, 0, {0, 0, 1, 1});
    return Sprite::FromTexture("halves", Texture::Create(std::move(img)));
}

TEST(OffscreenRenderer, RotationTurnsCounterClockwiseAboutThePivot) {
    auto r = SdlRenderer::ForSurface(40, 40);
    ASSERT_TRUE(r);
    // Where the left (red) and right (blue) halves lie after whole quarter turns to the left.
    // These turns keep the quad upright, which the software renderer must not take for a plain copy.
    struct QuarterTurn {
        float degrees;
        std::pair<int, int> red, blue;
    };
    // Turning 90 degrees to the left carries the left half to the bottom, so red is expected below
    // the centre and blue above it. Turning by -90 must match 270.
    const QuarterTurn turns[] = {{90.0f, {20, 25}, {20, 14}},
                                 {180.0f, {25, 20}, {14, 20}},
                                 {270.0f, {20, 14}, {20, 25}},
                                 {-90.0f, {20, 14}, {20, 25}}};
    for (const QuarterTurn& t : turns) {
        r->BeginFrame(kBlack);
        // The square is centred on (20, 20), so quarter turns map it onto itself. Stretched to 20
        // pixels, the texel centres lie 5 pixels either side of the middle with a blend between
        // them; the sampled pixels, 5.5 away, just clear the blend and show pure colours.
        r->DrawSprite(HalfAndHalf(), {10, 10, 20, 20}, kWhite, t.degrees);
        const Bitmap img = r->Screenshot();
        EXPECT_EQ(At(img, t.red.first, t.red.second), (Px{255, 0, 0, 255})) << t.degrees;
        EXPECT_EQ(At(img, t.blue.first, t.blue.second), (Px{0, 0, 255, 255})) << t.degrees;
    }
    // A 45-degree turn about the top-left corner swings the rect up and to the left of it.
    r->BeginFrame(kBlack);
    // The pivot is the rect's corner at (20, 20). The turned square becomes a diamond with corners
    // near (20, 20), (27, 13), (34, 20) and (27, 27), which is why (27, 16) is now covered and
    // (25, 28) is not.
    r->DrawSprite(HalfAndHalf(), {20, 20, 10, 10}, kWhite, 45.0f, {0, 0});
    const Bitmap turned = r->Screenshot();
    EXPECT_EQ(At(turned, 27, 25).a, 255);
    EXPECT_EQ(At(turned, 27, 25).g, 0);
    EXPECT_NE(At(turned, 27, 16), (Px{0, 0, 0, 255}));  // above the original top edge
    EXPECT_EQ(At(turned, 25, 28), (Px{0, 0, 0, 255}));  // inside the unturned rect, now empty
}

TEST(OffscreenRenderer, SlicedKeepsBordersAndStretchesTheMiddle) {
    Bitmap img(30, 30, {1, 0, 0, 1});
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) img.Set(x, y, {0, 1, 0, 1});
    const Sprite s = Sprite::FromTexture("frame", Texture::Create(std::move(img)), {10, 10, 10, 10});
    auto r = SdlRenderer::ForSurface(200, 100);
    ASSERT_TRUE(r);
    r->BeginFrame(kBlack);
    r->DrawSlicedSprite(s, {0, 0, 200, 100});
    const Bitmap out = r->Screenshot();
    const Px red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // Includes the pixels next to the seams: 9 is the last column of the left border and 190 the
    // first of the right one, since borders keep their 10 pixels at this size.
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{5, 5}, {195, 95}, {5, 50}, {100, 5}, {9, 50}, {190, 50}})
        EXPECT_EQ(At(out, x, y), red) << x << "," << y;
    // (10, 10) and (189, 89) are opposite corners of the stretched middle, so no red may bleed
    // across the seam.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {100, 50}, {189, 89}})
        EXPECT_EQ(At(out, x, y), green) << x << "," << y;
    // A slice scale of 2 doubles the border.
    r->BeginFrame(kBlack);
    r->DrawSlicedSprite(s, {0, 0, 200, 100}, kWhite, 2.0f);
    const Bitmap wide = r->Screenshot();
    // Column 15 belonged to the green middle at the default scale; with the border now 20 wide it
    // must be red.
    EXPECT_EQ(At(wide, 15, 50), red);
    EXPECT_EQ(At(wide, 25, 50), green);
}

TEST(OffscreenRenderer, TintMultipliesTheSprite) {
    auto r = SdlRenderer::ForSurface(2, 2);
    ASSERT_TRUE(r);
    r->BeginFrame(kBlack);
    // The sprite is white, so the result is the tint itself.
    r->DrawSprite(SolidSprite(2, 2, {1, 1, 1, 1}), {0, 0, 2, 2}, ColorF{1, 0.5f, 0, 1});
    EXPECT_TRUE(Near(At(r->Screenshot(), 1, 1), Px{255, 128, 0, 255}));
}

TEST(OffscreenRenderer, DrawsNothingOutsideTheOutputOrForBadInput) {
    auto r = SdlRenderer::ForSurface(4, 4);
    ASSERT_TRUE(r);
    r->BeginFrame(kBlack);
    r->DrawRect({-10, -10, 5, 5}, kWhite);
    r->DrawRect({100, 100, 5, 5}, kWhite);
    // A negative width must draw nothing, and the sprite on the next line has no texture to draw
    // from.
    r->DrawRect({0, 0, -3, 4}, kWhite);
    r->DrawSprite(Sprite{}, {0, 0, 4, 4});
    r->DrawSprite(SolidSprite(2, 2, kWhite), {0, 0, 4, 4}, kWhite, nanf(""));  // NaN angle reads as none
    const Bitmap img = r->Screenshot();
    EXPECT_EQ(At(img, 0, 0), (Px{255, 255, 255, 255}));
    // Clears the white left by the sprite, so the next check depends on the second rect alone.
    r->BeginFrame(kBlack);
    // The corner radius is NaN here and must act as no rounding, which leaves the corner pixel
    // fully lit.
    r->DrawRect({0, 0, 4, 4}, kWhite, nanf(""));
    EXPECT_EQ(At(r->Screenshot(), 0, 0), (Px{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine
